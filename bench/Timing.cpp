/*
 * Times runs with a steady wall clock plus POSIX thread and process cpu-time clocks, and reduces
 * each timing's spans to figures. timeInTurn appends to each Timing's runs in run order, so run k
 * sits at index k. byGroup relies on that order to split the runs by instance or by setting, as k
 * modulo the group count. summarise takes each group's second least run, the median of those, the
 * overall median and the maximum.
 */
#include "bench/Timing.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

namespace reziz::bench
{
namespace
{
double cpuSeconds (clockid_t clock)
{
    timespec now {};
    if (clock_gettime (clock, &now) != 0)
        throw std::runtime_error ("no cpu-time clock");
    // Folds seconds and nanoseconds into one double. A failing clock throws instead of yielding a
    // time.
    return static_cast<double> (now.tv_sec) + 1e-9 * static_cast<double> (now.tv_nsec);
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    // Sorts a copy, so the caller's run order is kept. For an even count this takes the upper
    // middle value: for 4 values, index 2.
    return values[values.size() / 2];
}

// The second least (the least when there is one value).
double best (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    // Index 0 for one value; index 1, the second least, for any larger count.
    return values[std::min<std::size_t> (1, values.size() - 1)];
}

// values[k] belongs to group k % groups.
std::vector<std::vector<double>> byGroup (const std::vector<double>& values, int groups)
{
    // At least one group, even when 0 or fewer are asked for, so the modulo below never divides by
    // zero.
    std::vector<std::vector<double>> grouped (static_cast<std::size_t> (std::max (1, groups)));
    for (std::size_t k = 0; k < values.size(); ++k)
        grouped[k % grouped.size()].push_back (values[k]);
    // With fewer runs than groups some group stays empty (2 runs over 3 instances, say), and this
    // throws instead of taking a best of nothing.
    for (const std::vector<double>& group : grouped)
        if (group.empty())
            throw std::logic_error ("a group without runs");
    return grouped;
}

Summary summarise (const std::vector<double>& values, int instances)
{
    std::vector<double> bests;
    for (const std::vector<double>& instance : byGroup (values, instances))
        bests.push_back (best (instance));
    return { median (bests), median (values), *std::max_element (values.begin(), values.end()) };
}

template <class Of>
std::vector<double> perRun (const Timing& t, Of of)
{
    if (t.runs.empty())
        throw std::logic_error ("a timing without runs: " + t.what);
    std::vector<double> values;
    for (const Span& s : t.runs)
        values.push_back (of (s));
    return values;
}
} // namespace

Stopwatch::Stopwatch()
    : wallStart (std::chrono::steady_clock::now()), cpuStart (cpuSeconds (CLOCK_THREAD_CPUTIME_ID)),
      processCpuStart (cpuSeconds (CLOCK_PROCESS_CPUTIME_ID))
{
}

Span Stopwatch::elapsed() const
{
    const double cpu = cpuSeconds (CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    const double processCpu = cpuSeconds (CLOCK_PROCESS_CPUTIME_ID) - processCpuStart;
    return { std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count(), cpu, processCpu };
}

std::vector<Timing> timeInTurn (std::vector<Job> jobs)
{
    // Round k gives every job with more than k runs its warm-up and its timed run k. The loop ends
    // at the first round in which no job had a run left.
    for (int k = 0;; ++k)
    {
        bool any = false;
        for (Job& job : jobs)
            if (k < job.runs)
            {
                if (job.warm)
                    job.warm (k);
                // The stopwatch is constructed after the warm-up returns, so the warm-up falls
                // outside the span.
                const Stopwatch watch;
                job.run (k);
                job.timing.runs.push_back (watch.elapsed());
                any = true;
            }
        if (! any)
            break;
    }
    std::vector<Timing> timings;
    for (Job& job : jobs)
    {
        // finish runs only after every job's last run, so no job lets go of its work while the
        // others still time theirs.
        if (job.finish)
            job.finish (job.timing);
        timings.push_back (std::move (job.timing));
    }
    return timings;
}

Summary wallSummary (const Timing& t)
{
    return summarise (perRun (t, [] (const Span& s) { return s.wall; }), t.instances);
}
Summary cpuSummary (const Timing& t)
{
    return summarise (perRun (t, [] (const Span& s) { return s.cpu; }), t.instances);
}

double costliestSettingCpu (const Timing& t)
{
    double costliest = 0.0;
    // Groups the cpu times by setting (run k goes to setting k % settings) and keeps the greatest
    // of the settings' bests.
    for (const std::vector<double>& setting : byGroup (perRun (t, [] (const Span& s) { return s.cpu; }), t.settings))
        costliest = std::max (costliest, best (setting));
    return costliest;
}

double otherThreadsShare (const Timing& t)
{
    // A run with zero thread cpu time counts as 0 instead of dividing by zero.
    return median (perRun (t, [] (const Span& s) { return s.cpu > 0.0 ? (s.processCpu - s.cpu) / s.cpu : 0.0; }));
}
} // namespace reziz::bench
