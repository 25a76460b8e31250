// A mutex that knows which thread holds it: the holder's second Lock returns false at once
// instead of waiting, and only the holder's Unlock releases it.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

class AAX_COwnerMutex
{
public:
    AAX_COwnerMutex() = default;
    AAX_COwnerMutex (const AAX_COwnerMutex&) = delete;
    AAX_COwnerMutex& operator= (const AAX_COwnerMutex&) = delete;

    bool Lock();    // true when this call took the mutex; any thread
    void Unlock();  // any thread; only the holder's call has an effect

private:
    // Written only by the holder; other threads only compare it with their own id.
    std::atomic<std::thread::id> mOwner {};
    std::mutex mMutex;
};
