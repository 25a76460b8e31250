#pragma once

#include "processor/ParamGroup.h"

#include <atomic>
#include <cstdint>

namespace reziz
{
// The engine's change queue: the set of groups changed since the engine thread last took it.
// Any number of threads may post at once; posting never allocates and never blocks. Several
// changes of one group merge into one entry, and the engine walks the groups in ascending
// order, as an ordered set of queued group numbers would give.
//
// pending counts the changes announced and not yet worked off. A producer announces before it
// tests whether changes are accepted and withdraws the announcement when they are not, so a
// waiter that has stopped acceptance and then sees pending at 0 knows that no change is on its
// way or still being worked on.
class ChangeSet
{
public:
    // any thread: count a change that is about to be posted
    void announce() noexcept { pending.fetch_add (1); }
    // any thread: withdraw an announcement that was refused
    void withdraw() noexcept { pending.fetch_sub (1); }
    // any thread: post an announced change
    void post (ParamGroup group) noexcept
    {
        dirty.fetch_or (1u << (unsigned) group);
        posted.fetch_add (1);
    }

    struct Batch
    {
        std::uint32_t groups = 0; // bit g set: group g changed
        std::uint32_t postedUpTo = 0;
    };

    // engine thread: take every posted group
    Batch take() noexcept
    {
        Batch b;
        b.postedUpTo = posted.load();
        b.groups = dirty.exchange (0);
        return b;
    }

    // engine thread: the batch's changes are worked off
    void complete (const Batch& b) noexcept
    {
        pending.fetch_sub ((int) (b.postedUpTo - completedUpTo));
        completedUpTo = b.postedUpTo;
    }

    // any thread
    int pendingChanges() const noexcept { return pending.load(); }

private:
    std::atomic<std::uint32_t> dirty { 0 };
    std::atomic<std::uint32_t> posted { 0 };
    std::atomic<int> pending { 0 };
    std::uint32_t completedUpTo = 0; // engine thread only
};
} // namespace reziz
