/*
 * Draws a slider as a flat bar with its text box laid over it. drawLinearSlider fills the
 * background, then paints the thumb colour: for a horizontal bar from the left edge to the value,
 * for the vertical styles from the value down to the bottom. createSliderTextBox builds a label
 * that ignores the mouse wheel and takes the slider's text colours; its editor gets its background
 * from fillTextEditorBackground and has no outline. getSliderLayout gives a bar its whole area as
 * the text box, and places the box at the chosen side for other styles.
 */
#include "editor/BarLookAndFeelBase.h"

namespace reziz
{
BarLookAndFeelBase::~BarLookAndFeelBase() = default;

void BarLookAndFeelBase::fillTextEditorBackground (juce::Graphics& g, int, int, juce::TextEditor& editor)
{
    g.fillAll (juce::Colour (0x88111011));
    // Switches the editor's popup menu off each time its background is painted; this happens for
    // every editor drawn with this look-and-feel.
    editor.setPopupMenuEnabled (false);
}

void BarLookAndFeelBase::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    if (style == juce::Slider::LinearBar)
    {
        g.setColour (slider.findColour (juce::Slider::thumbColourId));
        // The width is sliderPos minus x, so the fill reaches from the left edge to the value's
        // pixel position.
        g.fillRect (x, y, static_cast<int> (sliderPos) - x, height);
    }
    else if (style == juce::Slider::LinearBarVertical || style == juce::Slider::LinearVertical)
    {
        g.setColour (slider.findColour (juce::Slider::thumbColourId));
        // The top sits at y + sliderPos - 1 and the height is height - sliderPos + 1, so the fill
        // ends at y + height. It is inset half a pixel at the left and one pixel narrower.
        g.fillRect (static_cast<float> (x) + 0.5f, static_cast<float> (y) + sliderPos - 1.0f,
                    static_cast<float> (width) - 1.0f, static_cast<float> (height) - sliderPos + 1.0f);
    }
}

juce::Label* BarLookAndFeelBase::createSliderTextBox (juce::Slider& slider)
{
    // Returned as a raw pointer; by JUCE's convention the slider takes ownership of the label.
    auto* label = new SliderLabelComp();
    label->setJustificationType (juce::Justification::centred);
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    label->setColour (juce::Label::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    label->setColour (juce::Label::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    label->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff433c37));
    label->setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    label->setColour (juce::CaretComponent::caretColourId, juce::Colours::white);
    return label;
}

juce::Slider::SliderLayout BarLookAndFeelBase::getSliderLayout (juce::Slider& slider)
{
    const auto position = slider.getTextBoxPosition();
    const bool beside = position == juce::Slider::TextBoxLeft || position == juce::Slider::TextBoxRight;
    // A box beside the track leaves the track at least 30 px of width; a box above or below leaves
    // it at least 15 px of height.
    const int minXSpace = beside ? 30 : 0;
    const int minYSpace = beside ? 0 : 15;

    const auto local = slider.getLocalBounds();
    // The 6 px are added after clamping. A 50 px box beside a 40 px wide slider gives min(50, 40 -
    // 30) + 6 = 16.
    const int boxWidth = juce::jmax (0, juce::jmin (slider.getTextBoxWidth(), local.getWidth() - minXSpace)) + 6;
    const int boxHeight = juce::jmax (0, juce::jmin (slider.getTextBoxHeight(), local.getHeight() - minYSpace));

    juce::Slider::SliderLayout layout;
    if (position != juce::Slider::NoTextBox)
    {
        if (slider.isBar())
        {
            // A bar shows its value over the whole slider, so its text box covers the whole local
            // area.
            layout.textBoxBounds = local;
        }
        else
        {
            const int x = position == juce::Slider::TextBoxLeft    ? 0
                          : position == juce::Slider::TextBoxRight ? local.getWidth() - boxWidth
                                                                   : (local.getWidth() - boxWidth) / 2;
            const int y = position == juce::Slider::TextBoxAbove   ? 0
                          : position == juce::Slider::TextBoxBelow ? local.getHeight() - boxHeight
                                                                   : (local.getHeight() - boxHeight) / 2;
            layout.textBoxBounds = { x, y, boxWidth, boxHeight };
        }
    }

    // The track is inset 1 px on every side, with its size clamped at zero. A bar returns with
    // this layout unchanged.
    layout.sliderBounds = { 1, 1, juce::jmax (0, local.getWidth() - 2), juce::jmax (0, local.getHeight() - 2) };
    if (slider.isBar())
        return layout;

    if (position == juce::Slider::TextBoxBelow)
        layout.sliderBounds.removeFromBottom (juce::jmin (boxHeight, layout.sliderBounds.getHeight()));
    if (slider.isHorizontal())
    {
        // A horizontal track loses a further 2 px at each end. A 100 px wide slider gives a track
        // starting at x 3 with a width of 94.
        layout.sliderBounds.setX (layout.sliderBounds.getX() + 2);
        layout.sliderBounds.setWidth (juce::jmax (0, layout.sliderBounds.getWidth() - 4));
    }
    return layout;
}
} // namespace reziz
