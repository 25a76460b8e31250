#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <mutex>

namespace reziz
{
// Nested suspension of a processor's processing: JUCE's suspendProcessing is a flag, so an inner
// resume must not end a suspension that an outer caller, or the host, still holds. Any thread
// but the audio thread (suspending takes the processor's callback lock).
class NestedSuspension
{
public:
    explicit NestedSuspension (juce::AudioProcessor& p) : processor (p) {}

    void hold();
    void release();

private:
    juce::AudioProcessor& processor;
    std::mutex mutex;
    int count = 0;
    bool suspendedByOthers = false;

    JUCE_DECLARE_NON_COPYABLE (NestedSuspension)
};

// Processing stays suspended while one lives.
class ProcessingHold
{
public:
    explicit ProcessingHold (NestedSuspension& s) : suspension (s) { suspension.hold(); }
    ~ProcessingHold() { suspension.release(); }

private:
    NestedSuspension& suspension;

    JUCE_DECLARE_NON_COPYABLE (ProcessingHold)
};
} // namespace reziz
