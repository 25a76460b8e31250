// The plug-in package as the registration describes it to the host, through the host's
// collection interface. Owns every effect descriptor and property map it makes.
#pragma once

#include <memory>
#include <vector>

#include "AAX_HostInterfacePtr.h"
#include "AAX_IACFCollection.h"
#include "AAX_ICollection.h"
#include "AAX_VDescriptionHost.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VPropertyMap.h"

class AAX_VCollection : public AAX_ICollection
{
public:
    // Takes a reference on `hostUnknown` (may be null). Throws ACF_NULL_INTERFACE (an
    // AAX_ThrownACFCode) when the host reports a component factory but hands back none.
    explicit AAX_VCollection (IACFUnknown* hostUnknown);
    ~AAX_VCollection() override;
    AAX_VCollection (const AAX_VCollection&) = delete;
    AAX_VCollection& operator= (const AAX_VCollection&) = delete;

    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect (const char* effectID, AAX_IEffectDescriptor* descriptor) override;
    AAX_Result SetManufacturerName (const char* name) override;
    AAX_Result AddPackageName (const char* name) override;
    AAX_Result SetPackageVersion (uint32_t version) override;
    AAX_IPropertyMap* MakePropertyMap() override;
    AAX_Result SetProperties (AAX_IPropertyMap* properties) override;
    const AAX_IDescriptionHost* DescriptionHost() const override;
    AAX_IDescriptionHost* DescriptionHost() override;
    IACFUnknown* DefinitionInterface() const override;

    IACFUnknown* HostObject() const { return mICollection.get(); }

private:
    AAX_HostInterfacePtr<IACFUnknown> mHostUnknown;
    AAX_HostInterfacePtr<AAX_IACFCollection> mICollection;
    AAX_VDescriptionHost mDescriptionHost;
    std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mEffectDescriptors;
    std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
