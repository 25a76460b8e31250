// Drives a Processor the way JUCE's format clients do, for in-process tests.
#pragma once

#include "processor/ParameterLayout.h"
#include "processor/Processor.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <fcntl.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <string>
#include <unistd.h>
#include <vector>

namespace reziz::test
{
// JUCE stays up until the process ends: shutting it down from a static destructor runs after
// some of JUCE's own statics are gone.
inline void startJuce()
{
    static auto* runtime = [] {
        auto* r = new juce::ScopedJuceInitialiser_GUI();
#if defined(__SANITIZE_ADDRESS__)
        __lsan_ignore_object (r);
#endif
        return r;
    }();
    juce::ignoreUnused (runtime);
}

// One block as a format client runs it: under the callback lock, silence while suspended.
inline void renderBlock (Processor& p, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    const juce::ScopedLock lock (p.getCallbackLock());
    if (p.isSuspended())
        buffer.clear();
    else
        p.processBlock (buffer, midi);
}

inline juce::RangedAudioParameter& parameter (Processor& p, const char* id)
{
    auto* param = p.valueTreeState.getParameter (id);
    jassert (param != nullptr);
    return *param;
}

// Sets a parameter to a raw value as the host would (notifying the engine).
inline void setRaw (Processor& p, const char* id, float raw)
{
    auto& param = parameter (p, id);
    param.setValueNotifyingHost (param.convertTo0to1 (raw));
}

inline float raw (Processor& p, const char* id) { return p.valueTreeState.getRawParameterValue (id)->load(); }

inline const std::vector<const char*>& allParameterIds()
{
    static const std::vector<const char*> ids { paramId::on,     paramId::in,      paramId::out,  paramId::gain,         paramId::low,
                                                paramId::middle, paramId::midFreq, paramId::high, paramId::oversampling, paramId::stereo };
    return ids;
}

inline void setLayout (Processor& p, int ins, int outs)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (ins));
    layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outs));
    p.setBusesLayout (layout);
}

// Lets the engine work off every accepted change and applies the commits it posted.
inline void settle (Processor& p)
{
    p.getEngine().waitForPendingChanges();
    juce::AudioBuffer<float> empty (2, 0);
    renderBlock (p, empty);
}

// Captures what the process writes to standard output while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        std::fflush (stdout);
        file = std::tmpfile();
        saved = dup (fileno (stdout));
        dup2 (fileno (file), fileno (stdout));
    }
    ~StdoutCapture() { finish(); }

    std::string finish()
    {
        if (file == nullptr)
            return text;
        std::fflush (stdout);
        dup2 (saved, fileno (stdout));
        close (saved);
        std::rewind (file);
        char chunk[4096];
        size_t n;
        while ((n = std::fread (chunk, 1, sizeof chunk, file)) > 0)
            text.append (chunk, n);
        std::fclose (file);
        file = nullptr;
        return text;
    }

private:
    std::FILE* file = nullptr;
    int saved = -1;
    std::string text;
};

// Sends standard output nowhere while it lives (for tests that cause thousands of trace lines).
class StdoutSilenced
{
public:
    StdoutSilenced()
    {
        std::fflush (stdout);
        saved = dup (fileno (stdout));
        const int null = open ("/dev/null", O_WRONLY);
        dup2 (null, fileno (stdout));
        close (null);
    }
    ~StdoutSilenced()
    {
        std::fflush (stdout);
        dup2 (saved, fileno (stdout));
        close (saved);
    }

private:
    int saved = -1;
};

inline bool allParametersFiniteAndInRange (Processor& p)
{
    for (auto* id : allParameterIds())
    {
        const float v = raw (p, id);
        const auto& range = parameter (p, id).getNormalisableRange();
        if (! std::isfinite (v) || v < range.start || v > range.end)
            return false;
    }
    return true;
}
} // namespace reziz::test
