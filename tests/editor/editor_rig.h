// A plug-in instance with its editor open, on this thread as JUCE's message thread.
#pragma once

#include "editor/Editor.h"
#include "processor/ParameterLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace juce
{
// One step of JUCE's message loop (its Linux loop is built on it); true while it dispatched one.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace editortest
{
// Delivers every message already posted to the message thread, without waiting for more.
inline void drainMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

struct EditorRig
{
    EditorRig() : editor (processor.createEditorIfNeeded()) {}

    ~EditorRig() { close(); }

    // As the format clients do: tell the processor, then delete.
    void close()
    {
        if (editor == nullptr)
            return;
        processor.editorBeingDeleted (editor);
        delete editor;
        editor = nullptr;
    }

    juce::RangedAudioParameter& param (const char* id) { return *processor.valueTreeState.getParameter (id); }

    // Sets a parameter as a host does, in its own units.
    void setPlain (const char* id, float value)
    {
        auto& p = param (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    float plain (const char* id) { return param (id).convertFrom0to1 (param (id).getValue()); }

    // The editor's controls in the order it created them (its tooltip window left out).
    std::vector<juce::Component*> controls() const
    {
        std::vector<juce::Component*> result;
        for (auto* child : editor->getChildren())
            if (dynamic_cast<juce::TooltipWindow*> (child) == nullptr)
                result.push_back (child);
        return result;
    }

    template <typename T>
    T& control (size_t index) const
    {
        auto* c = dynamic_cast<T*> (controls().at (index));
        if (c == nullptr)
            throw std::runtime_error ("control of unexpected type");
        return *c;
    }

    juce::ScopedJuceInitialiser_GUI gui;
    reziz::Processor processor;
    juce::AudioProcessorEditor* editor = nullptr;
};

// Child order of the editor's controls.
enum ControlIndex : size_t
{
    footswitchIndex, stereoIndex, outIndex, gainIndex, highIndex, lowIndex, middleIndex, midfreqIndex,
    barIndex, qualityIndex, ledIndex, controlCount
};

// Which frame of a vertical strip a component shows: the frame closest to its snapshot.
inline int shownFrame (juce::Component& c, const juce::Image& strip, int frames)
{
    const auto shot = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    const int fw = strip.getWidth(), fh = strip.getHeight() / frames;
    int best = -1;
    double bestDistance = 0.0;
    for (int k = 0; k < frames; ++k)
    {
        double distance = 0.0;
        for (int y = 0; y < juce::jmin (fh, shot.getHeight()); ++y)
            for (int x = 0; x < juce::jmin (fw, shot.getWidth()); ++x)
            {
                const auto a = shot.getPixelAt (x, y), b = strip.getPixelAt (x, k * fh + y);
                distance += std::abs (a.getAlpha() - b.getAlpha()) + std::abs (a.getRed() - b.getRed())
                            + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
            }
        if (best < 0 || distance < bestDistance)
        {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace editortest
