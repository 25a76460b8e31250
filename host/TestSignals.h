#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace reziz::host
{
// Signals the project makes itself, so that no recorded audio is needed.
// "riff": a plucked-string riff (Karplus-Strong) around E2..E4, peak about 0.5.
// "sine:F:A": a sine of F Hz and amplitude A. "silence". "impulse".
// Returns false for an unknown name.
bool makeTestSignal (const juce::String& description, double sampleRate, double seconds, int channels, juce::AudioBuffer<float>& out);
} // namespace reziz::host
