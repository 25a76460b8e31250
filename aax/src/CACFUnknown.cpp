/*
 * Gives objects that the plug-in exposes to the host their reference counting and the base
 * interface lookup, and keeps a process-wide atomic count of live objects. The count rises in the
 * constructor and falls in the destructor, so GetActiveObjectCount reports how many such objects
 * still exist.
 */
#include "CACFUnknown.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"

namespace
{
std::atomic<int32_t> activeObjectCount { 0 };
static_assert (std::atomic<int32_t>::is_always_lock_free, "counts change from any host thread");
} // namespace

// The outer unknown starts out pointing at this object's own private unknown.
CACFUnknown::CACFUnknown()
    : m_UnknownOuter (&m_UnknownPrivate), m_UnknownPrivate (this)
{
    ++activeObjectCount;
}

CACFUnknown::~CACFUnknown()
{
    --activeObjectCount;
}

int32_t CACFUnknown::GetActiveObjectCount()
{
    return activeObjectCount.load();
}

void CACFUnknown::DeleteSelf()
{
    delete this;
}

ACFRESULT CACFUnknown::InternalQueryInterface (const acfIID& iid, void** out)
{
    *out = nullptr;
    // Only IACFUnknown is answered here. A reference is added before returning, and for any other
    // ID the output stays null.
    if (iid == IID_IACFUnknown)
    {
        *out = static_cast<IACFUnknown*> (&m_UnknownPrivate);
        m_UnknownPrivate.AddRef();
        return AAX_SUCCESS;
    }
    return ACF_INTERFACE_NOT_SUPPORTED;
}

uint32_t CACFUnknown::InternalAddRef()
{
    return static_cast<uint32_t> (++m_cRef);
}

// When the count reaches zero, FinalReleaseHook runs before the object deletes itself. The
// returned count must not be followed by any use of the object.
uint32_t CACFUnknown::InternalRelease()
{
    const int32_t count = --m_cRef;
    if (count == 0)
    {
        FinalReleaseHook();
        DeleteSelf();
    }
    return static_cast<uint32_t> (count);
}
