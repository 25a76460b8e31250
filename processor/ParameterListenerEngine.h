#pragma once

#include "processor/ChangeSet.h"
#include "processor/ParamGroup.h"
#include "processor/ParameterTable.h"
#include "processor/StateMachineBase.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <initializer_list>
#include <map>
#include <mutex>

namespace reziz
{
class Processor;

// Turns parameter changes into rebuilt model coefficients on its own thread and hands them to
// the audio thread, which commits them at the start of a block.
//
// Per group (full, gain, low/high, middle) a ready flag is set while the group may be rebuilt
// and clear from its rebuild until the audio thread has committed it. Stages share staging
// sets between the groups, so a full rebuild waits for every group's commit and a
// potentiometer group also waits for the full group's: no staging set is written while a
// commit that reads it is queued.
class ParameterListenerEngine : public StateMachineBase, public juce::Thread
{
public:
    ParameterListenerEngine (Processor& processor, PlaybackConfig* config);
    ~ParameterListenerEngine() override;

    void parameterChanged (const juce::String& parameterId, float newValue) override; // any thread
    void prepare() override;                    // host thread, processing suspended
    void initState() override;                  // host thread, processing suspended
    void processCommits() noexcept override;    // audio thread (or host thread, processing suspended)
    void run() override;                        // engine thread

    struct ChannelConfig
    {
        int outputChannels = 0;
        int processedChannels = 0;
    };
    ChannelConfig getChannelConfig() const;     // any thread

    void setAllReady();                         // any thread but the audio thread
    // host thread, acceptance off: returns once every change accepted so far is rebuilt and
    // committed. Commits are applied here (with processing suspended) when no block runs.
    void waitForPendingChanges();
    // host thread: stops the thread between two passes, never in the middle of a rebuild
    void shutdown();

    int pendingChanges() const noexcept { return changes.pendingChanges(); }

    // host thread: acceptance off and on around a prepare, program change or state restore.
    // Turning it on again posts every parameter that changed after the full initialisation
    // read it (its own change was dropped then), so no update is lost.
    void stopAccepting();
    void resumeAccepting();

    std::atomic<bool> acceptingChanges { false };

private:
    enum Flag { flagLowHigh, flagMiddle, flagGain, flagFull, numFlags };

    // The parameters' raw values, indexed as parameterTable (paramIndex names the indices).
    struct ParameterValues
    {
        float operator[] (std::size_t index) const noexcept { return raw[index]->load (std::memory_order_relaxed); } // any thread
        std::array<std::atomic<float>*, numParameters> raw {};
    };

    bool allGroupsReady() const noexcept;       // any thread
    bool waitUntilReady (std::unique_lock<std::mutex>& lock, std::initializer_list<Flag> flags, bool stopOnExit);
    void release (Flag flag) noexcept;          // audio thread
    void handleGroups (std::uint32_t groups);   // engine thread
    void rebuildFull();                         // engine thread
    // The model's settings from the current values: the full group's, and the levels and
    // potentiometers of the given groups (bit g for group g). Engine thread, or host thread in
    // initState.
    void readFullGroupSettings();
    void readSettings (std::uint32_t groups);
    template <typename Rebuild>
    void rebuildPotGroup (Flag flag, int commitNumber, Rebuild&& rebuild); // engine thread
    void printAudioTrace();                     // engine thread

    std::array<float, numParameters> appliedValues {}; // host thread: what initState read
    bool appliedValuesValid = false;

    Processor& processor;
    std::map<juce::String, ParamGroup> groupOfParameter;
    ParameterValues values;
    ChangeSet changes;
    std::array<std::atomic<bool>, numFlags> groupReady;
    std::mutex engineMutex;
    std::array<std::condition_variable, numFlags> groupCondition;
};
} // namespace reziz
