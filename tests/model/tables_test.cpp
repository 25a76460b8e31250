// Lookup tables: Catmull-Rom exactness, index layout on non-square grids, the bilinear cells'
// alignment with the bicubic ones, end lines, unsafe coordinates and the double-buffered build.
#include "tests/harness/check.h"
#include "model/tables/BicubicTable2D.h"
#include "model/tables/BilinearTable2D.h"
#include "model/tables/CubicTable1D.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace reziz;

namespace
{
using Function2D = std::function<double (double, double)>;

// NaN and infinity feed the robustness tests below.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Grid element (r, c) is the sample at ((r - 1)/N, (c - 1)/M).
template <class Table>
void fillFrom (Table& table, Function2D f0, Function2D f1)
{
    // The filler fills both output grids at the same indices and reads cellsX and cellsY from the
    // captured table when build runs.
    table.filler = [&table, f0, f1] (Eigen::MatrixXd& g0, Eigen::MatrixXd& g1) {
        for (int r = 0; r < g0.rows(); ++r)
            for (int c = 0; c < g0.cols(); ++c)
            {
                // Index 0 maps to -1/N, so each grid carries one sample beyond every edge of the
                // unit square.
                const double x = double (r - 1) / table.cellsX, y = double (c - 1) / table.cellsY;
                g0 (r, c) = f0 (x, y);
                g1 (r, c) = f1 (x, y);
            }
    };
}

// Build writes the inactive half and flip makes it the evaluated one, so evaluation right after
// this call sees the new data.
template <class Table>
void buildAndFlip (Table& table, Function2D f0, Function2D f1)
{
    fillFrom (table, f0, f1);
    table.build();
    table.flip();
}

// Sample m lies at (m - 1)/segmentCount, one beyond each end; no curve is selected here, so
// callers must call selectTable before evaluate.
void fillCurves (CubicTable1D& table, std::function<double (int, double)> f)
{
    table.filler = [&table, f] (int curve, Eigen::VectorXd& samples) {
        for (int m = 0; m < samples.size(); ++m)
            samples[m] = f (curve, double (m - 1) / table.segmentCount);
    };
    table.build();
}

// Different in x and y and different per output, so a transposed index shows.
double quadratic0 (double x, double y) { return 0.5 + 2.0 * x - 3.0 * y + 1.5 * x * x - 0.75 * y * y + x * y; }
// The quadratics can be reproduced exactly by the cubic tables, the bilinear functions by the
// bilinear tables, and the smooth pair by neither.
double quadratic1 (double x, double y) { return -1.0 + 0.25 * x + 4.0 * y * y - 2.0 * x * y * y; }
double bilinear0 (double x, double y) { return 0.3 - 1.7 * x + 2.9 * y + 0.6 * x * y; }
double bilinear1 (double x, double y) { return -2.0 + 0.4 * x - 0.8 * y - 1.3 * x * y; }
double smooth0 (double x, double y) { return std::sin (3.0 * x) * std::exp (y); }
double smooth1 (double x, double y) { return std::tanh (4.0 * x - 2.0 * y); }
} // namespace

// Catmull-Rom segments reproduce a quadratic, so only rounding separates the table from f inside
// [0, 1].
TEST_CASE ("cubic curve reproduces a quadratic and every node value")
{
    const auto f = [] (int, double x) { return 0.5 - 2.0 * x + 3.0 * x * x; };
    for (int segments : { 64, 10 })
    {
        CHECK_CONTEXT ("segments " << segments);
        CubicTable1D table (segments, 1);
        fillCurves (table, f);
        table.selectTable (0);
        for (int k = 1; k < 1000; ++k)
        {
            const double x = k / 1000.0;
            CHECK_NEAR (table.evaluate (x), f (0, x), 1e-13);
        }
        for (int j = 1; j < segments; ++j)
            CHECK_NEAR (table.evaluate (double (j) / segments), f (0, double (j) / segments), segments == 64 ? 0.0 : 1e-14);
        CHECK_NEAR (table.evaluate (0.0), f (0, 0.0), 1e-14);
        CHECK_NEAR (table.evaluate (1.0), f (0, 1.0), 1e-14);
        CHECK_NEAR (table.evaluate (std::nextafter (1.0, 0.0)), f (0, 1.0), 1e-12); // last segment, t near 1
    }
}

// For f = 2.5x + 0.25 and n = 16 the end slope is 2.5·15/16 = 2.34375, so x = -0.5 gives 0.25 -
// 1.171875 = -0.921875 and x = 3 gives 2.75 + 4.6875 = 7.4375.
TEST_CASE ("cubic curve end lines continue the curve with slopes scaled by N - 1")
{
    const int n = 16;
    const double a = 2.5;
    CubicTable1D table (n, 1);
    fillCurves (table, [a] (int, double x) { return a * x + 0.25; });
    table.selectTable (0);
    CHECK_NEAR (table.leftSlope, a * (n - 1) / n, 1e-13);
    CHECK_NEAR (table.rightSlope, a * (n - 1) / n, 1e-13);
    const struct { double x, expected; } cases[] = {
        { 0.0, 0.25 }, { -0.5, 0.25 - 0.5 * a * (n - 1) / n }, { 1.0, a + 0.25 }, { 3.0, a + 0.25 + 2.0 * a * (n - 1) / n },
        { 0.3, 0.3 * a + 0.25 },
    };
    // The cases cover both end points, a point beyond each end on its end line, and one interior
    // point.
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("x " << c.x);
        CHECK_NEAR (table.evaluate (c.x), c.expected, 1e-13);
    }
}

TEST_CASE ("cubic table keeps its curves apart and copies only the selected one")
{
    CubicTable1D table (8, 2);
    fillCurves (table, [] (int curve, double x) { return curve == 0 ? x * x : 1.0 - x; });
    table.selectTable (1);
    CHECK_NEAR (table.evaluate (0.3), 0.7, 1e-14);
    // At x = 2, curve 1 (1 - x) follows its right end line from 0 with slope -1·7/8, which gives
    // -0.875.
    CHECK_NEAR (table.evaluate (2.0), 0.0 - (2.0 - 1.0) * 7.0 / 8.0, 1e-13);
    table.selectTable (0);
    CHECK_NEAR (table.evaluate (0.3), 0.09, 1e-14);

    CubicTable1D second (8, 2);
    // Only the selected curve is copied, into the destination's active storage; its stored curves
    // remain zero, as checked below.
    second.copyActiveFrom (table);
    CHECK_NEAR (second.evaluate (0.3), 0.09, 1e-14);
    // A zero tolerance at x = -1 shows that the end-line data is copied with the curve.
    CHECK_NEAR (second.evaluate (-1.0), table.evaluate (-1.0), 0.0);
    CHECK (second.coefficients.isZero()); // its own stored curves are untouched
}

TEST_CASE ("cubic table takes NaN and huge inputs without undefined behaviour")
{
    CubicTable1D table (8, 1);
    CHECK_EQ (table.evaluate (0.5), 0.0); // read before any curve is selected
    fillCurves (table, [] (int, double x) { return x; });
    table.selectTable (0);
    // NaN passes through as NaN, while ±1e300 follow the end lines with slope 7/8; the 0 offset
    // and the sampled value are negligible next to that.
    CHECK (std::isnan (table.evaluate (notANumber)));
    CHECK_REL (table.evaluate (1e300), 1e300 * 7.0 / 8.0, 1e-12);
    CHECK_REL (table.evaluate (-1e300), -1e300 * 7.0 / 8.0, 1e-12);
    CHECK (table.evaluate (inf) == inf);
}

TEST_CASE ("bicubic table reproduces quadratics on a non-square grid, per output")
{
    // A non-square 6 × 10 grid with different functions per output makes swapped axes or swapped
    // outputs show.
    BicubicTable2D table (6, 10);
    buildAndFlip (table, quadratic0, quadratic1);
    for (double x = 0.0; x <= 1.0; x += 0.0625)
        for (double y = 0.0; y <= 1.0; y += 0.05)
        {
            CHECK_CONTEXT ("x " << x << " y " << y);
            const Eigen::Vector2d out = table.evaluate (x, y);
            CHECK_NEAR (out[0], quadratic0 (x, y), 1e-12);
            CHECK_NEAR (out[1], quadratic1 (x, y), 1e-12);
        }
}

TEST_CASE ("bilinear table reproduces a bilinear function everywhere, outside the unit square too")
{
    // A cell one grid step off would give f(x - 1/N, y - 1/M) here.
    BilinearTable2D table (6, 10);
    buildAndFlip (table, bilinear0, bilinear1);
    // -1/6 is exactly one cell outside for N = 6. The points far outside are still exact because
    // the edge cell's bilinear continuation is the function itself.
    const double coordinates[] = { -3.0, -0.5, -1.0 / 6.0, 0.0, 0.37, 0.5, 1.0, 1.0 + 1e-9, 1.2, 2.0, 7.5 };
    for (double x : coordinates)
        for (double y : coordinates)
        {
            CHECK_CONTEXT ("x " << x << " y " << y);
            const Eigen::Vector2d out = table.evaluate (x, y);
            CHECK_NEAR (out[0], bilinear0 (x, y), 1e-11);
            CHECK_NEAR (out[1], bilinear1 (x, y), 1e-11);
        }
}

TEST_CASE ("bilinear and bicubic tables agree at every node and meet on the edge")
{
    // At the grid nodes both interpolants must return the sample itself, to within rounding.
    const int n = 8, m = 5;
    BicubicTable2D bicubic (n, m);
    BilinearTable2D bilinear (n, m);
    buildAndFlip (bicubic, smooth0, smooth1);
    buildAndFlip (bilinear, smooth0, smooth1);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= m; ++j)
        {
            const double x = double (i) / n, y = double (j) / m;
            CHECK_CONTEXT ("node " << i << ", " << j);
            const Eigen::Vector2d cubic = bicubic.evaluate (x, y), linear = bilinear.evaluate (x, y);
            CHECK_NEAR (cubic[0], smooth0 (x, y), 1e-14);
            CHECK_NEAR (linear[0], smooth0 (x, y), 1e-14);
            CHECK_NEAR (cubic[1], smooth1 (x, y), 1e-14);
            CHECK_NEAR (linear[1], smooth1 (x, y), 1e-14);
        }
    // Just outside the square, where the owner switches tables, the two meet at the edge nodes.
    const double edges[][2] = { { 1.0 + 1e-12, 0.4 }, { -1e-12, 0.6 }, { 0.375, 1.0 + 1e-12 }, { 0.625, -1e-12 }, { -1e-12, -1e-12 }, { 1.0 + 1e-12, 1.0 + 1e-12 } };
    // At 1e-12 outside, the bicubic table holds the edge value while the bilinear one
    // extrapolates, so they differ by about slope × 1e-12, well inside 1e-10.
    for (const auto& e : edges)
    {
        CHECK_CONTEXT ("x " << e[0] << " y " << e[1]);
        const Eigen::Vector2d cubic = bicubic.evaluate (e[0], e[1]), linear = bilinear.evaluate (e[0], e[1]);
        CHECK_NEAR (linear[0], cubic[0], 1e-10);
        CHECK_NEAR (linear[1], cubic[1], 1e-10);
    }
}

TEST_CASE ("2-D tables clamp NaN and huge coordinates before indexing")
{
    BicubicTable2D bicubic (6, 10);
    BilinearTable2D bilinear (6, 10);
    buildAndFlip (bicubic, quadratic0, quadratic1);
    buildAndFlip (bilinear, bilinear0, bilinear1);

    // Bicubic: held at the nearest edge, NaN as 0.
    const struct { double x, y, heldX, heldY; } held[] = {
        { notANumber, 0.3, 0.0, 0.3 }, { 0.3, notANumber, 0.3, 0.0 }, { 1e300, -1e300, 1.0, 0.0 }, { -inf, inf, 0.0, 1.0 }, { 1.5, 0.2, 1.0, 0.2 },
    };
    // The bicubic table reads a NaN coordinate as 0 and clamps the rest to [0, 1], for example 1.5
    // to 1.0.
    for (const auto& h : held)
    {
        CHECK_CONTEXT ("bicubic at " << h.x << ", " << h.y);
        CHECK_NEAR (bicubic.evaluate (h.x, h.y)[0], quadratic0 (h.heldX, h.heldY), 1e-12);
        CHECK_NEAR (bicubic.evaluate (h.x, h.y)[1], quadratic1 (h.heldX, h.heldY), 1e-12);
    }

    // Bilinear: the edge cell continues, however far out; NaN comes out NaN. The function is not
    // linear, so only the edge cell gives these values.
    BilinearTable2D smooth (6, 10);
    buildAndFlip (smooth, smooth0, smooth1);
    // The line through the last two nodes in x; the factor 6 divides by the cell width 1/6.
    // Positive far values use the right cell and negative ones the left.
    const auto edgeLineX = [] (double x, double y) {
        return x > 0 ? smooth0 (1.0, y) + (x - 1.0) * 6.0 * (smooth0 (1.0, y) - smooth0 (5.0 / 6.0, y))
                     : smooth0 (0.0, y) + x * 6.0 * (smooth0 (1.0 / 6.0, y) - smooth0 (0.0, y));
    };
    // The same in y, with a cell width of 0.1 on the 10-cell axis.
    const auto edgeLineY = [] (double x, double y) {
        return y > 0 ? smooth0 (x, 1.0) + (y - 1.0) * 10.0 * (smooth0 (x, 1.0) - smooth0 (x, 0.9))
                     : smooth0 (x, 0.0) + y * 10.0 * (smooth0 (x, 0.1) - smooth0 (x, 0.0));
    };
    // The slope times 1e300 stays finite, so a relative tolerance compares the extrapolated value
    // with the line.
    for (double far : { 1e12, -1e12, 1e300, -1e300 })
    {
        CHECK_CONTEXT ("bilinear at " << far);
        CHECK_REL (smooth.evaluate (far, 0.5)[0], edgeLineX (far, 0.5), 1e-9);
        CHECK_REL (smooth.evaluate (0.5, far)[0], edgeLineY (0.5, far), 1e-9);
    }
    CHECK (std::isnan (bilinear.evaluate (notANumber, 0.5)[0]));
    CHECK (std::isnan (bilinear.evaluate (0.5, notANumber)[1]));
    // With y infinite the result may be infinite, NaN or merely huge, and all three pass.
    const Eigen::Vector2d atInfinity = bilinear.evaluate (1e300, inf);
    CHECK (! std::isfinite (atInfinity[0]) || std::abs (atInfinity[0]) > 1e290);
}

// Shared by both 2-D table types. activeHalf takes the offsets 0 and 4 · 3 = 12, and each flip
// toggles between them, as the checks after the second and third flips show.
template <class Table>
void checkDoubleBuffering()
{
    Table table (4, 3);
    CHECK (table.evaluate (0.4, 0.6).isZero()); // before any build

    buildAndFlip (table, bilinear0, bilinear1);
    CHECK_NEAR (table.evaluate (0.4, 0.6)[0], bilinear0 (0.4, 0.6), 1e-13);

    // A build (twice, even) goes into the inactive half and is invisible until the flip.
    fillFrom (table, bilinear1, bilinear0);
    // Building twice must not flip: both builds go into the same inactive half.
    table.build();
    table.build();
    CHECK_NEAR (table.evaluate (0.4, 0.6)[0], bilinear0 (0.4, 0.6), 1e-13);
    CHECK_NEAR (table.evaluate (0.4, 0.6)[1], bilinear1 (0.4, 0.6), 1e-13);
    table.flip();
    CHECK_EQ (table.activeHalf, 0);
    CHECK_NEAR (table.evaluate (0.4, 0.6)[0], bilinear1 (0.4, 0.6), 1e-13);
    table.flip(); // back to the old half without a build
    // A flip without a build brings back the previously built data unchanged.
    CHECK_EQ (table.activeHalf, 4 * 3);
    CHECK_NEAR (table.evaluate (0.4, 0.6)[0], bilinear0 (0.4, 0.6), 1e-13);

    Table copy (4, 3);
    // The copy takes the source's active offset along with its values, so both evaluate
    // identically.
    copy.copyFrom (table);
    CHECK_EQ (copy.activeHalf, table.activeHalf);
    CHECK (copy.evaluate (0.4, 0.6) == table.evaluate (0.4, 0.6));
    copy.flip();
    // Flipping the copy changes only the copy, which leaves the source's evaluation where it was.
    CHECK (copy.evaluate (0.4, 0.6) != table.evaluate (0.4, 0.6));
}

// Runs the double-buffering checks for the bicubic table and the bilinear table.
TEST_CASE ("2-D tables build into the inactive half until the flip")
{
    checkDoubleBuffering<BicubicTable2D>();
    checkDoubleBuffering<BilinearTable2D>();
}
