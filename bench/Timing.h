// Timings taken in runs. Each run reads two clocks: the elapsed (wall) time, and the time the
// thread that did the work spent running on a core (its cpu time). A neighbour that takes the
// core makes the thread wait, which adds to the wall time only.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace reziz::bench
{
// One run, in seconds.
struct Span
{
    double wall = 0.0;
    double cpu = 0.0;        // the measuring thread's own cpu time
    double processCpu = 0.0; // the whole process's, to see work that went to other threads
};

// Started on construction; measures the thread that constructs it, which must be the thread
// that does the work.
class Stopwatch
{
public:
    Stopwatch();
    Span elapsed() const;

private:
    std::chrono::steady_clock::time_point wallStart;
    double cpuStart, processCpuStart;
};

struct Timing
{
    std::string what;
    std::vector<Span> runs;
    double audioSeconds = 0.0; // the audio each run processes; 0 for rebuilds
    int settings = 1;          // run k was made at setting k % settings
    int instances = 1;         // and on instance k % instances of the work
};

// A figure's work, one run at a time: run (k) does run k. warm (k) (may be empty), untimed
// before run k, brings the work's data back into the caches after the other jobs' runs. finish
// (may be empty) runs once after the last run: it marks a figure whose work went wrong in its
// name and lets go of what the job holds.
struct Job
{
    Timing timing;
    int runs;
    std::function<void (int)> run;
    std::function<void (int)> warm = {};
    std::function<void (Timing&)> finish = {};
};

// Times every job's runs in turn (run 0 of each job, then run 1 of each, and so on, until each
// has had its runs), so that the runs of one figure spread over the whole measurement: what
// slows the machine for a stretch of time reaches only some of them.
std::vector<Timing> timeInTurn (std::vector<Job> jobs);

// Over a figure's runs, in seconds. An instance's best is its second least run: as little
// disturbed as the runs get, yet never one run alone (on a virtual machine a thread's cpu clock
// now and then reads short). Instances of the same work can differ by several per cent for
// their whole life (where their data lies in memory), so a figure's best is the median of its
// instances' bests: what a typical instance takes.
struct Summary
{
    double best = 0.0;
    double median = 0.0; // of all the runs
    double worst = 0.0;  // the greatest run
};
Summary wallSummary (const Timing& t);
Summary cpuSummary (const Timing& t);

// Each setting's best cpu time over its runs, the greatest of those: what the costliest
// setting takes when nothing disturbs it.
double costliestSettingCpu (const Timing& t);

// How much cpu time the process's other threads spent during a run, as a share of the
// measuring thread's (the median over the runs). Near 0 when the work stays on the measuring
// thread.
double otherThreadsShare (const Timing& t);
} // namespace reziz::bench
