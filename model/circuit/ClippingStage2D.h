// A stage with two diode ports (b1, b2): the ports solved off the audio thread over the stage's
// grid (DiodeGrid) into a pair of 2-D tables (DiodeTables2D), the lookup from predicted port
// voltages to port currents, and the diodes' own law for the DC start. The stage adds its
// netlist, its grid, its diodes, when its tables are rebuilt and its commit.
#pragma once

#include "model/circuit/DiodeGrid.h"
#include "model/circuit/NonlinearStaging.h"
#include "model/circuit/StageFramework.h"
#include "model/solvers/DcOperatingPoint.h"
#include "model/tables/DiodeTables2D.h"

#include <algorithm>
#include <cmath>

namespace reziz
{
template <const DiodeGrid& grid, class Diode0, class Diode1, class MT, class ST>
class ClippingStage2D : public CircuitStage<MT, ST, StagingSet2D<ST, Diode0, Diode1>>
{
    using Base = CircuitStage<MT, ST, StagingSet2D<ST, Diode0, Diode1>>;
    static_assert (grid.cells > 0 && grid.span > 0.0 && grid.clampLow < grid.clampHigh, "a grid of at least one cell");

public:
    // A stage of its own, or the first channel's: holds its tables.
    ClippingStage2D (const Netlist& circuit, double rate, const Diode0& diode0, const Diode1& diode1)
        : Base (circuit, rate), tables (grid.cells, grid.cells)
    {
        useDiodes (diode0, diode1);
    }

    // The second channel's: reads first's tables from the start and holds none of its own.
    ClippingStage2D (const Netlist& circuit, double rate, const Diode0& diode0, const Diode1& diode1,
                     const ClippingStage2D& first)
        : Base (circuit, rate), tables (DiodeTables2D::ReadingFrom { first.tables })
    {
        useDiodes (diode0, diode1);
    }

    // Second channel: the first channel's coefficients and tables, not its states. audio thread
    void copyCoefficientsFrom (const ClippingStage2D& first) noexcept
    {
        Base::copyCoefficientsFrom (first);
        tables.readFrom (first.tables);
    }

    // engine thread
    void fillGrid (Eigen::MatrixXd& current0, Eigen::MatrixXd& current1) noexcept
    {
        fillDiodeGrid (grid, this->staging, current0, current1);
    }

    // The port currents the tables give for predicted port voltages p. audio thread
    Eigen::Vector2d portCurrentsAt (const Eigen::Vector2d& p) const noexcept
    {
        return currentsWithinClamp (clampToGrid (p));
    }

    // The resting state for a constant input: first with the diodes' own law, then settled on
    // what the tables give. host thread, processing suspended
    double solveDcOperatingPoint (double input) noexcept
    {
        const Eigen::Vector2d o = this->staging.newton.orientation; // -1: the device sees -v
        reziz::solveDcOperatingPoint (this->live, input, [this, &o] (const Eigen::Vector2d& v, Eigen::Vector2d& i, Eigen::Vector2d& g) {
            dcDevice0.evaluateCurrent (o[0] * v[0]);
            dcDevice1.evaluateCurrent (o[1] * v[1]);
            i << dcDevice0.current.value, dcDevice1.current.value;
            g << o[0] * dcDevice0.current.derivative, o[1] * dcDevice1.current.derivative;
        });
        return settleOnTables (this->live, [this] (const Eigen::Vector2d& p) { return portCurrentsAt (p); });
    }

    DiodeTables2D tables;

    // Port voltages to grid coordinates: the rotation by -angle (used when angle is not 0).
    static inline const Eigen::Matrix2d gridRotation = (Eigen::Matrix2d() << std::cos (-grid.angle), -std::sin (-grid.angle),
                                                        std::sin (-grid.angle), std::cos (-grid.angle))
                                                           .finished();

protected:
    // Solves the ports over the grid into the tables' inactive halves. engine thread
    void buildTables()
    {
        tables.build ([this] (Eigen::MatrixXd& i0, Eigen::MatrixXd& i1) { fillGrid (i0, i1); });
    }

    // audio thread
    static Eigen::Vector2d clampToGrid (const Eigen::Vector2d& p) noexcept
    {
        return { std::clamp (p[0], grid.clampLow, grid.clampHigh), std::clamp (p[1], grid.clampLow, grid.clampHigh) };
    }

    // For predictions already held within the grid's clamp. audio thread
    Eigen::Vector2d currentsWithinClamp (const Eigen::Vector2d& p) const noexcept
    {
        static constexpr TableMap a = grid.map0(), b = grid.map1();
        if constexpr (grid.angle == 0.0)
            return tables.evaluate (a (p[0]), b (p[1]));
        else
        {
            const Eigen::Vector2d q = gridRotation * p;
            return tables.evaluate (a (q[0]), b (q[1]));
        }
    }

private:
    // In the table builder's solve and in the DC start's.
    void useDiodes (const Diode0& diode0, const Diode1& diode1) noexcept
    {
        this->staging.newton.device0 = dcDevice0 = diode0;
        this->staging.newton.device1 = dcDevice1 = diode1;
    }

    Diode0 dcDevice0;
    Diode1 dcDevice1;
};
} // namespace reziz
