// The affine map from an owner's variable v (a port voltage, a grid coordinate) onto a table's
// range: the owner samples v from -low to span - low, which becomes [0, 1],
//     table coordinate = v scale + offset,   scale = 1/span,   offset = low/span,
// with scale and offset rounded to twelve significant digits. The model was tuned with the
// constants so rounded; the exact quotients would move lookups by a unit in the last place.
#pragma once

namespace reziz
{
// x rounded to twelve significant digits, the double a decimal literal of those digits reads as.
constexpr double roundedToTwelveDigits (double x) noexcept
{
    if (x < 0.0)
        return -roundedToTwelveDigits (-x);
    if (! (x > 0.0) || x >= 1e11)
        return x;
    double power = 1.0; // an exact power of ten, so that the division rounds correctly
    while (x * power < 1e11)
        power *= 10.0;
    return double ((long long) (x * power + 0.5)) / power;
}

struct TableMap
{
    constexpr TableMap (double span, double low) noexcept
        : scale (roundedToTwelveDigits (1.0 / span)), offset (roundedToTwelveDigits (low / span))
    {
    }

    // audio thread
    constexpr double operator() (double v) const noexcept { return v * scale + offset; }

    double scale;
    double offset;
};
} // namespace reziz
