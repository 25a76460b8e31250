// Where a Newton solve starts again after it met a non-finite value: the prediction itself
// (the port voltage with no port current), or 0 where even that is not finite. Without this a
// single bad solve would hand its NaN to every later solve through the warm start.
#pragma once

#include <cmath>

namespace reziz
{
inline double newtonRestartPoint (double prediction) noexcept
{
    return std::isfinite (prediction) ? prediction : 0.0;
}
} // namespace reziz
