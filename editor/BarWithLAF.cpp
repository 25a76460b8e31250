#include "editor/BarWithLAF.h"

namespace reziz
{
BarWithLAF::BarWithLAF (const juce::String& componentName)
    : juce::Slider (componentName), barLookAndFeel (std::make_unique<BarLookAndFeelBase>())
{
    setLookAndFeel (barLookAndFeel.get());
    // The text box covers the bar and JUCE makes the slider a mouse listener of it, so the wheel
    // would reach the slider whatever the text box does with it: the bar is set by drag or typing.
    setScrollWheelEnabled (false);

    setColour (thumbColourId, juce::Colour (0xff373535));
    setColour (rotarySliderFillColourId, juce::Colour (0x000000ff));
    setColour (rotarySliderOutlineColourId, juce::Colour (0x00000000));
    setColour (textBoxOutlineColourId, juce::Colour (0xa0444246));
    setColour (textBoxBackgroundColourId, juce::Colour (0x7b292727));
    setColour (textBoxTextColourId, juce::Colour (0xff8c8b94));
    setColour (textBoxHighlightColourId, juce::Colour (0x00000000));
    setColour (backgroundColourId, juce::Colour (0xff111011));
    setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentWhite);
}

BarWithLAF::~BarWithLAF()
{
    // No component may refer to the look-and-feel once it is gone.
    setLookAndFeel (nullptr);
    barLookAndFeel.reset();
}
} // namespace reziz
