// Newton solvers against an independent bisection reference, in the port orientations of the
// pedal's clipping stages, plus the pass limits and the recovery from non-finite values.
#include "tests/harness/check.h"
#include "tests/model/synthetic_stages.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace reziz;

namespace
{
const double notANumber = std::numeric_limits<double>::quiet_NaN();

double diodeCurrent (double u)
{
    DiodeTS d = synthetic::pedalDiode();
    d.evaluateCurrent (u);
    return d.current.value;
}

double diodePairCurrent (double u)
{
    auto d = synthetic::pedalDiodePair();
    d.evaluateCurrent (u);
    return d.current.value;
}

// Root of an increasing function by bisection on [-200, 200].
double bisect (const std::function<double (double)>& h)
{
    double lo = -200.0, hi = 200.0;
    for (int k = 0; k < 200 && lo < hi; ++k)
    {
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi)
            break;
        (h (mid) > 0.0 ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

// v = p + K i(v), i_m = diode(orientation_m v_m): bisection on port 1 inside bisection on port 0.
Eigen::Vector2d referenceTwoPort (const Eigen::Vector2d& p, const Eigen::Matrix2d& K, const Eigen::Vector2d& orientation)
{
    const auto current = [&] (int m, double v) { return diodeCurrent (orientation[m] * v); };
    const auto solvePort1 = [&] (double v0) {
        return bisect ([&] (double v1) { return v1 - p[1] - K (1, 0) * current (0, v0) - K (1, 1) * current (1, v1); });
    };
    const double v0 = bisect ([&] (double v) { return v - p[0] - K (0, 0) * current (0, v) - K (0, 1) * current (1, solvePort1 (v)); });
    return { v0, solvePort1 (v0) };
}

struct CountingDiode : DiodeTS
{
    int evaluations = 0;
    void evaluateCurrent (double u) noexcept
    {
        ++evaluations;
        DiodeTS::evaluateCurrent (u);
    }
};

// A device whose current grows with every call, so a solve never sees its residual fall.
struct GrowingDevice
{
    int evaluations = 0;
    Dual current;
    void evaluateCurrent (double) noexcept { current = { 1e3 * ++evaluations, 2.0 }; } // J = K g - 1 = 1
};

template <class Stage>
Eigen::Matrix2d stampedPortCoupling (Stage& stage)
{
    stage.stampMatrices();
    return stage.staging.K;
}

const double portVoltages[] = { -15.0, -4.0, -2.0, -1.0, -0.6, -0.2, 0.0, 0.3, 0.6, 1.0, 2.0, 4.0, 15.0 };
} // namespace

TEST_CASE ("two-port solve matches bisection in both clipping-stage orientations")
{
    // The predictions a stage meets: both ports end on the output node w, their other ends on
    // the supplies, so p moves along a line; offsets from it make the sweep two-dimensional.
    const struct { const Netlist* netlist; Eigen::Vector2d orientation, atZeroOutput; } cases[] = {
        { &synthetic::clipperFirst, { -1.0, 1.0 }, { 2.485, -1.69 } }, // ports (cathode, w), (anode, w)
        { &synthetic::clipperSecond, { 1.0, -1.0 }, { -1.985, 1.39 } }, // ports (w, cathode), (w, anode)
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("stage " << c.netlist->stage);
        synthetic::ClipperFirst stage (*c.netlist, 96000.0);
        stage.staging.newton.device0 = stage.staging.newton.device1 = synthetic::pedalDiode();
        const Eigen::Matrix2d K = stampedPortCoupling (stage);
        REQUIRE (K.allFinite() && std::abs (K (0, 0)) > 1.0);
        const double outputSign = c.orientation[0] < 0 ? -1.0 : 1.0;

        for (double offset : { -1.0, 0.0, 0.5 })
            for (double w = -20.0; w <= 20.0; w += 0.25)
            {
                CHECK_CONTEXT ("output " << w << " offset " << offset);
                stage.staging.p = c.atZeroOutput + Eigen::Vector2d (outputSign * w + offset, outputSign * w);
                const double err = stage.staging.solveNewton2D();
                CHECK (err <= stage.staging.newton.tolerance);
                const Eigen::Vector2d reference = referenceTwoPort (stage.staging.p, K, c.orientation);
                const Eigen::Vector2d referenceCurrents (diodeCurrent (c.orientation[0] * reference[0]),
                                                         diodeCurrent (c.orientation[1] * reference[1]));
                REQUIRE ((reference - stage.staging.p - K * referenceCurrents).norm() < 1e-8);
                // Compare what the stage sees: the port voltages the currents imply.
                const Eigen::Vector2d implied = stage.staging.p + K * stage.staging.i;
                CHECK_NEAR (implied[0], reference[0], 1e-4);
                CHECK_NEAR (implied[1], reference[1], 1e-4);
            }
    }
}

TEST_CASE ("one-port solve matches bisection in the diode-pair orientation")
{
    synthetic::DiodePair stage (synthetic::diodePair, 176400.0);
    stage.staging.newton.device = synthetic::pedalDiodePair();
    stage.stampMatrices();
    const double K = stage.staging.K (0, 0);
    REQUIRE (std::isfinite (K) && K > 1.0);
    for (double p = -4.0; p <= 4.0; p += 0.125)
    {
        CHECK_CONTEXT ("p " << p);
        stage.staging.p[0] = p;
        stage.staging.solveNewton1D();
        const double reference = bisect ([&] (double v) { return v - p - K * diodePairCurrent (-v); });
        CHECK_NEAR (stage.staging.newton.v, reference, 1e-4);
        CHECK_NEAR (p + K * stage.staging.i[0], reference, 1e-4);
    }
}

TEST_CASE ("two-port solve: pass limit 0, the one-pass rule and the pass cap")
{
    synthetic::ClipperFirst stage (synthetic::clipperFirst, 96000.0);
    const Eigen::Matrix2d K = stampedPortCoupling (stage);
    const Eigen::Vector2d orientation (-1.0, 1.0);

    Newton2D<CountingDiode, CountingDiode> newton;
    newton.orientation = orientation;
    static_cast<DiodeTS&> (newton.device0) = synthetic::pedalDiode();
    static_cast<DiodeTS&> (newton.device1) = synthetic::pedalDiode();
    Eigen::Vector2d i (0.25, -0.5);
    const Eigen::Vector2d p (3.0, -0.2);

    newton.iterationLimit = 0;
    newton.v << 0.1, 0.2;
    CHECK_EQ (newton.solve (p, K, i), newton.tolerance + 1.0);
    CHECK (newton.v == Eigen::Vector2d (0.1, 0.2));
    CHECK (i == Eigen::Vector2d (0.25, -0.5));
    CHECK_EQ (newton.device0.evaluations, 0);

    // Starting on the solution: one pass still runs, and reports the residual from before it.
    const Eigen::Vector2d solution = referenceTwoPort (p, K, orientation);
    newton.iterationLimit = 70;
    newton.v = solution;
    const double err = newton.solve (p, K, i);
    CHECK_EQ (newton.device0.evaluations, 1);
    CHECK_EQ (newton.device1.evaluations, 1);
    CHECK (err <= newton.tolerance);
    const Eigen::Vector2d before (diodeCurrent (-solution[0]), diodeCurrent (solution[1]));
    CHECK_NEAR (err, (solution - p - K * before).norm(), 1e-12);

    // A far start with a limit of 3 stops after 3 passes, unconverged.
    newton.iterationLimit = 3;
    newton.v.setZero();
    newton.device0.evaluations = 0;
    const Eigen::Vector2d far (-15.0, 15.0); // both diodes far forward
    CHECK (newton.solve (far, K, i) > newton.tolerance);
    CHECK_EQ (newton.device0.evaluations, 3);
}

TEST_CASE ("one-port solve: a growing residual halves the step 23 times, then the cap of 25 ends it")
{
    Newton1D<GrowingDevice> newton;
    newton.solve (0.0, 1.0);
    CHECK_EQ (newton.device.evaluations, 25);

    // Starting on the solution: one evaluation.
    Newton1D<CountingDiode> onSolution;
    static_cast<DiodeTS&> (onSolution.device) = synthetic::pedalDiode();
    onSolution.orientation = -1.0;
    const double K = 2000.0, p = -3.0;
    onSolution.v = bisect ([&] (double v) { return v - p - K * diodeCurrent (-v); });
    onSolution.device.evaluateCurrent (-onSolution.v);
    onSolution.i = onSolution.device.current.value;
    onSolution.g = -onSolution.device.current.derivative;
    onSolution.device.evaluations = 0;
    onSolution.solve (p, K);
    CHECK_EQ (onSolution.device.evaluations, 1);
}

TEST_CASE ("a solve that meets a non-finite value restarts and does not poison the next")
{
    synthetic::ClipperFirst stage (synthetic::clipperFirst, 96000.0);
    stage.staging.newton.device0 = stage.staging.newton.device1 = synthetic::pedalDiode();
    const Eigen::Matrix2d K = stampedPortCoupling (stage);
    const Eigen::Vector2d orientation (-1.0, 1.0);
    auto& newton = stage.staging.newton;
    Eigen::Vector2d i;

    const auto checkNextSolve = [&] {
        const Eigen::Vector2d p (2.0, -3.0);
        newton.solve (p, K, i);
        const Eigen::Vector2d reference = referenceTwoPort (p, K, orientation);
        CHECK_NEAR ((p + K * i)[0], reference[0], 1e-4);
        CHECK_NEAR ((p + K * i)[1], reference[1], 1e-4);
    };

    // A NaN prediction: the entry and the warm start stay finite.
    newton.solve (Eigen::Vector2d (notANumber, 0.5), K, i);
    CHECK (i.allFinite());
    CHECK (newton.v.allFinite());
    checkNextSolve();

    // A warm start that is already poisoned.
    newton.v << notANumber, 1.0;
    checkNextSolve();
}

namespace
{
// i = u / 2, exactly: with K = 2 I the Jacobian K Gd - I is exactly singular.
struct HalfConductance
{
    Dual current;
    void evaluateCurrent (double u) noexcept { current = { 0.5 * u, 0.5 }; }
};
} // namespace

TEST_CASE ("a singular two-port Jacobian leaves finite values and a usable warm start")
{
    Newton2D<HalfConductance, HalfConductance> newton;
    Eigen::Vector2d i;
    newton.solve (Eigen::Vector2d (0.5, -0.5), 2.0 * Eigen::Matrix2d::Identity(), i);
    CHECK (newton.v.allFinite());
    CHECK (i.allFinite());

    // v = p + K v / 2  gives  v = (I - K/2)^-1 p.
    const Eigen::Matrix2d K = (Eigen::Matrix2d() << 1.0, 0.25, -0.5, 0.5).finished();
    const Eigen::Vector2d p (0.3, -0.7);
    newton.solve (p, K, i);
    const Eigen::Vector2d expected = (Eigen::Matrix2d::Identity() - 0.5 * K).inverse() * p;
    CHECK_NEAR (newton.v[0], expected[0], 1e-12);
    CHECK_NEAR (newton.v[1], expected[1], 1e-12);
}

TEST_CASE ("one-port solve recovers from non-finite values")
{
    Newton1D<DualDiode_ext<0, 4>> newton;
    newton.device = synthetic::pedalDiodePair();
    newton.orientation = -1.0;
    const double K = 2200.0;
    const auto checkRecovered = [&] {
        CHECK (std::isfinite (newton.v) && std::isfinite (newton.i) && std::isfinite (newton.g));
        newton.solve (1.5, K);
        CHECK_NEAR (newton.v, bisect ([&] (double v) { return v - 1.5 - K * diodePairCurrent (-v); }), 1e-4);
    };

    newton.solve (notANumber, K);
    checkRecovered();

    // A stored slope that makes the first Newton step infinite.
    newton.v = 0.3;
    newton.i = 1e-3;
    newton.g = 1.0 / K;
    newton.solve (0.4, K);
    checkRecovered();
}
