/*
 * Builds the host's parameter layout from parameterTable, one JUCE parameter per row in table
 * order, each id carrying parameterVersion; the row's kind picks a bool, choice or float
 * parameter.
 */
#include "processor/ParameterLayout.h"

namespace reziz
{
namespace
{
std::unique_ptr<juce::RangedAudioParameter> createParameter (const ParameterDescription& p)
{
    const juce::ParameterID id { p.id, parameterVersion };
    switch (p.kind)
    {
        case ParameterKind::toggle:
            return std::make_unique<juce::AudioParameterBool> (id, p.name, p.defaultValue != 0.0f);
        case ParameterKind::choice:
        {
            juce::StringArray texts;
            // Null slots of the fixed two-slot text array are skipped.
            for (auto* text : p.choices)
                if (text != nullptr)
                    texts.add (text);
            return std::make_unique<juce::AudioParameterChoice> (id, p.name, texts, (int) p.defaultValue);
        }
        case ParameterKind::knob:
            break;
    }
    // Knobs fall through to here; skew 1 keeps the range linear, stepping by the row's interval
    // (0.1 on the 0..10 knobs).
    const juce::NormalisableRange<float> range (p.minimum, p.maximum, p.interval, 1.0f);
    return std::make_unique<juce::AudioParameterFloat> (id, p.name, range, p.defaultValue);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& p : parameterTable)
        layout.add (createParameter (p));
    return layout;
}
} // namespace reziz
