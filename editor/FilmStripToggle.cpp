#include "editor/FilmStripToggle.h"

#include "EditorImages.h"

namespace reziz
{
FilmStripToggle::FilmStripToggle (const juce::String& buttonName) : juce::ToggleButton (buttonName) {}

FilmStripToggle::~FilmStripToggle() = default;

void FilmStripToggle::setFilmStrip (juce::Image* image, int frameCount)
{
    filmStrip.install (image, frameCount);
}

void FilmStripToggle::paintButton (juce::Graphics& g, bool, bool)
{
    const float fontSize = juce::jmin (15.0f, static_cast<float> (getHeight()) * 0.75f);
    float imageWidth = fontSize * 1.1f;

    if (filmStrip.image != nullptr)
    {
        // At its own size in the top-left corner, never stretched.
        filmStrip.drawFrame (g, getToggleState() ? 1 : 0, { filmStrip.frameWidth, filmStrip.frameHeight });
        imageWidth = static_cast<float> (filmStrip.frameWidth);
    }

    // Only the text fades when disabled: the LED shows its frames at full strength.
    g.setColour (findColour (juce::ToggleButton::textColourId));
    g.setFont (fontSize);
    if (! isEnabled())
        g.setOpacity (0.5f);

    auto textArea = getLocalBounds();
    textArea.setLeft (juce::roundToInt (imageWidth) + textGap); // keeps the width at 0 or more
    textArea.setWidth (textArea.getWidth() - 2);
    g.drawFittedText (getButtonText(), textArea, juce::Justification::centredLeft, 10, 0.0f);
}

Toggle_frames::Toggle_frames (const juce::String& buttonName) : FilmStripToggle (buttonName)
{
    textGap = 10;
    stripImage = juce::ImageCache::getFromMemory (EditorImages::toggle_stereo_png, EditorImages::toggle_stereo_pngSize);
    setFilmStrip (&stripImage, toggleFrames);
}

Toggle_frames::~Toggle_frames() = default;

ToggleClick_frames::ToggleClick_frames (const juce::String& buttonName) : Toggle_frames (buttonName) {}

ToggleClick_frames::~ToggleClick_frames() = default;

void ToggleClick_frames::mouseDown (const juce::MouseEvent& e)
{
    isPressed = true;
    juce::Button::mouseDown (e);
    setToggleState (isPressed, juce::dontSendNotification); // pressed frame, nobody told
}

void ToggleClick_frames::mouseUp (const juce::MouseEvent& e)
{
    isPressed = false;
    // Released over the widget, the base completes a click: the toggle goes from on to off and
    // the listeners hear it. Released elsewhere, nothing is sent.
    juce::Button::mouseUp (e);
    setToggleState (isPressed, juce::dontSendNotification);
}
} // namespace reziz
