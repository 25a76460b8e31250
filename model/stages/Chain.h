// One channel of the pedal: the five stages in signal order with the two saturation curves,
// run once per oversampled sample. The first channel's chain is rebuilt off the audio thread
// (staging sets and inactive table halves only) and committed at the start of a block; the
// second channel's chain takes the committed coefficients and reads the first one's diode
// tables, never their states.
//
// Per sample: b1 -> b2 -> b3 -> b4 -> first saturation curve -> b5 -> second saturation curve.
#pragma once

#include "model/stages/BuildRecord.h"
#include "model/stages/b1.h"
#include "model/stages/b2.h"
#include "model/stages/b3.h"
#include "model/stages/b4.h"
#include "model/stages/b5.h"
#include "model/tapers/ControlMapping.h"

#include <cmath>

namespace reziz
{
class Chain
{
public:
    explicit Chain (double internalRate)
        : b1 (internalRate), b2 (internalRate), b3 (internalRate), b4 (internalRate), b5 (internalRate)
    {
    }
    // The second channel's chain: reads first's 2-D diode tables (first outlives it) from the
    // start and holds none of its own. It is never rebuilt; its commits are copyAllFrom and kin.
    Chain (double internalRate, const Chain& first)
        : b1 (internalRate, first.b1), b2 (internalRate, first.b2), b3 (internalRate), b4 (internalRate), b5 (internalRate)
    {
    }
    Chain (const Chain&) = delete;
    Chain& operator= (const Chain&) = delete;

    //==== rebuilds: staging sets and inactive table halves only (engine thread, or the host
    // thread with processing suspended)

    // Every stage re-stamped for the rate and every diode table solved again; the next commit
    // rescales the states by the ratio of the rates.
    void rebuildForRate (double internalRate)
    {
        records.stageRate (internalRate);
        b1.changeRate (internalRate);
        b1.stampMatrices();
        b1.rebuildTables();
        b2.changeRate (internalRate);
        b2.stampMatrices();
        records.stageGainTable (b2.rebuildTable());
        b3.changeRate (internalRate);
        b3.rebuildTable();
        b4.changeRate (internalRate);
        b4.stampMatrices();
        b5.changeRate (internalRate);
        b5.stampMatrices();
        records.notify ("rate");
    }

    // gain 0 ... 10: the gain pot, then b2's tables for the new loop gain.
    void updateGainPot (double gain)
    {
        b2.gainPotResistance() = gainPotResistance (gain);
        b2.stampMatrices();
        records.stagePots (ChainBuildRecords::b2, gain);
        records.stageGainTable (b2.rebuildTable());
        records.notify ("gain");
    }

    void updateLowHighPots (double low, double high)
    {
        const PotSections lowPot = tonePotSections (low), highPot = tonePotSections (high);
        b4.componentValue ("lowPotA") = lowPot.a;
        b4.componentValue ("lowPotB") = lowPot.b;
        b4.componentValue ("highPotA") = highPot.a;
        b4.componentValue ("highPotB") = highPot.b;
        b4.stampMatrices();
        records.stagePots (ChainBuildRecords::b4, low, high);
        records.notify ("lowHigh");
    }

    void updateMiddlePots (double middle, double midFreq)
    {
        const PotSections middlePot = middlePotSections (middle);
        const double band = midFreqSectionResistance (midFreq);
        b5.componentValue ("middlePotA") = middlePot.a;
        b5.componentValue ("middlePotB") = middlePot.b;
        b5.componentValue ("midFreqPotA") = band;
        b5.componentValue ("midFreqPotB") = band;
        b5.stampMatrices();
        records.stagePots (ChainBuildRecords::b5, middle, midFreq);
        records.notify ("middle");
    }

    //==== commits: staging becomes live (audio thread, or the host thread with processing
    // suspended). Trace takes the fixed commit lines for the engine thread to print.

    template <class Trace>
    void commitAll (Trace& trace) noexcept
    {
        b1.commit (trace);
        commitGainStage (trace);
        b3.commit();
        b4.commit();
        b5.commit();
        for (auto s : { ChainBuildRecords::b1, ChainBuildRecords::b3, ChainBuildRecords::b4, ChainBuildRecords::b5 })
            records.commit (s);
        records.check();
    }
    template <class Trace>
    void commitGain (Trace& trace) noexcept
    {
        commitGainStage (trace);
        records.check();
    }
    template <class Trace>
    void commitLowHigh (Trace&) noexcept
    {
        b4.commit();
        records.commit (ChainBuildRecords::b4);
        records.check();
    }
    template <class Trace>
    void commitMiddle (Trace&) noexcept
    {
        b5.commit();
        records.commit (ChainBuildRecords::b5);
        records.check();
    }

    // The second channel: coefficients and table pointers of the first, never its states.
    void copyAllFrom (const Chain& first) noexcept
    {
        b1.copyCoefficientsFrom (first.b1);
        b2.copyCoefficientsFrom (first.b2);
        b3.copyCoefficientsFrom (first.b3);
        b4.copyCoefficientsFrom (first.b4);
        b5.copyCoefficientsFrom (first.b5);
        records.copyAllFrom (first.records);
    }
    void copyGainFrom (const Chain& first) noexcept
    {
        b2.copyCoefficientsFrom (first.b2);
        records.copyFrom (first.records, ChainBuildRecords::b2);
    }
    void copyLowHighFrom (const Chain& first) noexcept
    {
        b4.copyCoefficientsFrom (first.b4);
        records.copyFrom (first.records, ChainBuildRecords::b4);
    }
    void copyMiddleFrom (const Chain& first) noexcept
    {
        b5.copyCoefficientsFrom (first.b5);
        records.copyFrom (first.records, ChainBuildRecords::b5);
    }

    // What the live coefficients were built from, and the commits that left them torn.
    const ChainBuildRecords::Records& liveSets() const noexcept { return records.liveRecords(); }
    int inconsistentCommits() const noexcept { return records.inconsistentCommits(); }
    void setObserver (ChainRebuildObserver* o) noexcept { records.setObserver (o); }

    //==== the resting state

    // Every stage starts from its own DC state for silence at the input, each fed the resting
    // output of the stage before it (b5 gets the first curve's constant, not zero), so silence
    // in gives silence out from the first sample. On live coefficients, after a commit.
    // host thread, processing suspended
    void initDcOperatingPoint() noexcept
    {
        const double y1 = b1.solveDcOperatingPoint (0.0);
        const double y2 = b2.solveDcOperatingPoint (y1);
        const double y3 = b3.solveDcOperatingPoint (y2);
        const double y4 = b4.solveDcOperatingPoint (y3);
        b5.solveDcOperatingPoint (b5.saturation.first (y4));
        b5.live.y[0] = b5.saturation.second (b5.live.y[0]);
        rest = { b1.live.x, b2.live.x, b3.live.x, b4.live.x, b5.live.x };
    }

    //==== per sample (audio thread)

    // A non-finite input counts as silence; should the circuit's output still come out
    // non-finite, the stages go back to the resting state, so one bad sample never sticks.
    // Flattened: the compiler's own limits leave some stage steps as calls, and each call in
    // the sample loop spills and reloads every vector register around it.
    [[gnu::flatten]] double processSample (double s) noexcept
    {
        b1.live.u[0] = std::isfinite (s) ? s : 0.0;
        b1.readPorts();
        b1.step();
        b2.live.u[0] = b1.live.y[0];
        b2.readPorts();
        b2.step();
        b3.live.u[0] = b2.live.y[0];
        b3.readPorts();
        b3.step();
        b4.live.u[0] = b3.live.y[0];
        b4.step();
        b5.live.u[0] = b5.saturation.first (b4.live.y[0]);
        b5.step();
        const double r = b5.saturation.second (b5.live.y[0]);
        b5.live.y[0] = r;
        if (! std::isfinite (r))
        {
            returnToRest();
            return 0.0;
        }
        return r;
    }

    // audio thread
    void returnToRest() noexcept
    {
        b1.live.x = rest.b1;
        b2.live.x = rest.b2;
        b3.live.x = rest.b3;
        b4.live.x = rest.b4;
        b5.live.x = rest.b5;
    }

    StageB1 b1;
    StageB2 b2;
    StageB3 b3;
    StageB4 b4;
    StageB5 b5;

private:
    template <class Trace>
    void commitGainStage (Trace& trace) noexcept
    {
        if (b2.commit (trace))
            records.commit (ChainBuildRecords::b2);
    }

    template <class Stage>
    using States = decltype (Stage::live.x);
    struct RestingStates
    {
        States<StageB1> b1 = States<StageB1>::Zero();
        States<StageB2> b2 = States<StageB2>::Zero();
        States<StageB3> b3 = States<StageB3>::Zero();
        States<StageB4> b4 = States<StageB4>::Zero();
        States<StageB5> b5 = States<StageB5>::Zero();
    };
    RestingStates rest;
    ChainBuildRecords records;
};
} // namespace reziz
