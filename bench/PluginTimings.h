// Speed of the whole plug-in as a host runs it: the built VST3 loaded through the project's
// hosting library, fed 256-sample blocks.
#pragma once

#include "bench/ChainTimings.h"

#include <string>
#include <vector>

namespace reziz::bench
{
struct PluginCase
{
    double hostRate;
    const char* oversampling; // "X2" or "X4"
    const char* mode;         // "Mono" or "Stereo" (processing mode, stereo bus)
};

std::vector<Timing> timePlugin (const std::string& vst3Bundle, const std::vector<PluginCase>& cases, double seconds);
} // namespace reziz::bench
