/*
 * Creates a host effect descriptor through the host's component factory and forwards the plug-in's
 * description calls to it. Component descriptors and property maps made by the New methods are
 * owned here in vectors, so the raw pointers handed out stay valid until this object is destroyed.
 * AddComponent, SetProperties and AddMeterDescription turn those wrappers back into host objects
 * before forwarding. Without a descriptor, calls return AAX_ERROR_NULL_OBJECT; AddControlMIDINode
 * returns AAX_ERROR_UNIMPLEMENTED when version 2 is missing.
 */
#include "AAX_VEffectDescriptor.h"

#include "AAX_UIDs.h"

AAX_VEffectDescriptor::AAX_VEffectDescriptor (IACFUnknown* hostUnknown)
{
    // The host unknown is held so that descriptors and property maps created later reach the same
    // host.
    mHostUnknown.hold (hostUnknown);
    AAX_HostInterfacePtr<IACFComponentFactory> factory;
    // The descriptor is created only when the factory query reports success. Otherwise both
    // descriptor interfaces stay empty.
    if (AAX_QueryComponentFactoryOrThrow (hostUnknown, factory))
        mIEffectDescriptor.create (factory.get(), AAXCompatibleClassID_AAX_EffectDescriptor, IID_IAAXEffectDescriptorV1);
    if (mIEffectDescriptor)
        mIEffectDescriptorV2.query (mIEffectDescriptor.get(), IID_IAAXEffectDescriptorV2);
}

AAX_VEffectDescriptor::~AAX_VEffectDescriptor()
{
    // The owned wrappers are destroyed first, while the descriptor interfaces they were added to
    // are still held.
    mComponentDescriptors.clear();
    mPropertyMaps.clear();
    // Version 2, version 1 and the host unknown follow, in that order.
}

AAX_IComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor()
{
    mComponentDescriptors.push_back (std::make_unique<AAX_VComponentDescriptor> (mHostUnknown.get()));
    return mComponentDescriptors.back().get();
}

AAX_Result AAX_VEffectDescriptor::AddComponent (AAX_IComponentDescriptor* component)
{
    if (! mIEffectDescriptor)
        return AAX_ERROR_NULL_OBJECT;
    // A component that did not come from NewComponentDescriptor fails the cast and reaches the
    // host as null.
    const auto* wrapped = dynamic_cast<const AAX_VComponentDescriptor*> (component);
    return mIEffectDescriptor->AddComponent (wrapped != nullptr ? wrapped->HostObject() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddName (const char* name)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddName (name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddCategory (uint32_t category)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddCategory (category) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddCategoryBypassParameter (uint32_t category, AAX_CParamID id)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddCategoryBypassParameter (category, id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr (void* procedure, AAX_CProcPtrID id)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddProcPtr (procedure, id) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VEffectDescriptor::NewPropertyMap()
{
    // The new map goes into mPropertyMaps. When Create fails, null is returned and nothing is
    // stored.
    return AAX_VPropertyMap::CreateOwned (mHostUnknown.get(), mPropertyMaps);
}

AAX_Result AAX_VEffectDescriptor::SetProperties (AAX_IPropertyMap* properties)
{
    if (! mIEffectDescriptor)
        return AAX_ERROR_NULL_OBJECT;
    return mIEffectDescriptor->SetProperties (properties != nullptr ? properties->HostObject() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddResourceInfo (AAX_EResourceType type, const char* info)
{
    return mIEffectDescriptor ? mIEffectDescriptor->AddResourceInfo (type, info) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddMeterDescription (AAX_CTypeID meterID, const char* name, AAX_IPropertyMap* properties)
{
    if (! mIEffectDescriptor)
        return AAX_ERROR_NULL_OBJECT;
    return mIEffectDescriptor->AddMeterDescription (meterID, name, properties != nullptr ? properties->HostObject() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddControlMIDINode (AAX_CTypeID nodeID, AAX_EMIDINodeType type, const char* name, uint32_t channelMask)
{
    return mIEffectDescriptorV2 ? mIEffectDescriptorV2->AddControlMIDINode (nodeID, type, name, channelMask) : AAX_ERROR_UNIMPLEMENTED;
}
