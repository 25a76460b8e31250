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

    // audio thread; NaN counts as 0
    Eigen::Vector2d evaluate (double x, double y) const noexcept
    {
        const CellPosition cx = clampedCell (x, cellsX);
        const CellPosition cy = clampedCell (y, cellsY);
        const double u = cx.local, v = cy.local;
        const Eigen::Vector4d powersX (1.0, u, u * u, u * u * u);
        const Eigen::Vector4d powersY (1.0, v, v * v, v * v * v);
        const Eigen::Map<const Eigen::Matrix<double, 8, 4>> byPower (activeCell (cx.index, cy.index).data());
        const Eigen::Matrix<double, 8, 1> partialSums = byPower * powersY;
        return { partialSums.head<4>().dot (powersX), partialSums.tail<4>().dot (powersX) };
    }
};
} // namespace reziz
