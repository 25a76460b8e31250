#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace reziz
{
// Trace lines reported on the audio thread (the stages' commit lines): the audio thread only
// stores a pointer to a fixed text into this ring; the engine thread prints them, so printing
// never blocks the audio thread. One writer at a time (the audio thread, or the host thread
// while processing is suspended), one reader (the engine thread). When full, lines are dropped
// and counted.
class AudioTrace
{
public:
    // audio thread
    void post (const char* line) noexcept
    {
        const auto w = writeIndex.load (std::memory_order_relaxed);
        if (w - readIndex.load (std::memory_order_acquire) >= capacity)
        {
            dropped.fetch_add (1, std::memory_order_relaxed);
            return;
        }
        lines[w % capacity].store (line, std::memory_order_relaxed);
        writeIndex.store (w + 1, std::memory_order_release);
    }

    // engine thread: hands every waiting line to print (a callable taking const char*).
    template <typename Print>
    void drain (Print&& print)
    {
        auto r = readIndex.load (std::memory_order_relaxed);
        const auto w = writeIndex.load (std::memory_order_acquire);
        for (; r != w; ++r)
            print (lines[r % capacity].load (std::memory_order_relaxed));
        readIndex.store (r, std::memory_order_release);
    }

    std::uint32_t droppedLines() const noexcept { return dropped.load (std::memory_order_relaxed); }

private:
    static constexpr std::size_t capacity = 256;
    std::array<std::atomic<const char*>, capacity> lines {};
    std::atomic<std::size_t> writeIndex { 0 };
    std::atomic<std::size_t> readIndex { 0 };
    std::atomic<std::uint32_t> dropped { 0 };
};
} // namespace reziz
