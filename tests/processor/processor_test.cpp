// The processor and its parameter engine, driven in-process as a format client would.
#include "tests/harness/check.h"
#include <cstring>
#include "processor/FactoryPrograms.h"
#include "tests/processor/processor_fixture.h"
#include "tests/processor/rebuild_gate.h"

#include <cmath>
#include <memory>
#include <random>
#include <thread>

using namespace reziz;
using namespace reziz::test;

namespace
{
// Sets the bus layout before prepareToPlay and silences the full initialisation's trace output.
std::unique_ptr<Processor> preparedProcessor (double rate = 48000.0, int block = 512, int ins = 2, int outs = 2)
{
    startJuce();
    auto p = std::make_unique<Processor>();
    setLayout (*p, ins, outs);
    StdoutSilenced quiet;
    p->prepareToPlay (rate, block);
    return p;
}

// This makes a 1000 Hz sine, with channel c shifted by c radians. Phase carries across calls, so
// consecutive blocks continue one unbroken wave.
juce::AudioBuffer<float> sine (int channels, int samples, double rate, int& phase, float amplitude = 0.5f)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int i = 0; i < samples; ++i, ++phase)
        for (int c = 0; c < channels; ++c)
            b.setSample (c, i, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * phase / rate + c));
    return b;
}

bool finite (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (c, i)))
                return false;
    return true;
}
} // namespace

TEST_CASE ("parameters: ids, names, ranges and defaults in host order")
{
    startJuce();
    Processor p;
    const struct { const char* id; const char* name; float start, end, def; } table[] = {
        { "vq_on", "VQ2 ON/OFF", 0, 1, 1 },           { "vq_in", "Global Input Level", 0, 10, 3.3f },
        { "vq_out", "Global Output Level", 0, 10, 5 }, { "vq_gain", "VQ2 Gain", 0, 10, 5 },
        { "vq_low", "VQ2 Low", 0, 10, 5 },            { "vq_middle", "VQ2 Middle", 0, 10, 5 },
        { "vq_midfreq", "VQ2 MidFreq", 0, 10, 5 },    { "vq_high", "VQ2 High", 0, 10, 5 },
        { "ovrsampling_type", "Oversampling", 0, 1, 0 }, { "stereo_proc", "Processing Mode", 0, 1, 0 },
    };
    const auto& params = p.getParameters();
    REQUIRE (params.size() == 10);
    for (int i = 0; i < 10; ++i)
    {
        auto& t = table[i];
        CHECK_CONTEXT ("parameter " << t.id);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        REQUIRE (ranged != nullptr);
        CHECK_EQ (ranged->paramID, juce::String (t.id));
        CHECK_EQ (ranged->getName (64), juce::String (t.name));
        CHECK_EQ (ranged->getNormalisableRange().start, t.start);
        CHECK_EQ (ranged->getNormalisableRange().end, t.end);
        CHECK_EQ (raw (p, t.id), t.def);
        // Only the knobs run from 0 to 10, and for these the step is 0.1.
        if (t.end == 10)
            CHECK_EQ (ranged->getNormalisableRange().interval, 0.1f);
    }
    CHECK (p.valueTreeState.state.hasType ("DOZOR"));
    CHECK_EQ (p.getName(), juce::String ("Reziz"));
}

TEST_CASE ("parameter table: the layout, the listeners, the engine's groups and its scan follow it")
{
    // What the engine must do after a change of a parameter of each group.
    const auto expectedRebuilds = [] (ParamGroup g) -> std::vector<std::string> {
        switch (g)
        {
            case groupFull: return { "rate" };
            case groupGain: return { "gain" };
            case groupLowHigh: return { "lowHigh" };
            case groupMiddle: return { "middle" };
            case groupInput:
            case groupOutput:
            case numParamGroups: break; // the levels: a new ramp target, nothing rebuilt
        }
        return {};
    };
    const auto checkApplied = [&] (Processor& p, RebuildGate& gate, const ParameterDescription& row, float value) {
        CHECK (gate.rebuilds() == expectedRebuilds (row.group));
        if (row.group == groupInput)
            CHECK_EQ (p.getModel().inputLevel, (double) value);
        if (row.group == groupOutput)
            CHECK_EQ (p.getModel().outputLevel, (double) (value * 0.1f));
    };
    // Picks the maximum unless the value is already there, so each set below is a real change.
    const auto otherValue = [] (const ParameterDescription& row, float v) { return v == row.maximum ? row.minimum : row.maximum; };

    auto p = preparedProcessor();
    auto& engine = p->getEngine();
    const auto& params = p->getParameters();
    REQUIRE (params.size() == (int) numParameters);
    for (size_t i = 0; i < numParameters; ++i)
    {
        const auto& row = parameterTable[i];
        CHECK_CONTEXT ("parameter " << row.id);

        // The layout: the row's place, id, name, kind, range, default and texts.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        REQUIRE (ranged != nullptr);
        CHECK_EQ (ranged->paramID, juce::String (row.id));
        CHECK_EQ (ranged->getName (64), juce::String (row.name));
        CHECK_EQ (ranged->getNormalisableRange().start, row.minimum);
        CHECK_EQ (ranged->getNormalisableRange().end, row.maximum);
        CHECK_EQ (ranged->getNormalisableRange().interval, row.interval);
        CHECK_EQ (raw (*p, row.id), row.defaultValue);
        CHECK_EQ (dynamic_cast<juce::AudioParameterBool*> (ranged) != nullptr, row.kind == ParameterKind::toggle);
        CHECK_EQ (dynamic_cast<juce::AudioParameterFloat*> (ranged) != nullptr, row.kind == ParameterKind::knob);
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged))
        {
            REQUIRE (row.kind == ParameterKind::choice);
            for (int c = 0; c < choice->choices.size(); ++c)
                CHECK_EQ (choice->choices[c], juce::String (row.choices[(size_t) c]));
        }

        // The listener: a change reaches the engine, which handles the row's group.
        {
            RebuildGate gate;
            // The gate records each rebuild of channel 1's chain from here on.
            p->getModel().channel1.chain.setObserver (&gate);
            const float value = otherValue (row, raw (*p, row.id));
            setRaw (*p, row.id, value);
            settle (*p);
            CHECK_CONTEXT ("changed while the engine listens");
            checkApplied (*p, gate, row, value);
            // The observer is detached before the local gate goes out of scope, so the chain keeps
            // no pointer to it.
            p->getModel().channel1.chain.setObserver (nullptr);
        }

        // The scan when acceptance resumes: a change that came after the full initialisation
        // read the values, while changes were not accepted, is posted for the row's group.
        {
            // Stops acceptance and drains the engine, then runs a full initialisation that reads
            // the current values.
            engine.stopAccepting();
            engine.waitForPendingChanges();
            engine.setAllReady();
            {
                StdoutSilenced quiet;
                p->applyAllSettings();
            }
            RebuildGate gate;
            p->getModel().channel1.chain.setObserver (&gate);
            const float value = otherValue (row, raw (*p, row.id));
            setRaw (*p, row.id, value);
            CHECK_EQ (engine.pendingChanges(), 0); // dropped
            // Resuming makes the engine scan the values, which finds the dropped change and posts
            // it for its group.
            engine.resumeAccepting();
            // Settle waits for the posted rebuild, then applies its commit through an empty block.
            settle (*p);
            CHECK_CONTEXT ("changed while the engine did not listen");
            checkApplied (*p, gate, row, value);
            p->getModel().channel1.chain.setObserver (nullptr);
        }
    }
}

TEST_CASE ("prepare: new settings re-initialise the model, the same settings do not")
{
    startJuce();
    Processor p;
    const char* const fullInit = "!!ApplyAllSettings --- start\n!! \tdo initState - start\n!! \tdo initState - end\n!!ApplyAllSettings --- end\n";
    // The stages' commit lines come from the engine thread whenever it drains them: not counted.
    const auto withoutCommitLines = [] (std::string text) {
        // Every occurrence of each line is erased, because the engine thread may print them at any
        // point during the capture.
        for (const char* line : { "Nonlinearity applyed (b1)\n", "Nonlinearity applyed (b2)\n" })
            for (auto at = text.find (line); at != std::string::npos; at = text.find (line))
                text.erase (at, std::strlen (line));
        return text;
    };
    {
        StdoutCapture out;
        p.prepareToPlay (44100.0, 256);
        CHECK_EQ (withoutCommitLines (out.finish()), std::string (fullInit));
    }
    {
        StdoutCapture out;
        p.prepareToPlay (44100.0, 256);
        // Preparing again with the same rate and block size prints nothing, so the model is not
        // re-initialised.
        CHECK_EQ (withoutCommitLines (out.finish()), std::string());
    }
    {
        StdoutCapture out;
        p.prepareToPlay (44100.0, 128); // only the block size differs
        CHECK_EQ (withoutCommitLines (out.finish()), std::string (fullInit));
    }
    CHECK_EQ (p.getPlaybackConfig().blockSize, 128u);
    CHECK (p.getModel().oversampling != nullptr);
    // With the default oversampling choice, 44100 × 2 gives 88200.
    CHECK_EQ (p.getModel().rates.internalRate, 88200.0);
}

TEST_CASE ("before the first prepare a program change only replaces the values")
{
    startJuce();
    Processor p;
    StdoutCapture out;
    p.setCurrentProgram (3);
    // Without a prepare, ApplyAllSettings runs but prints no initState lines, so the new values
    // are only stored.
    CHECK_EQ (out.finish(), std::string ("!!setCurrentProgram: 3 last program was: 0\n!!ApplyAllSettings --- start\n!!ApplyAllSettings --- end\n"));
    // Program 3 sets the gain to 6.
    CHECK_EQ (raw (p, "vq_gain"), 6.0f);
    CHECK (p.getModel().oversampling == nullptr);
    // Acceptance is on now; a full change handled before any host rate is known must not
    // divide by zero or set up an oversampler.
    setRaw (p, "stereo_proc", 1.0f);
    // Changing stereo_proc or ovrsampling_type starts the full "rate" rebuild, as the audio-path
    // test below shows.
    setRaw (p, "ovrsampling_type", 0.0f);
    settle (p);
    CHECK (p.getModel().oversampling == nullptr);
    // With no host rate, the rate rules count it as 44.1 kHz, and index 0 gives 88200.
    CHECK_EQ (p.getModel().rates.internalRate, 88200.0);
}

TEST_CASE ("changes are dropped while the engine does not accept them")
{
    startJuce();
    Processor p; // accepts nothing until the first prepare
    setRaw (p, "vq_gain", 2.0f);
    setRaw (p, "vq_on", 0.0f);
    CHECK_EQ (p.getEngine().pendingChanges(), 0);
    // Neither change is queued, and the model's gain keeps its initial 0.0.
    CHECK_EQ (p.getModel().gain, 0.0);
}

TEST_CASE ("X4 runs the same internal rate after a prepare or restore as after moving the switch")
{
    auto p = preparedProcessor (44100.0);
    setRaw (*p, "ovrsampling_type", 1.0f);
    settle (*p);
    // At X4, the internal rate is 44100 × 4 = 176400.
    CHECK_EQ (p->getModel().rates.internalRate, 176400.0);
    CHECK_EQ ((int) p->getModel().oversampling->getOversamplingFactor(), 4);

    juce::MemoryBlock state;
    p->getStateInformation (state);
    auto q = preparedProcessor (44100.0);
    {
        StdoutSilenced quiet;
        // The state goes into a second processor, prepared at the same rate, which must reach the
        // same rate and factor.
        q->setStateInformation (state.getData(), (int) state.getSize());
    }
    CHECK_EQ (q->getModel().rates.internalRate, 176400.0);
    CHECK_EQ ((int) q->getModel().oversampling->getOversamplingFactor(), 4);

    setRaw (*q, "ovrsampling_type", 0.0f);
    settle (*q);
    // Moving the switch back to 0 returns the internal rate to 44100 × 2.
    CHECK_EQ (q->getModel().rates.internalRate, 88200.0);
}

TEST_CASE ("engine: changes of one group merge, groups are rebuilt in order")
{
    auto p = preparedProcessor();
    RebuildGate gate ("middle");
    p->getModel().channel1.chain.setObserver (&gate);

    setRaw (*p, "vq_middle", 1.0f);
    // While the engine is held here, the changes below pile up unhandled.
    gate.waitUntilHeld(); // the engine now sits inside the middle rebuild
    for (float g : { 1.0f, 2.0f, 3.0f })
        setRaw (*p, "vq_gain", g);
    setRaw (*p, "vq_middle", 2.0f);
    setRaw (*p, "vq_low", 4.0f);
    gate.release();
    settle (*p);

    // After the held middle rebuild, the groups run as gain, lowHigh, middle. This is not arrival
    // order: middle 2.0 arrived before low 4.0, yet it is rebuilt last.
    const std::vector<std::string> expected { "middle", "gain", "lowHigh", "middle" };
    CHECK (gate.rebuilds() == expected);
    const auto& live = p->getModel().channel1.chain.liveSets();
    // The first pot of b2 holds the gain (3), that of b4 the low (4), and that of b5 the middle
    // (2).
    CHECK_EQ (live[ChainBuildRecords::b2].pot[0], 3.0);
    CHECK_EQ (live[ChainBuildRecords::b4].pot[0], 4.0);
    CHECK_EQ (live[ChainBuildRecords::b5].pot[0], 2.0);
    // Channel 2's live sets must match channel 1's after the same commits.
    CHECK (p->getModel().channel2.chain.liveSets() == live);
    CHECK_EQ (p->getModel().channel1.chain.inconsistentCommits(), 0);
    p->getModel().channel1.chain.setObserver (nullptr);
}

TEST_CASE ("waiting for the engine with no blocks running applies the commits it queued")
{
    // A host thread that waits for the engine (prepare, program change, state restore) and then
    // re-initialises must find no commit left in the queue: one applied later would read a
    // staging set that a rebuild released by the re-initialisation is writing.
    auto p = preparedProcessor();
    auto& engine = p->getEngine();
    setRaw (*p, "vq_gain", 3.0f);
    while (engine.pendingChanges() != 0) // rebuilt and queued, and no block will commit it
        std::this_thread::yield();
    engine.stopAccepting();
    engine.waitForPendingChanges();
    int leftOver = 0;
    // No blocks ran, so the wait itself applied the queued commit: the queue is empty, and the
    // gain of 3 is live.
    CHECK (! engine.commitQueue.tryDequeue (leftOver));
    CHECK_EQ (p->getModel().channel1.chain.liveSets()[ChainBuildRecords::b2].pot[0], 3.0);
    engine.resumeAccepting();
}

TEST_CASE ("audio path: blocks run while the engine holds its lock in a rebuild")
{
    for (const char* holdAt : { "gain", "rate" })
    {
        CHECK_CONTEXT ("engine held in the " << holdAt << " rebuild");
        auto p = preparedProcessor();
        RebuildGate gate (holdAt);
        p->getModel().channel1.chain.setObserver (&gate);
        // vq_gain reaches the "gain" rebuild, and stereo_proc reaches the full "rate" rebuild.
        setRaw (*p, std::string (holdAt) == "gain" ? "vq_gain" : "stereo_proc", 1.0f);
        gate.waitUntilHeld();

        int phase = 0;
        // These are 50 blocks of 512 samples at 48 kHz, about 0.53 s, all rendered while the
        // engine sits inside the rebuild; every output must stay finite.
        for (int i = 0; i < 50; ++i)
        {
            auto b = sine (2, 512, 48000.0, phase);
            renderBlock (*p, b);
            CHECK (finite (b));
        }
        gate.release();
        settle (*p);
        // This shows the held rebuild went on to finish after the release.
        CHECK (gate.resumedAfterHold());
        p->getModel().channel1.chain.setObserver (nullptr);
    }
}

TEST_CASE ("shutdown waits for a rebuild in progress")
{
    auto p = preparedProcessor();
    RebuildGate gate ("gain");
    p->getModel().channel1.chain.setObserver (&gate);
    setRaw (*p, "vq_gain", 7.0f);
    gate.waitUntilHeld();
    // The processor is destroyed on another thread while the rebuild is still held. The release
    // follows, and join waits for the destructor to return.
    std::thread destroyer ([&p] { p.reset(); });
    gate.release();
    destroyer.join();
    // The rebuild resumed rather than being cut off by the destruction.
    CHECK (gate.resumedAfterHold());
    CHECK (p == nullptr);
}

TEST_CASE ("process: mono copy, pedal off, silence and over-long blocks pass unchanged")
{
    auto p = preparedProcessor (48000.0, 256);
    setRaw (*p, "vq_on", 0.0f);
    settle (*p);
    int phase = 0;
    auto in = sine (2, 256, 48000.0, phase);
    auto b = in;
    renderBlock (*p, b);
    for (int i = 0; i < 256; ++i)
    {
        // With the pedal off, the left input passes through unchanged.
        CHECK_EQ (b.getSample (0, i), in.getSample (0, i));
        CHECK_EQ (b.getSample (1, i), in.getSample (0, i)); // "Mono": right = left input
    }

    setRaw (*p, "vq_on", 1.0f);
    settle (*p);
    // At 257 samples, this block is longer than the 256 given to prepare, so it passes through
    // unchanged.
    auto longBlock = sine (2, 257, 48000.0, phase);
    const auto longIn = longBlock;
    renderBlock (*p, longBlock);
    CHECK_EQ (longBlock.getSample (1, 100), longIn.getSample (1, 100));

    // Silence closes the gate: from then on the model does not run, and blocks leave as they
    // came. (A constant non-zero input does not: in float the running mean stalls short of
    // the constant, leaving a variance far above the threshold.)
    juce::AudioBuffer<float> silence (2, 256);
    for (int i = 0; i < 1200; ++i) // 6.4 s: the variance decays with a 0.1 s time constant
    {
        // These are 1200 blocks of 256 samples, which is 307200 samples, or 6.4 s at 48 kHz.
        silence.clear();
        renderBlock (*p, silence);
    }
    CHECK (p->getActivityDetector().isSilent());
    auto tiny = silence;
    tiny.setSample (0, 17, 1e-9f); // too small to open the gate within one block
    renderBlock (*p, tiny);
    CHECK_EQ (tiny.getSample (0, 17), 1e-9f);
    CHECK_EQ (tiny.getSample (1, 17), 1e-9f); // the mono copy still happens
    auto loud = sine (2, 256, 48000.0, phase);
    const auto loudIn = loud;
    renderBlock (*p, loud); // the model runs again: the oversampler delays the signal
    // Sample 200 now differs from the input.
    CHECK (loud.getSample (0, 200) != loudIn.getSample (0, 200));
}

TEST_CASE ("host bypass copies channel 0 into the outputs beyond the inputs")
{
    auto p = preparedProcessor (48000.0, 64, 1, 2);
    juce::AudioBuffer<float> b (2, 64);
    b.clear();
    for (int i = 0; i < 64; ++i)
        b.setSample (0, i, (float) i);
    juce::MidiBuffer midi;
    p->processBlockBypassed (b, midi);
    // With one input and two outputs, output 1 gets a copy of channel 0: sample 63 is 63.
    CHECK_EQ (b.getSample (1, 63), 63.0f);

    auto q = preparedProcessor (48000.0, 64, 2, 2);
    b.clear (1, 0, 64);
    q->processBlockBypassed (b, midi);
    // With two inputs, output 1 is an input of its own, so it keeps its 0.
    CHECK_EQ (b.getSample (1, 63), 0.0f);
}

TEST_CASE ("rendering: host rates, layouts and block sizes")
{
    const double rates[] = { 22050, 44100, 48000, 88200, 96000, 176400, 192000, 8000, 11025, 16000, 32000, 50000, 64000, 44100.5 };
    const struct { int ins, outs; float stereo; } layouts[] = { { 1, 1, 0 }, { 1, 2, 0 }, { 2, 2, 0 }, { 2, 2, 1 } };
    // A fixed seed repeats the same block sizes on every run.
    std::mt19937 random (7);
    for (double rate : rates)
        for (auto& layout : layouts)
            for (float x4 : { 0.0f, 1.0f })
            {
                CHECK_CONTEXT ("rate " << rate << ", " << layout.ins << " in " << layout.outs << " out, stereo " << layout.stereo << ", X4 " << x4);
                startJuce();
                Processor p;
                setLayout (p, layout.ins, layout.outs);
                {
                    StdoutSilenced quiet;
                    p.setStateInformation (nullptr, 0); // acceptance on, nothing applied yet
                    setRaw (p, "stereo_proc", layout.stereo);
                    setRaw (p, "ovrsampling_type", x4);
                    settle (p);
                    // The maximum block is 4096, and every size below, including 1 + rand % 4096,
                    // stays within it.
                    p.prepareToPlay (rate, 4096);
                }
                auto& model = p.getModel();
                REQUIRE (model.oversampling != nullptr);
                CHECK_EQ ((std::uint32_t) model.oversampling->getOversamplingFactor(), model.rates.oversamplingFactor);
                CHECK_EQ (model.rates.internalRate, rate * model.rates.oversamplingFactor);
                // The bounds hold for every listed rate; for example, 8000 × 16 gives 128000.
                CHECK (model.rates.internalRate >= 64000.0 && model.rates.internalRate <= 400000.0);

                int phase = 0;
                std::vector<int> sizes { 1, 2, 3, 64, 4096, 511 };
                for (int i = 0; i < 12; ++i)
                    sizes.push_back (1 + (int) (random() % 4096));
                for (int n : sizes)
                {
                    auto b = sine (layout.outs, n, rate, phase);
                    renderBlock (p, b);
                    CHECK (finite (b));
                }
                // After the fade-in, the pedal's level at its default settings: the same at every
                // rate, layout and block size (the circuit clips this sine, so it is not 3.3 × the
                // output gain 0.13964 as a straight wire would give).
                for (int i = 0; i < (int) (rate * 0.3 / 512) + 1; ++i)
                {
                    auto b = sine (layout.outs, 512, rate, phase);
                    renderBlock (p, b);
                }
                // The loop above ran (int)(rate × 0.3 / 512) + 1 blocks: at 48 kHz that is 29
                // blocks, about 0.31 s, well past the 0.1 s ramps.
                auto in = sine (layout.outs, 512, rate, phase);
                auto out = in;
                renderBlock (p, out);
                // This is the RMS ratio of channel 0, output over input, over one block of 512.
                CHECK_NEAR (out.getRMSLevel (0, 0, 512) / in.getRMSLevel (0, 0, 512), 0.164, 0.015);
            }
}

TEST_CASE ("suspension nests: an inner resume does not end an outer or a host's suspension")
{
    startJuce();
    Processor p;
    p.holdProcessing();
    p.holdProcessing();
    // Holds nest: one release after two holds leaves the processor suspended.
    p.releaseProcessing();
    CHECK (p.isSuspended());
    p.releaseProcessing();
    CHECK (! p.isSuspended());

    p.suspendProcessing (true); // someone else's suspension
    p.holdProcessing();
    // The hold and release pair ends only its own suspension, so the host's stays in place.
    p.releaseProcessing();
    CHECK (p.isSuspended());
    // Ends the host's suspension before the processor is destroyed.
    p.suspendProcessing (false);
}
