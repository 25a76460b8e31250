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
    return static_cast<double> (now.tv_sec) + 1e-9 * static_cast<double> (now.tv_nsec);
}

Summary summarise (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return { values[std::min<std::size_t> (1, values.size() - 1)], values[values.size() / 2], values.back() };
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
    for (int k = 0;; ++k)
    {
        bool any = false;
        for (Job& job : jobs)
            if (k < job.runs)
            {
                if (job.warm)
                    job.warm();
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
        if (job.finish)
            job.finish (job.timing);
        timings.push_back (std::move (job.timing));
    }
    return timings;
}

Summary wallSummary (const Timing& t)
{
    return summarise (perRun (t, [] (const Span& s) { return s.wall; }));
}
Summary cpuSummary (const Timing& t)
{
    return summarise (perRun (t, [] (const Span& s) { return s.cpu; }));
}

double costliestSettingCpu (const Timing& t)
{
    const std::size_t settings = static_cast<std::size_t> (std::max (1, t.settings));
    std::vector<std::vector<double>> bySetting (settings);
    for (std::size_t k = 0; k < t.runs.size(); ++k)
        bySetting[k % settings].push_back (t.runs[k].cpu);
    double costliest = 0.0;
    for (const std::vector<double>& runs : bySetting)
    {
        if (runs.empty())
            throw std::logic_error ("a timing with a setting never run: " + t.what);
        costliest = std::max (costliest, summarise (runs).best);
    }
    return costliest;
}

double otherThreadsShare (const Timing& t)
{
    return summarise (perRun (t, [] (const Span& s) { return s.cpu > 0.0 ? (s.processCpu - s.cpu) / s.cpu : 0.0; })).median;
}
} // namespace reziz::bench
