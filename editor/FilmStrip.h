#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace reziz
{
// One image holding a control's looks as equal frames stacked top to bottom.
struct FilmStrip
{
    // Points at the image (not owned) and works out the frame size. A null image leaves the
    // frame fields as they were and draws nothing. Returns whether an image was installed.
    bool install (juce::Image* newImage, int frameCount)
    {
        image = newImage;
        if (image == nullptr)
            return false;
        numFrames = frameCount;
        // A zero frame count would divide by zero; such a strip has no frame to show.
        frameHeight = numFrames > 0 ? image->getHeight() / numFrames : 0;
        frameWidth = image->getWidth();
        return true;
    }

    void drawFrame (juce::Graphics& g, int frame, juce::Rectangle<int> destination) const
    {
        if (image != nullptr)
            g.drawImage (*image, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                         0, frame * frameHeight, frameWidth, frameHeight);
    }

    juce::Image* image = nullptr;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};
} // namespace reziz
