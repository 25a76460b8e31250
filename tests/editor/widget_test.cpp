// The widgets and look-and-feels on their own: film-strip frame choice, the footswitch-style
// toggle, the input bar's layout and fill, and the dark default look-and-feel.
#include "tests/editor/editor_rig.h"
#include "tests/harness/check.h"

#include "EditorImages.h"
#include "editor/BarWithLAF.h"
#include "editor/FilmStripKnob.h"
#include "editor/FilmStripToggle.h"
#include "editor/LookAndFeel_V4_Custom.h"

#include <cmath>

using namespace editortest;

TEST_CASE ("knob frame: truncated position over 65 frames, at the ends, the middle and a frame boundary")
{
    juce::ScopedJuceInitialiser_GUI gui;
    reziz::Knob_frames knob ({});
    knob.setRange (0.0, 10.0, 0.0);
    knob.setBounds (0, 0, 43, 45);
    // The knob's own default strip is used, which the frame checks compare against.
    const auto strip = knob.stripImage;
    // Each of the 65 frames is 45 pixels high, the knob's height set above.
    CHECK_EQ (strip.getHeight() / 65, 45);

    // At 10 * 20 / 64 = 3.125, value / 10 * 64 is exactly 20; the next lower double truncates to
    // 19.
    const double boundary = 10.0 * 20.0 / 64.0; // frame 20 starts here
    // Just under 10 * 63 / 64 gives 62, and the double just below 10 gives 63: only exactly 10
    // reaches the last frame.
    const std::pair<double, int> cases[] = {
        { 0.0, 0 }, { 5.0, 32 }, { 10.0, 64 }, { boundary, 20 }, { std::nextafter (boundary, 0.0), 19 },
        { 10.0 * 63.0 / 64.0 - 1e-9, 62 }, { std::nextafter (10.0, 0.0), 63 },
    };
    for (auto [value, frame] : cases)
    {
        CHECK_CONTEXT ("value " << value);
        knob.setValue (value, juce::dontSendNotification);
        CHECK_EQ (knob.frameForValue(), frame);
        // The drawn frame must agree with frameForValue.
        CHECK_EQ (shownFrame (knob, strip, 65), frame);
    }

    // A strip given no frames draws nothing rather than dividing by zero.
    knob.setFilmStrip (&knob.stripImage, 0);
    CHECK_EQ (knob.frameForValue(), 0);
    const auto shot = knob.createComponentSnapshot (knob.getLocalBounds());
    // Zero alpha at the centre means nothing was drawn.
    CHECK_EQ (shot.getPixelAt (21, 21).getAlpha(), 0);
}

TEST_CASE ("toggle: frame 1 when on, drawn unscaled at full strength even when disabled")
{
    juce::ScopedJuceInitialiser_GUI gui;
    reziz::Toggle_frames led ({});
    led.stripImage = juce::ImageCache::getFromMemory (EditorImages::sw_led_png, EditorImages::sw_led_pngSize);
    led.setFilmStrip (&led.stripImage, 2);
    led.setBounds (0, 0, 60, 52); // larger than a frame: the frame is not stretched
    for (bool enabled : { true, false })
        for (bool on : { false, true })
        {
            CHECK_CONTEXT ((enabled ? "enabled" : "disabled") << (on ? " on" : " off"));
            led.setEnabled (enabled);
            led.setToggleState (on, juce::dontSendNotification);
            const auto shot = led.createComponentSnapshot (led.getLocalBounds());
            const int frame = on ? 1 : 0;
            // Equal pixels mean the frame is copied unscaled and undimmed, even when the toggle is
            // disabled.
            CHECK (shot.getPixelAt (15, 13) == led.stripImage.getPixelAt (15, frame * 26 + 13));
            // (45, 40) lies below the 26-pixel frame, so transparency there shows that the frame
            // was not stretched.
            CHECK_EQ (shot.getPixelAt (45, 40).getAlpha(), 0);
        }
}

TEST_CASE ("input bar: layout covers the bar with the text box; fill runs from the left edge to the value")
{
    juce::ScopedJuceInitialiser_GUI gui;
    // The look-and-feel is queried directly, without being attached to the slider.
    reziz::BarLookAndFeelBase laf;
    juce::Slider slider;
    using S = juce::Slider;
    struct Case
    {
        const char* name;
        S::SliderStyle style;
        S::TextEntryBoxPosition box;
        juce::Rectangle<int> size, textBox, sliderBounds;
    };
    // For a bar, the text box is the whole slider and the bar is inset by 1 on each side: 136 by
    // 18 gives 1, 1, 134, 16; at 1 pixel wide the width clamps to 0.
    const Case cases[] = {
        { "editor's bar", S::LinearBar, S::TextBoxBelow, { 136, 18 }, { 0, 0, 136, 18 }, { 1, 1, 134, 16 } },
        { "bar, no text box", S::LinearBar, S::NoTextBox, { 136, 18 }, {}, { 1, 1, 134, 16 } },
        { "horizontal, box below", S::LinearHorizontal, S::TextBoxBelow, { 100, 50 }, { 7, 30, 86, 20 }, { 3, 1, 94, 28 } },
        { "horizontal, box left", S::LinearHorizontal, S::TextBoxLeft, { 100, 50 }, { 0, 15, 76, 20 }, { 3, 1, 94, 48 } },
        { "one pixel wide", S::LinearBar, S::TextBoxBelow, { 1, 18 }, { 0, 0, 1, 18 }, { 1, 1, 0, 16 } },
        { "empty, as before the editor's settings", S::LinearHorizontal, S::TextBoxLeft, { 0, 0 }, { 0, 0, 6, 0 }, { 3, 1, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.name);
        slider.setSliderStyle (c.style);
        slider.setTextBoxStyle (c.box, false, 80, 20);
        slider.setSize (c.size.getWidth(), c.size.getHeight());
        const auto layout = laf.getSliderLayout (slider);
        CHECK (layout.textBoxBounds == c.textBox);
        CHECK (layout.sliderBounds == c.sliderBounds);
    }

    // The editor's bar: thumb-coloured fill only, left of the value; nothing right of it.
    reziz::BarWithLAF bar ({});
    bar.setRange (0.0, 10.0, 0.0);
    bar.setSliderStyle (S::LinearBar);
    bar.setTextBoxStyle (S::TextBoxBelow, false, 80, 20);
    // A fully transparent background, so only the thumb-coloured fill can match below.
    bar.setColour (S::backgroundColourId, juce::Colour (0x00263238));
    bar.setBounds (0, 0, 136, 18);
    const juce::Colour thumb (0xff373535);
    // filledUpTo is the first unfilled column: at 5, column 67 is filled and 68 is not; at 10,
    // columns up to 134 are filled.
    for (auto [value, filledUpTo] : { std::pair { 0.0, 0 }, { 5.0, 68 }, { 10.0, 135 } })
    {
        CHECK_CONTEXT ("value " << value);
        bar.setValue (value, juce::dontSendNotification);
        const auto shot = bar.createComponentSnapshot (bar.getLocalBounds());
        for (int x : { 1, 2, 67, 68, 133, 134, 135 })
        {
            CHECK_CONTEXT ("x " << x);
            const bool filled = x < filledUpTo;
            CHECK_EQ (shot.getPixelAt (x, 2) == thumb, filled);
        }
    }
}

TEST_CASE ("dark default look-and-feel: combo-box font and menus, call-out boxes")
{
    juce::ScopedJuceInitialiser_GUI gui;
    reziz::LookAndFeel_V4_Custom laf;
    juce::ComboBox box;
    box.setBounds (0, 0, 100, 24);
    juce::Label label;

    const auto font = laf.getComboBoxFont (box);
    CHECK_EQ (font.getHeight(), 18.0f);
    CHECK_EQ (font.getTypefaceStyle(), juce::String ("Regular"));

    // The label is passed as the combo box's label argument.
    const auto options = laf.getOptionsForComboBoxPopupMenu (box, label);
    CHECK_EQ (options.getMinimumWidth(), 269);
    CHECK_EQ (options.getStandardItemHeight(), 25);
    CHECK (options.getTargetComponent() == &box);
    CHECK (options.getPreferredPopupDirection() == juce::PopupMenu::Options::PopupDirection::downwards);
    CHECK_EQ (options.getItemThatMustBeVisible(), 0);
    CHECK_EQ (options.getMaximumNumColumns(), 0);

    // Call-out: no border, an opaque flat fill, a black shadow below the shape drawn once.
    juce::Component parent; // a parent keeps the call-out off the desktop
    parent.setSize (300, 300);
    juce::Label content;
    content.setSize (60, 40);
    juce::CallOutBox callOut (content, { 0, 0, 10, 10 }, &parent);
    CHECK_EQ (laf.getCallOutBoxBorderSize (callOut), 0);
    // shadow starts empty; the first draw must create it.
    juce::Image canvas (juce::Image::ARGB, 120, 100, true), shadow;
    juce::Graphics g (canvas);
    juce::Path shape;
    shape.addRectangle (20.0f, 20.0f, 60.0f, 40.0f);
    // Sized after construction so that the call-out has known bounds for drawing.
    callOut.setSize (120, 100);
    laf.drawCallOutBoxBackground (callOut, g, shape, shadow);
    REQUIRE (shadow.isValid());
    CHECK (canvas.getPixelAt (50, 40) == juce::Colour (0xff2a2a29));
    CHECK (shadow.getPixelAt (50, 64).getAlpha() > shadow.getPixelAt (50, 16).getAlpha()); // shifted down
    CHECK (shadow.getPixelAt (50, 64).getRed() == 0);
    const auto cached = shadow.getPixelData();
    laf.drawCallOutBoxBackground (callOut, g, shape, shadow);
    // The second draw must reuse the existing shadow image, not build a new one.
    CHECK (shadow.getPixelData() == cached);
}
