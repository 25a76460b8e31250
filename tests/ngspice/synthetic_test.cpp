// The deck writer, the simulator run and the model's side of each comparison, checked on small
// circuits built like the pedal's stages: every element kind, both port orders, a diode pair,
// a supply that sets a DC level, and potentiometer sections at several settings.
#include "tests/harness/check.h"
#include "tests/model/synthetic_stages.h"
#include "tests/ngspice/ac_comparison.h"
#include "tests/ngspice/transient_comparison.h"

#include <functional>

using namespace reziz;
using namespace reziz::spice;

namespace
{
// A diode port behind 1 kohm, swept in DC: the simulator's junctions against the law.
inline constexpr Element diodeBehindResistorElements[] = {
    source ("V1", 1, 0, 0.0, 0),
    resistor ("R1", 1, 2, 1000.0),
    diode ("D1", 2, 0, 0, PortPair::anodeFirst),
};
inline constexpr Netlist diodeBehindResistor = makeNetlist ("diode", diodeBehindResistorElements, 2);

// v solving (input - v) / R = i(v), by bisection (i is increasing).
double portVoltage (const DiodeLaw& law, double input, double R)
{
    double low = -50.0, high = 50.0;
    for (int n = 0; n < 200; ++n)
    {
        const double mid = 0.5 * (low + high);
        ((input - mid) / R > law.current (mid) ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

// One stage at one setting: its small-signal response and DC output against the simulator's.
template <class Stage>
void compareAc (Stage& stage, double relative)
{
    stage.stampMatrices();
    stage.commit();
    compareCommittedAc (stage, relative);
}
} // namespace

TEST_CASE ("the deck's junctions carry the model's diode laws")
{
    const DiodeLaw laws[] = { lawOf (synthetic::pedalDiode()), lawOf (synthetic::pedalDiodePair()),
                              { 1e-12, 30.0, 1e-10, -15.0, 2e-9 } }; // a pair with a constant left over
    for (const DiodeLaw& law : laws)
    {
        CHECK_CONTEXT ("law Is1 " << law.Is1 << " k1 " << law.k1 << " Is2 " << law.Is2 << " k2 " << law.k2);
        StageCircuit circuit { &diodeBehindResistor, { 0.0, 1000.0, 0.0 }, { 0.0 }, { law } };
        Deck deck ("diode law");
        const std::string out = deck.addStage (circuit, "s", Drive::source ("DC 0"));
        const Result result = runNgspice (deck.text ("TEMP=27 TNOM=27 gmin=1e-18 reltol=1e-12 abstol=1e-18 vntol=1e-12",
                                                     { "dc Vs_V1 -3 3 0.05" }, "out.txt", "v(" + out + ")"));
        CHECK_CONTEXT ("ngspice: " << (result.ok ? std::string ("ok") : result.report()));
        REQUIRE (result.ok);
        CHECK_EQ (result.rows.size(), std::size_t (121));
        // Beyond 3 N Vt of reverse bias SPICE swaps a junction's exponential for its cubic tail:
        // the currents differ there by under 5 % of Is, a voltage of that over the conductance.
        for (const auto& row : result.rows)
        {
            CHECK_CONTEXT ("input " << row[0]);
            const double v = portVoltage (law, row[0], 1000.0);
            CHECK_NEAR (row[1], v, 1e-9 + 0.05 * (law.Is1 + law.Is2) / (law.conductance (v) + 1.0 / 1000.0));
        }
    }
}

TEST_CASE ("small-signal responses and DC outputs match ngspice")
{
    const double tight = 1e-7;
    for (const double rate : { 88200.0, 352800.0 })
    {
        CHECK_CONTEXT ("rate " << rate);
        {
            CHECK_CONTEXT ("rc low-pass");
            synthetic::RcLowPass stage (synthetic::rcLowPass, rate);
            compareAc (stage, tight);
        }
        {
            CHECK_CONTEXT ("op-amp gain stage");
            synthetic::NonInverting stage (synthetic::nonInverting, rate);
            compareAc (stage, tight);
        }
        for (const double wiper : { 0.0, 0.15, 0.5, 1.0 })
        {
            CHECK_CONTEXT ("tone network, wiper " << wiper);
            synthetic::Tone stage (synthetic::tone, rate);
            stage.componentValue ("P1A") = 1.0 + 99998.0 * wiper;
            stage.componentValue ("P1B") = 99999.0 - 99998.0 * wiper;
            compareAc (stage, tight);
        }
        {
            CHECK_CONTEXT ("first clipper");
            synthetic::ClipperFirst stage (synthetic::clipperFirst, rate);
            stage.staging.newton.device0 = stage.staging.newton.device1 = synthetic::pedalDiode();
            compareAc (stage, tight);
        }
        {
            CHECK_CONTEXT ("second clipper");
            synthetic::ClipperSecond stage (synthetic::clipperSecond, rate);
            stage.staging.newton.device0 = stage.staging.newton.device1 = synthetic::pedalDiode();
            compareAc (stage, tight);
        }
        {
            CHECK_CONTEXT ("diode pair");
            synthetic::DiodePair stage (synthetic::diodePair, rate);
            stage.staging.newton.device = synthetic::pedalDiodePair();
            compareAc (stage, tight);
        }
    }
}

TEST_CASE ("a model that is wrong by one component fails the comparison")
{
    // The comparison must see a slip of the kind a netlist table can hold.
    const double rate = 176400.0;
    synthetic::Tone stage (synthetic::tone, rate);
    stage.stampMatrices();
    stage.commit();
    StageCircuit circuit = circuitOf (stage);
    circuit.values[static_cast<std::size_t> (synthetic::tone.indexOf ("R3"))] *= 1.01;
    const auto op = operatingPoint (stage.live, circuit.ports, {});
    const AcAnswer spice = simulateAc (circuit, 100.0, 20000.0, 5);
    REQUIRE (spice.result.ok);
    double worst = 0.0;
    for (const AcPoint& point : spice.points)
        worst = std::max (worst, std::abs (smallSignalResponse (stage.live, op, point.frequency, rate) - point.response)
                                     / std::abs (point.response));
    CHECK (worst > 1e-3);
}

TEST_CASE ("clippers solved per sample follow ngspice's transient")
{
    const double rate = 176400.0;
    // solvePorts: the exact port currents of the live set's predicted voltages.
    const auto run = [&] (auto& stage, const auto& solvePorts, const char* name) {
        stage.stampMatrices();
        stage.commit();
        const StageCircuit circuit = circuitOf (stage);
        const auto op = operatingPoint (stage.live, circuit.ports, portOrientations (stage.netlist, static_cast<int> (circuit.ports.size())));
        for (const double amplitude : { 0.5, 3.0, 12.0 })
        {
            CHECK_CONTEXT (name << ", amplitude " << amplitude);
            const Burst burst { amplitude, 1000.0, 3.0, rate };
            Deck deck (name);
            const std::string out = deck.addStage (circuit, "s", Drive::source (burst.source()));
            Peaks spice;
            double resting = 0.0;
            const Result result = simulateBurst (deck, out, burst, spice, resting);
            CHECK_CONTEXT ("ngspice: " << (result.ok ? std::string ("ok") : result.report()));
            REQUIRE (result.ok);

            stage.live.x = op.x;
            stage.live.i = op.i;
            const Peaks model = modelBurst (burst, [&] (double input) {
                stage.live.u[0] = input;
                stage.live.p = stage.live.G * stage.live.x + stage.live.H * stage.live.u;
                solvePorts (stage.live);
                stage.step();
                return stage.live.y[0];
            });
            CHECK_CONTEXT ("peaks model " << model.positive << " / " << model.negative << ", ngspice " << spice.positive
                                          << " / " << spice.negative);
            // Solved exactly, the model differs from the simulator only by the trapezoidal rule
            // at 176.4 kHz: a few 1e-5 of the swing at the clipping corners.
            const double swing = spice.positive - spice.negative;
            CHECK_NEAR (model.positive, spice.positive, 2e-4 * swing);
            CHECK_NEAR (model.negative, spice.negative, 2e-4 * swing);
            CHECK_NEAR (model.asymmetry(), spice.asymmetry(), 2e-4 * swing);
        }
    };
    {
        synthetic::ClipperFirst stage (synthetic::clipperFirst, rate);
        stage.staging.newton.device0 = stage.staging.newton.device1 = synthetic::pedalDiode();
        Newton2D<DiodeTS, DiodeTS> exact;
        exact.device0 = exact.device1 = synthetic::pedalDiode();
        exact.orientation << -1.0, 1.0;
        exact.tolerance = 1e-12;
        exact.iterationLimit = 200;
        run (stage, [&] (auto& live) { exact.solve (live.p, live.K, live.i); }, "first clipper");
    }
    {
        synthetic::ClipperSecond stage (synthetic::clipperSecond, rate);
        stage.staging.newton.device0 = stage.staging.newton.device1 = synthetic::pedalDiode();
        Newton2D<DiodeTS, DiodeTS> exact;
        exact.device0 = exact.device1 = synthetic::pedalDiode();
        exact.orientation << 1.0, -1.0;
        exact.tolerance = 1e-12;
        exact.iterationLimit = 200;
        run (stage, [&] (auto& live) { exact.solve (live.p, live.K, live.i); }, "second clipper");
    }
    {
        synthetic::DiodePair stage (synthetic::diodePair, rate);
        stage.staging.newton.device = synthetic::pedalDiodePair();
        Newton1D<DualDiode_ext<0, 4>> exact;
        exact.device = synthetic::pedalDiodePair();
        exact.orientation = -1.0;
        exact.tolerance = 1e-13;
        run (stage, [&] (auto& live) {
            exact.solve (live.p[0], live.K (0, 0));
            live.i[0] = exact.i;
        }, "diode pair");
    }
}
