// Records the engine's rebuilds and can hold the engine inside one (with the engine's mutex
// held), so tests can drive the engine's protocol step by step.
#pragma once

#include "model/stages/BuildRecord.h"

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace reziz::test
{
class RebuildGate : public ChainRebuildObserver
{
public:
    explicit RebuildGate (const char* rebuildToHold = nullptr) : holdAt (rebuildToHold) {}

    void rebuilt (const char* what) override
    {
        std::unique_lock<std::mutex> lock (mutex);
        log.push_back (what);
        if (holdAt != nullptr && std::strcmp (what, holdAt) == 0 && ! open)
        {
            held = true;
            changed.notify_all();
            changed.wait (lock, [this] { return open; });
            resumed = true;
        }
    }

    void waitUntilHeld()
    {
        std::unique_lock<std::mutex> lock (mutex);
        changed.wait (lock, [this] { return held; });
    }

    void release()
    {
        std::lock_guard<std::mutex> lock (mutex);
        open = true;
        changed.notify_all();
    }

    std::vector<std::string> rebuilds()
    {
        std::lock_guard<std::mutex> lock (mutex);
        return log;
    }

    bool resumedAfterHold()
    {
        std::lock_guard<std::mutex> lock (mutex);
        return resumed;
    }

private:
    const char* holdAt;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> log;
    bool held = false, open = false, resumed = false;
};
} // namespace reziz::test
