// What stages b1 and b2 share: two diode ports, both solved off the audio thread into a pair of
// 2-D tables (DiodeTables2D), the same diode on both ports, and the port law of the DC start.
// Each stage adds its grid, its mapping from predicted port voltages to table coordinates and
// its commit.
#pragma once

#include "model/circuit/NonlinearStaging.h"
#include "model/circuit/StageFramework.h"
#include "model/solvers/DcOperatingPoint.h"
#include "model/tables/DiodeTables2D.h"
#include "model/stages/PedalDiodes.h"

namespace reziz
{
template <class Diode0, class Diode1, class MT, class ST>
class ClippingStage2D : public CircuitStage<MT, ST, StagingSet2D<ST, Diode0, Diode1>>
{
    using Base = CircuitStage<MT, ST, StagingSet2D<ST, Diode0, Diode1>>;

public:
    ClippingStage2D (const Netlist& netlist, double rate, int gridCells) : Base (netlist, rate), tables (gridCells, gridCells)
    {
        this->staging.newton.device0 = dcDevice0 = pedalDiode();
        this->staging.newton.device1 = dcDevice1 = pedalDiode();
    }

    // Second channel: the first channel's coefficients and tables, not its states. audio thread
    void copyCoefficientsFrom (const ClippingStage2D& first) noexcept
    {
        Base::copyCoefficientsFrom (first);
        tables.readFrom (first.tables);
    }

    DiodeTables2D tables;

protected:
    // The resting state for a constant input: first with the diodes' own law, then settled on
    // what the tables give (portCurrentsAt). host thread, processing suspended
    template <class TableCurrents>
    double solveDcWithTables (double input, TableCurrents&& portCurrentsAt) noexcept
    {
        const Eigen::Vector2d o = this->staging.newton.orientation; // -1: the device sees -v
        reziz::solveDcOperatingPoint (this->live, input, [this, &o] (const Eigen::Vector2d& v, Eigen::Vector2d& i, Eigen::Vector2d& g) {
            dcDevice0.evaluateCurrent (o[0] * v[0]);
            dcDevice1.evaluateCurrent (o[1] * v[1]);
            i << dcDevice0.current.value, dcDevice1.current.value;
            g << o[0] * dcDevice0.current.derivative, o[1] * dcDevice1.current.derivative;
        });
        return settleOnTables (this->live, portCurrentsAt);
    }

private:
    Diode0 dcDevice0;
    Diode1 dcDevice1;
};
} // namespace reziz
