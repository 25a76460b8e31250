#pragma once

#include <algorithm>
#include <cstdint>

namespace reziz
{
// Which host channels run through which channel model.
enum RoutingMode : std::int32_t
{
    routeNone = 0,
    routeMono = 1,       // channel 0 only
    routeMonoToBoth = 2, // channel 0 processed, written to channels 0 and 1
    routeStereo = 3      // channel 0 through channel model 1, channel 1 through channel model 2
};

// Processed and output channel counts (each clamped to 0..2) give the routing; the same key
// selects the activity detector's measuring function.
inline RoutingMode routingModeFor (int processedChannels, int outputChannels) noexcept
{
    const int key = 2 * std::clamp (processedChannels, 0, 2) + std::clamp (outputChannels, 0, 2);
    switch (key)
    {
        case 3:
        case 5: return routeMono;
        case 4: return routeMonoToBoth;
        case 6: return routeStereo;
        default: return routeNone;
    }
}
} // namespace reziz
