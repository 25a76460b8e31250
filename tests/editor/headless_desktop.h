// Puts a component on the desktop without a display, so real mouse events can be fed through
// JUCE's own mouse-input machinery (hover, press, drag, release, wheel) in-process.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace editortest
{
// A window peer that draws nowhere: it only keeps its bounds and maps coordinates.
class HeadlessPeer : public juce::ComponentPeer
{
public:
    HeadlessPeer (juce::Component& c, int flags) : juce::ComponentPeer (c, flags), bounds (c.getBounds()) {}

    void* getNativeHandle() const override { return nullptr; }
    void setVisible (bool) override {}
    void setTitle (const juce::String&) override {}
    void setBounds (const juce::Rectangle<int>& b, bool) override { bounds = b; }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    juce::Point<float> localToGlobal (juce::Point<float> p) override { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override { return p - bounds.getPosition().toFloat(); }
    using juce::ComponentPeer::globalToLocal;
    using juce::ComponentPeer::localToGlobal;
    void setMinimised (bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen (bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon (const juce::Image&) override {}
    bool contains (juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop (bool) override { return false; }
    void toFront (bool) override {}
    void toBehind (juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    void repaint (const juce::Rectangle<int>&) override {}
    void performAnyPendingRepaintsNow() override {}
    void setAlpha (float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return { "Software" }; }

private:
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

    juce::Rectangle<int> bounds;
};

// A top-level window holding one component at its origin, with a HeadlessPeer.
class HeadlessWindow : public juce::Component
{
public:
    explicit HeadlessWindow (juce::Component& content)
    {
        setBounds (content.getBounds().withZeroOrigin());
        addAndMakeVisible (content);
        content.setTopLeftPosition (0, 0);
        setVisible (true);
        addToDesktop (0);
    }

    ~HeadlessWindow() override
    {
        removeAllChildren(); // the content belongs to the test
        removeFromDesktop();
    }

    juce::ComponentPeer& peer() { return *getPeer(); }

    void press (juce::Point<float> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void dragTo (juce::Point<float> p) { send (p, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Point<float> p) { send (p, 0); }
    void click (juce::Point<float> p)
    {
        send (p, 0); // hover first, as a real pointer arrives before it presses
        press (p);
        release (p);
    }
    void wheel (juce::Point<float> p, float deltaY)
    {
        send (p, 0);
        juce::MouseWheelDetails details { 0.0f, deltaY, false, false, false };
        peer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, p, nextTime(), details);
    }

protected:
    juce::ComponentPeer* createNewPeer (int flags, void*) override { return new HeadlessPeer (*this, flags); }

private:
    void send (juce::Point<float> p, int buttons)
    {
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, p, juce::ModifierKeys (buttons),
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 nextTime());
    }

    // Far-apart event times, so no two presses count as a double click.
    juce::int64 nextTime() { return time += 10000; }

    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace editortest
