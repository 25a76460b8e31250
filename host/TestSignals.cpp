/*
 * Builds generated test audio: makeTestSignal fills one mono track by name and copies it to every
 * channel. For the riff, riff schedules a fixed note list and pluck adds each note's
 * Karplus-Strong string into the track, so overlapping notes sum. The seeds are fixed, so a given
 * rate and length always yield the same samples.
 */
#include "TestSignals.h"

#include <cmath>
#include <vector>

namespace reziz::host
{
namespace
{
// One plucked note: a burst of deterministic noise through a damped delay loop.
void pluck (std::vector<float>& out, double sampleRate, size_t start, double frequency, double seconds, float level, uint32_t seed)
{
    // The loop length sets the pitch: at 48000 Hz, E2 (about 82.4 Hz) gives 582 samples. It is
    // never below 2, so the next index always differs from the current one.
    const auto period = std::max<size_t> (2, (size_t) std::lround (sampleRate / frequency));
    std::vector<float> loop (period);
    for (auto& s : loop)
    {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed are scaled to -1..1, then multiplied by level.
        s = level * ((float) (seed >> 8) / (float) (1u << 24) * 2.0f - 1.0f);
    }

    // Clipped so the note never writes past the track; a start beyond its end gives a length of 0.
    const auto length = std::min (out.size() - std::min (out.size(), start), (size_t) (seconds * sampleRate));
    size_t pos = 0;
    for (size_t n = 0; n < length; ++n)
    {
        const auto next = (pos + 1) % period;
        const float sample = loop[pos];
        // Averaging neighbours with a 0.996 factor makes the loop lose level and highs on each
        // pass, so the note decays.
        loop[pos] = 0.996f * 0.5f * (loop[pos] + loop[next]);
        pos = next;
        out[start + n] += sample;
    }
}

void riff (std::vector<float>& out, double sampleRate)
{
    // E minor pentatonic figure with a power chord at the end.
    struct Note { double beat, midi, beats; };
    static const Note notes[] = { { 0, 40, 1 }, { 1, 43, 0.5 }, { 1.5, 45, 0.5 }, { 2, 47, 1 }, { 3, 45, 0.5 },
                                  { 3.5, 43, 0.5 }, { 4, 40, 1 }, { 5, 52, 0.5 }, { 5.5, 50, 0.5 }, { 6, 40, 2 },
                                  { 6, 47, 2 }, { 6, 52, 2 } };
    const double beatSeconds = 60.0 / 140.0;
    uint32_t seed = 12345;
    for (auto& n : notes)
    {
        // At 140 bpm a beat lasts about 0.4286 s, so beat 6 at 48000 Hz starts at sample 123428.
        const auto start = (size_t) (n.beat * beatSeconds * sampleRate);
        if (start >= out.size())
            continue;
        // Each note rings 1.5 times its written length, so consecutive notes overlap.
        pluck (out, sampleRate, start, 440.0 * std::pow (2.0, (n.midi - 69.0) / 12.0), n.beats * beatSeconds * 1.5, 0.3f, seed);
        seed = seed * 22695477u + 1u;
    }
}
} // namespace

bool makeTestSignal (const juce::String& description, double sampleRate, double seconds, int channels, juce::AudioBuffer<float>& out)
{
    const auto numSamples = (int) std::lround (seconds * sampleRate);
    std::vector<float> mono ((size_t) numSamples, 0.0f);

    if (description == "riff")
        riff (mono, sampleRate);
    else if (description.startsWith ("sine:"))
    {
        // "sine:440:0.25" splits into three tokens; without the amplitude token, 0.5 is used.
        auto parts = juce::StringArray::fromTokens (description, ":", "");
        const double f = parts[1].getDoubleValue();
        const double a = parts.size() > 2 ? parts[2].getDoubleValue() : 0.5;
        for (int n = 0; n < numSamples; ++n)
            mono[(size_t) n] = (float) (a * std::sin (2.0 * juce::MathConstants<double>::pi * f * n / sampleRate));
    }
    else if (description == "impulse")
    {
        if (numSamples > 0)
            mono[0] = 1.0f;
    }
    else if (description != "silence")
        return false;

    out.setSize (channels, numSamples);
    for (int c = 0; c < channels; ++c)
        out.copyFrom (c, 0, mono.data(), numSamples);
    return true;
}
} // namespace reziz::host
