#include "processor/ParameterListenerEngine.h"

#include "processor/Processor.h"
#include "processor/TraceLine.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace reziz
{
namespace
{
// The engine thread looks this often at the audio thread's trace lines while it is idle.
constexpr int tracePollMilliseconds = 50;
// A ready flag set by the audio thread comes with a notify that can fall between the
// waiter's test and its wait; waits are bounded so that the waiter re-tests the flag.
constexpr auto flagRetest = std::chrono::milliseconds (2);

constexpr std::uint32_t allGroups = (1u << numParamGroups) - 1;
constexpr bool contains (std::uint32_t groups, ParamGroup g) noexcept { return (groups & (1u << g)) != 0; }
} // namespace

ParameterListenerEngine::ParameterListenerEngine (Processor& p, PlaybackConfig* config)
    : StateMachineBase (config, &p.valueTreeState),
      juce::Thread ("ParamListEngine"),
      processor (p)
{
    for (std::size_t i = 0; i < numParameters; ++i)
    {
        const auto& row = parameterTable[i];
        groupOfParameter[row.id] = row.group;
        values.raw[i] = valueTreeState->getRawParameterValue (row.id);
        jassert (values.raw[i] != nullptr);
    }
    for (auto& f : groupReady)
        f.store (true);
    static_assert (std::atomic<bool>::is_always_lock_free && std::atomic<float>::is_always_lock_free);

    // JUCE 7's "low" is the old scale's 3 (below normal).
    startThread (juce::Thread::Priority::low);
}

ParameterListenerEngine::~ParameterListenerEngine() { shutdown(); }

void ParameterListenerEngine::shutdown()
{
    signalThreadShouldExit();
    notify();
    setAllReady();
    // A pass is bounded work, so wait for it to end rather than kill the thread mid-rebuild.
    waitForThreadToExit (-1);
}

//==============================================================================
void ParameterListenerEngine::parameterChanged (const juce::String& parameterId, float)
{
    // Values reported to the host after a program change or restore are not changes.
    const auto it = groupOfParameter.find (parameterId);
    if (it == groupOfParameter.end() || processor.getHostValueReporter().isReportingOnThisThread())
        return;
    // Announce before testing acceptance: a waiter that turned acceptance off and then sees
    // no pending change knows that none will arrive.
    changes.announce();
    if (! acceptingChanges.load())
    {
        changes.withdraw();
        return;
    }
    changes.post (it->second);
    notify();
}

void ParameterListenerEngine::run()
{
    while (! threadShouldExit())
    {
        wait (tracePollMilliseconds);
        printAudioTrace();
        const auto batch = changes.take();
        if (batch.groups != 0 && ! threadShouldExit())
            handleGroups (batch.groups);
        changes.complete (batch);
    }
    printAudioTrace();
}

void ParameterListenerEngine::handleGroups (std::uint32_t groups)
{
    auto& model = processor.getModel();
    auto has = [groups] (ParamGroup g) { return contains (groups, g); };

    if (has (groupFull))
        rebuildFull();
    readSettings (groups);

    auto& chain = model.channel1.chain;
    if (has (groupGain))
        rebuildPotGroup (flagGain, groupGain, [&] { chain.updateGainPot (model.gain); });
    if (has (groupLowHigh))
        rebuildPotGroup (flagLowHigh, groupLowHigh, [&] { chain.updateLowHighPots (model.low, model.high); });
    if (has (groupMiddle))
        rebuildPotGroup (flagMiddle, groupMiddle, [&] { chain.updateMiddlePots (model.middle, model.midFreq); });

    if (has (groupInput))
        model.publishInputLevel();
    if (has (groupOutput))
        model.publishOutputLevel();
}

void ParameterListenerEngine::rebuildFull()
{
    auto& model = processor.getModel();
    std::unique_lock<std::mutex> lock (engineMutex);
    if (! waitUntilReady (lock, { flagFull, flagGain, flagLowHigh, flagMiddle }, true))
        return;

    readFullGroupSettings();
    model.rates.hostSampleRate = processor.getLastSampleRate();
    model.applyRateRules (false);

    {
        ProcessingHold hold (processor.getSuspension());
        model.stereo.store (values[paramIndex::stereo] == 1.0f ? 1 : 0);
        // Before the first prepare there is no host rate to set up for; that prepare
        // re-initialises everything.
        if (playbackConfig->sampleRate > 0.0)
            model.setupOversampling (playbackConfig->sampleRate, (int) playbackConfig->blockSize, (int) model.rates.oversamplingFactor);
        // Queued before processing resumes, so no block runs the new oversampler with the
        // old routing and coefficients.
        groupReady[flagFull].store (false);
        commitQueue.enqueue (groupFull);
    }
}

void ParameterListenerEngine::readFullGroupSettings()
{
    auto& model = processor.getModel();
    const auto config = getChannelConfig();
    if (processor.prepared())
        processor.getActivityDetector().selectRouting (config.processedChannels, config.outputChannels);
    model.processedChannels = std::min (config.processedChannels, 2);
    model.outputChannels = std::min (config.outputChannels, 2);
    model.routingMode = routingModeFor (model.processedChannels, model.outputChannels);
    model.pedalOn = values[paramIndex::on] == 1.0f;
    // "X2" is index 0 and "X4" index 2 after a full change and after a full initialisation
    // alike, so "X4" runs one internal rate on every path.
    model.rates.oversamplingIndex = 2u * (std::uint32_t) std::clamp (values[paramIndex::oversampling], 0.0f, 1.0f);
}

void ParameterListenerEngine::readSettings (std::uint32_t groups)
{
    auto& model = processor.getModel();
    if (contains (groups, groupInput))
        model.inputLevel = values[paramIndex::in];
    if (contains (groups, groupOutput))
        model.outputLevel = values[paramIndex::out] * 0.1f;
    if (contains (groups, groupGain))
        model.gain = values[paramIndex::gain];
    if (contains (groups, groupLowHigh))
    {
        model.low = values[paramIndex::low];
        model.high = values[paramIndex::high];
    }
    if (contains (groups, groupMiddle))
    {
        model.middle = values[paramIndex::middle];
        model.midFreq = values[paramIndex::midFreq];
    }
}

template <typename Rebuild>
void ParameterListenerEngine::rebuildPotGroup (Flag flag, int commitNumber, Rebuild&& rebuild)
{
    std::unique_lock<std::mutex> lock (engineMutex);
    if (! waitUntilReady (lock, { flag, flagFull }, true))
        return;
    rebuild();
    groupReady[flag].store (false);
    commitQueue.enqueue (commitNumber);
}

bool ParameterListenerEngine::waitUntilReady (std::unique_lock<std::mutex>& lock, std::initializer_list<Flag> flags, bool stopOnExit)
{
    for (;;)
    {
        if (stopOnExit && threadShouldExit())
            return false;
        const auto notReady = std::find_if (flags.begin(), flags.end(), [this] (Flag f) { return ! groupReady[f].load (std::memory_order_acquire); });
        if (notReady == flags.end())
            return true;
        groupCondition[*notReady].wait_for (lock, flagRetest);
    }
}

void ParameterListenerEngine::printAudioTrace()
{
    processor.getModel().trace.drain ([] (const char* line) { traceLine (line); });
}

//==============================================================================
void ParameterListenerEngine::release (Flag flag) noexcept
{
    groupReady[flag].store (true, std::memory_order_release);
    groupCondition[flag].notify_one();
}

void ParameterListenerEngine::processCommits() noexcept
{
    auto& model = processor.getModel();
    int commit = 0;
    while (commitQueue.tryDequeue (commit))
    {
        switch (commit)
        {
            case groupFull:
                model.commitFull();
                release (flagFull);
                break;
            case groupGain:
                model.commitGain();
                release (flagGain);
                break;
            case groupLowHigh:
                model.commitLowHigh();
                release (flagLowHigh);
                break;
            case groupMiddle:
                model.commitMiddle();
                release (flagMiddle);
                break;
            default:
                break;
        }
    }
}

//==============================================================================
ParameterListenerEngine::ChannelConfig ParameterListenerEngine::getChannelConfig() const
{
    ChannelConfig c;
    if (values[paramIndex::on] == 0.0f)
        return c;
    c.outputChannels = (int) playbackConfig->numChannels;
    c.processedChannels = std::min (processor.getMainInputChannels(), (int) std::clamp (values[paramIndex::stereo], 0.0f, 1.0f) + 1);
    return c;
}

void ParameterListenerEngine::prepare()
{
    const auto config = getChannelConfig();
    processor.getActivityDetector().setSampleRate (playbackConfig->sampleRate);
    processor.getActivityDetector().selectRouting (config.processedChannels, config.outputChannels);
}

void ParameterListenerEngine::initState()
{
    {
        std::unique_lock<std::mutex> lock (engineMutex);
        waitUntilReady (lock, { flagFull, flagGain, flagLowHigh, flagMiddle }, false);
        for (auto& f : groupReady)
            f.store (false);
    }
    traceLine ("!! \tdo initState - start");

    // Taken before the model reads them: a value that changes after this is posted again
    // when acceptance resumes.
    for (std::size_t i = 0; i < numParameters; ++i)
        appliedValues[i] = values[i];
    appliedValuesValid = true;

    auto& model = processor.getModel();
    readFullGroupSettings();
    model.stereo.store (values[paramIndex::stereo] == 1.0f ? 1 : 0);
    readSettings (allGroups);

    model.publishInputLevel();
    model.applyInputTarget();
    model.publishOutputLevel();
    model.updateOutputLevel (true);

    model.applyRateRules (false);
    model.commitAll();
    auto& chain = model.channel1.chain;
    chain.updateGainPot (model.gain);
    chain.updateLowHighPots (model.low, model.high);
    chain.updateMiddlePots (model.middle, model.midFreq);
    model.commitGain();
    model.commitLowHigh();
    model.commitMiddle();
    model.selectActiveBlocks();
    model.setupOversampling (playbackConfig->sampleRate, (int) playbackConfig->blockSize, (int) model.rates.oversamplingFactor);
    model.setRouting (model.routingMode, model.rates.oversamplingIndex);
    model.initDcOperatingPoint();

    traceLine ("!! \tdo initState - end");
    setAllReady();
}

void ParameterListenerEngine::stopAccepting()
{
    acceptingChanges.exchange (false);
    appliedValuesValid = false;
}

void ParameterListenerEngine::resumeAccepting()
{
    acceptingChanges.exchange (true);
    if (! appliedValuesValid)
        return;
    bool posted = false;
    for (std::size_t i = 0; i < numParameters; ++i)
    {
        if (values[i] == appliedValues[i])
            continue;
        changes.announce();
        changes.post (parameterTable[i].group);
        posted = true;
    }
    if (posted)
        notify();
}

void ParameterListenerEngine::setAllReady()
{
    {
        std::lock_guard<std::mutex> lock (engineMutex);
        for (auto& f : groupReady)
            f.store (true);
    }
    for (auto f : { flagFull, flagGain, flagLowHigh, flagMiddle })
        groupCondition[f].notify_one();
}

bool ParameterListenerEngine::allGroupsReady() const noexcept
{
    return std::all_of (groupReady.begin(), groupReady.end(), [] (const auto& f) { return f.load (std::memory_order_acquire); });
}

void ParameterListenerEngine::waitForPendingChanges()
{
    // Done only when the engine is idle and every commit it queued has been applied: a ready
    // flag forced afterwards must never release a rebuild onto a staging set that a queued
    // commit still reads. First let running blocks commit; only when work is still left after
    // a few milliseconds (no blocks run) are the commits applied here, which silences a block.
    for (int pass = 0;; ++pass)
    {
        // Read before the flags: with acceptance off, an idle engine queues nothing more.
        const bool engineIdle = changes.pendingChanges() == 0;
        if (engineIdle && allGroupsReady())
            return;
        if (pass >= 8)
        {
            ProcessingHold hold (processor.getSuspension());
            processCommits();
            if (engineIdle)
                return;
        }
        std::this_thread::sleep_for (std::chrono::microseconds (500));
    }
}
} // namespace reziz
