#include "bench/ChainTimings.h"

#include "model/stages/Chain.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace reziz::bench
{
namespace
{
struct NoTrace
{
    void post (const char*) noexcept {}
};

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

constexpr int settingCount = 8;

// Samples run untimed before each timed run of the chain alone.
constexpr std::size_t warmSamples = 1024;

// Setting k of a knob: 0, 30/7, 60/7, 10/7, 40/7, 10, 20/7, 50/7, then over again, so that each
// run turns the knob to a new place.
double setting (int k) { return 10.0 * ((k * 3) % settingCount) / (settingCount - 1); }

// A rebuild group's job: `rounds` times through every setting.
Job rebuildJob (const std::string& what, int rounds, std::function<void (int)> run)
{
    return { { what, {}, 0.0, settingCount }, rounds * settingCount, std::move (run) };
}
} // namespace

std::vector<Job> chainJobs (const std::vector<double>& rates, double seconds, int instances, int runs)
{
    struct Channel
    {
        std::vector<std::unique_ptr<Chain>> chains;
        std::vector<double> input;
        double sink = 0.0; // keeps the loop from being optimised away
    };
    std::vector<Job> jobs;
    for (const double rate : rates)
    {
        const auto channel = std::make_shared<Channel> (Channel { {}, pluckedNotes (rate, seconds) });
        for (int i = 0; i < instances; ++i)
            channel->chains.push_back (preparedChain (rate));
        const auto process = [channel, instances] (int k, std::size_t samples) {
            Chain& chain = *channel->chains[static_cast<std::size_t> (k % instances)];
            for (std::size_t n = 0; n < samples; ++n)
                channel->sink += chain.processSample (channel->input[n]);
        };
        const std::size_t all = channel->input.size(), warm = std::min (warmSamples, all);
        jobs.push_back ({ { std::to_string (static_cast<int> (rate)) + " Hz", {}, seconds, 1, instances }, runs,
                          [process, all] (int k) { process (k, all); }, [process, warm] (int k) { process (k, warm); },
                          [channel] (Timing& t) {
                              if (! std::isfinite (channel->sink))
                                  t.what += " (output not finite!)";
                              channel->chains.clear();
                          } });
    }
    return jobs;
}

std::vector<Job> rebuildJobs (double internalRate, int rounds)
{
    const std::shared_ptr<Chain> chain = preparedChain (internalRate);
    // Each run ends with its commit, as the next audio block would apply it: only then is the
    // change ready (and only then does stage b2 accept its next table build).
    std::vector<Job> jobs;
    jobs.push_back (rebuildJob ("full", rounds, [chain, internalRate] (int k) {
        // As the engine's full initialisation: the rate rebuild committed before the controls,
        // so that b2's table is built again for the gain.
        NoTrace trace;
        chain->rebuildForRate (internalRate);
        chain->commitAll (trace);
        chain->updateGainPot (setting (k + 1));
        chain->commitGain (trace);
        chain->updateLowHighPots (setting (k + 2), setting (k + 3));
        chain->commitLowHigh (trace);
        chain->updateMiddlePots (setting (k + 4), setting (k + 5));
        chain->commitMiddle (trace);
    }));
    jobs.push_back (rebuildJob ("gain", rounds, [chain] (int k) {
        NoTrace trace;
        chain->updateGainPot (setting (k));
        chain->commitGain (trace);
    }));
    jobs.push_back (rebuildJob ("low/high", rounds, [chain] (int k) {
        NoTrace trace;
        chain->updateLowHighPots (setting (k), setting (k + 5));
        chain->commitLowHigh (trace);
    }));
    jobs.push_back (rebuildJob ("middle/mid frequency", rounds, [chain] (int k) {
        NoTrace trace;
        chain->updateMiddlePots (setting (k), setting (k + 5));
        chain->commitMiddle (trace);
    }));
    return jobs;
}
} // namespace reziz::bench
