#pragma once

#include "processor/PlaybackConfig.h"
#include "processor/SpscQueue.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace reziz
{
// What the processor asks of its parameter engine. The engine ignores notifications of the
// state tree itself: a whole-tree replacement is followed by a full re-initialisation.
class StateMachineBase : public juce::AudioProcessorValueTreeState::Listener,
                         public juce::ValueTree::Listener
{
public:
    StateMachineBase (PlaybackConfig* config, juce::AudioProcessorValueTreeState* tree)
        : playbackConfig (config), valueTreeState (tree)
    {
    }
    ~StateMachineBase() override = default;

    void parameterChanged (const juce::String&, float) override {}
    virtual void prepare() {}
    virtual void initState() {}
    virtual void processCommits() noexcept {}

    // Finished coefficient sets waiting for the audio thread. Consumers: the audio thread, or
    // a host thread while processing is suspended.
    SpscQueue commitQueue { 15 };

protected:
    PlaybackConfig* playbackConfig;
    juce::AudioProcessorValueTreeState* valueTreeState;
};
} // namespace reziz
