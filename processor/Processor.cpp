#include "processor/Processor.h"
#include "editor/Editor.h"
#include "processor/ParameterLayout.h"

namespace reziz
{
Processor::Processor()
    : valueTreeState (*this, nullptr, "DOZOR", createParameterLayout())
{
}

Processor::~Processor() = default;

void Processor::prepareToPlay (double, int) {}

void Processor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}

juce::AudioProcessorEditor* Processor::createEditor() { return new Editor (*this); }

void Processor::getStateInformation (juce::MemoryBlock&) {}

void Processor::setStateInformation (const void*, int) {}
} // namespace reziz
