// Speed of the whole plug-in as a host runs it: the built VST3 loaded through the project's
// hosting library, fed 256-sample blocks. The plug-in processes on the calling thread (the
// hosting library calls it there, as a host's audio thread would), which is the thread the
// timings measure; the plug-in's engine thread has nothing to rebuild while the controls stay
// (it only wakes now and then to print the audio trace).
#pragma once

#include "bench/Timing.h"

#include <string>
#include <vector>

namespace reziz::bench
{
struct PluginCase
{
    double hostRate;
    const char* oversampling; // "X2" or "X4"
    const char* mode;         // "Mono" or "Stereo" (processing mode, stereo bus)
    int instances = 1;        // loaded and prepared alike; the runs go round them
};

// Each case runs `runs` times, going round its instances, each run rendering the first `seconds`
// of the riff (played, not the silence after it, which the plug-in does not process). The
// instances are loaded here and stay loaded until their job finishes, so that all the runs can
// be taken in turn.
std::vector<Job> pluginJobs (const std::string& vst3Bundle, const std::vector<PluginCase>& cases, double seconds, int runs);
} // namespace reziz::bench
