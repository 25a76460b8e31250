// Forward-mode dual numbers: one evaluation of a device law gives its value and its derivative
// with respect to the port voltage, which is what the Newton solvers need.
#pragma once

#include <cmath>

namespace reziz
{
struct Dual
{
    double value = 0.0;
    double derivative = 0.0;
};

// (a, a')(b, b') = (ab, a'b + ab')
constexpr Dual dualMul (Dual a, Dual b) noexcept { return { a.value * b.value, a.derivative * b.value + a.value * b.derivative }; }
// (a, a') - (b, b') = (a - b, a' - b')
constexpr Dual dualSub (Dual a, Dual b) noexcept { return { a.value - b.value, a.derivative - b.derivative }; }
// (a, a') + (b, b') = (a + b, a' + b')
constexpr Dual dualAdd (Dual a, Dual b) noexcept { return { a.value + b.value, a.derivative + b.derivative }; }

// e^40, the double nearest exp(40)
constexpr double expForty = 2.3538526683702e17;

// f(x) = (x - 39) e^40 for x > 40, e^x for -10 <= x <= 40, 0 below -10 and for NaN.
// The linear tail keeps Newton steps finite for any finite voltage; its slope is e^40, so the
// derivative part is f'(x) x' on every branch and the Newton steps stay true Newton steps.
inline Dual limitedExp (Dual x) noexcept
{
    if (x.value > 40.0)
        return { (x.value - 39.0) * expForty, expForty * x.derivative };
    if (x.value >= -10.0)
    {
        const double value = std::exp (x.value);
        return { value, value * x.derivative };
    }
    return { 0.0, 0.0 };
}
} // namespace reziz
