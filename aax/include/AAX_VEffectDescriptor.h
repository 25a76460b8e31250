// One effect of the plug-in package, described to the host through its effect-descriptor
// interfaces. Owns the component descriptors and property maps it makes.
#pragma once

#include <memory>
#include <vector>

#include "AAX_HostInterfacePtr.h"
#include "AAX_IACFEffectDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

class AAX_VEffectDescriptor : public AAX_IEffectDescriptor
{
public:
    // Takes a reference on `hostUnknown` (may be null). Throws ACF_NULL_INTERFACE (an
    // AAX_ThrownACFCode) when the host reports a component factory but hands back none.
    explicit AAX_VEffectDescriptor (IACFUnknown* hostUnknown);
    ~AAX_VEffectDescriptor() override;
    AAX_VEffectDescriptor (const AAX_VEffectDescriptor&) = delete;
    AAX_VEffectDescriptor& operator= (const AAX_VEffectDescriptor&) = delete;

    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent (AAX_IComponentDescriptor* component) override;
    AAX_Result AddName (const char* name) override;
    AAX_Result AddCategory (uint32_t category) override;
    AAX_Result AddCategoryBypassParameter (uint32_t category, AAX_CParamID id) override;
    AAX_Result AddProcPtr (void* procedure, AAX_CProcPtrID id) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result SetProperties (AAX_IPropertyMap* properties) override;
    AAX_Result AddResourceInfo (AAX_EResourceType type, const char* info) override;
    AAX_Result AddMeterDescription (AAX_CTypeID meterID, const char* name, AAX_IPropertyMap* properties) override;
    AAX_Result AddControlMIDINode (AAX_CTypeID nodeID, AAX_EMIDINodeType type, const char* name, uint32_t channelMask) override;

    IACFUnknown* HostObject() const { return mIEffectDescriptor.get(); }

private:
    AAX_HostInterfacePtr<IACFUnknown> mHostUnknown;
    AAX_HostInterfacePtr<AAX_IACFEffectDescriptor> mIEffectDescriptor;
    AAX_HostInterfacePtr<AAX_IACFEffectDescriptor_V2> mIEffectDescriptorV2;
    std::vector<std::unique_ptr<AAX_VComponentDescriptor>> mComponentDescriptors;
    std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
