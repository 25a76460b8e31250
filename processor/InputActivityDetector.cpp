/*
 * Keeps the smoothing coefficient and the routing choice current; the audio thread runs the chosen
 * measure over each block, feeding every sample, or the sum of both channels' magnitudes, into the
 * running statistics.
 */
#include "processor/InputActivityDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace reziz
{
void InputActivityDetector::setSampleRate (double sampleRate) noexcept
{
    // Rates below 1 count as 1, so the exponent stays finite; at 44 100 this gives the header's
    // default coefficient.
    const auto r = (std::uint32_t) std::max (sampleRate, 1.0);
    coefficient = (float) (1.0 - std::exp (-5.0 / (double) r));
}

void InputActivityDetector::selectRouting (int processedChannels, int outputChannels) noexcept
{
    // Two processed channels into two outputs give key 6 (stereo); 1 into 1, 1 into 2 or 2 into 1
    // give 3, 4 or 5 (mono); no processed channels measure nothing.
    const int key = 2 * std::clamp (processedChannels, 0, 2) + std::clamp (outputChannels, 0, 2);
    MeasureFunction f = &measureNothing;
    if (key == 3 || key == 4 || key == 5)
        f = &measureMono;
    else if (key == 6)
        f = &measureStereo;
    measure.store (f, std::memory_order_relaxed);
}

void InputActivityDetector::measureMono (InputActivityDetector& d, juce::AudioBuffer<float>& buffer) noexcept
{
    if (buffer.getNumChannels() < 1)
        return;
    const float* x = buffer.getWritePointer (0);
    for (int i = 0, n = buffer.getNumSamples(); i < n; ++i)
        d.add (x[i]);
}

void InputActivityDetector::measureStereo (InputActivityDetector& d, juce::AudioBuffer<float>& buffer) noexcept
{
    // A stereo routing with a one-channel buffer still measures channel 0.
    if (buffer.getNumChannels() < 2)
        return measureMono (d, buffer);
    const float* l = buffer.getWritePointer (0);
    const float* r = buffer.getWritePointer (1);
    for (int i = 0, n = buffer.getNumSamples(); i < n; ++i)
        d.add (std::abs (r[i]) + std::abs (l[i]));
}
} // namespace reziz
