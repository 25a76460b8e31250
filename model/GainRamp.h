#pragma once

#include <cmath>
#include <cstdint>

namespace reziz
{
// A linear gain ramp run per sample at the internal rate. Audio thread only, except while
// processing is suspended.
struct GainRamp
{
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    std::int32_t remaining = 0;
    std::int32_t length = 0;
    double rampSeconds = 0.1;

    float nextGain() noexcept
    {
        if (remaining > 0)
        {
            --remaining;
            current += step;
            return current;
        }
        return target;
    }

    // A new target ramps from the gain reached, not from 0; an equal target changes nothing.
    void setTarget (float value) noexcept
    {
        if (value == target)
            return;
        target = value;
        remaining = length;
        if (length > 0)
            step = (target - current) / (float) length;
        else
            current = target;
    }

    // Fade in from silence over the ramp length.
    void restart() noexcept
    {
        current = 0.0f;
        remaining = length;
        if (length > 0)
            step = target / (float) length;
    }

    void setLengthForRate (double rate) noexcept { length = (std::int32_t) std::floor (rate * rampSeconds); }
};
} // namespace reziz
