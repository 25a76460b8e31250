#include "editor/FilmStripKnob.h"

#include "EditorImages.h"

namespace reziz
{
FilmStripKnob::FilmStripKnob (const juce::String& componentName) : juce::Slider (componentName) {}

FilmStripKnob::~FilmStripKnob() = default;

void FilmStripKnob::setFilmStrip (juce::Image* image, int frameCount)
{
    filmStrip = image;
    if (filmStrip == nullptr)
        return;

    numFrames = frameCount;
    setTextBoxStyle (NoTextBox, false, 0, 0);
    // A zero frame count would divide by zero; such a strip has no frame to show.
    frameHeight = numFrames > 0 ? filmStrip->getHeight() / numFrames : 0;
    frameWidth = filmStrip->getWidth();
}

int FilmStripKnob::frameForValue() const
{
    const double span = getMaximum() - getMinimum();
    if (numFrames <= 0 || span <= 0.0) // an empty range has no position: show the first frame
        return 0;
    const double position = (getValue() - getMinimum()) / span;
    // Truncation, not rounding: frame k covers [k / (n - 1), (k + 1) / (n - 1)) of the range.
    return juce::jlimit (0, numFrames - 1, static_cast<int> ((numFrames - 1) * position));
}

void FilmStripKnob::paint (juce::Graphics& g)
{
    if (filmStrip == nullptr)
        return;
    g.drawImage (*filmStrip, 0, 0, getWidth(), getHeight(),
                 0, frameForValue() * frameHeight, frameWidth, frameHeight);
}

Knob_frames::Knob_frames (const juce::String& componentName) : FilmStripKnob (componentName)
{
    stripImage = juce::ImageCache::getFromMemory (EditorImages::knob_level_png, EditorImages::knob_level_pngSize);
    setFilmStrip (&stripImage, knobFrames);
}

Knob_frames::~Knob_frames() = default;
} // namespace reziz
