// From a control's value (0 ... 10, widened from the parameter's float) to the resistances of
// its potentiometer's sections: truncate to a shaft position, read the taper, split the track.
// Every section keeps at least 1 ohm, so the stamped matrices stay regular.
#pragma once

#include "model/tapers/PotTapers.h"

#include <cstdint>

namespace reziz
{
// Gain, low and high turn through 65 positions (0 ... 64), middle and mid frequency through 1001.
constexpr double coarsePotStep = 0.015625; // 1/64
constexpr double finePotStep = 0.001;

constexpr std::int32_t coarsePosition (double value) noexcept { return static_cast<std::int32_t> (value * 6.4); }
constexpr std::int32_t finePosition (double value) noexcept { return static_cast<std::int32_t> (value * 100.0); }

// Two sections of one track: A from the first end to the wiper, B from the wiper to the other end.
struct PotSections
{
    double a;
    double b;
};

// The gain pot is one variable resistance, 1 ... 249999 ohms.
constexpr double gainPotResistance (double gain) noexcept
{
    return potTapers.gainTaper (coarsePosition (gain) * coarsePotStep) * 249998.0 + 1.0;
}

// A 100 kohm track split at taper value t: A = 99999 - 99998 t, B = 99998 t + 1.
constexpr PotSections splitTrack (double t) noexcept { return { 99999.0 - t * 99998.0, t * 99998.0 + 1.0 }; }

constexpr PotSections tonePotSections (double lowOrHigh) noexcept
{
    return splitTrack (potTapers.toneTaper (coarsePosition (lowOrHigh) * coarsePotStep));
}

constexpr PotSections middlePotSections (double middle) noexcept
{
    return splitTrack (potTapers.middleTaper (finePosition (middle) * finePotStep));
}

// The mid-frequency pot's two sections move together: both (1 - t) 49998 + 1 ohms.
constexpr double midFreqSectionResistance (double midFreq) noexcept
{
    return (1.0 - potTapers.midFreqTaper (finePosition (midFreq) * finePotStep)) * 49998.0 + 1.0;
}
} // namespace reziz
