/*
 * Describes a plug-in package to the host. The constructor creates the host's collection object
 * through its component factory, and the setters forward to that object or return
 * AAX_ERROR_NULL_OBJECT when it could not be made. The collection owns the effect descriptors and
 * property maps it hands out, and they stay valid until it is destroyed.
 */
#include "AAX_VCollection.h"

#include "AAX_UIDs.h"

AAX_VCollection::AAX_VCollection (IACFUnknown* hostUnknown)
    : mDescriptionHost (hostUnknown)
{
    mHostUnknown.hold (hostUnknown);
    AAX_HostInterfacePtr<IACFComponentFactory> factory;
    if (AAX_QueryComponentFactoryOrThrow (hostUnknown, factory))
        mICollection.create (factory.get(), AAXCompatibleClassID_AAX_Collection, IID_IAAXCollectionV1);
}

// Descriptors and maps are released first, while the host objects they were made from are still
// held.
AAX_VCollection::~AAX_VCollection()
{
    mEffectDescriptors.clear();
    mPropertyMaps.clear();
    // The description host, the host collection and the host unknown follow, in that order.
}

AAX_IEffectDescriptor* AAX_VCollection::NewDescriptor()
{
    mEffectDescriptors.push_back (std::make_unique<AAX_VEffectDescriptor> (mHostUnknown.get()));
    return mEffectDescriptors.back().get();
}

// Only descriptors made by NewDescriptor, of type AAX_VEffectDescriptor, carry a host object. Any
// other implementation reaches the host as null.
AAX_Result AAX_VCollection::AddEffect (const char* effectID, AAX_IEffectDescriptor* descriptor)
{
    if (! mICollection || descriptor == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    const auto* wrapped = dynamic_cast<const AAX_VEffectDescriptor*> (descriptor);
    return mICollection->AddEffect (effectID, wrapped != nullptr ? wrapped->HostObject() : nullptr);
}

AAX_Result AAX_VCollection::SetManufacturerName (const char* name)
{
    return mICollection ? mICollection->SetManufacturerName (name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddPackageName (const char* name)
{
    return mICollection ? mICollection->AddPackageName (name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion (uint32_t version)
{
    return mICollection ? mICollection->SetPackageVersion (version) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VCollection::MakePropertyMap()
{
    return AAX_VPropertyMap::CreateOwned (mHostUnknown.get(), mPropertyMaps);
}

AAX_Result AAX_VCollection::SetProperties (AAX_IPropertyMap* properties)
{
    if (! mICollection)
        return AAX_ERROR_NULL_OBJECT;
    return mICollection->SetProperties (properties != nullptr ? properties->HostObject() : nullptr);
}

// Returns null when the host does not support description hosting, so callers must check before
// use.
const AAX_IDescriptionHost* AAX_VCollection::DescriptionHost() const
{
    return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

AAX_IDescriptionHost* AAX_VCollection::DescriptionHost()
{
    return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

IACFUnknown* AAX_VCollection::DefinitionInterface() const
{
    return mDescriptionHost.DefinitionInterface();
}
