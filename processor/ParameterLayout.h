#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace reziz
{
// Parameter ids, in the order the host sees the parameters.
namespace paramId
{
inline constexpr const char* on = "vq_on";
inline constexpr const char* in = "vq_in";
inline constexpr const char* out = "vq_out";
inline constexpr const char* gain = "vq_gain";
inline constexpr const char* low = "vq_low";
inline constexpr const char* middle = "vq_middle";
inline constexpr const char* midFreq = "vq_midfreq";
inline constexpr const char* high = "vq_high";
inline constexpr const char* oversampling = "ovrsampling_type";
inline constexpr const char* stereo = "stereo_proc";
} // namespace paramId

// Version hint of every parameter id: the state format has stayed the same since 1.0.0.
inline constexpr int parameterVersion = 1;

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace reziz
