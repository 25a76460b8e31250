/*
 * Wraps a host property map held in up to three interface versions, plus an optional description
 * host. Create builds a new host map through the host's factory, CreateOwned also hands it to a
 * caller's vector, and Acquire wraps an existing host object. Plain properties go to version 1, ID
 * arrays to version 2 and pointer properties to version 3. Without version 3, pointer values for a
 * fixed set of IDs are kept in a local map. A description host turns off the stem-format check in
 * AddProperty. HostObject returns the newest version held, so the map can be passed back to the
 * host.
 */
#include "AAX_VPropertyMap.h"

#include <cstdint>
#include <set>

#include "AAX_UIDs.h"

namespace
{
// Properties whose values are pointers (procedures, file and symbol names): 36 to 42.
bool isPointerValued (AAX_EProperty id)
{
    // The set is built once, on the first call. Because it holds unique IDs, count is either 0 or
    // 1.
    static const std::set<AAX_EProperty> ids { AAX_eProperty_NativeProcessProc, AAX_eProperty_NativeInstanceInitProc,
                                               AAX_eProperty_NativeBackgroundProc, AAX_eProperty_TIDLLFileName,
                                               AAX_eProperty_TIProcessProc, AAX_eProperty_TIInstanceInitProc,
                                               AAX_eProperty_TIBackgroundProc };
    return ids.count (id) != 0;
}

// Stem formats after index 12 are unknown to hosts without a description host; those hosts
// would take them as garbage, so they are refused here.
bool isStemFormatUnknownToHost (AAX_EProperty id, AAX_CPropertyValue value)
{
    if (id != AAX_eProperty_InputStemFormat && id != AAX_eProperty_OutputStemFormat)
        return false;
    // The index is the upper 16 bits. For example, 0x000D0002 gives index 13, which is refused,
    // while 0x000C0002 gives 12 and is allowed. 0xFFFF0000 yields index 0xFFFF but is exempted
    // explicitly, as is AAX_eStemFormat_None.
    const uint32_t bits = static_cast<uint32_t> (value);
    const uint32_t index = (bits >> 16) & 0xFFFFu;
    return index > 12 && bits != 0xFFFF0000u && bits != static_cast<uint32_t> (AAX_eStemFormat_None);
}
} // namespace

AAX_VPropertyMap* AAX_VPropertyMap::Create (IACFUnknown* hostUnknown)
{
    if (hostUnknown == nullptr)
        return nullptr;
    AAX_HostInterfacePtr<IACFComponentFactory> factory;
    // A failed factory query returns null, so CreateOwned stores nothing.
    if (factory.query (hostUnknown, IID_IACFComponentFactory) != AAX_SUCCESS)
        return nullptr;

    auto* map = new AAX_VPropertyMap();
    // A query that reports success with a null factory still returns a map, but one with no
    // interfaces. Every call on it then takes its fallback.
    if (! factory)
        return map;

    map->mIPropertyMap.create (factory.get(), AAXCompatibleClassID_AAX_PropertyMap, IID_IAAXPropertyMapV1);
    if (map->mIPropertyMap)
    {
        map->mIPropertyMapV2.query (map->mIPropertyMap.get(), IID_IAAXPropertyMapV2);
        map->mIPropertyMapV3.query (map->mIPropertyMap.get(), IID_IAAXPropertyMapV3);
    }

    // The description host is searched for on the host unknown first, then the factory, then the
    // new map's versions 2, 3 and 1. Null entries are skipped, and the first successful query ends
    // the search.
    for (IACFUnknown* source : { hostUnknown, static_cast<IACFUnknown*> (factory.get()),
                                 static_cast<IACFUnknown*> (map->mIPropertyMapV2.get()),
                                 static_cast<IACFUnknown*> (map->mIPropertyMapV3.get()),
                                 static_cast<IACFUnknown*> (map->mIPropertyMap.get()) })
        if (source != nullptr && map->mIDescriptionHost.query (source, IID_IAAXDescriptionHostV1) == AAX_SUCCESS)
            break;
    return map;
}

// The owner vector takes ownership, so the returned pointer must not be deleted by the caller.
AAX_VPropertyMap* AAX_VPropertyMap::CreateOwned (IACFUnknown* hostUnknown, std::vector<std::unique_ptr<AAX_VPropertyMap>>& owner)
{
    AAX_VPropertyMap* map = Create (hostUnknown);
    if (map != nullptr)
        owner.emplace_back (map);
    return map;
}

// Unlike Create, the object itself is the only place searched for a description host.
AAX_VPropertyMap* AAX_VPropertyMap::Acquire (IACFUnknown* hostObject)
{
    auto* map = new AAX_VPropertyMap();
    map->mIPropertyMap.query (hostObject, IID_IAAXPropertyMapV1);
    map->mIPropertyMapV2.query (hostObject, IID_IAAXPropertyMapV2);
    map->mIPropertyMapV3.query (hostObject, IID_IAAXPropertyMapV3);
    map->mIDescriptionHost.query (hostObject, IID_IAAXDescriptionHostV1);
    return map;
}

AAX_VPropertyMap::~AAX_VPropertyMap() = default;

AAX_CBoolean AAX_VPropertyMap::GetProperty (AAX_EProperty id, AAX_CPropertyValue* value) const
{
    // Without version 1 the answer is false, the same as a property that is not set.
    return mIPropertyMap ? mIPropertyMap->GetProperty (id, value) : false;
}

AAX_CBoolean AAX_VPropertyMap::GetPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue* value) const
{
    if (mIPropertyMapV3)
        return mIPropertyMapV3->GetPointerProperty (id, value);
    // The local map is used only without version 3. A null output pointer returns false even when
    // a value is stored.
    const auto found = mLocalPointerProperties.find (id);
    if (value == nullptr || found == mLocalPointerProperties.end())
        return false;
    *value = found->second;
    return true;
}

AAX_Result AAX_VPropertyMap::AddProperty (AAX_EProperty id, AAX_CPropertyValue value)
{
    if (! mIDescriptionHost && isStemFormatUnknownToHost (id, value))
        return AAX_ERROR_PROPERTY_UNDEFINED;
    return mIPropertyMap ? mIPropertyMap->AddProperty (id, value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::AddPointerProperty (AAX_EProperty id, const void* value)
{
    // The pointer travels through intptr_t so that its bits fit the pointer-property value type.
    return AddPointerProperty (id, static_cast<AAX_CPointerPropertyValue> (reinterpret_cast<intptr_t> (value)));
}

AAX_Result AAX_VPropertyMap::AddPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue value)
{
    if (mIPropertyMapV3)
        return mIPropertyMapV3->AddPointerProperty (id, value);
    // Without version 3, IDs outside the pointer-valued set are refused. Adding the same ID again
    // overwrites the earlier value.
    if (! isPointerValued (id))
        return AAX_ERROR_UNIMPLEMENTED;
    mLocalPointerProperties[id] = value;
    return AAX_SUCCESS;
}

AAX_Result AAX_VPropertyMap::RemoveProperty (AAX_EProperty id)
{
    return mIPropertyMap ? mIPropertyMap->RemoveProperty (id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::AddPropertyWithIDArray (AAX_EProperty id, const AAX_CTypeID* ids, uint32_t count)
{
    return mIPropertyMapV2 ? mIPropertyMapV2->AddPropertyWithIDArray (id, ids, count) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_CBoolean AAX_VPropertyMap::GetPropertyWithIDArray (AAX_EProperty id, const AAX_CTypeID** ids, uint32_t* count) const
{
    return mIPropertyMapV2 ? mIPropertyMapV2->GetPropertyWithIDArray (id, ids, count) : false;
}

// If no version is held, the result is null, and callers forwarding it then pass null to the host.
IACFUnknown* AAX_VPropertyMap::HostObject() const
{
    if (mIPropertyMapV3)
        return mIPropertyMapV3.get();
    if (mIPropertyMapV2)
        return mIPropertyMapV2.get();
    return mIPropertyMap.get();
}
