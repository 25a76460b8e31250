// A stage without diodes (b4, b5): its netlist, the framework's rebuild, commit and step, and
// its resting state for a constant input.
#pragma once

#include "model/circuit/StageFramework.h"
#include "model/solvers/DcOperatingPoint.h"

namespace reziz
{
template <const Netlist& netlist, class MT, class ST>
class LinearStage : public CircuitStage<MT, ST>
{
public:
    explicit LinearStage (double rate) : CircuitStage<MT, ST> (netlist, rate) {}

    // host thread, processing suspended
    double solveDcOperatingPoint (double input) noexcept { return solveLinearDcOperatingPoint (this->live, input); }
};
} // namespace reziz
