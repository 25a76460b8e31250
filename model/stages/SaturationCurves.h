// The two soft limits around stage b5: g(u) = u (1 + |0.287 u|^32)^(-1/32), which follows u
// closely below |u| = 1/0.287 (3.48 V) and levels off at that value above it, evaluated at
// s - 0.64 for a signal value s. The first shapes b4's output into b5's input; the second,
// 0.64 higher, shapes b5's output into the circuit's output, so that silence stays silence.
// Sampled once into 1-D tables over s in [-5, 5]; the tables continue along their end lines.
#pragma once

#include "model/tables/CubicTable1D.h"

#include <cmath>

namespace reziz
{
class SaturationCurves
{
public:
    static constexpr int segments = 128;

    SaturationCurves() : saturationCurve1 (segments, 1), saturationCurve2 (segments, 1)
    {
        saturationCurve1.filler = [] (int, Eigen::VectorXd& samples) { sample (samples, 0.0); };
        saturationCurve1.build();
        saturationCurve1.selectTable (0);
        saturationCurve2.filler = [] (int, Eigen::VectorXd& samples) { sample (samples, 0.64); };
        saturationCurve2.build();
        saturationCurve2.selectTable (0);
    }

    // audio thread
    double first (double s) const noexcept { return saturationCurve1.evaluate (s * 0.1 + 0.5); }
    double second (double s) const noexcept { return saturationCurve2.evaluate (s * 0.1 + 0.5); }

    // The curve g(10 t - 5.64) + lift at t = (k - 1)/N, k = 0 ... N + 2.
    static void sample (Eigen::VectorXd& samples, double lift) noexcept
    {
        const int n = int (samples.size()) - 3;
        const double step = 1.0 / n;
        for (int k = -1; k <= n + 1; ++k)
        {
            const double u = (k * step) * 10.0 - 5.64;
            double w = std::abs (u * 0.287);
            for (int squaring = 0; squaring < 5; ++squaring)
                w *= w; // w^32
            samples[k + 1] = std::pow (w + 1.0, -0.03125) * u + lift;
        }
    }

    CubicTable1D saturationCurve1;
    CubicTable1D saturationCurve2;
};
} // namespace reziz
