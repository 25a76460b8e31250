// Staging sets that carry the Newton work of a stage's table builder next to the coefficients:
// the filler writes p, calls the solve and reads i, once per table sample.
#pragma once

#include "model/circuit/CoefficientSet.h"
#include "model/solvers/Newton1D.h"
#include "model/solvers/Newton2D.h"

namespace reziz
{
template <class Traits, class Device0, class Device1>
struct StagingSet2D : CoefficientSet<Traits>
{
    static_assert (Traits::ports == 2, "a two-port solve needs two ports");
    Newton2D<Device0, Device1> newton;

    void setPortOrientation (const Eigen::Vector2d& orientation) noexcept { newton.orientation = orientation; }

    // v = p + K i(v) at the staged p and K; leaves the currents in i. engine thread
    double solveNewton2D() noexcept { return newton.solve (this->p, this->K, this->i); }
};

template <class Traits, class Device>
struct StagingSet1D : CoefficientSet<Traits>
{
    static_assert (Traits::ports == 1, "a one-port solve needs one port");
    Newton1D<Device> newton;

    void setPortOrientation (const Eigen::Matrix<double, 1, 1>& orientation) noexcept { newton.orientation = orientation[0]; }

    // v = p + K i(v) at the staged p and K; leaves the current in i. engine thread
    void solveNewton1D() noexcept
    {
        newton.solve (this->p[0], this->K (0, 0));
        this->i[0] = newton.i;
    }
};
} // namespace reziz
