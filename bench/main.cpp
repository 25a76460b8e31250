// reziz-bench: the speed figures of the model and of the built plug-in, in one run.
//   reziz-bench [path/to/Reziz.vst3]
// Goals: the plug-in at 48 kHz, stereo, X4 at least 25 times faster than real time on one core;
// a gain change rebuilt and committed within 30 ms.
#include "bench/ChainTimings.h"
#include "bench/PluginTimings.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <exception>

namespace
{
void print (const reziz::bench::Timing& t, bool rebuild)
{
    if (rebuild)
        std::printf ("  %-58s %8.2f ms median, %8.2f ms worst\n", t.what.c_str(), t.milliseconds, t.worstMilliseconds);
    else
        std::printf ("  %-58s %8.1f x real time\n", t.what.c_str(), t.realTimeFactor);
}
} // namespace

int main (int argc, char** argv)
{
    using namespace reziz::bench;
    const juce::ScopedJuceInitialiser_GUI juce; // the hosting library needs a message manager
    const std::string bundle = argc > 1 ? argv[1] : REZIZ_VST3_BUNDLE;
    try
    {
        // Everything is measured first and printed last: the plug-in writes its own trace lines
        // to standard output while it runs.
        const auto perChannel = timeChainPerChannel ({ 88200.0, 176400.0, 352800.0 }, 5.0);
        const auto rebuilds = timeRebuildGroups (176400.0, 9);
        std::vector<PluginCase> cases;
        for (const double rate : { 44100.0, 48000.0 })
            for (const char* oversampling : { "X2", "X4" })
                for (const char* mode : { "Mono", "Stereo" })
                    cases.push_back ({ rate, oversampling, mode });
        const auto plugin = timePlugin (bundle, cases, 10.0);

        std::printf ("\n==== reziz-bench ====\nModel alone, per channel (5 s of plucked notes):\n");
        for (const Timing& t : perChannel)
            print (t, false);
        std::printf ("Rebuild groups at 176.4 kHz (each with its commit, 9 runs):\n");
        for (const Timing& t : rebuilds)
            print (t, true);
        std::printf ("Whole plug-in, %s, 256-sample blocks (10 s riff):\n", bundle.c_str());
        for (const Timing& t : plugin)
            print (t, false);

        const double goalFactor = plugin.back().realTimeFactor; // 48 kHz X4 Stereo comes last
        const double gainMs = rebuilds[1].worstMilliseconds;
        std::printf ("Goals: 48 kHz stereo X4 %.1f x (goal 25 x): %s; gain rebuild %.2f ms worst (goal 30 ms): %s\n", goalFactor,
                     goalFactor >= 25.0 ? "met" : "MISSED", gainMs, gainMs <= 30.0 ? "met" : "MISSED");
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "reziz-bench: %s\n", e.what());
        return 1;
    }
}
