// The model holder: gain ramps, rate rules, routing and the oversampler set-up.
#include "tests/harness/check.h"
#include "model/ModelHolder.h"
#include "model/stages/Chain.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace reziz;

namespace
{
// A chain that negates, so processed samples can be told from samples that only passed the
// oversampler's filters.
struct NegatingChain
{
    // Each member but processSample is empty, so the holder's set-up, rebuild and commit calls
    // leave nothing behind here, and any change in a sample can come only from the sign flip or
    // from the oversampler.
    explicit NegatingChain (double) {}
    void rebuildForRate (double) {}
    void updateGainPot (double) {}
    void updateLowHighPots (double, double) {}
    void updateMiddlePots (double, double) {}
    void commitAll (AudioTrace&) noexcept {}
    void commitGain (AudioTrace&) noexcept {}
    void commitLowHigh (AudioTrace&) noexcept {}
    void commitMiddle (AudioTrace&) noexcept {}
    void copyAllFrom (const NegatingChain&) noexcept {}
    void copyGainFrom (const NegatingChain&) noexcept {}
    void copyLowHighFrom (const NegatingChain&) noexcept {}
    void copyMiddleFrom (const NegatingChain&) noexcept {}
    void initDcOperatingPoint() {}
    double processSample (double x) noexcept { return -x; }
};
using Holder = ModelHolderST_new<NegatingChain>;

// Channel c is a sine whose rate grows with c + 1, plus an offset of 0.1 × c, so the two channels
// differ. For example, sample 10 is 0.5·sin(0.5) ≈ 0.240 on channel 0 and 0.5·sin(1.0) + 0.1 ≈
// 0.521 on channel 1.
juce::AudioBuffer<float> testSignal (int channels, int samples)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            b.setSample (c, i, 0.5f * std::sin (0.05f * (float) i * (float) (c + 1)) + 0.1f * (float) c);
    return b;
}

// What the oversampler's filters alone make of a buffer.
juce::AudioBuffer<float> filteredOnly (const juce::AudioBuffer<float>& in, int factor)
{
    // A separate holder is used only for its oversampler, which is set up as the tested holders
    // set up theirs, so its filter state starts the same.
    Holder reference;
    reference.setupOversampling (48000.0, in.getNumSamples(), factor);
    auto out = in;
    juce::dsp::AudioBlock<float> block (out);
    // Nothing runs at the higher rate: the up-sampled block is dropped, and down-sampling writes
    // back into out through block.
    auto up = reference.oversampling->processSamplesUp (block);
    juce::ignoreUnused (up);
    reference.oversampling->processSamplesDown (block);
    return out;
}

// Only the host rate and the index are filled in; the free applyRateRules derives every other
// field from them.
RateRecord ratesFor (double host, std::uint32_t index)
{
    RateRecord r;
    r.hostSampleRate = host;
    r.oversamplingIndex = index;
    applyRateRules (r);
    return r;
}

// A zero ramp length makes nextGain return the target at once, and targets of 1 leave the samples
// unscaled, so the output can be compared exactly with the filtered reference.
void unityGains (Holder& h)
{
    h.inputRamp.length = h.outputRamp.length = 0;
    h.inputTarget = 1.0f;
    h.outputTarget = 1.0f;
}
} // namespace

TEST_CASE ("gain ramp: new targets ramp from the gain reached, restarts fade in from 0")
{
    GainRamp r;
    r.length = 4;
    r.setTarget (1.0f);
    // The ramp starts at 0, and with a length of 4 and a target of 1 each step adds 0.25.
    CHECK_EQ (r.nextGain(), 0.25f);
    CHECK_EQ (r.nextGain(), 0.5f);
    // After two of four steps, remaining is 2; setting an equal target keeps the ramp running.
    r.setTarget (1.0f); // the same target does not restart
    CHECK_EQ (r.remaining, 2);
    r.setTarget (0.5f); // from 0.5 to 0.5 in four steps of 0
    CHECK_EQ (r.step, 0.0f);
    for (int i = 0; i < 4; ++i)
        CHECK_EQ (r.nextGain(), 0.5f);
    CHECK_EQ (r.nextGain(), 0.5f); // ramp over: the target
    // Restarting fades in from 0 to the current target of 0.5 over four steps, so the first gain
    // is 0.5 / 4.
    r.restart();
    CHECK_EQ (r.nextGain(), 0.125f);

    GainRamp instant;
    instant.setTarget (0.7f); // no length: the target at once
    CHECK_EQ (instant.nextGain(), 0.7f);
    // The length is one tenth of the rate: 88200 × 0.1 = 8820.
    instant.setLengthForRate (88200.0);
    CHECK_EQ (instant.length, 8820);
}

TEST_CASE ("output level: (38^v - 1) / 37")
{
    Holder h;
    // At 0.5, √38 ≈ 6.164, so (6.164 − 1) / 37 ≈ 0.1396. At 0 the result is (1 − 1) / 37 = 0, and
    // at 1 it is 37 / 37 = 1.
    const struct { double level; double gain; } cases[] = { { 0.0, 0.0 }, { 0.5, 0.13964 }, { 1.0, 1.0 } };
    for (auto& c : cases)
    {
        CHECK_CONTEXT ("output level " << c.level);
        h.outputLevel = c.level;
        h.publishOutputLevel();
        CHECK_NEAR (h.outputTarget.load(), c.gain, 1e-4);
    }
}

TEST_CASE ("rate rules: the usual host rates")
{
    // host rate, oversampling index, model rate, oversampling factor
    const struct { double host; std::uint32_t index; double model; std::uint32_t factor; } cases[] = {
        { 22050, 0, 88200, 4 },   { 22050, 2, 88200, 4 },   { 24000, 0, 96000, 4 },   { 24000, 2, 96000, 4 },
        { 44100, 0, 88200, 2 },   { 44100, 1, 88200, 2 },   { 44100, 2, 176400, 4 },  { 48000, 0, 96000, 2 },
        { 48000, 2, 192000, 4 },  { 88200, 0, 88200, 1 },   { 88200, 1, 176400, 2 },  { 88200, 2, 352800, 4 },
        { 96000, 0, 96000, 1 },   { 96000, 2, 384000, 4 },  { 176400, 0, 176400, 1 }, { 176400, 2, 352800, 2 },
        { 192000, 0, 192000, 1 }, { 192000, 2, 384000, 2 }, { 352800, 2, 352800, 1 }, { 384000, 0, 384000, 1 },
    };
    for (auto& c : cases)
    {
        CHECK_CONTEXT ("host " << c.host << " index " << c.index);
        const auto r = ratesFor (c.host, c.index);
        CHECK_EQ (r.internalRate, c.model);
        CHECK_EQ (r.oversamplingFactor, c.factor);
        // The model rate is also kept as an integer base rate times an integer ratio, and the
        // product of the two must equal the model rate.
        CHECK_EQ ((double) r.rateRatio * r.baseRate, c.model);
    }
    // At 48 kHz, index 0 is stored back as 1, and the 96 kHz model rate splits into a base of
    // 48000 and a ratio of 2.
    const auto r48 = ratesFor (48000, 0);
    CHECK_EQ (r48.oversamplingIndex, 1u);
    CHECK_EQ (r48.baseRate, 48000u);
    CHECK_EQ (r48.rateRatio, 2u);
}

TEST_CASE ("rate rules: odd host rates run the model at exactly host rate x factor")
{
    const struct { double host; std::uint32_t index; double model; } cases[] = {
        { 8000, 0, 128000 },  { 8000, 2, 128000 },    { 11025, 0, 88200 },      { 16000, 0, 128000 },
        { 32000, 0, 128000 }, { 32000, 2, 128000 },   { 50000, 0, 100000 },     { 50000, 2, 200000 },
        { 64000, 0, 128000 }, { 64000, 2, 256000 },   { 44100.5, 0, 88201 },    { 47999.5, 2, 191998 },
        { 768000, 2, 768000 }, // above the table: no oversampling
    };
    for (auto& c : cases)
    {
        CHECK_CONTEXT ("host " << c.host << " index " << c.index);
        const auto r = ratesFor (c.host, c.index);
        CHECK_EQ (r.internalRate, c.model);
        // No rounding to a table rate happens: 44100.5 × 2 gives 88201, and 47999.5 × 4 gives
        // 191998.
        CHECK_EQ (r.internalRate, c.host * r.oversamplingFactor);
    }
}

TEST_CASE ("rate rules: no host rate yet counts as 44.1 kHz")
{
    for (double host : { 0.0, -48000.0, 0.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        CHECK_CONTEXT ("host " << host);
        // None of these values is a usable rate, so each becomes 44100, and index 2 then gives
        // 44100 × 4 = 176400.
        const auto r = ratesFor (host, 2);
        CHECK_EQ (r.internalRate, 176400.0);
        CHECK_EQ (r.oversamplingFactor, 4u);
    }
}

TEST_CASE ("routing: which channels the chain processes")
{
    const int n = 64;
    const auto input = testSignal (2, n);
    // The reference uses the same factor and block length as each holder below, so a filtered-only
    // sample can be matched exactly.
    const auto filtered = filteredOnly (input, 4);

    struct Case { RoutingMode mode; int processed0; int processed1; bool copy; } cases[] = {
        { routeMono, 1, 0, false }, { routeMonoToBoth, 1, 0, true }, { routeStereo, 1, 1, false } };
    for (auto& c : cases)
    {
        CHECK_CONTEXT ("mode " << c.mode);
        Holder h;
        h.setupOversampling (48000.0, n, 4);
        unityGains (h);
        h.setRouting (c.mode, 2);
        auto buffer = input;
        h.process (buffer);
        for (int i = 0; i < n; ++i)
        {
            // Channel 0 always passes through the chain, so it equals the filtered reference
            // negated.
            CHECK_EQ (buffer.getSample (0, i), -filtered.getSample (0, i));
            if (c.copy)
                CHECK_EQ (buffer.getSample (1, i), buffer.getSample (0, i));
            else
                CHECK_EQ (buffer.getSample (1, i), c.processed1 ? -filtered.getSample (1, i) : filtered.getSample (1, i));
        }
    }

    // routeNone and keys outside the table leave the block as it came.
    for (auto [mode, index] : { std::pair { routeNone, 2u }, std::pair { routeStereo, 5u } })
    {
        Holder h;
        h.setupOversampling (48000.0, n, 4);
        h.setRouting (mode, index);
        auto buffer = input;
        h.process (buffer);
        // Not even the oversampler's filters run here: channel 0 leaves exactly as it came.
        for (int i = 0; i < n; ++i)
            CHECK_EQ (buffer.getSample (0, i), input.getSample (0, i));
    }
}

TEST_CASE ("routing mode from the channel counts")
{
    const struct { int processed, outputs; RoutingMode mode; } cases[] = {
        { 0, 0, routeNone }, { 1, 0, routeNone }, { 0, 2, routeNone }, { 1, 1, routeMono }, { 2, 1, routeMono },
        { 1, 2, routeMonoToBoth }, { 2, 0, routeMonoToBoth }, { 2, 2, routeStereo }, { 5, 7, routeStereo }, { -1, 2, routeNone } };
    for (auto& c : cases)
    {
        CHECK_CONTEXT (c.processed << " processed, " << c.outputs << " outputs");
        // The table also covers zero and negative counts and counts above two.
        CHECK_EQ (routingModeFor (c.processed, c.outputs), c.mode);
    }
}

TEST_CASE ("oversampler set-up: factors 1 to 16, others change nothing")
{
    Holder h;
    CHECK (h.oversampling == nullptr);
    unityGains (h);
    h.setRouting (routeMono, 0);
    auto buffer = testSignal (1, 32);
    const auto input = buffer;
    // With no oversampler, process leaves the buffer untouched, even though the routing and gains
    // are set.
    h.process (buffer); // no oversampler yet: nothing runs
    CHECK_EQ (buffer.getSample (0, 5), input.getSample (0, 5));

    for (int factor : { 1, 2, 4, 8, 16 })
    {
        CHECK_CONTEXT ("factor " << factor);
        h.setupOversampling (44100.0, 32, factor);
        REQUIRE (h.oversampling != nullptr);
        CHECK_EQ ((int) h.oversampling->getOversamplingFactor(), factor);
        // The ramp length follows host rate × factor × 0.1; for example, factor 16 gives 70560.
        CHECK_EQ (h.inputRamp.length, (int) std::floor (44100.0 * factor * 0.1));
    }
    auto* before = h.oversampling.get();
    for (int factor : { 0, 3, 32 })
    {
        h.setupOversampling (44100.0, 32, factor);
        CHECK (h.oversampling.get() == before);
        // Each rejected factor keeps the factor-16 oversampler and its ramp length, 44100 × 16 ×
        // 0.1 = 70560.
        CHECK_EQ (h.inputRamp.length, 70560);
    }
    h.setupOversampling (0.0, 32, 2); // no host rate yet
    CHECK (h.oversampling.get() == before);
}

TEST_CASE ("full commit: ramp lengths from the base rate, both ramps fade in from 0")
{
    Holder h;
    h.rates.hostSampleRate = 44100;
    h.rates.oversamplingIndex = 0;
    h.applyRateRules (false);
    h.inputTarget = 2.0f;
    h.outputTarget = 1.0f;
    h.applyInputTarget();
    h.updateOutputLevel (false);
    h.pedalOn = false;
    h.commitFull();
    // The model runs at 88200 here, but the ramps take their length from the 44100 base rate:
    // 44100 × 0.1 = 4410.
    CHECK_EQ (h.inputRamp.length, 4410);
    CHECK_EQ (h.outputRamp.length, 4410);
    // Both ramps fade in from 0, so the first gain is target / length, which is 2 / 4410 for the
    // input ramp.
    CHECK_NEAR (h.inputRamp.nextGain(), 2.0 / 4410, 1e-9);
    CHECK_NEAR (h.outputRamp.nextGain(), 1.0 / 4410, 1e-9);
    // With the pedal off, the channel selects block 1, which passes 0.25 through unchanged.
    CHECK_EQ ((int) h.channel1.activeBlock, 1); // bypass section
    CHECK_EQ (h.channel1.processSample (0.25), 0.25);
}

TEST_CASE ("the pedal's second channel reads the first one's diode tables and holds none of its own")
{
    const ModelHolderST_new<Chain> h;
    const Chain &first = h.channel1.chain, &second = h.channel2.chain;
    CHECK (first.b1.tables.holdsTables() && first.b2.tables.holdsTables());
    CHECK (! second.b1.tables.holdsTables() && ! second.b2.tables.holdsTables());
    // These compare addresses: the second chain's table pointers point at the first chain's own
    // tables.
    CHECK (second.b1.tables.cubic == &first.b1.tables.ownCubic && second.b1.tables.linear == &first.b1.tables.ownLinear);
    CHECK (second.b2.tables.cubic == &first.b2.tables.ownCubic && second.b2.tables.linear == &first.b2.tables.ownLinear);
}

TEST_CASE ("audio trace: lines reach the printing thread in order, overflow is counted")
{
    AudioTrace trace;
    trace.post ("Nonlinearity applyed (b1)");
    trace.post ("second");
    std::vector<std::string> printed;
    // Drain hands each stored line to the callback, in the order the lines were posted.
    trace.drain ([&] (const char* line) { printed.emplace_back (line); });
    CHECK (printed == (std::vector<std::string> { "Nonlinearity applyed (b1)", "second" }));
    for (int i = 0; i < 300; ++i)
        trace.post ("line");
    printed.clear();
    trace.drain ([&] (const char* line) { printed.emplace_back (line); });
    // The store holds 256 lines, so of the 300 posted, 300 − 256 = 44 are counted as dropped.
    CHECK_EQ (printed.size(), (size_t) 256);
    CHECK_EQ (trace.droppedLines(), 44u);
}
