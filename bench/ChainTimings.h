// Speed of the circuit model on its own: one channel's chain per second of audio at each
// internal rate, and the time each rebuild group takes. Everything runs on the calling thread,
// which is the thread the timings measure: in the plug-in the rebuilds run on the engine thread
// and the commits on the audio thread, here both run here.
#pragma once

#include "bench/Timing.h"

#include <vector>

namespace reziz::bench
{
// One channel's chain at each rate, `runs` times going round `instances` chains, each run
// feeding one the same `seconds` of a plucked-string signal (its state carries on from run to
// run).
std::vector<Job> chainJobs (const std::vector<double>& rates, double seconds, int instances, int runs);

// The rebuild groups at an internal rate: full (rate rebuild and every potentiometer), gain,
// low/high and middle/mid frequency. Each group goes `rounds` times through 8 settings from
// 0 to 10 (extremes included) in an order that jumps, as a turned knob does.
std::vector<Job> rebuildJobs (double internalRate, int rounds);
} // namespace reziz::bench
