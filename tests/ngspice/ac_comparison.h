// One committed stage against ngspice: its small-signal response from the live coefficient set,
// D (zI - A)^-1 B + E at the pre-warped frequency with the ports linearised at the operating
// point, and its DC output, against the simulator's AC sweep and operating point.
#pragma once

#include "tests/harness/check.h"
#include "tests/ngspice/model_response.h"
#include "tests/ngspice/stage_comparison.h"

#include <cmath>
#include <complex>

namespace reziz::spice
{
template <class Stage>
void compareCommittedAc (const Stage& stage, double relative)
{
    const StageCircuit circuit = circuitOf (stage);
    const auto op = operatingPoint (stage.live, circuit.ports, portOrientations (stage.netlist, Stage::Solver::ports));
    const AcAnswer spice = simulateAc (circuit, 10.0, 40000.0, 10);
    CHECK_CONTEXT ("ngspice: " << (spice.result.ok ? std::string ("ok") : spice.result.report()));
    REQUIRE (spice.result.ok);
    CHECK (spice.points.size() >= 30);
    // The op-amps' gain of 1e8 costs the DC solve some digits.
    CHECK_NEAR (op.output, spice.dcOutput, 1e-9 + 1e-8 * std::abs (spice.dcOutput));
    for (const AcPoint& point : spice.points)
    {
        const std::complex<double> model = smallSignalResponse (stage.live, op, point.frequency, stage.sampleRate);
        // Far below the sample rate z sits within 2 pi f / fs of 1, next to the slowest poles of
        // A, and (zI - A) loses digits in proportion to fs / f (b1 loses most, on top of what
        // its 1e8 op-amp gains and 1e-6 ohm supply ties cost).
        const double allowed = relative * (1.0 + stage.sampleRate / (100.0 * point.frequency));
        CHECK_CONTEXT ("at " << point.frequency << " Hz: model " << model << ", ngspice " << point.response << ", relative "
                             << std::abs (model - point.response) / std::abs (point.response) << ", allowed " << allowed);
        CHECK (std::abs (model - point.response) <= allowed * std::abs (point.response) + 1e-12);
    }
}
} // namespace reziz::spice
