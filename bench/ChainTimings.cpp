#include "bench/ChainTimings.h"

#include "model/stages/Chain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <random>

namespace reziz::bench
{
namespace
{
using Clock = std::chrono::steady_clock;

struct NoTrace
{
    void post (const char*) noexcept {}
};

double secondsSince (Clock::time_point start) { return std::chrono::duration<double> (Clock::now() - start).count(); }

// Plucked notes (Karplus-Strong) from E2 to E4 at a guitar pickup's level, so that the diode
// tables are read across their range and not only near rest.
std::vector<double> pluckedNotes (double rate, double seconds)
{
    std::vector<double> out (static_cast<std::size_t> (rate * seconds));
    std::mt19937 noise (7);
    std::uniform_real_distribution<double> burst (-1.0, 1.0);
    const double notes[] = { 82.41, 110.0, 146.83, 196.0, 246.94, 329.63 };
    const std::size_t noteLength = static_cast<std::size_t> (rate * 0.25);
    std::vector<double> line;
    std::size_t at = 0;
    for (std::size_t n = 0; n < out.size(); ++n)
    {
        if (n % noteLength == 0)
        {
            line.assign (static_cast<std::size_t> (rate / notes[(n / noteLength) % 6]), 0.0);
            for (double& v : line)
                v = 0.5 * burst (noise);
            at = 0;
        }
        const std::size_t next = (at + 1) % line.size();
        line[at] = 0.996 * 0.5 * (line[at] + line[next]);
        out[n] = line[at];
        at = next;
    }
    return out;
}

// A chain as the model holder leaves it after a full initialisation.
std::unique_ptr<Chain> preparedChain (double rate)
{
    auto chain = std::make_unique<Chain> (rate);
    NoTrace trace;
    chain->rebuildForRate (rate);
    chain->commitAll (trace);
    chain->updateGainPot (5.0);
    chain->commitGain (trace);
    chain->updateLowHighPots (5.0, 5.0);
    chain->commitLowHigh (trace);
    chain->updateMiddlePots (5.0, 5.0);
    chain->commitMiddle (trace);
    chain->initDcOperatingPoint();
    return chain;
}

Timing timeRuns (const std::string& what, int runs, const std::function<void (int)>& run)
{
    std::vector<double> ms;
    for (int k = 0; k < runs; ++k)
    {
        const auto start = Clock::now();
        run (k);
        ms.push_back (1000.0 * secondsSince (start));
    }
    std::sort (ms.begin(), ms.end());
    return { what, 0.0, ms[ms.size() / 2], ms.back() };
}
} // namespace

std::vector<Timing> timeChainPerChannel (const std::vector<double>& rates, double seconds)
{
    std::vector<Timing> timings;
    for (const double rate : rates)
    {
        const auto chain = preparedChain (rate);
        const std::vector<double> input = pluckedNotes (rate, seconds);
        double sink = 0.0;
        const auto start = Clock::now();
        for (const double s : input)
            sink += chain->processSample (s);
        const double elapsed = secondsSince (start);
        // The sum keeps the loop from being optimised away; a non-finite one means a broken run.
        const std::string note = std::isfinite (sink) ? "" : " (output not finite!)";
        timings.push_back ({ "model alone, one channel, " + std::to_string (static_cast<int> (rate)) + " Hz" + note,
                             seconds / elapsed, 1000.0 * elapsed, 0.0 });
    }
    return timings;
}

std::vector<Timing> timeRebuildGroups (double internalRate, int runs)
{
    const auto chain = preparedChain (internalRate);
    // Settings that move every run, as a turned knob does.
    const auto setting = [] (int k) { return 10.0 * ((k * 37) % 64) / 64.0; };
    // Each run ends with its commit, as the next audio block would apply it: only then is the
    // change ready (and only then does stage b2 accept its next table build).
    NoTrace trace;
    std::vector<Timing> timings;
    timings.push_back (timeRuns ("full rebuild (rate, every stage and potentiometer)", runs, [&] (int k) {
        // As the engine's full initialisation: the rate rebuild committed before the controls,
        // so that b2's table is built again for the gain.
        chain->rebuildForRate (internalRate);
        chain->commitAll (trace);
        chain->updateGainPot (setting (k));
        chain->commitGain (trace);
        chain->updateLowHighPots (setting (k + 1), setting (k + 2));
        chain->commitLowHigh (trace);
        chain->updateMiddlePots (setting (k + 3), setting (k + 4));
        chain->commitMiddle (trace);
    }));
    timings.push_back (timeRuns ("gain", runs, [&] (int k) {
        chain->updateGainPot (setting (k));
        chain->commitGain (trace);
    }));
    timings.push_back (timeRuns ("low/high", runs, [&] (int k) {
        chain->updateLowHighPots (setting (k), setting (k + 5));
        chain->commitLowHigh (trace);
    }));
    timings.push_back (timeRuns ("middle/mid frequency", runs, [&] (int k) {
        chain->updateMiddlePots (setting (k), setting (k + 5));
        chain->commitMiddle (trace);
    }));
    return timings;
}
} // namespace reziz::bench
