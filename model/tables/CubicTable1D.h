// A curve over [0, 1] as Catmull-Rom segments, continued by straight lines below 0 and above 1.
// The owner's filler samples the curve at x = (m - 1)/N for m = 0 ... N + 2; build turns the
// samples into segment coefficients for every curve, selectTable makes one curve the one that
// evaluate reads.
#pragma once

#include "model/tables/CatmullRom.h"
#include "model/tables/CellPosition.h"

#include <Eigen/Core>
#include <cmath>
#include <cstdint>
#include <functional>

namespace reziz
{
class CubicTable1D
{
public:
    using Filler = std::function<void (int curve, Eigen::VectorXd& samples)>;
    // One row per segment, its four coefficients side by side: a read touches one cache line.
    using ActiveCoefficients = Eigen::Matrix<double, Eigen::Dynamic, 4, Eigen::RowMajor>;

    CubicTable1D (int segments, int tables)
        : segmentCount (segments), tableCount (tables),
          activeCoefficients (ActiveCoefficients::Zero (segments, 4)),
          coefficients (Eigen::MatrixXd::Zero (Eigen::Index (segments) * tables, 4)),
          endLines (Eigen::MatrixXd::Zero (tables, 4))
    {
    }

    // engine thread (or the owner's constructor)
    void build()
    {
        const int n = segmentCount;
        Eigen::VectorXd samples = Eigen::VectorXd::Zero (n + 3);
        const Eigen::Matrix4d& w = catmullRomWeights();
        for (int k = 0; k < tableCount; ++k)
        {
            filler (k, samples);
            for (int j = 0; j < n; ++j)
            {
                const Eigen::Vector4d c = w * samples.segment<4> (j);
                // Columns: t, t^2, t^3, constant.
                coefficients.row (Eigen::Index (k) * n + j) << c[1], c[2], c[3], c[0];
            }
            // The end slopes are scaled by N - 1: the curves were tuned with these lines.
            const double h = 1.0 / (n - 1);
            const double g = 1.0 / h;
            const double left = (samples[1] - samples[0]) * g;
            const double right = (samples[n + 2] - samples[n + 1]) * g;
            endLines.row (k) << left, h * left + samples[0], right, samples[n + 1] - right;
        }
    }

    // The active set is allocated with the table, so the first selection, in a commit on the
    // audio thread, allocates nothing, and a read before it gives 0 rather than reading nothing.
    // audio thread (the owner's commit) or the owner's constructor
    void selectTable (int k) noexcept
    {
        activeCoefficients = coefficients.middleRows (Eigen::Index (k) * segmentCount, segmentCount);
        leftSlope = endLines (k, 0);
        leftIntercept = endLines (k, 1);
        rightSlope = endLines (k, 2);
        rightIntercept = endLines (k, 3);
    }

    // audio thread. NaN takes the left line and comes out NaN.
    double evaluate (double x) const noexcept
    {
        if (! (x > 0.0))
            return x * leftSlope + leftIntercept;
        if (x >= 1.0)
            return x * rightSlope + rightIntercept;
        const CellPosition segment = clampedCell (x, segmentCount);
        const double t = segment.local;
        const double* c = activeCoefficients.data() + 4 * segment.index;
        return (c[3] + c[2] * t * t * t) + (c[1] * t * t + c[0] * t);
    }

    // The selected curve only (what a second channel needs); the stored curves stay.
    // audio thread; allocates only when the sizes differ
    void copyActiveFrom (const CubicTable1D& source)
    {
        activeCoefficients = source.activeCoefficients;
        leftSlope = source.leftSlope;
        leftIntercept = source.leftIntercept;
        rightSlope = source.rightSlope;
        rightIntercept = source.rightIntercept;
    }

    std::int32_t segmentCount;
    std::int32_t tableCount;
    ActiveCoefficients activeCoefficients;
    double leftSlope = 0.0, rightSlope = 0.0, leftIntercept = 0.0, rightIntercept = 0.0;
    Eigen::MatrixXd coefficients;
    Eigen::MatrixXd endLines;
    Filler filler;
};
} // namespace reziz
