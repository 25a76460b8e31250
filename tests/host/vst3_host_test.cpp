// The built VST3 loaded by the project's host code: what a host sees, and audio at every rate,
// layout and block size a host may choose.
#include "tests/harness/check.h"
#include "HostSession.h"
#include "TestSignals.h"

#include <juce_audio_processors/juce_audio_processors.h>

using reziz::host::HostSession;

namespace
{
juce::File vst3() { return juce::File (REZIZ_DELIVERABLES).getChildFile ("Reziz.vst3"); }

juce::AudioBuffer<float> signal (const char* description, double rate, double seconds, int channels)
{
    juce::AudioBuffer<float> b;
    reziz::host::makeTestSignal (description, rate, seconds, channels, b);
    return b;
}

bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int n = 0; n < b.getNumSamples(); ++n)
            if (! std::isfinite (b.getSample (c, n)))
                return false;
    return true;
}

double rms (const juce::AudioBuffer<float>& b, int channel, int from = 0)
{
    double sum = 0;
    const int n = b.getNumSamples() - from;
    for (int i = from; i < b.getNumSamples(); ++i)
        sum += (double) b.getSample (channel, i) * b.getSample (channel, i);
    return n > 0 ? std::sqrt (sum / n) : 0.0;
}

juce::String valueText (HostSession& session, const char* id) { return session.findParameter (id)->getCurrentValueAsText(); }

double maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from)
{
    double d = 0;
    for (int c = 0; c < std::min (a.getNumChannels(), b.getNumChannels()); ++c)
        for (int n = from; n < std::min (a.getNumSamples(), b.getNumSamples()); ++n)
            d = std::max (d, (double) std::abs (a.getSample (c, n) - b.getSample (c, n)));
    return d;
}
} // namespace

TEST_CASE ("identity, layouts and the ten parameters as a host sees them")
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    HostSession session (vst3(), 48000, 512);
    auto& d = session.description();
    CHECK_EQ (d.name, juce::String ("Reziz"));
    CHECK_EQ (d.manufacturerName, juce::String ("Vuravez"));
    CHECK_EQ (d.version, juce::String ("1.0.0"));
    CHECK (d.category.contains ("Fx"));
    CHECK (! d.isInstrument);

    auto& p = session.instance();
    CHECK_EQ (p.getTotalNumInputChannels(), 2); // {2, 2} is the default layout
    CHECK_EQ (p.getTotalNumOutputChannels(), 2);
    for (auto [ins, outs, ok] : { std::tuple { 2, 2, true }, { 1, 2, true }, { 1, 1, true }, { 2, 1, false } })
    {
        CHECK_CONTEXT ("layout " << ins << ":" << outs);
        CHECK_EQ (session.setLayout (ins, outs), ok);
    }

    struct Expected { const char* id; const char* name; const char* def; const char* min; const char* max; };
    const Expected expected[] = {
        { "vq_on", "VQ2 ON/OFF", "On", "Off", "On" },
        { "vq_in", "Global Input Level", "3.3", "0.0", "10.0" },
        { "vq_out", "Global Output Level", "5.0", "0.0", "10.0" },
        { "vq_gain", "VQ2 Gain", "5.0", "0.0", "10.0" },
        { "vq_low", "VQ2 Low", "5.0", "0.0", "10.0" },
        { "vq_middle", "VQ2 Middle", "5.0", "0.0", "10.0" },
        { "vq_midfreq", "VQ2 MidFreq", "5.0", "0.0", "10.0" },
        { "vq_high", "VQ2 High", "5.0", "0.0", "10.0" },
        { "ovrsampling_type", "Oversampling", "X2", "X2", "X4" },
        { "stereo_proc", "Processing Mode", "Mono", "Mono", "Stereo" },
    };
    auto& params = p.getParameters();
    REQUIRE (params.size() >= 10);
    for (int i = 0; i < 10; ++i)
    {
        auto& e = expected[i];
        CHECK_CONTEXT ("parameter " << i << " " << e.id);
        auto* param = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[i]);
        REQUIRE (param != nullptr);
        CHECK_EQ (param->getParameterID(), reziz::host::vst3ParameterIdFor (e.id));
        CHECK_EQ (param->getName (256), juce::String (e.name));
        CHECK_EQ (param->getText (param->getDefaultValue(), 256), juce::String (e.def));
        CHECK_EQ (param->getText (0.0f, 256), juce::String (e.min));
        CHECK_EQ (param->getText (1.0f, 256), juce::String (e.max));
    }
    // Beyond our ten, only what the VST3 client adds: the host-side bypass and the program list.
    REQUIRE (params.size() == 12);
    CHECK_EQ (params[10]->getName (256), juce::String ("Bypass"));
    CHECK_EQ (params[11]->getName (256), juce::String ("Program"));
}

TEST_CASE ("renders finite audio at every host rate, layout and block pattern")
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    // The rates of the model's table, then rates it has to fit in by itself.
    const double rates[] = { 22050, 44100, 48000, 88200, 96000, 176400, 192000,
                             8000, 11025, 16000, 32000, 50000, 64000, 44100.5, 47999.9 };
    const std::pair<int, int> layouts[] = { { 2, 2 }, { 1, 2 }, { 1, 1 } };
    for (double rate : rates)
        for (auto [ins, outs] : layouts)
        {
            CHECK_CONTEXT ("rate " << rate << " layout " << ins << ":" << outs);
            HostSession session (vst3(), rate, 512);
            REQUIRE (session.setLayout (ins, outs));
            session.setParameter ("stereo_proc", ins == 2 ? "Stereo" : "Mono");
            session.prepare (rate, 512);
            auto input = signal ("sine:220:0.5", rate, 0.4, ins);
            auto output = session.render (input, { 512, 1, 77, 300, 512 });
            CHECK_EQ (output.getNumChannels(), outs);
            CHECK_EQ (output.getNumSamples(), input.getNumSamples());
            CHECK (allFinite (output));
            // After the fade-in there is sound in every output channel.
            for (int c = 0; c < outs; ++c)
                CHECK (rms (output, c, output.getNumSamples() / 2) > 1e-3);
        }
}

TEST_CASE ("block sizes from 1 to 4096, fixed and changing")
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    const std::vector<std::vector<int>> patterns = { { 1 }, { 2 }, { 31 }, { 64 }, { 256 }, { 1000 }, { 4096 },
                                                     { 4096, 1, 4095, 2, 17 }, { 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096 } };
    for (auto& pattern : patterns)
    {
        CHECK_CONTEXT ("first block " << pattern.front() << " of " << pattern.size());
        HostSession session (vst3(), 44100, 4096);
        session.prepare (44100, 4096);
        auto input = signal ("riff", 44100, 0.5, 2);
        auto output = session.render (input, pattern);
        CHECK (allFinite (output));
        CHECK (rms (output, 0, output.getNumSamples() / 2) > 1e-4);
    }
}

TEST_CASE ("the nine factory programs are listed and selectable")
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    HostSession session (vst3(), 48000, 512);
    auto& p = session.instance();
    const char* names[] = { "Default", "Hard Rock", "Over Drive", "Heavy Metal", "British Rock",
                            "Rock & Roll", "Fuzz", "Rock One", "Rock Two" };
    REQUIRE (p.getNumPrograms() == 9);
    for (int i = 0; i < 9; ++i)
        CHECK_EQ (p.getProgramName (i), juce::String (names[i]));

    p.setCurrentProgram (3); // "Heavy Metal"
    HostSession::pumpMessages (50);
    CHECK_EQ (p.getCurrentProgram(), 3);

    // The program's values are in the plug-in: a new instance restored from its state shows them.
    HostSession restored (vst3(), 48000, 512);
    restored.loadState (session.saveState());
    HostSession::pumpMessages (50);
    CHECK_EQ (restored.instance().getCurrentProgram(), 3);
    CHECK_EQ (restored.findParameter ("vq_high")->getCurrentValueAsText(), juce::String ("8.9"));
    CHECK_EQ (restored.findParameter ("vq_low")->getCurrentValueAsText(), juce::String ("9.0"));
    CHECK_EQ (restored.findParameter ("ovrsampling_type")->getCurrentValueAsText(), juce::String ("X4"));
}

TEST_CASE ("state saved from one instance restores another: values, program and audio")
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    const double rate = 48000;
    auto input = signal ("riff", rate, 1.0, 2);

    juce::MemoryBlock state;
    juce::AudioBuffer<float> first;
    {
        HostSession a (vst3(), rate, 256);
        a.instance().setCurrentProgram (6); // "Fuzz"
        a.setParameter ("vq_gain", "7.3");
        a.setParameter ("stereo_proc", "Stereo");
        a.setParameter ("vq_out", "4.2");
        a.prepare (rate, 256);
        first = a.render (input, {});
        state = a.saveState();
    }

    HostSession b (vst3(), rate, 256);
    b.loadState (state);
    HostSession::pumpMessages (50);
    CHECK_EQ (b.instance().getCurrentProgram(), 6);
    CHECK_EQ (b.findParameter ("vq_gain")->getCurrentValueAsText(), juce::String ("7.3"));
    CHECK_EQ (b.findParameter ("vq_out")->getCurrentValueAsText(), juce::String ("4.2"));
    CHECK_EQ (b.findParameter ("stereo_proc")->getCurrentValueAsText(), juce::String ("Stereo"));
    CHECK_EQ (b.findParameter ("vq_high")->getCurrentValueAsText(), juce::String ("7.0"));

    b.prepare (rate, 256);
    auto second = b.render (input, {});
    // Both instances start from a full initialisation, which depends on nothing built before
    // it (the first one had a full rebuild before its prepare), so they agree bit for bit.
    CHECK_EQ (maxDifference (first, second, 0), 0.0);
}

TEST_CASE ("a host that selects the saved program before restoring the state keeps the state's edit")
{
    // Hosts loading a project may select the saved program first and then restore the state;
    // the program's values must not come back with the next block and overwrite the edit.
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::MemoryBlock edited;
    {
        HostSession a (vst3(), 48000, 256);
        a.prepare (48000, 256);
        a.instance().setCurrentProgram (3); // "Heavy Metal", gain 6
        HostSession::pumpMessages (50);
        a.setParameter ("vq_gain", "2.2");
        a.render (signal ("sine:220:0.5", 48000, 0.05, 2), { 256 }); // the host passes it on with a block
        edited = a.saveState();
    }

    HostSession b (vst3(), 48000, 256);
    b.prepare (48000, 256);
    b.instance().setCurrentProgram (3);
    HostSession::pumpMessages (50);
    b.loadState (edited);
    CHECK_EQ (valueText (b, "vq_gain"), juce::String ("2.2"));
    b.render (signal ("sine:220:0.5", 48000, 0.05, 2), { 256 });
    CHECK_EQ (b.instance().getCurrentProgram(), 3);
    CHECK_EQ (valueText (b, "vq_gain"), juce::String ("2.2"));

    // What the plug-in itself holds: its saved state, restored into a third instance.
    HostSession c (vst3(), 48000, 256);
    c.loadState (b.saveState());
    CHECK_EQ (c.instance().getCurrentProgram(), 3);
    CHECK_EQ (valueText (c, "vq_gain"), juce::String ("2.2"));
    CHECK_EQ (valueText (c, "vq_high"), juce::String ("8.9"));
}

TEST_CASE ("a control set right after a program change keeps its value")
{
    // A host selects a program and sets a control before its message loop runs again (a
    // script, automation, a fast user); meanwhile the plug-in's own message thread is free to
    // run. Nothing may send the program's values to the host as edits from there: the host
    // defers edits from threads other than its own and plays them back later, over the user's.
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    HostSession session (vst3(), 48000, 512);
    session.instance().setCurrentProgram (4); // "British Rock": high 10, mono
    juce::Thread::sleep (100);
    REQUIRE (session.setParameter ("vq_high", "1.5"));
    REQUIRE (session.setParameter ("stereo_proc", "Stereo"));
    HostSession::pumpMessages (100);
    CHECK_EQ (valueText (session, "vq_high"), juce::String ("1.5"));

    const auto restoredFrom = [] (const juce::MemoryBlock& state) {
        auto copy = std::make_unique<HostSession> (vst3(), 48000, 512);
        copy->loadState (state);
        HostSession::pumpMessages (20);
        return copy;
    };
    auto copy = restoredFrom (session.saveState());
    CHECK_EQ (copy->instance().getCurrentProgram(), 4);
    CHECK_EQ (valueText (*copy, "vq_high"), juce::String ("1.5"));
    CHECK_EQ (valueText (*copy, "stereo_proc"), juce::String ("Stereo"));
    CHECK_EQ (valueText (*copy, "vq_gain"), juce::String ("4.5"));

    // Blocks processed afterwards report the plug-in's values and keep them.
    session.prepare (48000, 512);
    session.render (signal ("sine:220:0.5", 48000, 0.05, 2), { 512 });
    HostSession::pumpMessages (100);
    copy = restoredFrom (session.saveState());
    CHECK_EQ (valueText (*copy, "vq_high"), juce::String ("1.5"));
    CHECK_EQ (valueText (*copy, "stereo_proc"), juce::String ("Stereo"));
}

TEST_CASE ("each factory program through the built VST3: distorted sound, and silence stays silent")
{
    const juce::ScopedJuceInitialiser_GUI juceRuntime;
    const double rate = 48000;
    auto tone = signal ("sine:441:0.1", rate, 0.5, 2);
    juce::AudioBuffer<float> silence (2, (int) rate / 4);
    silence.clear();
    for (int program = 1; program < 9; ++program)
    {
        CHECK_CONTEXT ("program " << program);
        HostSession session (vst3(), rate, 480);
        session.instance().setCurrentProgram (program);
        HostSession::pumpMessages (50);
        session.prepare (rate, 480);
        auto quiet = session.render (silence, { 480 });
        CHECK (allFinite (quiet));
        CHECK (maxDifference (quiet, silence, 0) < 1e-6);

        auto output = session.render (tone, { 480 });
        REQUIRE (allFinite (output));
        const int from = output.getNumSamples() / 2, n = output.getNumSamples() - from;
        // The fundamental projected out; what remains is what the pedal added.
        double s = 0, c = 0, energy = 0, mean = 0;
        for (int i = from; i < output.getNumSamples(); ++i)
            mean += output.getSample (0, i) / n;
        for (int i = from; i < output.getNumSamples(); ++i)
        {
            const double w = 2.0 * juce::MathConstants<double>::pi * 441.0 * i / rate;
            const double v = output.getSample (0, i) - mean;
            s += v * std::sin (w);
            c += v * std::cos (w);
            energy += v * v;
        }
        const double fundamental = 2.0 * (s * s + c * c) / n;
        CHECK (rms (output, 0, from) > 0.02);
        CHECK (std::sqrt (std::max (0.0, energy - fundamental) / energy) > 0.1);
    }
}
