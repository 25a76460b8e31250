// Races: the audio thread processes while two threads automate parameters and a third
// changes programs, state and the playback configuration. Meant for the ThreadSanitizer build;
// a watchdog turns a hang into a failure.
#include "tests/harness/check.h"
#include "tests/processor/processor_fixture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

using namespace reziz;
using namespace reziz::test;

namespace
{
// Runs a thread that waits up to limit for the destructor to set done. On timeout it prints a
// message and ends the process with status 3 through _Exit, which skips destructors, so the hung
// threads are never joined.
class Watchdog
{
public:
    explicit Watchdog (std::chrono::seconds limit)
        : thread ([this, limit] {
              std::unique_lock<std::mutex> lock (mutex);
              // The predicate covers spurious wakeups and a notify sent before the wait starts.
              if (! finished.wait_for (lock, limit, [this] { return done; }))
              {
                  std::fprintf (stderr, "watchdog: the stress test hangs\n");
                  std::_Exit (3);
              }
          })
    {
    }
    // done is set under the mutex before the notify, so the watchdog cannot miss it between
    // checking and sleeping.
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        finished.notify_all();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread thread;
};

// Gives a value on the 0.1 grid from 0 to 10: r() % 101 == 37 gives 3.7.
float randomKnob (std::mt19937& r) { return (float) (r() % 101) * 0.1f; }

void prepareQuietly (Processor& p, double rate, int block)
{
    StdoutSilenced quiet;
    p.prepareToPlay (rate, block);
}
} // namespace

TEST_CASE ("stress: automation, programs, state and prepare while blocks run")
{
    startJuce();
    StdoutSilenced quiet;
    Watchdog watchdog (std::chrono::seconds (240));
    auto p = std::make_unique<Processor>();
    setLayout (*p, 2, 2);
    p->prepareToPlay (48000.0, 512);

    std::atomic<bool> stop { false };
    std::atomic<bool> nonFinite { false };
    std::atomic<long> blocks { 0 };
    // Renders sine blocks of 1 to 256 frames until stop is set. The final true in setSize avoids
    // reallocating, and the 256-frame buffer made up front already fits every size.
    std::thread audio ([&] {
        std::mt19937 r (1);
        juce::AudioBuffer<float> buffer (2, 256);
        double phase = 0;
        while (! stop.load())
        {
            const int n = 1 + (int) (r() % 256);
            buffer.setSize (2, n, false, false, true);
            for (int i = 0; i < n; ++i, phase += 0.07)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, 0.4f * (float) std::sin (phase + c));
            renderBlock (*p, buffer);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        nonFinite = true;
            ++blocks;
        }
    });

    // The two automation threads write disjoint sets of parameters. The races are therefore
    // between automation, the host thread and audio, and never two writers on one parameter.
    std::thread automationA ([&] {
        std::mt19937 r (2);
        for (int i = 0; i < 1500; ++i)
        {
            setRaw (*p, "vq_gain", randomKnob (r));
            setRaw (*p, "vq_low", randomKnob (r));
            setRaw (*p, "vq_high", randomKnob (r));
            // Oversampling changes on every 100th pass, stereo on every 150th and the pedal on
            // every 200th, which is far less often than the knobs.
            if (i % 100 == 0)
                setRaw (*p, "ovrsampling_type", (float) (r() % 2));
        }
    });
    std::thread automationB ([&] {
        std::mt19937 r (3);
        for (int i = 0; i < 1500; ++i)
        {
            setRaw (*p, "vq_middle", randomKnob (r));
            setRaw (*p, "vq_midfreq", randomKnob (r));
            setRaw (*p, "vq_in", randomKnob (r));
            setRaw (*p, "vq_out", randomKnob (r));
            if (i % 150 == 0)
                setRaw (*p, "stereo_proc", (float) (r() % 2));
            if (i % 200 == 0)
                setRaw (*p, "vq_on", (float) (r() % 2));
        }
    });
    std::thread host ([&] {
        std::mt19937 r (4);
        const double rates[] = { 44100.0, 48000.0, 96000.0 };
        for (int i = 0; i < 24; ++i)
        {
            // The 24 passes give 8 program changes, 8 state round trips and 8 re-prepares at
            // random rates and block sizes.
            switch (i % 3)
            {
                // Indices 0..8 cover all nine factory programs.
                case 0: p->setCurrentProgram ((int) (r() % 9)); break;
                case 1:
                {
                    juce::MemoryBlock state;
                    p->getStateInformation (state);
                    p->setStateInformation (state.getData(), (int) state.getSize());
                    break;
                }
                default: prepareQuietly (*p, rates[r() % 3], (r() % 2) != 0 ? 256 : 512); break;
            }
        }
        // Ends at 48 kHz with 512-sample blocks, the same settings used to prepare the comparison
        // instance below.
        prepareQuietly (*p, 48000.0, 512);
    });

    automationA.join();
    automationB.join();
    host.join();
    // stop is set only after every writer has finished, so the audio thread runs through the whole
    // burst.
    stop = true;
    audio.join();
    settle (*p);
    settle (*p);

    CHECK (! nonFinite.load());
    CHECK (blocks.load() > 0);
    CHECK_EQ (p->getModel().channel1.chain.inconsistentCommits(), 0);
    CHECK (allParametersFiniteAndInRange (*p));

    // The burst leaves the model where a fresh instance set to the final values starts.
    juce::MemoryBlock finalState;
    // The final state goes to a fresh instance prepared with the same settings as the last
    // prepare. Any difference in chain sets, rates, routing or levels is then state the burst left
    // behind that the saved values do not explain.
    p->getStateInformation (finalState);
    Processor q;
    setLayout (q, 2, 2);
    q.prepareToPlay (48000.0, 512);
    q.setStateInformation (finalState.getData(), (int) finalState.getSize());

    auto& a = p->getModel();
    auto& b = q.getModel();
    CHECK (a.channel1.chain.liveSets() == b.channel1.chain.liveSets());
    CHECK (a.channel2.chain.liveSets() == b.channel2.chain.liveSets());
    CHECK_EQ (a.rates.internalRate, b.rates.internalRate);
    CHECK_EQ (a.rates.oversamplingIndex, b.rates.oversamplingIndex);
    CHECK_EQ ((int) a.routingMode, (int) b.routingMode);
    CHECK_EQ (a.pedalOn, b.pedalOn);
    CHECK_EQ (a.gain, b.gain);
    CHECK_EQ (a.inputTarget.load(), b.inputTarget.load());
    CHECK_EQ (a.outputTarget.load(), b.outputTarget.load());
    CHECK_EQ (a.oversampling->getOversamplingFactor(), b.oversampling->getOversamplingFactor());
}
