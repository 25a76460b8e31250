// The two-port Newton solve of a stage's diode pair: v = p + K i(v), warm-started from the
// previous solution, with a fixed pass limit.
#pragma once

#include "model/solvers/NewtonRestart.h"

#include <Eigen/Core>
#include <Eigen/LU>
#include <cmath>
#include <cstdint>

namespace reziz
{
template <class Device0, class Device1>
struct Newton2D
{
    Eigen::Vector2d v = Eigen::Vector2d::Zero();
    Eigen::Matrix2d Gd = Eigen::Matrix2d::Zero();
    Eigen::Matrix2d J0 = -Eigen::Matrix2d::Identity();
    Eigen::Matrix2d J = Eigen::Matrix2d::Zero();
    Eigen::Vector2d r = Eigen::Vector2d::Zero();
    Eigen::PartialPivLU<Eigen::Matrix2d> lu { Eigen::Matrix2d::Zero() };
    std::uint32_t iterationLimit = 70;
    double tolerance = 0.00004;
    Device0 device0;
    Device1 device1;
    // +1: the device sees the port voltage; -1: it sees the negated one (port stored cathode first).
    Eigen::Vector2d orientation { 1.0, 1.0 };

    // Solves v = p + K i(v); J = K Gd - I, step v += J^-1 r with r = v - p - K i. Returns the
    // residual norm from before the last step; i and Gd belong to the voltages before that step.
    // At least one pass runs whenever the limit allows one. engine thread
    double solve (const Eigen::Vector2d& p, const Eigen::Matrix2d& K, Eigen::Vector2d& i) noexcept
    {
        double err = tolerance + 1.0;
        if (! (tolerance + 1.0 > tolerance))
            return err;
        if (! v.allFinite())
            restartFrom (p);
        for (std::uint32_t passes = 0; passes < iterationLimit;)
        {
            evaluateDevices (i);
            J = J0 + K * Gd;
            r = v - p - K * i;
            lu.compute (J);
            v += lu.solve (r);
            ++passes;
            err = std::sqrt (r[0] * r[0] + r[1] * r[1]);
            if (! (err > tolerance))
                break;
            if (! v.allFinite())
                restartFrom (p);
        }
        if (! v.allFinite() || ! i.allFinite())
        {
            restartFrom (p);
            evaluateDevices (i);
        }
        return err;
    }

private:
    void evaluateDevices (Eigen::Vector2d& i) noexcept
    {
        device0.evaluateCurrent (orientation[0] * v[0]);
        device1.evaluateCurrent (orientation[1] * v[1]);
        i << device0.current.value, device1.current.value;
        Gd (0, 0) = orientation[0] * device0.current.derivative;
        Gd (1, 1) = orientation[1] * device1.current.derivative;
    }

    void restartFrom (const Eigen::Vector2d& p) noexcept
    {
        v << newtonRestartPoint (p[0]), newtonRestartPoint (p[1]);
    }
};
} // namespace reziz
