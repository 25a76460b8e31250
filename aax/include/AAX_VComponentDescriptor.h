// One processing component of an effect, described to the host through its
// component-descriptor interfaces. Owns the property maps it makes.
#pragma once

#include <memory>
#include <vector>

#include "AAX_HostInterfacePtr.h"
#include "AAX_IACFComponentDescriptor.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_VPropertyMap.h"

// Each override passes its call on to the host's component-descriptor interface. Calls that only
// newer hosts offer go through the V2 or V3 pointer.
class AAX_VComponentDescriptor : public AAX_IComponentDescriptor
{
public:
    // Takes a reference on `hostUnknown` (may be null). Throws ACF_NULL_INTERFACE (an
    // AAX_ThrownACFCode) when the host reports a component factory but hands back none.
    explicit AAX_VComponentDescriptor (IACFUnknown* hostUnknown);
    ~AAX_VComponentDescriptor() override;
    // Copying is removed because the object holds host interfaces and owns its property maps, so
    // two copies would share both.
    AAX_VComponentDescriptor (const AAX_VComponentDescriptor&) = delete;
    AAX_VComponentDescriptor& operator= (const AAX_VComponentDescriptor&) = delete;

    using AAX_IComponentDescriptor::AddProcessProc_Native;

    AAX_Result Clear() override;
    AAX_Result AddAudioIn (AAX_CFieldIndex field) override;
    AAX_Result AddAudioOut (AAX_CFieldIndex field) override;
    AAX_Result AddAudioBufferLength (AAX_CFieldIndex field) override;
    AAX_Result AddSampleRate (AAX_CFieldIndex field) override;
    AAX_Result AddClock (AAX_CFieldIndex field) override;
    AAX_Result AddSideChainIn (AAX_CFieldIndex field) override;
    // An override does not inherit default arguments. A caller using this class directly must pass
    // type; only calls through AAX_IComponentDescriptor get the buffered default.
    AAX_Result AddDataInPort (AAX_CFieldIndex field, uint32_t packetSize, AAX_EDataInPortType type) override;
    AAX_Result AddAuxOutputStem (AAX_CFieldIndex field, int32_t stemFormat, const char* name) override;
    // Like AddDataInPort, options has a default only when the call goes through the base
    // interface.
    AAX_Result AddPrivateData (AAX_CFieldIndex field, int32_t size, uint32_t options) override;
    AAX_Result AddTemporaryData (AAX_CFieldIndex field, uint32_t size) override;
    AAX_Result AddDmaInstance (AAX_CFieldIndex field, int32_t mode) override;
    AAX_Result AddMeters (AAX_CFieldIndex field, const AAX_CTypeID* meterIDs, uint32_t count) override;
    AAX_Result AddMIDINode (AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name, uint32_t channelMask) override;
    AAX_Result AddReservedField (AAX_CFieldIndex field, uint32_t fieldType) override;
    // The new map is stored in mPropertyMaps as a unique_ptr. The returned pointer therefore stays
    // valid until this descriptor is destroyed, even as the vector grows.
    AAX_IPropertyMap* NewPropertyMap() override;
    // Makes a new map holding the source's properties and keeps it in mPropertyMaps, just as
    // NewPropertyMap does.
    AAX_IPropertyMap* CopyPropertyMap (const AAX_IPropertyMap& source) override;
    AAX_Result AddProcessProc_Native (AAX_CProcessProc processProc, AAX_IPropertyMap* properties,
                                      AAX_CInstanceInitProc instanceInitProc, AAX_CBackgroundProc backgroundProc,
                                      AAX_CSelector* selector) override;
    AAX_Result AddTIProcessProc (const char* dllFileName, const char* processProcSymbol, AAX_IPropertyMap* properties,
                                 const char* instanceInitProcSymbol, const char* backgroundProcSymbol,
                                 AAX_CSelector* selector) override;
    // Uses ManuallyAddProcessProcs when the host does not offer version 3. selectors can hold
    // capacity entries.
    AAX_Result AddProcessProcsFromProperties (AAX_IPropertyMap* properties, AAX_CSelector* selectors, int32_t capacity) override;

    // Exposes the host's base descriptor interface, so other descriptors can pass this component
    // on to the host.
    IACFUnknown* HostObject() const { return mIComponentDescriptor.get(); }

private:
    // The procedures a property map names, registered one by one for hosts without version 3.
    AAX_Result ManuallyAddProcessProcs (AAX_IPropertyMap& properties, AAX_CSelector* selectors, int32_t capacity);

    // Holds the reference the constructor takes on the host's unknown, for the lifetime of this
    // object.
    AAX_HostInterfacePtr<IACFUnknown> mHostUnknown;
    AAX_HostInterfacePtr<AAX_IACFComponentDescriptor> mIComponentDescriptor;
    // The V2 and V3 pointers are each set only when the host answers that version. The code must
    // check them before use.
    AAX_HostInterfacePtr<AAX_IACFComponentDescriptor_V2> mIComponentDescriptorV2;
    AAX_HostInterfacePtr<AAX_IACFComponentDescriptor_V3> mIComponentDescriptorV3;
    // Every property map made by NewPropertyMap or CopyPropertyMap, owned here and freed with the
    // descriptor.
    std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
