/*
 * Defines the dark look-and-feel: the constructor overrides colour ids for buttons, labels, text
 * editors, menus, combo boxes, sliders and list boxes, and a few methods change how menus and
 * call-out boxes appear. Popup menus fade in over 200 ms. Combo-box menus are at least 269 pixels
 * wide with 25-pixel items and open downwards from their box. Call-out boxes have no border and
 * draw a cached drop shadow under a path filled and stroked with scheme colours.
 */
#include "editor/LookAndFeel_V4_Custom.h"

namespace reziz
{
LookAndFeel_V4_Custom::LookAndFeel_V4_Custom()
{
    // Changed after the base derived its colour table from the scheme: only drawing code that
    // reads the scheme itself (the call-out box below) sees these.
    auto& scheme = getCurrentColourScheme();
    scheme.setUIColour (ColourScheme::windowBackground, juce::Colour (0xff2a2a29));
    scheme.setUIColour (ColourScheme::widgetBackground, juce::Colour (0xff2a2a29));
    scheme.setUIColour (ColourScheme::outline, juce::Colour (0xff2a2a29));

    using namespace juce;
    // Each pair is a colour id and its ARGB value; colours set on the look-and-feel reach every
    // component using it that has no colour of its own for that id.
    const std::pair<int, uint32> colours[] = {
        { TextButton::textColourOffId, 0xffa5a4a4 },
        { TextButton::buttonOnColourId, 0xff464545 },
        { TextButton::textColourOnId, 0xffc3c2c2 },
        { TextButton::buttonColourId, 0x002a2a29 },
        { ComboBox::outlineColourId, 0xff464545 },
        { Slider::textBoxOutlineColourId, 0xff464545 },
        { Label::textColourId, 0xffa5a4a4 },
        { Label::outlineWhenEditingColourId, 0xff464545 },
        { Label::backgroundWhenEditingColourId, 0xff464545 },
        { TextEditor::backgroundColourId, 0xff292928 },
        { TextEditor::outlineColourId, 0xff242322 },
        { TextEditor::focusedOutlineColourId, 0xff383837 },
        { TextEditor::textColourId, 0xff837b78 },
        { TextEditor::highlightColourId, 0xff5f6476 },
        { CaretComponent::caretColourId, 0xfff0ffff },
        { PopupMenu::backgroundColourId, 0xff393938 },
        { PopupMenu::headerTextColourId, 0xff9c9c9c },
        { PopupMenu::textColourId, 0xff7b7977 },
        { PopupMenu::highlightedBackgroundColourId, 0xff393938 },
        { PopupMenu::highlightedTextColourId, 0xffffffff },
        { ResizableWindow::backgroundColourId, 0xff373636 },
        { ComboBox::backgroundColourId, 0xff373535 },
        { ComboBox::textColourId, 0xff7b7977 },
        { ComboBox::arrowColourId, 0xff7b7977 },
        { Slider::thumbColourId, 0xff7b7977 },
        { ListBox::backgroundColourId, 0xff2e2d2c },
        { ListBox::outlineColourId, 0xff464545 },
        { ListBox::textColourId, 0xff7b7977 },
    };
    for (auto [id, argb] : colours)
        setColour (id, Colour (argb));
}

LookAndFeel_V4_Custom::~LookAndFeel_V4_Custom() = default;

void LookAndFeel_V4_Custom::preparePopupMenuWindow (juce::Component& menuWindow)
{
    // The animator makes the window visible and raises its opacity from transparent to full over
    // 200 ms.
    juce::Desktop::getInstance().getAnimator().fadeIn (&menuWindow, 200);
}

juce::Font LookAndFeel_V4_Custom::getComboBoxFont (juce::ComboBox&)
{
    // Every combo box gets this 18-point plain font, whatever its own size.
    return juce::Font (18.0f, juce::Font::plain).withTypefaceStyle ("Regular");
}

juce::PopupMenu::Options LookAndFeel_V4_Custom::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label&)
{
    // The menu is placed against the box itself; the label argument is not used.
    return juce::PopupMenu::Options()
        .withMinimumWidth (269)
        .withStandardItemHeight (25)
        .withTargetComponent (&box)
        .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::downwards);
}

void LookAndFeel_V4_Custom::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                                      juce::Image& cachedImage)
{
    // The caller keeps cachedImage between paints; while it is null the shadow is drawn into it,
    // and once filled it is reused as it is.
    if (cachedImage.isNull())
    {
        // The shadow is costly to blur: draw it once and let the caller keep it.
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        // Black at 80% opacity, blurred over a 12-pixel radius and offset 2 pixels downwards.
        juce::DropShadow (juce::Colours::black.withAlpha (0.8f), 12, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    // An opaque colour makes the cached shadow image draw at full opacity.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    auto& scheme = getCurrentColourScheme();
    // Both colours come from the scheme the constructor changed, so the fill and its 2-pixel
    // outline are the same grey.
    g.setColour (scheme.getUIColour (ColourScheme::widgetBackground));
    g.fillPath (path);
    g.setColour (scheme.getUIColour (ColourScheme::outline));
    g.strokePath (path, juce::PathStrokeType (2.0f));
}
} // namespace reziz
