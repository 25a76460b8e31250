#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace reziz
{
// Reads a saved state: the document when the block parses and its root is rootTag, else none.
std::unique_ptr<juce::XmlElement> readStateDocument (const void* data, int sizeInBytes, const juce::Identifier& rootTag);

// Keeps only values a parameter can take: a child of a known parameter whose value is
// not a finite number is removed (the parameter keeps its current value); a finite value
// outside the parameter's range is clamped to it. Unknown ids and a missing value are left as
// they are (ignored, and the default, as the parameter tree treats them). A parameter the
// document does not name gets a child with its current value, so that it keeps it.
void sanitiseStateDocument (juce::XmlElement& document, juce::AudioProcessorValueTreeState& parameters);
} // namespace reziz
