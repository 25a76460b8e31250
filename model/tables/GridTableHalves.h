// The storage both 2-D tables share: one column of coefficients per cell, two halves of
// N x M columns each. A build writes the half that is not active while the audio thread keeps
// reading the active one; the owner's commit flips them. The filler samples both outputs on
// the grid x = (r - 1)/N, y = (c - 1)/M, r = 0 ... N + 2, c = 0 ... M + 2.
#pragma once

#include <Eigen/Core>
#include <cstdint>
#include <functional>

namespace reziz
{
template <int CoefficientsPerCell>
class GridTableHalves
{
public:
    using Filler = std::function<void (Eigen::MatrixXd& output0, Eigen::MatrixXd& output1)>;
    // The column height fixed at compile time, so that finding a cell takes no stored stride.
    using Coefficients = Eigen::Matrix<double, CoefficientsPerCell, Eigen::Dynamic>;

    GridTableHalves (int cellsAlongX, int cellsAlongY)
        : cellsX (cellsAlongX), cellsY (cellsAlongY),
          coefficients (Coefficients::Zero (CoefficientsPerCell, 2 * Eigen::Index (cellsAlongX) * cellsAlongY))
    {
    }

    // audio thread (the owner's commit): the freshly built half becomes the one read
    void flip() noexcept { activeHalf = activeHalf == 0 ? cellsX * cellsY : 0; }

    // Both halves and the selector, for the second channel.
    // audio thread; allocates only when the sizes differ
    void copyFrom (const GridTableHalves& source)
    {
        coefficients = source.coefficients;
        activeHalf = source.activeHalf;
    }

    std::int32_t cellsX;
    std::int32_t cellsY;
    Coefficients coefficients;
    std::int32_t activeHalf = 0;
    Filler filler;

protected:
    // Samples the grids and hands each cell's column of the inactive half to writeCell
    // (cell i, cell j, grid 0, grid 1, column). engine thread
    template <typename CellWriter>
    void buildInactiveHalf (CellWriter&& writeCell)
    {
        const Eigen::Index target = activeHalf != 0 ? 0 : Eigen::Index (cellsX) * cellsY;
        Eigen::MatrixXd grid0 = Eigen::MatrixXd::Zero (cellsX + 3, cellsY + 3);
        Eigen::MatrixXd grid1 = Eigen::MatrixXd::Zero (cellsX + 3, cellsY + 3);
        filler (grid0, grid1);
        for (int i = 0; i < cellsX; ++i)
            for (int j = 0; j < cellsY; ++j)
                writeCell (i, j, grid0, grid1, coefficients.col (target + Eigen::Index (i) * cellsY + j));
    }

    auto activeCell (int i, int j) const noexcept
    {
        return coefficients.col (activeHalf + Eigen::Index (i) * cellsY + j);
    }
};
} // namespace reziz
