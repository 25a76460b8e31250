// The stage framework's rebuild, commit and copy to the second channel: states carried across a
// rate change, staging kept apart from the live set, and no allocation on the real-time paths.
#undef NDEBUG // Eigen's own check for heap use below needs its assertions
#define EIGEN_RUNTIME_NO_MALLOC
#include "tests/harness/check.h"
#include "tests/model/counting_allocator.h"
#include "tests/model/synthetic_stages.h"
#include "model/tables/BilinearTable2D.h"
#include "model/tables/CubicTable1D.h"

#include <atomic>
#include <cstdlib>
#include <new>

using namespace reziz;

using countingAllocator::allocations;

namespace
{
// Holds the tone stage at its DC operating point for a constant input: x = A x + B u.
void settleAtDc (synthetic::Tone& stage, double input)
{
    stage.live.u[0] = input;
    const Eigen::Matrix3d I = Eigen::Matrix3d::Identity();
    stage.live.x = (I - stage.live.A).partialPivLu().solve (stage.live.B * stage.live.u);
}

// As the chain does: the input is written before every step (a commit resets u to the staged one).
double stepOnce (synthetic::Tone& stage, double input)
{
    stage.live.u[0] = input;
    stage.step();
    return stage.live.y[0];
}
} // namespace

TEST_CASE ("a stage at DC rebuilt for another rate continues without a step")
{
    synthetic::Tone stage (synthetic::tone, 4 * 44100.0);
    stage.stampMatrices();
    stage.commit();
    const double input = 0.3;
    settleAtDc (stage, input);
    const double before = stepOnce (stage, input);
    CHECK_NEAR (stepOnce (stage, input), before, 1e-12); // a fixed point of one step
    REQUIRE (std::abs (before) > 0.1);            // the supply sets a DC level worth keeping

    stage.changeRate (2 * 48000.0);
    CHECK_EQ (stage.rateChange, 96000.0 / 176400.0);
    stage.stampMatrices();
    const Eigen::Vector3d x = stage.live.x;
    stage.commit();
    CHECK (stage.live.x == x * (96000.0 / 176400.0));
    CHECK_EQ (stage.rateChange, 1.0);
    CHECK_NEAR (stepOnce (stage, input), before, 1e-9);
    for (int n = 0; n < 100; ++n)
        CHECK_NEAR (stepOnce (stage, input), before, 1e-9);

    // A second commit without a rebuild rescales by 1.
    const Eigen::Vector3d settled = stage.live.x;
    stage.commit();
    CHECK (stage.live.x == settled);
}

TEST_CASE ("two rate changes before one commit rescale by their product")
{
    synthetic::Tone stage (synthetic::tone, 176400.0);
    stage.stampMatrices();
    stage.commit();
    const double input = -0.2;
    settleAtDc (stage, input);
    const double before = stepOnce (stage, input);
    stage.changeRate (96000.0);
    stage.stampMatrices();
    stage.changeRate (88200.0);
    stage.stampMatrices();
    stage.commit();
    CHECK_NEAR (stepOnce (stage, input), before, 1e-9);
}

TEST_CASE ("the staging set reaches the live set only through the commit")
{
    synthetic::Tone stage (synthetic::tone, 96000.0);
    stage.stampMatrices();
    stage.commit();
    const auto live = stage.live;
    stage.componentValue ("P1A") = 1000.0;
    stage.changeRate (192000.0);
    stage.stampMatrices();
    CHECK (stage.live.A == live.A);
    CHECK (stage.live.B == live.B);
    CHECK (stage.live.D == live.D);
    CHECK (stage.live.E == live.E);
    stage.commit();
    CHECK (stage.live.A == stage.staging.A);
    CHECK (stage.live.E == stage.staging.E);
    CHECK (stage.live.A != live.A);
}

TEST_CASE ("copyCoefficientsFrom never touches the destination's states")
{
    synthetic::ClipperFirst first (synthetic::clipperFirst, 176400.0), second (synthetic::clipperFirst, 176400.0);
    first.stampMatrices();
    first.commit();
    second.copyCoefficientsFrom (first);
    second.live.x << 0.125;
    second.live.i << 1e-3, -2e-3;
    second.changeRate (192000.0); // a ratio of its own that the copy must not take or clear
    const double ownRatio = second.rateChange;

    first.live.x << 4.0;
    first.live.p << 0.5, -0.25;
    first.live.i << 7.0, 8.0;
    first.changeRate (96000.0);
    first.stampMatrices();
    first.commit(); // rescales the source's states
    second.copyCoefficientsFrom (first);

    CHECK_EQ (second.live.x[0], 0.125);
    CHECK (second.live.i == Eigen::Vector2d (1e-3, -2e-3));
    CHECK_EQ (second.rateChange, ownRatio);
    CHECK_EQ (second.sampleRate, 96000.0);
    CHECK (second.live.A == first.live.A);
    CHECK (second.live.C == first.live.C);
    CHECK (second.live.K == first.live.K);
    CHECK (second.live.G == first.live.G);
    CHECK (second.live.F == first.live.F);
    CHECK (second.live.p == first.live.p);
    CHECK (second.live.u == first.live.u);
}

TEST_CASE ("rebuild, commit, copy, step, the solves and the table switches allocate nothing")
{
    synthetic::Tone tone (synthetic::tone, 96000.0), toneTwin (synthetic::tone, 96000.0);
    synthetic::ClipperFirst clipper (synthetic::clipperFirst, 96000.0), clipperTwin (synthetic::clipperFirst, 96000.0);
    synthetic::DiodePair pair (synthetic::diodePair, 96000.0);
    clipper.staging.newton.device0 = clipper.staging.newton.device1 = synthetic::pedalDiode();
    pair.staging.newton.device = synthetic::pedalDiodePair();
    double& section = tone.componentValue ("P1A"); // the look-up itself is set-up work
    CubicTable1D curve (16, 1), curveTwin (16, 1);
    curve.filler = [] (int, Eigen::VectorXd& samples) { samples.setLinSpaced (-1.0, 1.0); };
    curve.build();
    BilinearTable2D table (4, 4), tableTwin (4, 4);

    const long before = allocations.load();
    Eigen::internal::set_is_malloc_allowed (false);
    section = 2000.0;
    tone.changeRate (192000.0);
    tone.stampMatrices();
    tone.commit();
    toneTwin.copyCoefficientsFrom (tone);
    tone.live.u[0] = 0.5;
    tone.step();
    clipper.stampMatrices();
    clipper.staging.p << 1.0, -3.0;
    clipper.staging.solveNewton2D();
    clipper.commit();
    clipperTwin.copyCoefficientsFrom (clipper);
    clipper.live.predictPorts();
    clipper.step();
    pair.stampMatrices();
    pair.staging.p << 0.7;
    pair.staging.solveNewton1D();
    pair.commit();
    pair.step();
    curve.selectTable (0); // a stage's first commit
    curveTwin.copyActiveFrom (curve);
    table.flip();
    tableTwin.copyFrom (table);
    Eigen::internal::set_is_malloc_allowed (true);
    CHECK_EQ (allocations.load() - before, 0L);
}
