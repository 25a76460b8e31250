/*
 * Entry point JUCE calls to create each new instance of the plug-in's processor.
 */
#include "processor/Processor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new reziz::Processor(); }
