#pragma once

#include "model/AudioTrace.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace reziz
{
// Told about every rebuild a chain does (engine thread or host thread). Lets tests hold the
// engine inside a rebuild or record the order of rebuilds.
struct ChainRebuildObserver
{
    virtual ~ChainRebuildObserver() = default;
    virtual void rebuilt (const char* what) = 0; // "rate", "gain", "lowHigh", "middle"
};

// Stands in for the pedal's five-stage chain until the stages exist: it passes the signal
// through unchanged, but keeps per stage a staging and a live coefficient set (the rate and
// the potentiometer values they were built for) with the same commit protocol as the real
// stages, so that everything around it can be checked: the audio thread counts every commit
// that would make the live sets disagree (a torn or stale set).
class PlaceholderChain
{
public:
    enum Stage { b1, b2, b3, b4, b5, numStages };

    struct CoefficientSet
    {
        double rate = 0.0;
        double pot[2] {};
        double tableRate = 0.0; // b2: the table is built for a rate and a gain
        double tableGain = 0.0;
        bool operator== (const CoefficientSet& o) const
        {
            return rate == o.rate && pot[0] == o.pot[0] && pot[1] == o.pot[1] && tableRate == o.tableRate && tableGain == o.tableGain;
        }
    };
    using CoefficientSets = std::array<CoefficientSet, numStages>;

    explicit PlaceholderChain (double internalRate) : sampleRate (internalRate) {}

    // engine thread (or host thread with processing suspended): staging sets only
    void rebuildForRate (double internalRate)
    {
        sampleRate = internalRate;
        for (auto& s : staging)
            s.rate = internalRate;
        rebuildGainTable();
        notify ("rate");
    }

    void updateGainPot (double gain)
    {
        staging[b2].pot[0] = gain;
        rebuildGainTable();
        notify ("gain");
    }

    void updateLowHighPots (double low, double high)
    {
        staging[b4].pot[0] = low;
        staging[b4].pot[1] = high;
        notify ("lowHigh");
    }

    void updateMiddlePots (double middle, double midFreq)
    {
        staging[b5].pot[0] = middle;
        staging[b5].pot[1] = midFreq;
        notify ("middle");
    }

    // audio thread (or host thread with processing suspended)
    void commitAll (AudioTrace&) noexcept
    {
        for (int s : { b1, b3, b4, b5 })
            live[(size_t) s] = staging[(size_t) s];
        commitGainStage();
        checkLiveSets();
    }
    void commitGain (AudioTrace&) noexcept { commitGainStage(); checkLiveSets(); }
    void commitLowHigh (AudioTrace&) noexcept { live[b4] = staging[b4]; checkLiveSets(); }
    void commitMiddle (AudioTrace&) noexcept { live[b5] = staging[b5]; checkLiveSets(); }

    void copyAllFrom (const PlaceholderChain& other) noexcept { live = other.live; }
    void copyGainFrom (const PlaceholderChain& other) noexcept { live[b2] = other.live[b2]; }
    void copyLowHighFrom (const PlaceholderChain& other) noexcept { live[b4] = other.live[b4]; }
    void copyMiddleFrom (const PlaceholderChain& other) noexcept { live[b5] = other.live[b5]; }

    // host thread with processing suspended
    void initDcOperatingPoint() noexcept {}

    // audio thread
    double processSample (double x) noexcept { return x; }

    const CoefficientSets& liveSets() const noexcept { return live; }
    int inconsistentCommits() const noexcept { return faults.load (std::memory_order_relaxed); }
    void setObserver (ChainRebuildObserver* o) noexcept { observer.store (o); }

private:
    void rebuildGainTable()
    {
        staging[b2].tableRate = staging[b2].rate;
        staging[b2].tableGain = staging[b2].pot[0];
        gainTablePending = true;
    }

    // Stage b2's commit takes effect only while a table rebuild is pending.
    void commitGainStage() noexcept
    {
        if (! gainTablePending)
            return;
        live[b2] = staging[b2];
        gainTablePending = false;
    }

    void checkLiveSets() noexcept
    {
        bool ok = live[b2].tableRate == live[b2].rate && live[b2].tableGain == live[b2].pot[0];
        for (auto& s : live)
            ok = ok && s.rate == live[b1].rate;
        if (! ok)
            faults.fetch_add (1, std::memory_order_relaxed);
    }

    void notify (const char* what)
    {
        if (auto* o = observer.load())
            o->rebuilt (what);
    }

    double sampleRate;
    CoefficientSets staging {}, live {};
    bool gainTablePending = false;
    std::atomic<int> faults { 0 };
    std::atomic<ChainRebuildObserver*> observer { nullptr };
};
} // namespace reziz
