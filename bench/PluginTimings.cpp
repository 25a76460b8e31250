#include "bench/PluginTimings.h"

#include "HostSession.h"
#include "TestSignals.h"

#include <memory>
#include <stdexcept>

namespace reziz::bench
{
std::vector<Job> pluginJobs (const std::string& vst3Bundle, const std::vector<PluginCase>& cases, double seconds, int runs)
{
    constexpr int blockSize = 256, warmBlocks = 4;
    struct Instance
    {
        std::unique_ptr<host::HostSession> session;
        juce::AudioBuffer<float> input;
        juce::AudioBuffer<float> warmInput; // its first blocks, run untimed before each run
        bool silent = false;                // any run's output silent
    };
    std::vector<Job> jobs;
    for (const PluginCase& c : cases)
    {
        const auto instance = std::make_shared<Instance>();
        instance->session = std::make_unique<host::HostSession> (juce::File (vst3Bundle), c.hostRate, blockSize);
        host::HostSession& session = *instance->session;
        if (! session.setLayout (2, 2))
            throw std::runtime_error ("the plug-in refused a stereo layout");
        // Set before the prepare, whose full initialisation reads every parameter afresh.
        session.setParameter ("ovrsampling_type", c.oversampling);
        session.setParameter ("stereo_proc", c.mode);
        session.prepare (c.hostRate, blockSize);
        if (! host::makeTestSignal ("riff", c.hostRate, seconds, 2, instance->input))
            throw std::runtime_error ("no riff test signal");
        instance->warmInput.makeCopyOf (instance->input);
        instance->warmInput.setSize (2, juce::jmin (warmBlocks * blockSize, instance->input.getNumSamples()), true);

        const std::string what = juce::String (c.hostRate, 0).toStdString() + " Hz " + c.oversampling + ' ' + c.mode;
        jobs.push_back ({ { what, {}, seconds, 1 }, runs,
                          [instance] (int) {
                              const juce::AudioBuffer<float> output = instance->session->render (instance->input, { blockSize });
                              instance->silent = instance->silent || output.getMagnitude (0, output.getNumSamples()) == 0.0f;
                          },
                          [instance] { instance->session->render (instance->warmInput, { blockSize }); },
                          [instance] (Timing& t) {
                              instance->session->release();
                              instance->session.reset();
                              if (instance->silent)
                                  t.what += " (silent output!)";
                          } });
    }
    return jobs;
}
} // namespace reziz::bench
