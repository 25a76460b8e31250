// Diode laws on dual numbers: the limited exponential's branches and the derivatives that the
// Newton solvers rely on, against finite differences.
#include "tests/harness/check.h"
#include "model/devices/DiodeTS.h"
#include "model/devices/DualDiode_ext.h"
#include "model/devices/Dual.h"
#include "tests/model/synthetic_stages.h"

#include <cmath>
#include <limits>

using namespace reziz;

TEST_CASE ("limited exponential: branches at 40 and -10, and NaN")
{
    const double e40 = 2.3538526683702e17;
    // Each row gives an input, its derivative dx, and the expected value and derivative. The
    // derivative scales with dx, so x = 40 with dx = 2 expects 2 exp(40). Past 40 the tail rises
    // linearly from e40 with slope e40: x = 40.5 gives 1.5 e40, and x = 100 gives (1 + 60) e40 =
    // 61 e40. Below -10, and for NaN, both parts must be exactly zero.
    const struct { double x, dx, value, derivative; } cases[] = {
        { 0.0, 1.0, 1.0, 1.0 },
        { 40.0, 2.0, std::exp (40.0), 2.0 * std::exp (40.0) },
        { 40.5, 3.0, 1.5 * e40, e40 * 3.0 },                // linear tail of slope e40
        { 100.0, 1.0, 61.0 * e40, e40 },
        { -10.0, 1.0, std::exp (-10.0), std::exp (-10.0) },
        { -10.000001, 1.0, 0.0, 0.0 },
        { -1e300, 1.0, 0.0, 0.0 },
        { std::numeric_limits<double>::quiet_NaN(), 1.0, 0.0, 0.0 },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("x " << c.x);
        const Dual r = limitedExp ({ c.x, c.dx });
        CHECK_REL (r.value, c.value, 1e-15);
        CHECK_REL (r.derivative, c.derivative, 1e-15);
        // A relative check against an expected zero says little, so rows that expect zero also
        // require exact zeros.
        if (c.value == 0.0)
            CHECK (r.value == 0.0 && r.derivative == 0.0);
    }
}

TEST_CASE ("dual arithmetic carries the derivative")
{
    const Dual a { 3.0, 2.0 }, b { -1.5, 0.5 };
    const Dual p = dualMul (a, b), d = dualSub (a, b), s = dualAdd (a, b);
    CHECK_EQ (p.value, -4.5);
    // Product rule: 2 · (-1.5) + 3 · 0.5 = -1.5. The difference and the sum subtract and add the
    // derivatives: 2 - 0.5 = 1.5 and 2 + 0.5 = 2.5.
    CHECK_EQ (p.derivative, 2.0 * -1.5 + 3.0 * 0.5);
    CHECK_EQ (d.value, 4.5);
    CHECK_EQ (d.derivative, 1.5);
    CHECK_EQ (s.value, 1.5);
    CHECK_EQ (s.derivative, 2.5);
}

namespace
{
template <class Device>
void checkDerivativeAgainstDifferences (Device device, double u)
{
    device.evaluateCurrent (u);
    // Copied before the next two evaluations, because each call overwrites current. The device is
    // taken by value, so the caller's object is never touched.
    const Dual atU = device.current;
    // A central difference whose step grows with u: h = 1e-7 while |u| ≤ 1, and 6e-6 at u = 60.
    // The added 1e-12 in the tolerance lets points with a near-zero slope pass.
    const double h = 1e-7 * std::max (1.0, std::abs (u));
    device.evaluateCurrent (u + h);
    const double above = device.current.value;
    device.evaluateCurrent (u - h);
    const double below = device.current.value;
    const double difference = (above - below) / (2.0 * h);
    CHECK_CONTEXT ("u " << u);
    CHECK_NEAR (atU.derivative, difference, 1e-6 * std::abs (difference) + 1e-12);
}
} // namespace

TEST_CASE ("diode laws: derivatives against finite differences")
{
    // Away from the kinks of the limited exponential (k u = 40 and -10).
    for (double u : { -1.0, -0.3, 0.0, 0.2, 0.5, 0.7, 1.5, 2.0, 5.0, 60.0 })
    {
        checkDerivativeAgainstDifferences (synthetic::pedalDiode(), u);
        checkDerivativeAgainstDifferences (synthetic::pedalDiodePair(), u);
        // The pair conducts in both directions, so it is also swept at -u.
        checkDerivativeAgainstDifferences (synthetic::pedalDiodePair(), -u);
    }
}

TEST_CASE ("diode laws at known points")
{
    DiodeTS d = synthetic::pedalDiode();
    d.evaluateCurrent (0.0);
    CHECK_EQ (d.current.value, 0.0);
    // At u = 0 the current is Is (e^0 - 1) = 0, and the slope is Is times the exponent
    // coefficient.
    CHECK_REL (d.current.derivative, 2.52e-9 * 22.24627786401918, 1e-15);
    d.evaluateCurrent (0.6);
    CHECK_REL (d.current.value, 2.52e-9 * (std::exp (22.24627786401918 * 0.6) - 1.0), 1e-14);
    // -1 V times 22.246 is about -22, past the -10 cut-off, so the exponential and its slope are
    // both zero.
    d.evaluateCurrent (-1.0); // reverse beyond the cut-off: exactly -Is
    CHECK_EQ (d.current.value, -2.52e-9);
    CHECK_EQ (d.current.derivative, 0.0);

    DualDiode_ext<0, 4> pair = synthetic::pedalDiodePair();
    pair.evaluateCurrent (0.0);
    CHECK_EQ (pair.current.value, 0.0);
    // Here 20.59 · (-0.5) is about -10.3, past the cut-off, so only the forward term remains. At
    // -0.5 the roles swap, and the second coefficient sets the current.
    pair.evaluateCurrent (0.5); // first term forward, second cut off
    CHECK_REL (pair.current.value, 2.52e-9 * std::exp (22.24627786401918 * 0.5), 1e-14);
    pair.evaluateCurrent (-0.5);
    CHECK_REL (pair.current.value, -2.52e-9 * std::exp (20.591664411879414 * 0.5), 1e-14);
}
