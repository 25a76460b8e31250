#pragma once

// The circuit model as the processor sees it: two channel models of the pedal, the oversampler
// between the host's block and the internal rate, the input and output gain ramps, the routing
// of host channels through the channel models, and the settings and rate record that the
// parameter engine fills in.
//
// The chain slot. `ModelHolderST_new<Chain>` takes the pedal's chain of stages as a template
// argument. A chain type must provide (the chain does the per-stage steps):
//
//   explicit Chain (double internalRate);              constructs every stage for that rate, no stamping
//   Chain (double internalRate, const Chain& first);   optional, for the second channel: reads first's
//                                                      tables instead of holding its own
//   void rebuildForRate (double internalRate);         engine thread: per stage rateChange = r / sampleRate,
//                                                      sampleRate = r, stampMatrices into the staging set;
//                                                      b1's two 2-D tables (under its tableBusy flag), b2's
//                                                      rebuildTable, b3's curve table
//   void updateGainPot (double gain);                  engine thread: gain potentiometer, b2 re-stamped, b2 table
//   void updateLowHighPots (double low, double high);  engine thread: b4 re-stamped
//   void updateMiddlePots (double middle, double midFreq); engine thread: b5 re-stamped
//   void commitAll (AudioTrace&) noexcept;             audio thread: commit b1..b5 (staging to live, flip
//                                                      tables, rescale states by rateChange)
//   void commitGain / commitLowHigh / commitMiddle (AudioTrace&) noexcept;  b2 / b4 / b5 alone
//   void copyAllFrom (const Chain&) noexcept;          audio thread: coefficients and tables, not states
//   void copyGainFrom / copyLowHighFrom / copyMiddleFrom (const Chain&) noexcept;
//   void initDcOperatingPoint();                       host thread, processing suspended
//   double processSample (double) noexcept;            audio thread: one sample through b1..b5
//
// Rebuilds write staging sets only; the live sets change only in the commits. The commits may
// post fixed trace texts into the AudioTrace, which the engine thread prints.
// The pedal's chain is `Chain` (model/stages/Chain.h).

#include "model/AudioTrace.h"
#include "model/GainRamp.h"
#include "model/RateRules.h"
#include "model/RoutingMode.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace reziz
{
class ModelHolderBase
{
public:
    virtual ~ModelHolderBase() = default;
    virtual void process (juce::AudioBuffer<float>& buffer) noexcept = 0; // audio thread
};

// The section that runs when the pedal is switched off: the signal unchanged.
struct Model_bypass_section
{
    static double processSample (double x) noexcept { return x; }
};

// One channel model: the chain and the bypass section, one of them active.
template <typename Chain>
struct ProcessorST
{
    enum BlockTag : std::uint8_t { chainTag = 0, bypassTag = 1 };
    using StepFunction = double (*) (ProcessorST&, double) noexcept;

    explicit ProcessorST (double internalRate) : chain (internalRate) {}
    // The second channel; first outlives it.
    ProcessorST (double internalRate, const ProcessorST& first) : chain (secondChain (internalRate, first.chain)) {}

    static double stepChain (ProcessorST& p, double x) noexcept { return p.chain.processSample (x); }
    static double stepBypass (ProcessorST& p, double x) noexcept { return p.bypass.processSample (x); }
    static constexpr StepFunction stepTable[2] { &stepChain, &stepBypass };

    // audio thread
    double processSample (double x) noexcept { return stepTable[activeBlock] (*this, x); }
    void selectBlock (bool pedalOn) noexcept { activeBlock = pedalOn ? chainTag : bypassTag; }

    Model_bypass_section bypass;
    Chain chain;
    std::uint8_t activeBlock = chainTag;

private:
    static Chain secondChain (double internalRate, const Chain& first)
    {
        if constexpr (std::is_constructible_v<Chain, double, const Chain&>)
            return Chain (internalRate, first);
        else
            return Chain (internalRate);
    }
};

template <typename Chain>
class ModelHolderST_new : public ModelHolderBase
{
public:
    using Channel = ProcessorST<Chain>;
    using RoutingFunction = void (*) (ModelHolderST_new&, juce::AudioBuffer<float>&) noexcept;
    static constexpr double constructionRate = 4 * 44100.0;

    ModelHolderST_new()
        : channel1 (constructionRate), channel2 (constructionRate, channel1)
    {
        inputRamp.setLengthForRate (constructionRate);
        outputRamp.setLengthForRate (constructionRate);
    }

    // audio thread
    void process (juce::AudioBuffer<float>& buffer) noexcept override
    {
        // Level changes reach the ramps here, at most one block after the engine set them.
        inputRamp.setTarget (inputTarget.load (std::memory_order_relaxed));
        outputRamp.setTarget (outputTarget.load (std::memory_order_relaxed));
        if (oversampling != nullptr)
            routingFunction (*this, buffer);
    }

    //==== engine side (engine thread, or host thread with processing suspended)
    void applyRateRules (bool skipRebuild)
    {
        reziz::applyRateRules (rates);
        if (! skipRebuild)
            rebuildForRate();
    }

    void rebuildForRate() { channel1.chain.rebuildForRate (rates.internalRate); }

    // Replaces the oversampler; processing must be suspended. Other factors change nothing.
    void setupOversampling (double hostRate, int blockSize, int factor)
    {
        int stages = -1;
        for (int n = 0; n < 5; ++n)
            if (factor == 1 << n)
                stages = n;
        if (stages < 0 || ! (hostRate > 0.0) || blockSize <= 0)
            return;

        using Oversampling = juce::dsp::Oversampling<float>;
        auto next = stages == 0 ? std::make_unique<Oversampling> (2)
                                : std::make_unique<Oversampling> (2, (size_t) stages, Oversampling::filterHalfBandPolyphaseIIR, true);
        next->reset();
        next->initProcessing ((size_t) blockSize);
        oversampling = std::move (next);
        inputRamp.setLengthForRate (hostRate * factor);
        outputRamp.setLengthForRate (hostRate * factor);
    }

    // The input ramp's target: inputLevel as the linear gain.
    void publishInputLevel() noexcept { inputTarget.store ((float) inputLevel, std::memory_order_relaxed); }

    // The output ramp's target: (38^v − 1) / 37 with v = outputLevel.
    void publishOutputLevel() noexcept
    {
        const double v = (float) outputLevel;
        outputTarget.store ((float) ((std::pow (38.0, v) - 1.0) * 0.02702702702702703), std::memory_order_relaxed);
    }

    //==== commits (audio thread, or host thread with processing suspended)
    void setRouting (RoutingMode mode, std::uint32_t index) noexcept
    {
        const std::uint32_t key = 5u * (std::uint32_t) mode + index;
        if (key >= 5 && key <= 9)
            routingFunction = &processMono;
        else if (key >= 10 && key <= 14)
            routingFunction = &processMonoToBoth;
        else if (key >= 15 && key <= 19)
            routingFunction = &processStereo;
        else
            routingFunction = &processNothing;
    }

    void restartGainRamps() noexcept
    {
        inputRamp.restart();
        outputRamp.restart();
    }

    void updateOutputLevel (bool restart) noexcept
    {
        outputRamp.setTarget (outputTarget.load (std::memory_order_relaxed));
        if (restart)
            outputRamp.restart();
    }

    void applyInputTarget() noexcept { inputRamp.setTarget (inputTarget.load (std::memory_order_relaxed)); }

    // The fade-in that follows takes floor(baseRate x 0.1) samples whatever ran before: the
    // lengths are set before the restart, so a restart never keeps the length of an earlier
    // configuration (the first one after construction would otherwise fade four times slower).
    void commitAll() noexcept
    {
        inputRamp.setLengthForRate (rates.baseRate);
        outputRamp.setLengthForRate (rates.baseRate);
        restartGainRamps();
        channel1.chain.commitAll (trace);
        channel2.chain.copyAllFrom (channel1.chain);
    }

    // The commit of a full rebuild: every stage, the routing, the active sections, and both
    // ramps fade in from 0.
    void commitFull() noexcept
    {
        commitAll();
        restartGainRamps();
        setRouting (routingMode, rates.oversamplingIndex);
        selectActiveBlocks();
        updateOutputLevel (true);
    }

    void commitGain() noexcept
    {
        channel1.chain.commitGain (trace);
        channel2.chain.copyGainFrom (channel1.chain);
    }
    void commitLowHigh() noexcept
    {
        channel1.chain.commitLowHigh (trace);
        channel2.chain.copyLowHighFrom (channel1.chain);
    }
    void commitMiddle() noexcept
    {
        channel1.chain.commitMiddle (trace);
        channel2.chain.copyMiddleFrom (channel1.chain);
    }

    void selectActiveBlocks() noexcept
    {
        channel1.selectBlock (pedalOn);
        channel2.selectBlock (pedalOn);
    }

    // host thread, processing suspended: both channels start from the circuit's resting state
    // (the second has the first one's committed coefficients by now), so that in stereo the
    // right channel does not start from uncharged capacitors.
    void initDcOperatingPoint()
    {
        channel1.chain.initDcOperatingPoint();
        channel2.chain.initDcOperatingPoint();
    }

    //==== members
    Channel channel1;
    Channel channel2;
    GainRamp inputRamp;
    GainRamp outputRamp;
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampling;
    RoutingFunction routingFunction = &processNothing;

    // Settings: written by the engine thread or with processing suspended; the audio thread
    // reads them only in a full commit, which the engine's ready flags order after the writes.
    bool pedalOn = true;
    double inputLevel = 0.0;  // linear input gain, 0..10
    double outputLevel = 0.0; // 0..1
    double gain = 0.0, low = 0.0, middle = 0.0, midFreq = 0.0, high = 0.0;
    RateRecord rates;
    std::atomic<std::int32_t> stereo { 0 }; // read by the processor's mono copy on every block
    std::int32_t processedChannels = 0;
    std::int32_t outputChannels = 0;
    RoutingMode routingMode = routeNone;

    // The ramp targets, handed to the audio thread without a lock.
    std::atomic<float> inputTarget { 0.0f };
    std::atomic<float> outputTarget { 0.0f };
    AudioTrace trace;

private:
    template <bool stereoPath, bool copyToSecond>
    static void run (ModelHolderST_new& h, juce::AudioBuffer<float>& buffer) noexcept
    {
        const auto channels = (size_t) std::min (buffer.getNumChannels(), 2);
        if (channels == 0 || buffer.getNumSamples() == 0)
            return;
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), channels, (size_t) buffer.getNumSamples());
        sanitise (block);
        auto up = h.oversampling->processSamplesUp (block);
        auto* left = up.getChannelPointer (0);
        float* right = up.getNumChannels() > 1 ? up.getChannelPointer (1) : nullptr;
        for (size_t i = 0, n = up.getNumSamples(); i < n; ++i)
        {
            const float a = h.inputRamp.nextGain();
            const double y = h.channel1.processSample ((double) (a * left[i]));
            const float b = h.outputRamp.nextGain();
            left[i] = (float) (b * y);
            if (right != nullptr)
            {
                if constexpr (stereoPath)
                    right[i] = (float) (b * h.channel2.processSample ((double) (a * right[i])));
                else if constexpr (copyToSecond)
                    right[i] = left[i];
            }
        }
        h.oversampling->processSamplesDown (block);
    }

    // A non-finite sample from the host or a plug-in before us would stay in the oversampler's
    // filters for good: it counts as silence. Finite samples beyond any sane level (the circuit
    // clips far below them) are held at +-1e6 so that the filters cannot overflow either.
    static void sanitise (juce::dsp::AudioBlock<float>& block) noexcept
    {
        for (size_t c = 0; c < block.getNumChannels(); ++c)
        {
            float* samples = block.getChannelPointer (c);
            for (size_t i = 0, n = block.getNumSamples(); i < n; ++i)
            {
                const float x = samples[i];
                samples[i] = std::isfinite (x) ? juce::jlimit (-1.0e6f, 1.0e6f, x) : 0.0f;
            }
        }
    }

    static void processMono (ModelHolderST_new& h, juce::AudioBuffer<float>& b) noexcept { run<false, false> (h, b); }
    static void processMonoToBoth (ModelHolderST_new& h, juce::AudioBuffer<float>& b) noexcept { run<false, true> (h, b); }
    static void processStereo (ModelHolderST_new& h, juce::AudioBuffer<float>& b) noexcept { run<true, false> (h, b); }
    static void processNothing (ModelHolderST_new&, juce::AudioBuffer<float>&) noexcept {}
};
} // namespace reziz
