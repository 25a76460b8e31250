#pragma once

#include "editor/FilmStrip.h"

namespace reziz
{
// A rotary slider drawn from a film strip: one frame per knob position, stacked top to bottom.
// All of it runs on the message thread.
class FilmStripKnob : public juce::Slider
{
public:
    explicit FilmStripKnob (const juce::String& componentName);
    ~FilmStripKnob() override;

    // Installs the strip to draw (not owned; must outlive the knob or be installed again) and
    // removes the slider's text box: the strip is the whole control.
    void setFilmStrip (juce::Image* image, int frameCount);

    // The frame that paint shows for the current value.
    int frameForValue() const;

    void paint (juce::Graphics&) override;
    void resized() override {} // the strip fills the component; the slider lays out nothing

protected:
    FilmStrip filmStrip;
};

// A film-strip knob that owns its strip; it starts with the level knob's artwork.
class Knob_frames : public FilmStripKnob
{
public:
    static constexpr int knobFrames = 65;

    explicit Knob_frames (const juce::String& componentName);
    ~Knob_frames() override;

    juce::Image stripImage;
};
} // namespace reziz
