// A two-port clipping stage's port currents over its grid of predicted port voltages: a bicubic
// table for the grid's unit square and a bilinear one that also extrapolates beyond it. Both are
// double-buffered; the first channel's stage owns them and its commit flips them. The second
// channel's stage reads the first channel's tables through the two pointers, so its commit moves
// two pointers instead of megabytes and no table memory is ever freed on the audio thread; built
// as the second channel's (ReadingFrom), it holds no table storage of its own at all.
#pragma once

#include "model/tables/BicubicTable2D.h"
#include "model/tables/BilinearTable2D.h"

#include <Eigen/Core>
#include <stdexcept>

namespace reziz
{
class DiodeTables2D
{
public:
    DiodeTables2D (int cellsX, int cellsY) : ownCubic (cellsX, cellsY), ownLinear (cellsX, cellsY) {}

    // The second channel's: reads first's tables (which outlive it), holds none of its own
    // and is never built.
    struct ReadingFrom
    {
        const DiodeTables2D& first;
    };
    explicit DiodeTables2D (ReadingFrom reader)
        : ownCubic (0, 0), ownLinear (0, 0), cubic (reader.first.cubic), linear (reader.first.linear)
    {
    }

    DiodeTables2D (const DiodeTables2D&) = delete;
    DiodeTables2D& operator= (const DiodeTables2D&) = delete;

    // Samples the grid once (fillGrid (current0, current1)) into the inactive halves of both
    // tables, so that the two agree at every grid point. engine thread
    template <typename FillGrid>
    void build (FillGrid&& fillGrid)
    {
        if (! holdsTables())
            throw std::logic_error ("the second channel's diode tables are the first one's: build those");
        ownLinear.filler = [this, &fillGrid] (Eigen::MatrixXd& current0, Eigen::MatrixXd& current1) {
            fillGrid (current0, current1);
            sampled0 = current0;
            sampled1 = current1;
        };
        ownLinear.build();
        ownCubic.filler = [this] (Eigen::MatrixXd& current0, Eigen::MatrixXd& current1) {
            current0 = sampled0;
            current1 = sampled1;
        };
        ownCubic.build();
        ownLinear.filler = nullptr; // it referred to fillGrid, which ends here
    }

    // audio thread (the owner's commit)
    void flip() noexcept
    {
        ownLinear.flip();
        ownCubic.flip();
    }

    // The second channel reads the first channel's tables. audio thread
    void readFrom (const DiodeTables2D& first) noexcept
    {
        cubic = first.cubic;
        linear = first.linear;
    }

    // Port currents at table coordinates (a, b): bicubic inside the closed unit square,
    // bilinear outside it and for NaN. audio thread
    Eigen::Vector2d evaluate (double a, double b) const noexcept
    {
        if (a >= 0.0 && a <= 1.0 && b >= 0.0 && b <= 1.0)
            return cubic->evaluate (a, b);
        return linear->evaluate (a, b);
    }

    // engine thread
    bool holdsTables() const noexcept { return ownCubic.cellsX > 0; }

    BicubicTable2D ownCubic; // empty in the second channel's
    BilinearTable2D ownLinear;
    const BicubicTable2D* cubic = &ownCubic;
    const BilinearTable2D* linear = &ownLinear;

private:
    Eigen::MatrixXd sampled0, sampled1;
};
} // namespace reziz
