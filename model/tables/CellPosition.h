// Where a table coordinate falls: the cell index and the local coordinate inside the cell.
#pragma once

#include <cmath>

namespace reziz
{
// Maps a table coordinate to a cell index and the local coordinate inside it. The clamping is
// done in floating point, so NaN and huge inputs never reach the integer conversion.
struct CellPosition
{
    int index;
    double local;
};

// Coordinate clamped to [0, 1] first (NaN counts as 0): for tables that never extrapolate.
inline CellPosition clampedCell (double x, int cells) noexcept
{
    const double clamped = x > 0.0 ? (x < 1.0 ? x : 1.0) : 0.0;
    const double s = clamped * cells;
    // s lies in [0, cells], so the integer conversion truncates exactly; going through the
    // integer (rather than std::trunc, a call-free but long sequence without SSE4.1) puts the
    // cell index, which the table read waits for, a few operations earlier.
    const int truncated = static_cast<int> (s);
    const int cell = truncated < cells - 1 ? truncated : cells - 1;
    return { cell, s - static_cast<double> (cell) };
}

// Cell clamped to the edge cells but the local coordinate left free, so that the edge cell's
// polynomial continues outside [0, 1]. NaN lands in cell 0 with a NaN local coordinate.
inline CellPosition extrapolatingCell (double x, int cells) noexcept
{
    const double s = x * cells;
    const double last = cells - 1;
    double cell = std::trunc (s);
    if (! (cell >= 0.0))
        cell = 0.0;
    else if (cell > last)
        cell = last;
    return { static_cast<int> (cell), s - cell };
}
} // namespace reziz
