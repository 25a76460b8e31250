#pragma once

#include <cstdint>

namespace reziz
{
// What the last prepare with new settings established. Zero until the first prepare.
struct PlaybackConfig
{
    double sampleRate = 0.0;
    std::uint32_t blockSize = 0;   // the largest block the host announced
    std::uint32_t numChannels = 0; // channels of the main output bus
};
} // namespace reziz
