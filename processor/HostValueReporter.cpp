#include "processor/HostValueReporter.h"

namespace reziz
{
using ChangeDetails = juce::AudioProcessor::ChangeDetails;

HostValueReporter::HostValueReporter (juce::AudioProcessor& p) : processor (p) {}

bool HostValueReporter::inVst3Client() const noexcept { return processor.wrapperType == juce::AudioProcessor::wrapperType_VST3; }

void HostValueReporter::valuesReplaced (Replacement replacement)
{
    if (replacement == Replacement::programChange)
        announceProgramChange();
    if (inVst3Client())
        valuesToReport.store (true);
}

// any thread but the audio thread
void HostValueReporter::announceProgramChange()
{
    if (juce::MessageManager::existsAndIsCurrentThread() || ! inVst3Client())
        processor.updateHostDisplay (ChangeDetails().withProgramChanged (true));
    else
        announcer.triggerAsyncUpdate();
}

// audio thread, in the one block after a program change or restore: the values go to the format
// client's per-block record of changes (no allocation there); the engine ignores them.
void HostValueReporter::reportValues() noexcept
{
    if (! valuesToReport.exchange (false))
        return;
    reportingThread.store (juce::Thread::getCurrentThreadId());
    for (auto* parameter : processor.getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
    reportingThread.store (nullptr);
}

// message thread
void HostValueReporter::ProgramChangeAnnouncer::handleAsyncUpdate()
{
    std::lock_guard<std::mutex> lock (running);
    if (! closed)
        processor.updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

void HostValueReporter::ProgramChangeAnnouncer::close()
{
    {
        std::lock_guard<std::mutex> lock (running);
        closed = true;
    }
    cancelPendingUpdate();
}
} // namespace reziz
