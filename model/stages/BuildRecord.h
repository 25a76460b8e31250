// What each stage's coefficients were built from: the rate, its controls and, for b2, the rate
// and gain its tables were solved for. A rebuild writes the staged record next to the staging
// set; a commit takes it over with the coefficients. The audio thread checks after each commit
// that the live stages agree (one rate everywhere, b2's tables built for b2's coefficients) and
// counts every commit that would run a torn or stale set. Tests watch rebuilds through a
// ChainRebuildObserver, which may hold the rebuilding thread inside one.
#pragma once

#include <array>
#include <atomic>

namespace reziz
{
// engine thread (or the host thread of a full initialisation)
struct ChainRebuildObserver
{
    virtual ~ChainRebuildObserver() = default;
    virtual void rebuilt (const char* what) = 0; // "rate", "gain", "lowHigh", "middle"
};

struct BuildRecord
{
    double rate = 0.0;
    double pot[2] {};
    double tableRate = 0.0; // b2: its tables are solved for a rate and a gain
    double tableGain = 0.0;
    bool operator== (const BuildRecord& o) const noexcept
    {
        return rate == o.rate && pot[0] == o.pot[0] && pot[1] == o.pot[1] && tableRate == o.tableRate && tableGain == o.tableGain;
    }
};

class ChainBuildRecords
{
public:
    enum Stage { b1, b2, b3, b4, b5, numStages };
    using Records = std::array<BuildRecord, numStages>;

    // engine thread
    void stageRate (double rate) noexcept
    {
        for (auto& r : staged)
            r.rate = rate;
    }
    void stagePots (Stage s, double pot0, double pot1 = 0.0) noexcept
    {
        staged[s].pot[0] = pot0;
        staged[s].pot[1] = pot1;
    }
    // b2's tables are rebuilt only when no earlier build awaits its commit.
    void stageGainTable (bool built = true) noexcept
    {
        if (! built)
            return;
        staged[b2].tableRate = staged[b2].rate;
        staged[b2].tableGain = staged[b2].pot[0];
    }
    void notify (const char* what) const
    {
        if (auto* o = observer.load())
            o->rebuilt (what);
    }
    void setObserver (ChainRebuildObserver* o) noexcept { observer.store (o); }

    // audio thread
    void commit (Stage s) noexcept { live[s] = staged[s]; }
    void copyFrom (const ChainBuildRecords& first, Stage s) noexcept { live[s] = first.live[s]; }
    void copyAllFrom (const ChainBuildRecords& first) noexcept { live = first.live; }
    void check() noexcept
    {
        bool ok = live[b2].tableRate == live[b2].rate && live[b2].tableGain == live[b2].pot[0];
        for (auto& r : live)
            ok = ok && r.rate == live[b1].rate;
        if (! ok)
            faults.fetch_add (1, std::memory_order_relaxed);
    }

    // any thread
    const Records& liveRecords() const noexcept { return live; }
    int inconsistentCommits() const noexcept { return faults.load (std::memory_order_relaxed); }

private:
    Records staged {}, live {};
    std::atomic<int> faults { 0 };
    std::atomic<ChainRebuildObserver*> observer { nullptr };
};
} // namespace reziz
