/*
 * Builds a component's description on the host's component descriptor object, which is created
 * through the host's component factory. Version 2 and version 3 interfaces are queried from that
 * object where the host has them. Most methods forward to version 1 or return
 * AAX_ERROR_NULL_OBJECT, temporary data needs version 2, and process procs taken from a property
 * map go to version 3 when it is present. Without version 3, the property map is read here and
 * turned into native and TI registrations, and the host's selectors are returned. Property maps
 * made here are owned by the descriptor and released before the host interfaces.
 */
#include "AAX_VComponentDescriptor.h"

#include <cstdint>

#include "AAX_IHostServices.h"
#include "AAX_UIDs.h"
#include "AAX_VHostServices.h"

namespace
{
// Unwraps a property map to the host object that the host interfaces expect, and a null map gives
// null.
IACFUnknown* hostObjectOf (const AAX_IPropertyMap* properties)
{
    return properties != nullptr ? properties->HostObject() : nullptr;
}

// A pointer-valued property, or 0 with a trace naming it when the map lacks it.
AAX_CPointerPropertyValue pointerPropertyOrTrace (const AAX_IPropertyMap& properties, AAX_EProperty id, const char* name)
{
    AAX_CPointerPropertyValue value = 0;
    if (! properties.GetPointerProperty (id, &value))
    {
        AAX_HostTrace (AAX_eTracePriorityHost_High,
                       "AAX_VComponentDescriptor.cpp: ManuallyAddProcessProcs() - no value found for %s", name);
        // The value is reset to 0, so a failed lookup never passes on whatever the map wrote.
        value = 0;
    }
    return value;
}

// The same lookup without a trace, used for the init and background procs.
AAX_CPointerPropertyValue pointerPropertyOrZero (const AAX_IPropertyMap& properties, AAX_EProperty id)
{
    AAX_CPointerPropertyValue value = 0;
    if (! properties.GetPointerProperty (id, &value))
        value = 0;
    return value;
}

// Converts a stored pointer property back to a pointer type through intptr_t, so a missing
// property (0) becomes a null pointer.
template <typename Pointer>
Pointer asPointer (AAX_CPointerPropertyValue value)
{
    return reinterpret_cast<Pointer> (static_cast<intptr_t> (value));
}
} // namespace

AAX_VComponentDescriptor::AAX_VComponentDescriptor (IACFUnknown* hostUnknown)
{
    mHostUnknown.hold (hostUnknown);
    AAX_HostInterfacePtr<IACFComponentFactory> factory;
    if (AAX_QueryComponentFactoryOrThrow (hostUnknown, factory))
        mIComponentDescriptor.create (factory.get(), AAXCompatibleClassID_AAX_ComponentDescriptor, IID_IAAXComponentDescriptorV1);
    // Versions 2 and 3 are queried only from a created version 1 object, so each stays empty
    // whenever version 1 does.
    if (mIComponentDescriptor)
    {
        mIComponentDescriptorV2.query (mIComponentDescriptor.get(), IID_IAAXComponentDescriptorV2);
        mIComponentDescriptorV3.query (mIComponentDescriptor.get(), IID_IAAXComponentDescriptorV3);
    }
}

// The maps are released first, while the host interfaces that made them are still held.
AAX_VComponentDescriptor::~AAX_VComponentDescriptor()
{
    mPropertyMaps.clear();
    // Versions 3, 2, 1 and the host unknown follow, in that order.
}

AAX_Result AAX_VComponentDescriptor::Clear()
{
    return mIComponentDescriptor ? mIComponentDescriptor->Clear() : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioIn (AAX_CFieldIndex field)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddAudioIn (field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioOut (AAX_CFieldIndex field)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddAudioOut (field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength (AAX_CFieldIndex field)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddAudioBufferLength (field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSampleRate (AAX_CFieldIndex field)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddSampleRate (field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddClock (AAX_CFieldIndex field)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddClock (field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn (AAX_CFieldIndex field)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddSideChainIn (field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddDataInPort (AAX_CFieldIndex field, uint32_t packetSize, AAX_EDataInPortType type)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddDataInPort (field, packetSize, type) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem (AAX_CFieldIndex field, int32_t stemFormat, const char* name)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddAuxOutputStem (field, stemFormat, name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData (AAX_CFieldIndex field, int32_t size, uint32_t options)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddPrivateData (field, size, options) : AAX_ERROR_NULL_OBJECT;
}

// Reports AAX_ERROR_UNIMPLEMENTED rather than AAX_ERROR_NULL_OBJECT, so a host that lacks version
// 2 can be told apart from one with no descriptor at all.
AAX_Result AAX_VComponentDescriptor::AddTemporaryData (AAX_CFieldIndex field, uint32_t size)
{
    return mIComponentDescriptorV2 ? mIComponentDescriptorV2->AddTemporaryData (field, size) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VComponentDescriptor::AddDmaInstance (AAX_CFieldIndex field, int32_t mode)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddDmaInstance (field, mode) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddMeters (AAX_CFieldIndex field, const AAX_CTypeID* meterIDs, uint32_t count)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddMeters (field, meterIDs, count) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddMIDINode (AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name, uint32_t channelMask)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddMIDINode (field, type, name, channelMask) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddReservedField (AAX_CFieldIndex field, uint32_t fieldType)
{
    return mIComponentDescriptor ? mIComponentDescriptor->AddReservedField (field, fieldType) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VComponentDescriptor::NewPropertyMap()
{
    return AAX_VPropertyMap::CreateOwned (mHostUnknown.get(), mPropertyMaps);
}

// The copy belongs to this descriptor's property maps, like any map from NewPropertyMap.
AAX_IPropertyMap* AAX_VComponentDescriptor::CopyPropertyMap (const AAX_IPropertyMap& source)
{
    AAX_IPropertyMap* copy = NewPropertyMap();
    if (copy == nullptr)
        return nullptr;  // a host without a factory gives nothing to copy into
    // Tries every id from 10 through 401. An id found as a plain value is copied as a plain value,
    // otherwise it is copied as a pointer value, and ids absent from source are skipped.
    for (uint32_t id = 10; id <= 401; ++id)
    {
        const auto property = static_cast<AAX_EProperty> (id);
        AAX_CPropertyValue value = 0;
        AAX_CPointerPropertyValue pointerValue = 0;
        if (source.GetProperty (property, &value))
            copy->AddProperty (property, value);
        else if (source.GetPointerProperty (property, &pointerValue))
            copy->AddPointerProperty (property, pointerValue);
    }
    return copy;
}

// A null properties pointer reaches the host as a null host object.
AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native (AAX_CProcessProc processProc, AAX_IPropertyMap* properties,
                                                            AAX_CInstanceInitProc instanceInitProc, AAX_CBackgroundProc backgroundProc,
                                                            AAX_CSelector* selector)
{
    if (! mIComponentDescriptor)
        return AAX_ERROR_NULL_OBJECT;
    return mIComponentDescriptor->AddProcessProc_Native (processProc, hostObjectOf (properties), instanceInitProc,
                                                         backgroundProc, selector);
}

AAX_Result AAX_VComponentDescriptor::AddTIProcessProc (const char* dllFileName, const char* processProcSymbol, AAX_IPropertyMap* properties,
                                                       const char* instanceInitProcSymbol, const char* backgroundProcSymbol,
                                                       AAX_CSelector* selector)
{
    if (! mIComponentDescriptor)
        return AAX_ERROR_NULL_OBJECT;
    return mIComponentDescriptor->AddTIProcessProc (dllFileName, processProcSymbol, hostObjectOf (properties),
                                                    instanceInitProcSymbol, backgroundProcSymbol, selector);
}

// Version 3 accepts even a null map, which it passes on as a null host object. The manual path
// needs version 1 and a map, and otherwise the method returns AAX_ERROR_NULL_OBJECT.
AAX_Result AAX_VComponentDescriptor::AddProcessProcsFromProperties (AAX_IPropertyMap* properties, AAX_CSelector* selectors, int32_t capacity)
{
    if (mIComponentDescriptorV3)
        return mIComponentDescriptorV3->AddProcessProcsFromProperties (hostObjectOf (properties), selectors, capacity);
    if (mIComponentDescriptor && properties != nullptr)
        return ManuallyAddProcessProcs (*properties, selectors, capacity);
    return AAX_ERROR_NULL_OBJECT;
}

// Checks which plug-in IDs the map carries: a native or AudioSuite ID gives one native
// registration, and a TI ID gives one TI registration, in that order. The first registration that
// fails returns its result at once, so after a native failure TI is never tried. With none of
// these IDs nothing is registered, and only the terminating 0 is written.
AAX_Result AAX_VComponentDescriptor::ManuallyAddProcessProcs (AAX_IPropertyMap& properties, AAX_CSelector* selectors, int32_t capacity)
{
    // Only whether each property exists matters for these checks, so the value read into unused is
    // ignored.
    AAX_CPropertyValue unused = 0;
    const bool hasNative = properties.GetProperty (AAX_eProperty_PlugInID_Native, &unused);
    const bool hasAudioSuite = properties.GetProperty (AAX_eProperty_PlugInID_AudioSuite, &unused);
    const bool hasTI = properties.GetProperty (AAX_eProperty_PlugInID_TI, &unused);
    std::vector<AAX_CSelector> added;

    if (hasNative || hasAudioSuite)
    {
        // A missing process proc is traced and registered as null, while the init and background
        // procs may be absent without a trace.
        const auto process = pointerPropertyOrTrace (properties, AAX_eProperty_NativeProcessProc, "AAX_eProperty_NativeProcessProc");
        const auto instanceInit = pointerPropertyOrZero (properties, AAX_eProperty_NativeInstanceInitProc);
        const auto background = pointerPropertyOrZero (properties, AAX_eProperty_NativeBackgroundProc);

        // The host must not see the AudioSuite processing mode on a native registration.
        AAX_IPropertyMap* nativeProperties = &properties;
        // The mode is removed from a copy, which leaves the caller's map intact. If the copy could
        // not be made, has no host object or lacks the mode, the original map is used with the
        // mode still in it.
        if (properties.GetProperty (AAX_eProperty_AudioSuiteProcessingMode, &unused))
        {
            AAX_IPropertyMap* copy = CopyPropertyMap (properties);
            if (copy != nullptr && copy->HostObject() != nullptr
                && copy->GetProperty (AAX_eProperty_AudioSuiteProcessingMode, &unused))
            {
                copy->RemoveProperty (AAX_eProperty_AudioSuiteProcessingMode);
                nativeProperties = copy;
            }
        }

        AAX_CSelector selector = 0;
        const AAX_Result result = AddProcessProc_Native (asPointer<AAX_CProcessProc> (process), nativeProperties,
                                                         asPointer<AAX_CInstanceInitProc> (instanceInit),
                                                         asPointer<AAX_CBackgroundProc> (background), &selector);
        if (result != AAX_SUCCESS)
            return result;
        added.push_back (selector);
    }

    if (hasTI)
    {
        const auto dllName = pointerPropertyOrTrace (properties, AAX_eProperty_TIDLLFileName, "AAX_eProperty_TIDLLFileName");
        const auto process = pointerPropertyOrTrace (properties, AAX_eProperty_TIProcessProc, "AAX_eProperty_TIProcessProc");
        const auto instanceInit = pointerPropertyOrZero (properties, AAX_eProperty_TIInstanceInitProc);
        const auto background = pointerPropertyOrZero (properties, AAX_eProperty_TIBackgroundProc);

        AAX_CSelector selector = 0;
        // Unlike the native path, the TI registration gets the caller's map unchanged, with the
        // processing mode still in it.
        const AAX_Result result = AddTIProcessProc (asPointer<const char*> (dllName), asPointer<const char*> (process), &properties,
                                                    asPointer<const char*> (instanceInit), asPointer<const char*> (background), &selector);
        if (result != AAX_SUCCESS)
            return result;
        added.push_back (selector);
    }

    // Without an output array the selectors are dropped, and the registrations still stand.
    if (selectors == nullptr)
        return AAX_SUCCESS;
    // The array must hold every selector plus a terminating 0. With native and TI both added,
    // capacity 3 fits, but capacity 2 returns the overflow error after the host already holds both
    // registrations.
    if (static_cast<int64_t> (added.size()) >= static_cast<int64_t> (capacity))
        return AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW;
    for (size_t i = 0; i < added.size(); ++i)
        selectors[i] = added[i];
    selectors[added.size()] = 0;
    return AAX_SUCCESS;
}
