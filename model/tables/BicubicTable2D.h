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

    // Written out by hand over the cell's raw column in pairs of neighbouring entries (one
    // vector register each; the general product is not inlined here). Every entry sees the same
    // operations in the same order as in the vectorised product this replaces, so the results
    // are unchanged: s[o * 4 + p] = ((c0 + c8 v) + c16 v^2) + c24 v^3 for each power p of u,
    // then output o = (s0 + s2 u^2) + (s1 u + s3 u^3), the first term taken as s0 * 1.
    // audio thread; NaN counts as 0
    Eigen::Vector2d evaluate (double x, double y) const noexcept
    {
        using Pair = Eigen::Array2d;
        const CellPosition cx = clampedCell (x, cellsX);
        const CellPosition cy = clampedCell (y, cellsY);
        const double u = cx.local, v = cy.local;
        const double u2 = u * u, u3 = u * u * u, v2 = v * v, v3 = v * v * v;
        const double* c = activeCell (cx.index, cy.index).data();
        const auto entries = [c] (int r) { return Eigen::Map<const Pair> (c + r); };
        Pair s[4]; // s[k] holds s[2k] and s[2k + 1]
        for (int k = 0; k < 4; ++k)
            s[k] = ((entries (2 * k) + entries (2 * k + 8) * v) + entries (2 * k + 16) * v2) + entries (2 * k + 24) * v3;
        // (1, u) built in registers: from two separate stores the pair would be read back with a
        // stalled store forwarding. u * 0 + 1 is exactly 1 and u * 1 + 0 exactly u, as u >= 0.
        const Pair low = Pair (0.0, 1.0) * u + Pair (1.0, 0.0), high (u2, u3);
        const Pair first = s[0] * low + s[1] * high, second = s[2] * low + s[3] * high;
        return { first[0] + first[1], second[0] + second[1] };
    }
};
} // namespace reziz
