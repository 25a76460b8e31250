#pragma once

#include <atomic>
#include <cstddef>

namespace reziz
{
// Lock-free queue of int for one producer thread and one consumer thread at a time: a ring of
// blocks, each a ring buffer of power-of-two capacity. The producer grows the ring (allocates)
// when every block is full; the consumer never allocates.
class SpscQueue
{
public:
    explicit SpscQueue (std::size_t maxSize);
    ~SpscQueue();
    SpscQueue (const SpscQueue&) = delete;
    SpscQueue& operator= (const SpscQueue&) = delete;

    bool enqueue (int value);               // producer thread; false when out of memory
    bool tryDequeue (int& value) noexcept;  // consumer thread; false when empty

private:
    struct Block
    {
        alignas (64) std::atomic<std::size_t> readIndex { 0 }; // consumer line
        std::size_t cachedWriteIndex = 0;
        alignas (64) std::atomic<std::size_t> writeIndex { 0 }; // producer line
        std::size_t cachedReadIndex = 0;
        alignas (64) std::atomic<Block*> nextBlock { nullptr };
        int* slots = nullptr;
        std::size_t indexMask = 0;
        void* allocation = nullptr;
    };

    static Block* makeBlock (std::size_t capacity) noexcept;
    static void freeBlock (Block* b) noexcept;

    alignas (64) std::atomic<Block*> readBlock { nullptr };
    alignas (64) std::atomic<Block*> writeBlock { nullptr };
    std::size_t maxBlockCapacity = 0;
};
} // namespace reziz
