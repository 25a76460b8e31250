#pragma once

#include "editor/CenteredEditableLabel.h"

namespace reziz
{
// Look-and-feel of the input-level bar: a flat fill from the left edge to the value, the value
// text centred over the whole bar, and an editor for it without outline or popup menu.
class BarLookAndFeelBase : public juce::LookAndFeel_V4
{
public:
    // The bar's text box; it ignores the mouse wheel (see BarWithLAF).
    class SliderLabelComp : public CenteredEditableLabel
    {
    public:
        SliderLabelComp() : CenteredEditableLabel ({}, {}) {}
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    };

    BarLookAndFeelBase() = default;
    ~BarLookAndFeelBase() override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
};
} // namespace reziz
