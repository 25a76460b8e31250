// The pedal's stages against ngspice. The decks are written from the stages' own netlist tables
// and component values after the controls have been mapped, so a slip in a table, a value, a
// port orientation or a potentiometer mapping shows up as a difference from the simulator.
//  - Small signal: every stage's live coefficient set after a commit, at several control
//    settings and internal rates, to a tight relative tolerance.
//  - Large signal: b1, b2, b3 and the whole chain run through their real tables, sine bursts
//    at several levels, peaks and asymmetry within what the tables' resolution allows.
#include "tests/harness/check.h"
#include "tests/ngspice/ac_comparison.h"
#include "tests/ngspice/chain_deck.h"
#include "tests/ngspice/transient_comparison.h"

#include <memory>

using namespace reziz;
using namespace reziz::spice;

namespace
{
const Controls controlSettings[] = {
    { "all at 0", 0.0, 0.0, 0.0, 0.0, 0.0 },
    { "all at 5", 5.0, 5.0, 5.0, 5.0, 5.0 },
    { "all at 10", 10.0, 10.0, 10.0, 10.0, 10.0 },
    { "mixed", 2.5, 8.0, 1.5, 9.1, 3.3 },
};

// Peaks of one burst through the deck and its output at rest, or a failed requirement.
struct Simulated
{
    Peaks peaks;
    double resting = 0.0;
};

Simulated simulated (const Deck& deck, const std::string& out, const Burst& burst)
{
    Simulated spice;
    const Result result = simulateBurst (deck, out, burst, spice.peaks, spice.resting);
    CHECK_CONTEXT ("ngspice: " << (result.ok ? std::string ("ok") : result.report()));
    REQUIRE (result.ok);
    return spice;
}

// Peaks and asymmetry of the model against the simulator's, within `tolerance` volts.
void comparePeaks (const char* how, const Peaks& model, const Peaks& spice, double tolerance)
{
    CHECK_CONTEXT (how << ": peaks model " << model.positive << " / " << model.negative << ", ngspice " << spice.positive
                       << " / " << spice.negative << ", tolerance " << tolerance);
    CHECK_NEAR (model.positive, spice.positive, tolerance);
    CHECK_NEAR (model.negative, spice.negative, tolerance);
    CHECK_NEAR (model.asymmetry(), spice.asymmetry(), tolerance);
}

// Runs a clipping stage on its tables: u[0], the table read of the ports, one step.
template <class Stage>
double stepOnTables (Stage& stage, double input)
{
    stage.live.u[0] = input;
    stage.readPorts();
    stage.step();
    return stage.live.y[0];
}

// The same stage with its ports solved exactly every sample (the staging set's devices, a
// tolerance far below the tables'), from the exact operating point: what the tables stand for.
template <class Stage>
class ExactPorts
{
public:
    explicit ExactPorts (Stage& s) : stage (s)
    {
        const std::vector<double> orientation = portOrientations (stage.netlist, Stage::Solver::ports);
        if constexpr (Stage::Solver::ports == 2)
        {
            two.device0 = stage.staging.newton.device0;
            two.device1 = stage.staging.newton.device1;
            two.orientation << orientation[0], orientation[1];
            two.tolerance = 1e-12;
            two.iterationLimit = 200;
        }
        else
        {
            one.device = stage.staging.newton.device;
            one.orientation = orientation[0];
            one.tolerance = 1e-13;
        }
        const auto op = operatingPoint (stage.live, portLaws (stage.staging), orientation);
        stage.live.x = op.x;
        stage.live.i = op.i;
    }

    double step (double input)
    {
        auto& live = stage.live;
        live.u[0] = input;
        live.p = live.G * live.x + live.H * live.u;
        if constexpr (Stage::Solver::ports == 2)
            two.solve (live.p, live.K, live.i);
        else
        {
            one.solve (live.p[0], live.K (0, 0));
            live.i[0] = one.i;
        }
        stage.step();
        return live.y[0];
    }

private:
    Stage& stage;
    Newton2D<DiodeTS, DiodeTS> two;
    Newton1D<DualDiode_ext<0, 4>> one;
};

// A clipping stage alone: bursts at the given levels through ngspice and through the stage,
// either with exact port solves from the exact operating point (`tolerance` a fraction of the
// swing) or on its tables from its own DC start (`tolerance` in volts).
enum class Ports
{
    exact,
    tables
};

template <class Stage>
void compareClippingStage (Stage& stage, const char* name, std::initializer_list<double> amplitudes, Ports ports, double tolerance)
{
    for (const double amplitude : amplitudes)
    {
        CHECK_CONTEXT (name << ", amplitude " << amplitude);
        const Burst burst { amplitude, 1000.0, 3.0, stage.sampleRate };
        Deck deck (name);
        const std::string out = deck.addStage (circuitOf (stage), name, Drive::source (burst.source()));
        const Simulated spice = simulated (deck, out, burst);
        if (ports == Ports::exact)
        {
            ExactPorts<Stage> exact (stage);
            comparePeaks ("exact ports", modelBurst (burst, [&] (double s) { return exact.step (s); }), spice.peaks,
                          tolerance * (spice.peaks.positive - spice.peaks.negative));
        }
        else
        {
            // The stage's own DC start, settled on its tables, against the circuit's operating point.
            CHECK_NEAR (stage.solveDcOperatingPoint (0.0), spice.resting, tolerance);
            comparePeaks ("tables", modelBurst (burst, [&] (double s) { return stepOnTables (stage, s); }), spice.peaks,
                          tolerance);
        }
    }
}

// The levels: b1 from clean to hard clipping, b2 at each gain from clean to its clamps, b3
// from below the diode pair's knee to far above it.
constexpr std::initializer_list<double> b1Levels = { 0.005, 0.05, 0.5 }, b2Levels = { 0.02, 0.2, 2.0 },
                                        b3Levels = { 0.1, 0.7, 3.0 };
} // namespace

TEST_CASE ("each stage's small-signal response matches ngspice at several settings and rates")
{
    const double tight = 1e-7;
    for (const double rate : { 88200.0, 176400.0, 352800.0 })
        for (const Controls& controls : controlSettings)
        {
            CHECK_CONTEXT ("rate " << rate << ", controls " << controls.name);
            const auto chain = committedChain (rate, controls);
            const bool first = &controls == &controlSettings[0]; // b1 and b3 have no control
            if (first)
            {
                CHECK_CONTEXT ("b1");
                compareCommittedAc (chain->b1, tight);
            }
            {
                CHECK_CONTEXT ("b2");
                compareCommittedAc (chain->b2, tight);
            }
            if (first)
            {
                CHECK_CONTEXT ("b3");
                compareCommittedAc (chain->b3, tight);
            }
            {
                CHECK_CONTEXT ("b4");
                compareCommittedAc (chain->b4, tight);
            }
            {
                CHECK_CONTEXT ("b5");
                compareCommittedAc (chain->b5, tight);
            }
        }
}

// With the ports solved exactly, only the trapezoidal rule separates the stage from the
// circuit. Its error is largest on the stages' fast poles (b3's 2.2 kohm into 20 pF, b2's 47 pF
// across the gain pot): at 176.4 kHz about 0.5 % of the swing at the clipping corners, at four
// times that rate under 5e-4, which makes this a check of the netlists themselves.
TEST_CASE ("b1, b2 and b3 with exact port solves follow ngspice's transient")
{
    constexpr double rate = 4 * 176400.0;
    {
        const auto chain = committedChain (rate, controlSettings[0]);
        compareClippingStage (chain->b1, "b1", b1Levels, Ports::exact, 5e-4);
        compareClippingStage (chain->b3, "b3", b3Levels, Ports::exact, 5e-4);
    }
    for (const Controls& controls : { controlSettings[0], controlSettings[1], controlSettings[2] })
    {
        CHECK_CONTEXT ("controls " << controls.name);
        const auto chain = committedChain (rate, controls);
        compareClippingStage (chain->b2, "b2", b2Levels, Ports::exact, 5e-4);
    }
}

// On their tables at an internal rate the plug-in runs, the stages' peaks stay within 15 % of
// one table cell of the circuit's: b1's cells are 0.47 V wide, b2's rotated cells 1.27 V (wider
// than the diodes' whole knee), b3's curve segments 0.092 V.
constexpr double b1Cell = 30.0681 / 64, b2Cell = 162.2506 / 128, b3Cell = 5.9 / 64, cellShare = 0.15;

TEST_CASE ("b1, b2 and b3 on their tables follow ngspice's transient")
{
    constexpr double rate = 176400.0;
    {
        const auto chain = committedChain (rate, controlSettings[0]);
        compareClippingStage (chain->b1, "b1", b1Levels, Ports::tables, cellShare * b1Cell);
        compareClippingStage (chain->b3, "b3", b3Levels, Ports::tables, cellShare * b3Cell);
    }
    for (const Controls& controls : { controlSettings[0], controlSettings[1], controlSettings[2] })
    {
        CHECK_CONTEXT ("controls " << controls.name);
        const auto chain = committedChain (rate, controls);
        compareClippingStage (chain->b2, "b2", b2Levels, Ports::tables, cellShare * b2Cell);
    }
}

// The chain's output inherits b2's table error (b3's pair compresses it, b4 and b5 pass it on
// at about unity gain in their pass bands).
TEST_CASE ("the whole chain on its tables follows ngspice's transient")
{
    constexpr double rate = 176400.0;
    for (const Controls& controls : { controlSettings[1], controlSettings[3] })
        for (const double amplitude : { 0.01, 0.1, 0.5 })
        {
            CHECK_CONTEXT ("controls " << controls.name << ", amplitude " << amplitude);
            const auto chain = committedChain (rate, controls);
            const Burst burst { amplitude, 440.0, 3.0, rate };
            Deck deck ("chain");
            const std::string out = addChain (deck, *chain, Drive::source (burst.source()));
            const Simulated spice = simulated (deck, out, burst);
            // The chain's DC start leaves its resting output in b5's y.
            chain->initDcOperatingPoint();
            CHECK_NEAR (chain->b5.live.y[0], spice.resting, cellShare * b2Cell);
            comparePeaks ("tables", modelBurst (burst, [&] (double s) { return chain->processSample (s); }), spice.peaks,
                          cellShare * b2Cell);
        }
}
