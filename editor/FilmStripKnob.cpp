#include "editor/FilmStripKnob.h"

#include "EditorImages.h"

namespace reziz
{
FilmStripKnob::FilmStripKnob (const juce::String& componentName) : juce::Slider (componentName) {}

FilmStripKnob::~FilmStripKnob() = default;

void FilmStripKnob::setFilmStrip (juce::Image* image, int frameCount)
{
    if (filmStrip.install (image, frameCount))
        setTextBoxStyle (NoTextBox, false, 0, 0);
}

int FilmStripKnob::frameForValue() const
{
    const double span = getMaximum() - getMinimum();
    if (filmStrip.numFrames <= 0 || span <= 0.0) // an empty range has no position: show the first frame
        return 0;
    const double position = (getValue() - getMinimum()) / span;
    // Truncation, not rounding: frame k covers [k / (n - 1), (k + 1) / (n - 1)) of the range.
    const int last = filmStrip.numFrames - 1;
    return juce::jlimit (0, last, static_cast<int> (last * position));
}

void FilmStripKnob::paint (juce::Graphics& g)
{
    filmStrip.drawFrame (g, frameForValue(), getLocalBounds()); // stretched to the component
}

Knob_frames::Knob_frames (const juce::String& componentName) : FilmStripKnob (componentName)
{
    stripImage = juce::ImageCache::getFromMemory (EditorImages::knob_level_png, EditorImages::knob_level_pngSize);
    setFilmStrip (&stripImage, knobFrames);
}

Knob_frames::~Knob_frames() = default;
} // namespace reziz
