// The one-port damped Newton solve of a stage's diode pair: v = p + K i(v). The step is halved
// while the residual grows, and the device is evaluated at most 25 times per solve.
#pragma once

#include "model/solvers/NewtonRestart.h"

#include <cmath>

namespace reziz
{
template <class Device>
struct Newton1D
{
    double v = 0.0;
    double i = 0.0;
    double g = 0.0; // di/dv
    double tolerance = 0.00004;
    Device device;
    // +1: the device sees the port voltage; -1: it sees the negated one (port stored cathode first).
    double orientation = 1.0;

    static constexpr int passLimit = 25;
    static constexpr double smallestDamping = 1.1920928955078125e-7; // 2^-23

    // F = K i - v + p, J = K g - 1, v <- v - lambda F/J. Starts from the stored v, i and g.
    // engine thread
    void solve (double p, double K) noexcept
    {
        if (! std::isfinite (v) || ! std::isfinite (i) || ! std::isfinite (g))
        {
            v = newtonRestartPoint (p);
            evaluateDevice();
        }
        double F = K * i - v + p;
        double err = std::sqrt (F * F);
        double step = F / (K * g - 1.0);
        double accepted = v;
        double damping = 1.0;
        for (int pass = 0;; ++pass)
        {
            v = accepted - step * damping;
            const bool restarted = ! std::isfinite (v);
            if (restarted)
                v = newtonRestartPoint (p);
            evaluateDevice();
            F = K * i - v + p;
            const double errNew = std::sqrt (F * F);
            if (! restarted && errNew > err && damping > smallestDamping)
            {
                damping *= 0.5;
            }
            else
            {
                accepted = v;
                if (errNew < tolerance || std::isnan (errNew))
                    break;
                damping = 1.0;
                err = errNew;
                step = F / (K * g - 1.0);
            }
            if (pass >= passLimit - 1)
                break;
        }
        if (! std::isfinite (v) || ! std::isfinite (i) || ! std::isfinite (g))
        {
            v = newtonRestartPoint (p);
            evaluateDevice();
        }
    }

private:
    void evaluateDevice() noexcept
    {
        device.evaluateCurrent (orientation * v);
        i = device.current.value;
        g = orientation * device.current.derivative;
    }
};
} // namespace reziz
