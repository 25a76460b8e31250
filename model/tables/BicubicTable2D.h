// Two outputs over the unit square as bicubic Catmull-Rom patches. Inputs outside [0, 1] are
// held at the nearest edge: the owner switches to the bilinear table out there.
#pragma once

#include "model/tables/CatmullRom.h"
#include "model/tables/CellPosition.h"
#include "model/tables/GridTableHalves.h"

namespace reziz
{
class BicubicTable2D : public GridTableHalves<32>
{
public:
    using GridTableHalves::GridTableHalves;

    // engine thread
    void build()
    {
        const Eigen::Matrix4d& w = catmullRomWeights();
        buildInactiveHalf ([&w] (int i, int j, const Eigen::MatrixXd& g0, const Eigen::MatrixXd& g1, auto column) {
            // Entry o*4 + p + 8*q holds output o's coefficient of u^p v^q; the cell's corners are
            // grid elements (i + 1, j + 1) ... (i + 2, j + 2).
            const Eigen::Matrix4d patch0 = w * g0.block<4, 4> (i, j) * w.transpose();
            const Eigen::Matrix4d patch1 = w * g1.block<4, 4> (i, j) * w.transpose();
            Eigen::Map<Eigen::Matrix<double, 8, 4>> byPower (column.data());
            byPower.topRows<4>() = patch0;
            byPower.bottomRows<4>() = patch1;
        });
    }

    // Written out by hand over the cell's raw column (the general product is not inlined here);
    // the sums run in the order the vectorised product used, so the results are unchanged.
    // audio thread; NaN counts as 0
    Eigen::Vector2d evaluate (double x, double y) const noexcept
    {
        const CellPosition cx = clampedCell (x, cellsX);
        const CellPosition cy = clampedCell (y, cellsY);
        const double u = cx.local, v = cy.local;
        const double u2 = u * u, u3 = u * u * u, v2 = v * v, v3 = v * v * v;
        const double* c = activeCell (cx.index, cy.index).data();
        double s[8]; // s[o * 4 + p]: output o's coefficient of u^p, summed over the powers of v
        for (int r = 0; r < 8; ++r)
            s[r] = ((c[r] + c[r + 8] * v) + c[r + 16] * v2) + c[r + 24] * v3;
        return { (s[0] + s[2] * u2) + (s[1] * u + s[3] * u3), (s[4] + s[6] * u2) + (s[5] * u + s[7] * u3) };
    }
};
} // namespace reziz
