// The audio path allocates nothing, also while the engine rebuilds and posts commits.
#include "tests/harness/check.h"
#include "tests/processor/processor_fixture.h"
#include "tests/processor/rebuild_gate.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <thread>

namespace
{
// Set only around renderBlock, on the thread that renders, so allocations by the automation thread
// or by the test's own setup are never counted.
thread_local bool allocationForbidden = false;
// Atomic because the replaced operator new runs on every thread; it is never reset, so it must
// stay at zero across both channel layouts and both test cases.
std::atomic<int> forbiddenAllocations { 0 };

// Backs every replaced operator new: it counts the call when the calling thread is inside a
// forbidden block, then allocates. A zero-byte request asks malloc for one byte so a non-null
// pointer comes back, and a failed malloc throws std::bad_alloc as operator new must.
void* allocate (std::size_t size)
{
    if (allocationForbidden)
        forbiddenAllocations.fetch_add (1);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Replacing the global operators routes every new in the program through allocate; each delete,
// sized forms included, frees with std::free to match malloc.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

using namespace reziz;
using namespace reziz::test;

TEST_CASE ("audio path: no allocation while the engine rebuilds and commits")
{
    startJuce();
    StdoutSilenced quiet;
    for (int outs : { 1, 2 })
    {
        CHECK_CONTEXT (outs << " channel(s)");
        Processor p;
        setLayout (p, outs, outs);
        p.prepareToPlay (44100.0, 1024);
        RebuildGate gate;
        p.getModel().channel1.chain.setObserver (&gate);

        std::atomic<bool> stop { false };
        // Moves the controls from a second thread, so rebuilds and commits happen while blocks
        // render; stop ends it early if the blocks finish first.
        std::thread automation ([&] {
            std::mt19937 r (9);
            for (int i = 0; i < 400 && ! stop.load(); ++i)
            {
                // Each draw gives a value from 0 to 10 in steps of 0.1.
                setRaw (p, "vq_gain", (float) (r() % 101) * 0.1f);
                setRaw (p, "vq_middle", (float) (r() % 101) * 0.1f);
                setRaw (p, "vq_low", (float) (r() % 101) * 0.1f);
                setRaw (p, "vq_out", (float) (r() % 101) * 0.1f);
                // Every 40th pass toggles stereo processing and every 60th the oversampling type,
                // so the rate rebuilds are reached as well.
                if (i % 40 == 0)
                    setRaw (p, "stereo_proc", (float) (r() % 2));
                if (i % 60 == 0)
                    setRaw (p, "ovrsampling_type", (float) (r() % 2));
            }
        });

        juce::AudioBuffer<float> buffer (outs, 1024);
        const auto forbiddenBlock = [&] {
            allocationForbidden = true;
            renderBlock (p, buffer);
            allocationForbidden = false;
        };
        std::mt19937 r (10);
        for (int block = 0; block < 3000; ++block)
        {
            const int n = 1 + (int) (r() % 1024);
            // The final true avoids reallocating, so shrinking within the 1024 samples allocated
            // at construction keeps the same storage.
            buffer.setSize (outs, n, false, false, true);
            for (int c = 0; c < outs; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (c, i, 0.3f * (float) std::sin (0.01 * (block * 1024 + i)));
            forbiddenBlock();
        }
        stop = true;
        automation.join();
        // However the threads were scheduled, every change is rebuilt and committed inside the
        // audio path: blocks run until the engine has worked off every change (a rebuild may
        // wait for an earlier commit, which only a block applies), and one more block commits
        // what the last pass queued.
        buffer.setSize (outs, 64, false, false, true);
        while (p.getEngine().pendingChanges() > 0)
        {
            forbiddenBlock();
            std::this_thread::yield();
        }
        forbiddenBlock();
        p.getModel().channel1.chain.setObserver (nullptr);

        const auto rebuilds = gate.rebuilds();
        // Each kind of rebuild must have happened at least once, so the blocks above really ran
        // while the engine rebuilt.
        for (const char* kind : { "rate", "gain", "lowHigh", "middle" })
        {
            CHECK_CONTEXT ("rebuilds of " << kind);
            CHECK (std::count (rebuilds.begin(), rebuilds.end(), kind) > 0);
        }
        CHECK_EQ (forbiddenAllocations.load(), 0);
    }
}

TEST_CASE ("audio path: no allocation in the block that reports restored values to the VST3 client")
{
    startJuce();
    StdoutSilenced quiet;
    // The processor is created as a VST3 plug-in, then the type is reset so that later processors
    // are not.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    Processor p;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    setLayout (p, 2, 2);
    p.prepareToPlay (44100.0, 256);
    setRaw (p, "vq_gain", 7.0f);
    juce::MemoryBlock state;
    p.getStateInformation (state);
    // Restoring the saved state (gain at 7) queues the values that the next block reports to the
    // client; that block must not allocate.
    p.setStateInformation (state.getData(), (int) state.getSize());

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    allocationForbidden = true;
    renderBlock (p, buffer);
    allocationForbidden = false;
    CHECK_EQ (forbiddenAllocations.load(), 0);
}
