#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

namespace reziz
{
// Running mean and mean square of the input; the model runs only while the variance shows
// that the input varies.
struct InputActivityDetector
{
    using MeasureFunction = void (*) (InputActivityDetector&, juce::AudioBuffer<float>&) noexcept;
    static constexpr float silentVariance = 1e-13f;

    float mean = 0.0f;
    float meanSquare = 0.0f;
    float coefficient = 1.13372e-4f; // 1 − exp(−5 / 44 100)
    float variance = 0.0f;
    // Replaced by the engine thread while blocks run, so one tear-free store.
    std::atomic<MeasureFunction> measure { &measureNothing };

    // host thread, processing suspended
    void setSampleRate (double sampleRate) noexcept;
    // any thread
    void selectRouting (int processedChannels, int outputChannels) noexcept;
    // audio thread
    void run (juce::AudioBuffer<float>& buffer) noexcept { measure.load (std::memory_order_relaxed) (*this, buffer); }
    bool isSilent() const noexcept { return variance <= silentVariance; }

    static void measureMono (InputActivityDetector&, juce::AudioBuffer<float>&) noexcept;
    static void measureStereo (InputActivityDetector&, juce::AudioBuffer<float>&) noexcept;
    static void measureNothing (InputActivityDetector&, juce::AudioBuffer<float>&) noexcept {}

private:
    void add (float s) noexcept
    {
        const float a = coefficient;
        mean = a * s + (1.0f - a) * mean;
        meanSquare = a * s * s + (1.0f - a) * meanSquare;
        variance = meanSquare - mean * mean;
    }
};
} // namespace reziz
