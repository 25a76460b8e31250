// The potentiometers' tapers: how far along its resistance track a pot's wiper sits (0 ... 1)
// for each position of its shaft (0 ... 1). Piecewise linear between the points measured for
// each pot; one constant table for the whole process, read by every instance and thread.
#pragma once

#include <cstddef>

namespace reziz
{
struct Taper
{
    static constexpr std::size_t maxPoints = 11;
    std::size_t count;
    double positions[maxPoints];
    double values[maxPoints];

    // Linear between neighbouring points; held at the end values outside [0, 1]. any thread
    constexpr double operator() (double position) const noexcept
    {
        if (! (position > positions[0]))
            return values[0];
        for (std::size_t k = 1; k < count; ++k)
            if (position <= positions[k])
            {
                const double w = (position - positions[k - 1]) / (positions[k] - positions[k - 1]);
                return values[k - 1] + w * (values[k] - values[k - 1]);
            }
        return values[count - 1];
    }
};

struct PotTapers
{
    Taper gainTaper;
    Taper toneTaper;    // low and high
    Taper middleTaper;
    Taper midFreqTaper;
};

inline constexpr PotTapers potTapers {
    { 5, { 0, 0.2, 0.5, 0.8, 1 }, { 0, 0.035, 0.17, 0.61, 1 } },
    { 5, { 0, 0.2, 0.5, 0.8, 1 }, { 0, 0.06, 0.5, 0.965, 1 } },
    { 5, { 0, 0.2, 0.5, 0.8, 1 }, { 0, 0.05, 0.5, 0.95, 1 } },
    { 11, { 0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1 }, { 0, 0.15, 0.49, 0.68, 0.77, 0.84, 0.9, 0.95, 0.98, 0.995, 1 } },
};
} // namespace reziz
