#pragma once

#include "editor/BarWithLAF.h"
#include "editor/FilmStripKnob.h"
#include "editor/FilmStripToggle.h"
#include "editor/LookAndFeel_V4_Custom.h"
#include "processor/Processor.h"

#include <memory>
#include <vector>

namespace reziz
{
// The pedal's window: the background picture with eleven controls on it, ten of them bound to
// the parameters through attachments. The footswitch is bound to nothing: its click flips the
// LED, whose attachment writes vq_on. Lives on the message thread only.
class Editor : public juce::AudioProcessorEditor,
               public juce::ChangeListener,
               public juce::Button::Listener,
               public juce::Slider::Listener
{
public:
    static constexpr int width = 370;
    static constexpr int height = 476;

    explicit Editor (Processor&);
    ~Editor() override;

    void paint (juce::Graphics&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override {}

private:
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    void configureKnob (Knob_frames&, juce::Rectangle<int> bounds);
    void configureBar (juce::Rectangle<int> bounds);

    Processor& processor;
    juce::Image background;
    LookAndFeel_V4_Custom lookAndFeel;
    juce::TooltipWindow tooltipWindow;

    std::vector<std::unique_ptr<ButtonAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<SliderAttachment>> sliderAttachments;

    std::unique_ptr<ToggleClick_frames> footswitch;
    std::unique_ptr<Toggle_frames> stereoToggle;
    std::unique_ptr<Knob_frames> outKnob, gainKnob, highKnob, lowKnob, middleKnob, midfreqKnob;
    std::unique_ptr<BarWithLAF> inputBar;
    std::unique_ptr<Toggle_frames> qualityToggle, ledToggle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
} // namespace reziz
