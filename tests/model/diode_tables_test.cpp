// The whole path a clipping stage takes: its diode ports solved by Newton over a grid into the
// tables, then read per sample. Against a per-sample solve of the same circuit, with an input hot
// enough that the predictions leave the grid and the bilinear table takes over.
#include "tests/harness/check.h"
#include "tests/model/synthetic_stages.h"
#include "model/tables/BicubicTable2D.h"
#include "model/tables/BilinearTable2D.h"
#include "model/tables/CubicTable1D.h"

#include <cmath>

using namespace reziz;

namespace
{
constexpr double pi = 3.14159265358979323846;

// The grid of predicted port voltages: p0 over [low0, low0 + span], p1 over [low1, low1 + span].
struct PortGrid
{
    double low0, low1, span;
    Eigen::Vector2d toTable (const Eigen::Vector2d& p) const { return { (p[0] - low0) / span, (p[1] - low1) / span }; }
};

// Serpentine rows, so that every solve warm-starts next to the previous solution.
template <class Table>
void buildFromSolves (Table& table, synthetic::ClipperFirst& stage, const PortGrid& grid)
{
    table.filler = [&] (Eigen::MatrixXd& current0, Eigen::MatrixXd& current1) {
        const int rows = int (current0.rows()), cols = int (current0.cols());
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k)
            {
                const int c = r % 2 == 0 ? k : cols - 1 - k;
                stage.staging.p << grid.low0 + (r - 1) * grid.span / table.cellsX, grid.low1 + (c - 1) * grid.span / table.cellsY;
                stage.staging.solveNewton2D();
                current0 (r, c) = stage.staging.i[0];
                current1 (r, c) = stage.staging.i[1];
            }
    };
    table.build();
    table.flip();
}
} // namespace

TEST_CASE ("a clipping stage read from its tables follows the circuit with a hot input")
{
    const double rate = 176400.0;
    synthetic::ClipperFirst stage (synthetic::clipperFirst, rate);
    stage.staging.newton.device0 = stage.staging.newton.device1 = synthetic::pedalDiode();
    stage.stampMatrices();
    const PortGrid grid { -4.0, -8.0, 10.0 };
    BicubicTable2D bicubic (32, 32);
    BilinearTable2D bilinear (32, 32);
    buildFromSolves (bicubic, stage, grid);
    buildFromSolves (bilinear, stage, grid);
    stage.commit();

    // The circuit: the same stage, its ports solved exactly every sample.
    synthetic::ClipperFirst circuit (synthetic::clipperFirst, rate);
    circuit.stampMatrices();
    circuit.commit();
    Newton2D<DiodeTS, DiodeTS> exact;
    exact.device0 = exact.device1 = synthetic::pedalDiode();
    exact.orientation << -1.0, 1.0;
    exact.tolerance = 1e-10;
    exact.iterationLimit = 200;

    int outside = 0;
    double worst = 0.0;
    for (int n = 0; n < 2000; ++n)
    {
        const double input = 12.0 * std::sin (2.0 * pi * 1000.0 * n / rate);
        stage.live.u[0] = circuit.live.u[0] = input;

        stage.live.predictPorts();
        const Eigen::Vector2d t = grid.toTable (stage.live.p);
        const bool inside = t[0] >= 0.0 && t[0] <= 1.0 && t[1] >= 0.0 && t[1] <= 1.0;
        outside += inside ? 0 : 1;
        stage.live.i = inside ? bicubic.evaluate (t[0], t[1]) : bilinear.evaluate (t[0], t[1]);
        stage.step();

        circuit.live.predictPorts();
        exact.solve (circuit.live.p, circuit.live.K, circuit.live.i);
        circuit.step();

        worst = std::max (worst, std::abs (stage.live.y[0] - circuit.live.y[0]));
    }
    CHECK (outside > 200); // the bilinear table really was used
    CHECK_CONTEXT ("worst difference " << worst << " V");
    CHECK (worst < 0.03); // interpolation at a 0.31 V grid step; a cell one step off gives 0.3 V

}

TEST_CASE ("a diode pair read from its curve follows the per-sample solve")
{
    synthetic::DiodePair stage (synthetic::diodePair, 96000.0);
    stage.staging.newton.device = synthetic::pedalDiodePair();
    stage.stampMatrices();
    const double low = -2.74, span = 5.9;
    CubicTable1D curve (64, 1);
    curve.filler = [&] (int, Eigen::VectorXd& samples) {
        for (int m = 0; m < samples.size(); ++m)
        {
            stage.staging.p[0] = low + (m - 1) * span / 64.0;
            stage.staging.solveNewton1D();
            samples[m] = stage.staging.i[0];
        }
    };
    curve.build();
    curve.selectTable (0);

    Newton1D<DualDiode_ext<0, 4>> exact;
    exact.device = synthetic::pedalDiodePair();
    exact.orientation = -1.0;
    exact.tolerance = 1e-12;
    const double K = stage.staging.K (0, 0);
    for (double p = -2.5; p <= 3.0; p += 0.01)
    {
        CHECK_CONTEXT ("p " << p);
        exact.solve (p, K);
        // Compared as the port voltage the current implies.
        CHECK_NEAR (K * curve.evaluate ((p - low) / span), K * exact.i, 2e-3);
    }
}
