#pragma once

#include "editor/FilmStrip.h"

namespace reziz
{
// A toggle button drawn from a two-frame film strip: frame 0 off, frame 1 on, drawn at its own
// size in the top-left corner, with the button text (if any) to its right.
// All of it runs on the message thread.
class FilmStripToggle : public juce::ToggleButton
{
public:
    explicit FilmStripToggle (const juce::String& buttonName);
    ~FilmStripToggle() override;

    // Installs the strip to draw (not owned).
    void setFilmStrip (juce::Image* image, int frameCount);

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

protected:
    int textGap = 10;
    FilmStrip filmStrip;
};

// A film-strip toggle that owns its strip; it starts with the stereo toggle's artwork.
class Toggle_frames : public FilmStripToggle
{
public:
    static constexpr int toggleFrames = 2;

    explicit Toggle_frames (const juce::String& buttonName);
    ~Toggle_frames() override;

    juce::Image stripImage;
};

// The footswitch: on only while the mouse button is held on it. A press released over it sends
// exactly one click to the listeners; a press released elsewhere sends none.
class ToggleClick_frames : public Toggle_frames
{
public:
    explicit ToggleClick_frames (const juce::String& buttonName);
    ~ToggleClick_frames() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    bool isPressed = false;
};
} // namespace reziz
