// reziz-bench: the speed figures of the model and of the built plug-in, in one run.
//   reziz-bench [path/to/Reziz.vst3]
// Goals: the plug-in at 48 kHz, stereo, X4 at least 25 times faster than real time on one core;
// a gain change rebuilt and committed within 30 ms.
//
// Every figure is timed in many short runs, taken in turn with the other figures' runs so that
// they spread over the whole measurement (the chain alone and the plug-in together, each run
// after a short untimed warm-up; the rebuild groups among themselves). Each run reads two
// clocks: the elapsed (wall) time and the cpu time of the thread doing the work. That thread is
// the calling one throughout (ChainTimings.h, PluginTimings.h); the program notes it when other
// threads of the process worked alongside. Each figure is printed as median and best, where
// best is the second least of the runs. Instances of the same work differ for their whole life,
// so the model alone and the goal's plug-in case run on 3 instances each and their best is the
// median of the instances' bests (Timing.h); the other plug-in cases, to keep the run short,
// on one.
//
// The verdicts rest on the best cpu time. On a shared machine a busy neighbour turns the wall
// time at will: whenever it holds the core the working thread waits, and a run can take twice
// as long; when every core is busy, every run waits. The thread's cpu time leaves that waiting
// out (and, with the kernel's steal-time accounting, the time the hypervisor gives the core to
// another machine). What a neighbour can still do to the cpu time (share the core's caches and
// execution units, bring interrupts) adds to it, and only for stretches of time; so the least
// disturbed of many runs spread over the measurement gives the cost of the work itself, as one
// core given to the audio would spend it. Not the least single run, though: on a virtual
// machine the thread's cpu clock now and then reads short (runs faster than the work ever
// goes have been seen here under load), and one such run must not decide a verdict.
//   - 48 kHz stereo X4: the best cpu time (the typical instance's).
//   - gain: the rebuild's cost depends on the setting, and the goal holds for every setting, so
//     each of 8 settings is run in several rounds and takes its best cpu time; the verdict is
//     the costliest setting's. The single worst run, which preemption inflates, decides
//     nothing; it is printed (wall) as the wait a user may meet on a machine as busy as this.
#include "bench/ChainTimings.h"
#include "bench/PluginTimings.h"

#include <juce_events/juce_events.h>

#include <cstddef>
#include <cstdio>
#include <exception>

namespace
{
using reziz::bench::Summary;
using reziz::bench::Timing;

// Processing figures: runs of a span of audio each, going round the figure's instances.
constexpr int runs = 21, instances = 3, rebuildRounds = 3;
constexpr double chainSeconds = 0.2, pluginSeconds = 0.4;

// Real-time factors: audio seconds per second of processing (the best is the shortest time).
void printFactorsHeader()
{
    std::printf ("  %-22s %17s     %17s\n  %-22s %8s %8s     %8s %8s\n", "", "wall", "cpu", "", "median", "best", "median", "best");
}

void printFactors (const Timing& t)
{
    const Summary wall = wallSummary (t), cpu = cpuSummary (t);
    std::printf ("  %-22s %8.1f %8.1f     %8.1f %8.1f\n", t.what.c_str(), t.audioSeconds / wall.median, t.audioSeconds / wall.best,
                 t.audioSeconds / cpu.median, t.audioSeconds / cpu.best);
}

void printMillisecondsHeader()
{
    std::printf ("  %-22s %26s     %28s\n  %-22s %8s %8s %8s     %8s %8s %10s\n", "", "wall", "cpu", "", "median", "best", "worst", "median",
                 "best", "costliest");
}

void printMilliseconds (const Timing& t)
{
    const Summary wall = wallSummary (t), cpu = cpuSummary (t);
    std::printf ("  %-22s %8.2f %8.2f %8.2f     %8.2f %8.2f %10.2f\n", t.what.c_str(), 1e3 * wall.median, 1e3 * wall.best,
                 1e3 * wall.worst, 1e3 * cpu.median, 1e3 * cpu.best, 1e3 * costliestSettingCpu (t));
}

// The cpu figures count the measuring thread only: say so when other threads worked alongside.
void warnOfOtherThreads (const std::vector<Timing>& timings)
{
    for (const Timing& t : timings)
        if (const double share = reziz::bench::otherThreadsShare (t); share > 0.2)
            std::printf ("  note: %s: other threads of the process used %.0f%% of the measuring thread's cpu time"
                         " alongside; that work is not in its cpu figures\n",
                         t.what.c_str(), 100.0 * share);
}

const char* verdict (bool met) { return met ? "met" : "MISSED"; }
} // namespace

int main (int argc, char** argv)
{
    using namespace reziz::bench;
    const juce::ScopedJuceInitialiser_GUI juce; // the hosting library needs a message manager
    const std::string bundle = argc > 1 ? argv[1] : REZIZ_VST3_BUNDLE;
    try
    {
        // Everything is measured first and printed last: the plug-in writes its own trace lines
        // to standard output while it runs. The runs of the chain alone and of the plug-in are
        // taken in turn together; the rebuilds, whose table solves sweep the caches, apart.
        std::vector<PluginCase> cases;
        for (const double rate : { 44100.0, 48000.0 })
            for (const char* oversampling : { "X2", "X4" })
                for (const char* mode : { "Mono", "Stereo" })
                    cases.push_back ({ rate, oversampling, mode });
        cases.back().instances = instances; // the goal's case, 48 kHz X4 Stereo, comes last
        std::vector<Job> processing = chainJobs ({ 88200.0, 176400.0, 352800.0 }, chainSeconds, instances, runs);
        const auto chainCount = static_cast<std::ptrdiff_t> (processing.size());
        for (Job& job : pluginJobs (bundle, cases, pluginSeconds, runs))
            processing.push_back (std::move (job));
        const std::vector<Timing> processed = timeInTurn (std::move (processing));
        const std::vector<Timing> rebuilds = timeInTurn (rebuildJobs (176400.0, rebuildRounds));
        const std::vector<Timing> perChannel (processed.begin(), processed.begin() + chainCount),
            plugin (processed.begin() + chainCount, processed.end());

        std::printf ("\n==== reziz-bench ====\n"
                     "Each figure over many runs: wall is the elapsed time, cpu the time the working thread ran\n"
                     "on a core (not the time it waited for one); best is the second fastest run (on several\n"
                     "instances: each instance's, the median of those).\n");
        std::printf ("\nModel alone, one channel, %g s of plucked notes, %d runs on %d chains (x real time):\n", chainSeconds, runs,
                     instances);
        printFactorsHeader();
        for (const Timing& t : perChannel)
            printFactors (t);
        std::printf ("\nRebuild groups at 176.4 kHz, each with its commit, 8 settings x %d rounds (ms); full: the rate\n"
                     "and every stage; costliest: each setting's best cpu time, the greatest of those:\n",
                     rebuildRounds);
        printMillisecondsHeader();
        for (const Timing& t : rebuilds)
            printMilliseconds (t);
        std::printf ("\nWhole plug-in, 256-sample blocks, %g s of the riff, %d runs; 48 kHz X4 Stereo on %d instances,\n"
                     "the others on one (x real time):\n  %s\n",
                     pluginSeconds, runs, instances, bundle.c_str());
        printFactorsHeader();
        for (const Timing& t : plugin)
            printFactors (t);
        warnOfOtherThreads (processed);
        warnOfOtherThreads (rebuilds);

        const Timing& goalCase = plugin.back();
        const double goalFactor = goalCase.audioSeconds / cpuSummary (goalCase).best;
        const double gainMs = 1e3 * costliestSettingCpu (rebuilds[1]);
        std::printf ("\nGoals, judged on cpu time, which a busy neighbour cannot turn: holding the core only makes\n"
                     "the thread wait, and what else it does only adds time for a while, so the best of many runs\n"
                     "spread over the measurement is the work's own cost.\n");
        std::printf ("  48 kHz stereo X4: %.1f x real time (best cpu, the typical instance's; goal 25 x): %s\n", goalFactor, verdict (goalFactor >= 25.0));
        std::printf ("  gain rebuild and commit: %.2f ms (costliest setting's best cpu; goal 30 ms): %s\n", gainMs,
                     verdict (gainMs <= 30.0));
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf (stderr, "reziz-bench: %s\n", e.what());
        return 1;
    }
}
