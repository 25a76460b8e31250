// A property map held by the host, through its property-map interfaces. Pointer-valued
// properties are kept here when the host's map cannot hold them (no version 3).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "AAX_HostInterfacePtr.h"
#include "AAX_IACFDescriptionHost.h"
#include "AAX_IACFPropertyMap.h"
#include "AAX_IPropertyMap.h"

class AAX_VPropertyMap : public AAX_IPropertyMap
{
public:
    // A new map made through the component factory of `hostUnknown`; null when the host
    // unknown is null or offers no factory.
    static AAX_VPropertyMap* Create (IACFUnknown* hostUnknown);
    // Create, with the map kept by `owner` (a descriptor or the collection) when there is one.
    static AAX_VPropertyMap* CreateOwned (IACFUnknown* hostUnknown, std::vector<std::unique_ptr<AAX_VPropertyMap>>& owner);
    // A map around an object the host returned; takes no reference on the object.
    static AAX_VPropertyMap* Acquire (IACFUnknown* hostObject);

    AAX_VPropertyMap() = default;
    ~AAX_VPropertyMap() override;  // releases the host interfaces, newest version first
    AAX_VPropertyMap (const AAX_VPropertyMap&) = delete;
    AAX_VPropertyMap& operator= (const AAX_VPropertyMap&) = delete;

    AAX_CBoolean GetProperty (AAX_EProperty id, AAX_CPropertyValue* value) const override;
    AAX_CBoolean GetPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue* value) const override;
    AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) override;
    AAX_Result AddPointerProperty (AAX_EProperty id, const void* value) override;
    AAX_Result AddPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue value) override;
    AAX_Result RemoveProperty (AAX_EProperty id) override;
    AAX_Result AddPropertyWithIDArray (AAX_EProperty id, const AAX_CTypeID* ids, uint32_t count) override;
    AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty id, const AAX_CTypeID** ids, uint32_t* count) const override;
    IACFUnknown* HostObject() const override;

private:
    AAX_HostInterfacePtr<AAX_IACFPropertyMap> mIPropertyMap;
    AAX_HostInterfacePtr<AAX_IACFPropertyMap_V2> mIPropertyMapV2;
    AAX_HostInterfacePtr<AAX_IACFPropertyMap_V3> mIPropertyMapV3;
    // Held only as a sign that the host knows the newer stem formats.
    AAX_HostInterfacePtr<AAX_IACFDescriptionHost> mIDescriptionHost;
    std::map<AAX_EProperty, AAX_CPointerPropertyValue> mLocalPointerProperties;
};
