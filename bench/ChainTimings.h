// Speed of the circuit model on its own: one channel's chain per second of audio at each
// internal rate, and the time each rebuild group takes on the rebuilding thread.
#pragma once

#include <string>
#include <vector>

namespace reziz::bench
{
struct Timing
{
    std::string what;
    double realTimeFactor = 0.0; // seconds of audio per second of processing
    double milliseconds = 0.0;   // for rebuilds: the median of the runs
    double worstMilliseconds = 0.0;
};

// One channel's chain at each rate, fed `seconds` of a plucked-string signal.
std::vector<Timing> timeChainPerChannel (const std::vector<double>& rates, double seconds);

// The rebuild groups at an internal rate: full (rate rebuild and every potentiometer), gain,
// low/high and middle/mid frequency, each run `runs` times at changing settings.
std::vector<Timing> timeRebuildGroups (double internalRate, int runs);
} // namespace reziz::bench
