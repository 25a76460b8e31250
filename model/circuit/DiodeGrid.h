// The grid over which a stage with two diode ports solves them ahead of time, and the fill that
// samples it for the stage's tables.
//
// A grid is cells x cells squares over a span x span square of grid coordinates (h, t) whose
// lower corner is (-low0, -low1). The grid coordinates are the predicted port voltages (p0, p1)
// turned by -angle, so that the square can lie across the port-voltage plane (b2's lies at 45
// degrees); with angle 0 they are the port voltages themselves. Per sample the stage holds
// each predicted port voltage within [clampLow, clampHigh], turns it into grid coordinates and
// maps those onto the tables' unit square (TableMap):
//     a = h / span + low0 / span,   b = t / span + low1 / span.
#pragma once

#include "model/tables/TableMap.h"

#include <Eigen/Core>
#include <cmath>

namespace reziz
{
struct DiodeGrid
{
    // Every solve starts from the previous point's solution, so the order is part of the
    // result: rows descending (row cells + 1 first) or ascending (row -1 first).
    enum class Rows { descending, ascending };

    int cells;
    double span;
    double low0, low1;
    double angle; // radians
    double clampLow, clampHigh;
    Rows rows;

    constexpr TableMap map0() const noexcept { return { span, low0 }; }
    constexpr TableMap map1() const noexcept { return { span, low1 }; }
};

// Solves the ports at every grid point and stores their currents in current0 (port 0) and
// current1 (port 1), each (cells + 3) x (cells + 3): the point of row r and column c, both from
// -1 to cells + 1 (one ring beyond the square, for the tables' end slopes), at
//     h = r/cells span - low0,   t = c/cells span - low1,
// goes to (r + 1, c + 1). Rows in the grid's order; within a row the columns run up on odd rows
// (-1 included) and down on even rows, so that each solve starts next to the previous one. The
// first starts from zero: a table depends only on the circuit and the rate, never on what was
// built before, and two instances set alike sound alike.
// set: a staging set with a two-port solve (StagingSet2D). engine thread
template <class StagingSet>
void fillDiodeGrid (const DiodeGrid& grid, StagingSet& set, Eigen::MatrixXd& current0, Eigen::MatrixXd& current1) noexcept
{
    const int n = grid.cells, m = grid.cells;
    const double c = std::cos (grid.angle), s = std::sin (grid.angle);
    set.newton.v.setZero();
    for (int k = 0; k <= n + 2; ++k)
    {
        const int row = grid.rows == DiodeGrid::Rows::descending ? n + 1 - k : k - 1;
        const double h = row * (1.0 / n) * grid.span - grid.low0;
        const bool upward = (row & 1) != 0;
        for (int l = 0; l <= m + 2; ++l)
        {
            const int column = upward ? l - 1 : m + 1 - l;
            const double t = column * (1.0 / m) * grid.span - grid.low1;
            if (grid.angle == 0.0)
            {
                set.p[0] = h;
                set.p[1] = t;
            }
            else
            {
                set.p[0] = h * c - t * s;
                set.p[1] = h * s + t * c;
            }
            set.solveNewton2D();
            current0 (row + 1, column + 1) = set.i[0];
            current1 (row + 1, column + 1) = set.i[1];
        }
    }
}
} // namespace reziz
