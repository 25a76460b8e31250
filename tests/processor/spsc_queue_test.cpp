// The lock-free queue between the engine thread and the audio thread.
#include "tests/harness/check.h"
#include "processor/SpscQueue.h"

#include <thread>

using reziz::SpscQueue;

// Sizes 1 and 15 sit far below the 1500 values enqueued per round, yet every enqueue must succeed,
// so the queue has to grow past its starting size.
TEST_CASE ("spsc queue: order kept across growth and wrap-around")
{
    for (std::size_t maxSize : { std::size_t (1), std::size_t (15), std::size_t (2000) })
    {
        CHECK_CONTEXT ("maximum size " << maxSize);
        SpscQueue q (maxSize);
        int v = -1;
        // An empty queue reports failure rather than yielding a value.
        CHECK (! q.tryDequeue (v));
        // next counts values put in and expected counts values taken out: after five rounds 7500
        // went in and 5000 came out, which leaves 2500 for the final drain.
        int next = 0, expected = 0;
        // Fill far beyond the first block, drain part, refill: exercises the block ring.
        for (int round = 0; round < 5; ++round)
        {
            for (int i = 0; i < 1500; ++i)
                REQUIRE (q.enqueue (next++));
            for (int i = 0; i < 1000; ++i)
            {
                REQUIRE (q.tryDequeue (v));
                CHECK_EQ (v, expected++);
            }
        }
        while (q.tryDequeue (v))
            CHECK_EQ (v, expected++);
        // Equal counters show that no value was lost or repeated over the whole sequence.
        CHECK_EQ (expected, next);
    }
}

TEST_CASE ("spsc queue: one producer and one consumer thread")
{
    SpscQueue q (15);
    constexpr int count = 200000;
    std::thread producer ([&q] {
        for (int i = 0; i < count; ++i)
            q.enqueue (i);
    });
    int expected = 0, v = 0;
    // The consumer spins until every value has arrived. A value out of order breaks the loop
    // early, which leaves expected short of count so the check after the join fails.
    while (expected < count)
        if (q.tryDequeue (v))
        {
            if (v != expected)
                break;
            ++expected;
        }
    producer.join();
    CHECK_EQ (expected, count);
    // Once the producer has joined and every value has been taken, nothing may remain.
    CHECK (! q.tryDequeue (v));
}
