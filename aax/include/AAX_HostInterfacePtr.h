// One counted reference to a host interface, obtained by query or by factory creation and
// released when reset or destroyed. Wrappers declare these in version order, so members
// destroyed in reverse order release the later versions first.
#pragma once

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "acfunknown.h"

template <typename Interface>
class AAX_HostInterfacePtr
{
public:
    AAX_HostInterfacePtr() = default;
    ~AAX_HostInterfacePtr() { reset(); }
    AAX_HostInterfacePtr (const AAX_HostInterfacePtr&) = delete;
    AAX_HostInterfacePtr& operator= (const AAX_HostInterfacePtr&) = delete;

    Interface* get() const { return mInterface; }
    Interface* operator->() const { return mInterface; }
    explicit operator bool() const { return mInterface != nullptr; }

    void reset()
    {
        if (mInterface != nullptr)
            mInterface->Release();
        mInterface = nullptr;
    }

    // Asks `object` (may be null) for the interface; a failed query leaves this null.
    // Returns the host's result (ACF_NO_HOST_OBJECT for a null object).
    ACFRESULT query (IACFUnknown* object, const acfIID& iid)
    {
        reset();
        if (object == nullptr)
            return ACF_NO_HOST_OBJECT;
        void* out = nullptr;
        const ACFRESULT result = object->QueryInterface (iid, &out);
        if (result == AAX_SUCCESS)
            mInterface = static_cast<Interface*> (out);
        return result;
    }

    // Creates an object of the class through the host's factory (slot 3) and keeps the asked
    // interface on it. The factory's result is not tested: a failed creation leaves this null.
    void create (IACFComponentFactory* factory, const acfCLSID& classID, const acfIID& iid)
    {
        reset();
        if (factory == nullptr)
            return;
        void* out = nullptr;
        factory->CreateInstance (classID, nullptr, iid, &out);
        mInterface = static_cast<Interface*> (out);
    }

    // Keeps `object` (may be null) with a reference of its own.
    void hold (Interface* object)
    {
        if (object != nullptr)
            object->AddRef();
        reset();
        mInterface = object;
    }

    // Takes over a reference the caller holds.
    void adopt (Interface* counted)
    {
        reset();
        mInterface = counted;
    }

private:
    Interface* mInterface = nullptr;
};

// Asks the host unknown for its component factory, for the description constructors: false
// when the host has none; a host that reports success but hands back no factory is broken,
// and the registration is abandoned with ACF_NULL_INTERFACE thrown as an AAX_ThrownACFCode.
inline bool AAX_QueryComponentFactoryOrThrow (IACFUnknown* hostUnknown, AAX_HostInterfacePtr<IACFComponentFactory>& factory)
{
    if (factory.query (hostUnknown, IID_IACFComponentFactory) != AAX_SUCCESS)
        return false;
    if (! factory)
        throw static_cast<AAX_ThrownACFCode> (ACF_NULL_INTERFACE);
    return true;
}
