#include "bench/PluginTimings.h"

#include "HostSession.h"
#include "TestSignals.h"

#include <chrono>
#include <stdexcept>

namespace reziz::bench
{
std::vector<Timing> timePlugin (const std::string& vst3Bundle, const std::vector<PluginCase>& cases, double seconds)
{
    constexpr int blockSize = 256;
    std::vector<Timing> timings;
    for (const PluginCase& c : cases)
    {
        host::HostSession session (juce::File (vst3Bundle), c.hostRate, blockSize);
        if (! session.setLayout (2, 2))
            throw std::runtime_error ("the plug-in refused a stereo layout");
        // Set before the prepare, whose full initialisation reads every parameter afresh.
        session.setParameter ("ovrsampling_type", c.oversampling);
        session.setParameter ("stereo_proc", c.mode);
        session.prepare (c.hostRate, blockSize);

        juce::AudioBuffer<float> input;
        if (! host::makeTestSignal ("riff", c.hostRate, seconds, 2, input))
            throw std::runtime_error ("no riff test signal");
        const auto start = std::chrono::steady_clock::now();
        const juce::AudioBuffer<float> output = session.render (input, { blockSize });
        const double elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        session.release();

        const bool silent = output.getMagnitude (0, output.getNumSamples()) == 0.0f;
        timings.push_back ({ "plug-in " + juce::String (c.hostRate, 0).toStdString() + " Hz " + c.oversampling + ' ' + c.mode
                                 + (silent ? " (silent output!)" : ""),
                             seconds / elapsed, 1000.0 * elapsed, 0.0 });
    }
    return timings;
}
} // namespace reziz::bench
