/*
 * Declares the processor that owns the parameter tree, the pedal model, the parameter engine and
 * the nested suspension, and exposes them to the engine, the editor and tests. playbackConfig
 * holds the settings of the last rebuild and reaches the engine by pointer, while the lastTotal
 * and lastSampleRate fields let prepareToPlay skip unchanged prepares. programNames and
 * programStates pair a program's name and state by index, and currentProgram indexes both.
 */
#pragma once

#include "processor/HostValueReporter.h"
#include "processor/InputActivityDetector.h"
#include "processor/ParameterListenerEngine.h"
#include "processor/PedalModel.h"
#include "processor/PlaybackConfig.h"
#include "processor/ProcessingHold.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace reziz
{
// The plug-in's audio processor. processBlock must run under getCallbackLock() and only while
// isSuspended() is false, as JUCE's format clients call it.
class Processor : public juce::AudioProcessor
{
public:
    Processor();
    ~Processor() override;

    // Double precision stays unsupported: the base's versions of these remain.
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    const juce::String getName() const override { return "Reziz"; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    // Nothing is freed, so a later prepare with the same settings skips the rebuild.
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // host thread: re-initialises the whole model from the current parameter values
    void applyAllSettings();

    // Suspends processing in nested holds (ProcessingHold). Any thread but the audio thread.
    NestedSuspension& getSuspension() noexcept { return suspension; }
    // Adds to the same nested count as ProcessingHold; each call needs a matching
    // releaseProcessing.
    void holdProcessing() { suspension.hold(); }
    void releaseProcessing() { suspension.release(); }

    // For the engine and for tests.
    PedalModel& getModel() noexcept { return *modelHolder; }
    ParameterListenerEngine& getEngine() noexcept { return *engine; }
    const PlaybackConfig& getPlaybackConfig() const noexcept { return playbackConfig; }
    InputActivityDetector& getActivityDetector() noexcept { return activityDetector; }
    const HostValueReporter& getHostValueReporter() const noexcept { return hostValueReporter; }
    // message thread, for tests
    void deliverQueuedAnnouncement() { hostValueReporter.deliverQueuedAnnouncement(); }
    // True from the first prepareToPlay on and never cleared.
    bool prepared() const noexcept { return isPrepared.load(); }
    double getLastSampleRate() const noexcept { return lastSampleRate.load(); }
    int getMainInputChannels() const noexcept { return mainInputChannels.load(); }

    // Declared before every other data member, so it is built first and destroyed last.
    juce::AudioProcessorValueTreeState valueTreeState;

private:
    void replaceStateFrom (const juce::XmlElement& document);
    void waitForEngineAndApply();

    InputActivityDetector activityDetector;
    std::unique_ptr<PedalModel> modelHolder;
    PlaybackConfig playbackConfig;
    // 0 until the first rebuild; prepareToPlay compares the new rate against it.
    std::atomic<double> lastSampleRate { 0.0 };
    int lastTotalIns = 0;
    int lastTotalOuts = 0;
    std::atomic<int> mainInputChannels { 0 };
    std::atomic<bool> isPrepared { false };
    std::unique_ptr<ParameterListenerEngine> engine;
    // Restored from the saved tree's last_program_id.
    int currentProgram = 0;
    juce::StringArray programNames;
    juce::StringArray programStates;

    // Both hold a reference to this processor; declared last, they are destroyed before the
    // members above.
    NestedSuspension suspension { *this };
    HostValueReporter hostValueReporter { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Processor)
};
} // namespace reziz
