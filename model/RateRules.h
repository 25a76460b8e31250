#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace reziz
{
// The model rate record: what the rate rules derive from the host rate and the oversampling
// index. The model runs at exactly hostSampleRate × oversamplingFactor (internalRate).
struct RateRecord
{
    std::uint32_t oversamplingIndex = 1; // 0..4 for the factors 1, 2, 4, 8, 16
    double hostSampleRate = 44100.0;
    std::uint32_t baseRate = 44100;      // 44 100 or 48 000: the family of the internal rate
    std::uint32_t rateRatio = 4;         // 2..8
    std::uint32_t oversamplingFactor = 4; // 1, 2, 4, 8 or 16
    double internalRate = 176400.0;
};

inline constexpr double fallbackHostRate = 44100.0;
inline constexpr std::array<std::uint32_t, 5> oversamplingFactors { 1, 2, 4, 8, 16 };

// Fills the record from hostSampleRate and oversamplingIndex. At the usual host rates
// (22.05 to 384 kHz in both families) the model rate is rateRatio × baseRate and the factor
// divides it exactly. At other rates (8 kHz, 32 kHz, 50 kHz, 44 100.5 Hz ...) no power-of-two
// factor reaches that rate, so the factor whose result lies nearest to it (on a log scale,
// the larger on a tie) is taken and the model runs at host rate × factor: the oversampler and
// the model then always agree. A rate that is not a positive number (no prepare yet) counts
// as 44 100 Hz, so nothing divides by zero.
inline void applyRateRules (RateRecord& r) noexcept
{
    double host = r.hostSampleRate;
    if (! (std::isfinite (host) && host >= 1.0))
        host = fallbackHostRate;
    host = std::fmin (host, 4.0e6); // keeps the integer arithmetic below in range

    if (host <= 48000.0 && r.oversamplingIndex == 0)
        r.oversamplingIndex = 1;
    if (host > 48000.0 && r.oversamplingIndex > 2)
        r.oversamplingIndex = 2;

    const std::uint64_t f = r.oversamplingIndex < oversamplingFactors.size() ? oversamplingFactors[r.oversamplingIndex] : 1;
    const std::uint64_t internal = (std::uint64_t) host * f;
    r.baseRate = internal % 44100 == 0 ? 44100u : 48000u;
    r.rateRatio = (std::uint32_t) std::clamp<std::uint64_t> (internal / r.baseRate, 2, 8);

    const double modelRate = double (r.rateRatio) * r.baseRate;
    std::uint32_t best = 1;
    double bestDistance = 1e300;
    for (auto factor : oversamplingFactors)
    {
        const double distance = std::fabs (std::log (host * factor / modelRate));
        if (distance <= bestDistance + 1e-12)
        {
            best = factor;
            bestDistance = std::fmin (distance, bestDistance);
        }
    }
    r.oversamplingFactor = best;
    r.internalRate = host * best;
}
} // namespace reziz
