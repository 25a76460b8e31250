#include "AAX_COwnerMutex.h"

bool AAX_COwnerMutex::Lock()
{
    const std::thread::id self = std::this_thread::get_id();
    if (mOwner.load() == self)
        return false;  // this thread holds it already: a nested call neither waits nor releases
    mMutex.lock();
    mOwner.store (self);
    return true;
}

void AAX_COwnerMutex::Unlock()
{
    if (mOwner.load() != std::this_thread::get_id())
        return;
    mOwner.store (std::thread::id());
    mMutex.unlock();
}
