// Two outputs as bilinear cells that continue linearly outside the unit square. Cell (i, j)
// interpolates the same grid samples as the bicubic cell with that index, x = i/N ... (i + 1)/N,
// so the two tables agree at every node and meet without a step on the square's edge.
#pragma once

#include "model/tables/CellPosition.h"
#include "model/tables/GridTableHalves.h"

namespace reziz
{
class BilinearTable2D : public GridTableHalves<8>
{
public:
    using GridTableHalves::GridTableHalves;

    // engine thread
    void build()
    {
        buildInactiveHalf ([] (int i, int j, const Eigen::MatrixXd& g0, const Eigen::MatrixXd& g1, auto column) {
            const Eigen::MatrixXd* grids[2] = { &g0, &g1 };
            for (int o = 0; o < 2; ++o)
            {
                // Grid element (r, c) is the sample at ((r - 1)/N, (c - 1)/M).
                const Eigen::MatrixXd& g = *grids[o];
                const double f00 = g (i + 1, j + 1), f10 = g (i + 2, j + 1);
                const double f01 = g (i + 1, j + 2), f11 = g (i + 2, j + 2);
                column[4 * o] = f00;
                column[4 * o + 1] = f10 - f00;
                column[4 * o + 2] = f01 - f00;
                column[4 * o + 3] = f00 - f10 - f01 + f11;
            }
        });
    }

    // audio thread; NaN lands in cell 0 and comes out NaN
    Eigen::Vector2d evaluate (double x, double y) const noexcept
    {
        const CellPosition cx = extrapolatingCell (x, cellsX);
        const CellPosition cy = extrapolatingCell (y, cellsY);
        const double u = cx.local, v = cy.local;
        const auto c = activeCell (cx.index, cy.index);
        return { c[0] + c[1] * u + c[2] * v + c[3] * u * v, c[4] + c[5] * u + c[6] * v + c[7] * u * v };
    }
};
} // namespace reziz
