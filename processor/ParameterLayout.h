#pragma once

#include "processor/ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace reziz
{
// Version hint of every parameter id: the state format has stayed the same since 1.0.0.
inline constexpr int parameterVersion = 1;

// The parameters of parameterTable, in its order.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
} // namespace reziz
