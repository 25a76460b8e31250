/*
 * Implements a single-producer single-consumer int queue as a circular list of blocks, each with
 * its own read and write index masked by a power-of-two capacity. A block keeps one slot free, so
 * a block of 16 holds 15 values. The producer fills writeBlock, moves on to the next block once
 * the consumer has left it, and otherwise splices a larger block in after the current one; the
 * consumer drains readBlock and follows nextBlock once the producer has moved on. Each side caches
 * the other's index and reloads it only when the cache says full or empty.
 */
#include "processor/SpscQueue.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace reziz
{
namespace
{
// Full fences at construction and destruction; ThreadSanitizer does not model fences (and
// needs none here: the atomics' orderings carry everything between the threads).
void fullFence() noexcept
{
#if ! defined(__SANITIZE_THREAD__)
    std::atomic_thread_fence (std::memory_order_seq_cst);
#endif
}

// Smallest power of two strictly above m: 15 gives 16 and 16 gives 32, leaving room for the empty
// slot.
std::size_t nextPowerOfTwoAbove (std::size_t m)
{
    std::size_t c = 1;
    while (c <= m)
        c <<= 1;
    return c;
}
} // namespace

SpscQueue::Block* SpscQueue::makeBlock (std::size_t capacity) noexcept
{
    // The extra alignof(Block) bytes let the start round up to Block's alignment; the slots follow
    // the header.
    const std::size_t bytes = sizeof (Block) + alignof (Block) + capacity * sizeof (int);
    void* memory = std::malloc (bytes);
    if (memory == nullptr)
        return nullptr;
    auto address = reinterpret_cast<std::uintptr_t> (memory);
    address = (address + alignof (Block) - 1) & ~(std::uintptr_t) (alignof (Block) - 1);
    auto* b = new (reinterpret_cast<void*> (address)) Block();
    b->slots = reinterpret_cast<int*> (address + sizeof (Block));
    b->indexMask = capacity - 1;
    // Kept because free needs the address malloc returned, not the rounded one.
    b->allocation = memory;
    return b;
}

void SpscQueue::freeBlock (Block* b) noexcept
{
    void* memory = b->allocation;
    b->~Block();
    std::free (memory);
}

SpscQueue::SpscQueue (std::size_t maxSize)
{
    Block* first = nullptr;
    maxBlockCapacity = nextPowerOfTwoAbove (maxSize);
    if (maxBlockCapacity <= 1024)
    {
        first = makeBlock (maxBlockCapacity);
        if (first == nullptr)
            throw std::bad_alloc();
        // A single block links to itself to close the ring.
        first->nextBlock.store (first, std::memory_order_relaxed);
    }
    else
    {
        maxBlockCapacity = 512;
        // One block more than ceil(maxSize / 511): maxSize 2000 gives 5 blocks of 511 values each.
        const std::size_t count = (maxSize + 1021) / 511;
        Block* last = nullptr;
        for (std::size_t i = 0; i < count; ++i)
        {
            Block* b = makeBlock (maxBlockCapacity);
            if (b == nullptr)
            {
                // New blocks start with a null nextBlock, and the last one is not yet linked, so
                // this walk ends at null.
                for (Block* p = first; p != nullptr;)
                {
                    Block* n = p->nextBlock.load (std::memory_order_relaxed);
                    freeBlock (p);
                    p = n;
                }
                throw std::bad_alloc();
            }
            if (first == nullptr)
                first = b;
            else
                last->nextBlock.store (b, std::memory_order_relaxed);
            last = b;
        }
        last->nextBlock.store (first, std::memory_order_relaxed);
    }
    readBlock.store (first, std::memory_order_relaxed);
    writeBlock.store (first, std::memory_order_relaxed);
    fullFence();
}

SpscQueue::~SpscQueue()
{
    fullFence();
    Block* start = readBlock.load (std::memory_order_relaxed);
    Block* b = start;
    do
    {
        Block* next = b->nextBlock.load (std::memory_order_relaxed);
        freeBlock (b);
        b = next;
    } while (b != start);
}

bool SpscQueue::enqueue (int value)
{
    Block* b = writeBlock.load (std::memory_order_relaxed);
    const std::size_t t = b->writeIndex.load (std::memory_order_relaxed);
    const std::size_t next = (t + 1) & b->indexMask;
    // The cached read index is reloaded only when it says the block is full; the assignment
    // refreshes the cache.
    if (next != b->cachedReadIndex || next != (b->cachedReadIndex = b->readIndex.load (std::memory_order_acquire)))
    {
        b->slots[t] = value;
        b->writeIndex.store (next, std::memory_order_release);
        return true;
    }

    Block* n = b->nextBlock.load (std::memory_order_relaxed);
    if (n != readBlock.load (std::memory_order_acquire))
    {
        // The consumer has left n, so n is empty.
        n->cachedReadIndex = n->readIndex.load (std::memory_order_acquire);
        const std::size_t w = n->writeIndex.load (std::memory_order_relaxed);
        n->slots[w] = value;
        n->writeIndex.store ((w + 1) & n->indexMask, std::memory_order_release);
        // Published only after the value is in n, so a consumer that sees the new writeBlock finds
        // it there.
        writeBlock.store (n, std::memory_order_release);
        return true;
    }

    // Grown blocks double up to 512 and then stay at 512: 16 becomes 32, then 64.
    const std::size_t capacity = maxBlockCapacity >= 512 ? maxBlockCapacity : 2 * maxBlockCapacity;
    Block* grown = makeBlock (capacity);
    // Out of memory leaves the queue unchanged and drops the value.
    if (grown == nullptr)
        return false;
    maxBlockCapacity = capacity;
    grown->slots[0] = value;
    grown->writeIndex.store (1, std::memory_order_relaxed);
    grown->cachedWriteIndex = 1;
    // Spliced between b and the consumer's block, so the consumer reaches grown right after
    // finishing b.
    grown->nextBlock.store (b->nextBlock.load (std::memory_order_relaxed), std::memory_order_relaxed);
    b->nextBlock.store (grown, std::memory_order_release);
    writeBlock.store (grown, std::memory_order_release);
    return true;
}

bool SpscQueue::tryDequeue (int& value) noexcept
{
    auto takeFrom = [&value] (Block* f) {
        const std::size_t r = f->readIndex.load (std::memory_order_relaxed);
        value = f->slots[r];
        f->readIndex.store ((r + 1) & f->indexMask, std::memory_order_release);
    };

    Block* f = readBlock.load (std::memory_order_relaxed);
    const std::size_t r = f->readIndex.load (std::memory_order_relaxed);
    if (r != f->cachedWriteIndex || r != (f->cachedWriteIndex = f->writeIndex.load (std::memory_order_acquire)))
    {
        takeFrom (f);
        return true;
    }

    if (f != writeBlock.load (std::memory_order_acquire))
    {
        // The producer moved on; anything it wrote into f before that is visible now.
        f->cachedWriteIndex = f->writeIndex.load (std::memory_order_acquire);
        // f may have gained values before the producer left it, so f is drained before the
        // consumer moves on.
        if (f->readIndex.load (std::memory_order_relaxed) != f->cachedWriteIndex)
        {
            takeFrom (f);
            return true;
        }
        // The producer enters a block only by writing into it, so n holds a value here.
        Block* n = f->nextBlock.load (std::memory_order_acquire);
        n->cachedWriteIndex = n->writeIndex.load (std::memory_order_acquire);
        readBlock.store (n, std::memory_order_release);
        takeFrom (n);
        return true;
    }
    return false;
}
} // namespace reziz
