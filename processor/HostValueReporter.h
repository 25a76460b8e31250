#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <mutex>

namespace reziz
{
// Keeps the host's view of the parameter values right after a program change or a state
// restore replaced them.
//
// JUCE's VST3 client passes a change on to the host at once only on the message thread. One
// made elsewhere it holds, with its value, until the next block reports it, and one made while
// it restores the state it drops. A value held from before a program change or restore is stale
// by then (the host may even have changed the parameter since, or restored a state over a
// program it selected first), and hosts send reported values back: so after either, the next
// block reports every current value over what the client holds. The other clients pass each
// change on from whichever thread makes it.
//
// Nothing re-sends the values from the message thread as edits: on Linux that thread is the
// plug-in's own until a host attaches its run loop, and a host that defers edits arriving off
// its own thread plays them back later, over whatever the user set in between. A program change
// is only announced there.
class HostValueReporter
{
public:
    enum class Replacement
    {
        programChange,
        stateRestore
    };

    explicit HostValueReporter (juce::AudioProcessor&);

    // host thread (any thread but the audio thread), at the end of a program change or state
    // restore: announces a program change, and in the VST3 client has the next block report
    // every value.
    void valuesReplaced (Replacement);

    // audio thread, once per block, processed or bypassed. Only in the one block after
    // valuesReplaced does it report, and only then does it take a lock: each parameter's
    // listener lock (JUCE's), held while the client records the value (which allocates
    // nothing); in every other block it reads one flag.
    void reportIfDue() noexcept
    {
        if (valuesToReport.load (std::memory_order_relaxed))
            reportValues();
    }

    // any thread: true while this thread reports unchanged values to the host, which the
    // engine must not take for changes
    bool isReportingOnThisThread() const noexcept { return reportingThread.load() == juce::Thread::getCurrentThreadId(); }

    // any thread: waits for an announcement running on the message thread; none starts afterwards
    void close() { announcer.close(); }

    // message thread: delivers an announcement still queued at once, as the message loop would
    // (for tests, which run none)
    void deliverQueuedAnnouncement() { announcer.handleUpdateNowIfNeeded(); }

private:
    bool inVst3Client() const noexcept;
    void announceProgramChange();
    void reportValues() noexcept;

    // Tells the host about a program change from the message thread, where JUCE's VST3 client
    // expects it.
    struct ProgramChangeAnnouncer : juce::AsyncUpdater
    {
        explicit ProgramChangeAnnouncer (juce::AudioProcessor& p) : processor (p) {}
        ~ProgramChangeAnnouncer() override { close(); }
        void handleAsyncUpdate() override;
        void close();
        juce::AudioProcessor& processor;
        std::mutex running;
        bool closed = false;
    };

    juce::AudioProcessor& processor;
    std::atomic<juce::Thread::ThreadID> reportingThread { nullptr };
    // Set after a program change or restore: the next block reports every value to the host.
    std::atomic<bool> valuesToReport { false };
    ProgramChangeAnnouncer announcer { processor };

    JUCE_DECLARE_NON_COPYABLE (HostValueReporter)
};
} // namespace reziz
