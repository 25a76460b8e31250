#include "processor/ParameterLayout.h"

namespace reziz
{
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using juce::ParameterID;
    const juce::NormalisableRange<float> knob (0.0f, 10.0f, 0.1f, 1.0f);
    auto knobParam = [&] (const char* id, const char* name, float def) {
        return std::make_unique<juce::AudioParameterFloat> (ParameterID { id, parameterVersion }, name, knob, def);
    };

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterBool> (ParameterID { paramId::on, parameterVersion }, "VQ2 ON/OFF", true));
    layout.add (knobParam (paramId::in, "Global Input Level", 3.3f));
    layout.add (knobParam (paramId::out, "Global Output Level", 5.0f));
    layout.add (knobParam (paramId::gain, "VQ2 Gain", 5.0f));
    layout.add (knobParam (paramId::low, "VQ2 Low", 5.0f));
    layout.add (knobParam (paramId::middle, "VQ2 Middle", 5.0f));
    layout.add (knobParam (paramId::midFreq, "VQ2 MidFreq", 5.0f));
    layout.add (knobParam (paramId::high, "VQ2 High", 5.0f));
    layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterID { paramId::oversampling, parameterVersion }, "Oversampling",
                                                              juce::StringArray { "X2", "X4" }, 0));
    layout.add (std::make_unique<juce::AudioParameterChoice> (ParameterID { paramId::stereo, parameterVersion }, "Processing Mode",
                                                              juce::StringArray { "Mono", "Stereo" }, 0));
    return layout;
}
} // namespace reziz
