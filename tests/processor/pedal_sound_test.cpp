// The pedal in the processor: every factory program distorts, silence stays silence from the
// first block after a full initialisation in both channels, and non-finite input never sticks.
#include "tests/harness/check.h"
#include "tests/processor/processor_fixture.h"

#include <cmath>
#include <limits>
#include <tuple>

using namespace reziz;
using namespace reziz::test;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 480; // 441 Hz below fits whole periods into a few blocks

std::unique_ptr<Processor> stereoProcessor()
{
    startJuce();
    auto p = std::make_unique<Processor>();
    setLayout (*p, 2, 2);
    setRaw (*p, "stereo_proc", 1.0f);
    settle (*p);
    StdoutSilenced quiet;
    p->prepareToPlay (rate, block);
    return p;
}

void selectProgram (Processor& p, int index)
{
    StdoutSilenced quiet;
    p.setCurrentProgram (index);
    settle (p);
}

// A guitar-level tone: 0.1 full scale, 441 Hz, the same on both channels.
juce::AudioBuffer<float> tone (int& phase)
{
    juce::AudioBuffer<float> b (2, block);
    for (int i = 0; i < block; ++i, ++phase)
        for (int c = 0; c < 2; ++c)
            b.setSample (c, i, 0.1f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 441.0 * phase / rate));
    return b;
}

float peak (const juce::AudioBuffer<float>& b)
{
    float m = 0.0f;
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            m = std::max (m, std::isfinite (b.getSample (c, i)) ? std::abs (b.getSample (c, i)) : HUGE_VALF);
    return m;
}
} // namespace

TEST_CASE ("pedal: every factory program gives finite, clearly distorted sound, silence gives silence")
{
    auto p = stereoProcessor();
    for (int program = 0; program < p->getNumPrograms(); ++program)
    {
        CHECK_CONTEXT ("program " << program << " " << p->getProgramName (program));
        selectProgram (*p, program == 0 ? 1 : program); // "Default" when current is skipped
        if (program == 0)
            selectProgram (*p, 0);

        // Silence in, silence out, in both channels, from the first block on.
        for (int n = 0; n < 20; ++n)
        {
            juce::AudioBuffer<float> silence (2, block);
            silence.clear();
            renderBlock (*p, silence);
            REQUIRE (peak (silence) < 1e-6f);
        }

        int phase = 0;
        for (int n = 0; n < 20; ++n) // past the fade-in
        {
            auto b = tone (phase);
            renderBlock (*p, b);
        }
        // One tenth of a second: the fundamental projected out, what remains is distortion.
        double s = 0, c = 0, energy = 0, mean = 0;
        std::vector<float> y;
        for (int n = 0; n < 10; ++n)
        {
            const int first = phase;
            auto b = tone (phase);
            renderBlock (*p, b);
            REQUIRE (peak (b) < 10.0f);
            for (int i = 0; i < block; ++i)
            {
                const double w = 2.0 * juce::MathConstants<double>::pi * 441.0 * (first + i) / rate;
                y.push_back (b.getSample (0, i));
                s += b.getSample (0, i) * std::sin (w);
                c += b.getSample (0, i) * std::cos (w);
                CHECK (b.getSample (1, i) == b.getSample (0, i)); // both channels start at rest
            }
        }
        for (float v : y)
            mean += v / (double) y.size();
        for (float v : y)
            energy += (v - mean) * (v - mean);
        const double fundamental = 2.0 * (s * s + c * c) / (double) y.size();
        const double rms = std::sqrt (energy / (double) y.size());
        CHECK (rms > 0.02);
        CHECK (std::sqrt (std::max (0.0, energy - fundamental) / energy) > 0.1);
    }
}

TEST_CASE ("pedal: non-finite input samples count as silence and never leave the output stuck")
{
    // One processor gets NaN and infinities, the other zeros in their places: the outputs agree.
    auto p = stereoProcessor(), clean = stereoProcessor();
    selectProgram (*p, 3);
    selectProgram (*clean, 3);
    int phase = 0;
    for (int n = 0; n < 40; ++n)
    {
        auto b = tone (phase);
        auto reference = b;
        if (n % 5 == 2)
            for (auto [channel, index, bad] : { std::tuple { 0, 17, std::numeric_limits<float>::quiet_NaN() },
                                                { 1, 100, std::numeric_limits<float>::infinity() },
                                                { 0, 200, -std::numeric_limits<float>::infinity() } })
            {
                b.setSample (channel, index, bad);
                reference.setSample (channel, index, 0.0f);
            }
        renderBlock (*p, b);
        renderBlock (*clean, reference);
        CHECK_CONTEXT ("block " << n);
        REQUIRE (peak (b) < 10.0f);
        float difference = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                difference = std::max (difference, std::abs (b.getSample (c, i) - reference.getSample (c, i)));
        CHECK (difference < 1e-6f);
    }
}
