#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace reziz::host
{
// WAV files in and out of the hosts: any WAV JUCE reads; written as 32-bit float.
bool readWav (const juce::File& file, juce::AudioBuffer<float>& out, double& sampleRate);
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate);
} // namespace reziz::host
