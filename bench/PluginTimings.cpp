/*
 * Builds one timing job per plug-in case. Each case loads and prepares all its instances up front,
 * makes a stereo riff test signal and a short copy of its first blocks, and hands timeInTurn three
 * closures that share one state: the run renders the whole riff, the warm-up renders only the
 * short copy untimed, and the finish releases the sessions and names a silent figure. A refused
 * stereo layout or a missing test signal throws while the jobs are being built, before any run is
 * timed.
 */
#include "bench/PluginTimings.h"

#include "HostSession.h"
#include "TestSignals.h"

#include <memory>
#include <stdexcept>

namespace reziz::bench
{
namespace
{
// The warm-up is warmBlocks blocks of blockSize samples: 4 x 256 = 1024 samples.
constexpr int blockSize = 256, warmBlocks = 4;

std::unique_ptr<host::HostSession> preparedSession (const std::string& vst3Bundle, const PluginCase& c)
{
    auto session = std::make_unique<host::HostSession> (juce::File (vst3Bundle), c.hostRate, blockSize);
    if (! session->setLayout (2, 2))
        throw std::runtime_error ("the plug-in refused a stereo layout");
    // Set before the prepare, whose full initialisation reads every parameter afresh.
    session->setParameter ("ovrsampling_type", c.oversampling);
    session->setParameter ("stereo_proc", c.mode);
    session->prepare (c.hostRate, blockSize);
    return session;
}
} // namespace

std::vector<Job> pluginJobs (const std::string& vst3Bundle, const std::vector<PluginCase>& cases, double seconds, int runs)
{
    struct Case
    {
        std::vector<std::unique_ptr<host::HostSession>> sessions;
        juce::AudioBuffer<float> input;
        juce::AudioBuffer<float> warmInput; // its first blocks, run untimed before each run
        bool silent = false;                // any run's output silent
        // Picks the instance round-robin. With 3 sessions, runs 0, 3 and 6 use the first one, so
        // each instance gets every third run.
        host::HostSession& session (int k) { return *sessions[static_cast<std::size_t> (k) % sessions.size()]; }
    };
    std::vector<Job> jobs;
    for (const PluginCase& c : cases)
    {
        const auto state = std::make_shared<Case>();
        for (int i = 0; i < c.instances; ++i)
            state->sessions.push_back (preparedSession (vst3Bundle, c));
        if (! host::makeTestSignal ("riff", c.hostRate, seconds, 2, state->input))
            throw std::runtime_error ("no riff test signal");
        state->warmInput.makeCopyOf (state->input);
        // Keeps the copy's first 1024 samples, or all of them if the signal is shorter. The
        // warm-up then touches the same code and data without costing a full run.
        state->warmInput.setSize (2, juce::jmin (warmBlocks * blockSize, state->input.getNumSamples()), true);

        const std::string what = juce::String (c.hostRate, 0).toStdString() + " Hz " + c.oversampling + ' ' + c.mode;
        jobs.push_back ({ { what, {}, seconds, 1, c.instances }, runs,
                          [state] (int k) {
                              const juce::AudioBuffer<float> output = state->session (k).render (state->input, { blockSize });
                              // The flag is sticky: once any run's peak magnitude is exactly zero,
                              // the figure stays marked.
                              state->silent = state->silent || output.getMagnitude (0, output.getNumSamples()) == 0.0f;
                          },
                          [state] (int k) { state->session (k).render (state->warmInput, { blockSize }); },
                          [state] (Timing& t) {
                              // The sessions are released and destroyed only here, after the last
                              // run, so every instance stays prepared across all the interleaved
                              // runs.
                              for (auto& session : state->sessions)
                                  session->release();
                              state->sessions.clear();
                              if (state->silent)
                                  t.what += " (silent output!)";
                          } });
    }
    return jobs;
}
} // namespace reziz::bench
