// Factory programs and the saved state, including state that is damaged or hostile.
#include "tests/harness/check.h"
#include "tests/processor/processor_fixture.h"
#include "tests/processor/rebuild_gate.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace reziz;
using namespace reziz::test;

namespace
{
std::unique_ptr<Processor> fresh()
{
    startJuce();
    return std::make_unique<Processor>();
}

juce::MemoryBlock stateOf (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    if (auto xml = juce::parseXML (xmlText))
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

std::vector<float> values (Processor& p)
{
    std::vector<float> v;
    for (auto* id : allParameterIds())
        v.push_back (raw (p, id));
    return v;
}

void setDistinctValues (Processor& p)
{
    const float v[] = { 0, 7.5f, 2.5f, 1.5f, 8.5f, 3.5f, 9.5f, 0.5f, 1, 1 };
    int i = 0;
    for (auto* id : allParameterIds())
        setRaw (p, id, v[i++]);
}

std::unique_ptr<Processor> inClient (juce::AudioProcessor::WrapperType type)
{
    startJuce();
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto p = std::make_unique<Processor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    setLayout (*p, 2, 2);
    return p;
}

// What a format client hears from the processor: the values it is told and on which thread,
// and the announced program changes.
struct ClientView : juce::AudioProcessorListener
{
    struct Report
    {
        int index;
        float value;
        juce::Thread::ThreadID thread;
    };
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        std::lock_guard<std::mutex> lock (mutex);
        reports.push_back ({ index, value, juce::Thread::getCurrentThreadId() });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.programChanged)
            programChanges.fetch_add (1);
    }
    std::vector<Report> take()
    {
        std::lock_guard<std::mutex> lock (mutex);
        return std::exchange (reports, {});
    }
    std::mutex mutex;
    std::vector<Report> reports;
    std::atomic<int> programChanges { 0 };
};

std::string rebuildList (RebuildGate& gate)
{
    std::string list;
    for (auto& r : gate.rebuilds())
        list += r + " ";
    return list;
}

// Every parameter reported once, with its current value, on this thread.
void checkReportsAllValues (Processor& p, const std::vector<ClientView::Report>& reports)
{
    REQUIRE (reports.size() == (size_t) p.getParameters().size());
    for (size_t i = 0; i < reports.size(); ++i)
    {
        CHECK_EQ (reports[i].value, p.getParameters()[reports[i].index]->getValue());
        CHECK (reports[i].thread == juce::Thread::getCurrentThreadId());
    }
}
} // namespace

TEST_CASE ("factory programs: names and values")
{
    // gain, low, middle, midfreq, high; the other five are on, 3.3, 5, "X4", "Mono" in every program
    const struct { const char* name; float gain, low, middle, midFreq, high; } programs[] = {
        { "Default", 0, 0, 0, 0, 0 }, // changes no value
        { "Hard Rock", 5, 6.4f, 9, 2.5f, 6.4f },     { "Over Drive", 1.8f, 1.8f, 8, 4.9f, 1.8f },
        { "Heavy Metal", 6, 9, 3.4f, 6.3f, 8.9f },   { "British Rock", 4.5f, 0, 0.5f, 6.3f, 10 },
        { "Rock & Roll", 1.8f, 0, 6, 5, 8.2f },      { "Fuzz", 5, 5, 8.1f, 8.3f, 7 },
        { "Rock One", 5.4f, 5.9f, 0, 0, 5 },         { "Rock Two", 4.3f, 8.1f, 5.9f, 10, 5 },
    };
    auto p = fresh();
    StdoutSilenced quiet;
    CHECK_EQ (p->getNumPrograms(), 9);
    for (int i = 1; i < 9; ++i)
    {
        auto& t = programs[i];
        CHECK_CONTEXT ("program " << i << " " << t.name);
        CHECK_EQ (p->getProgramName (i), juce::String (t.name));
        setDistinctValues (*p);
        p->setCurrentProgram (i);
        CHECK_EQ (p->getCurrentProgram(), i);
        const float expected[] = { 1, 3.3f, 5, t.gain, t.low, t.middle, t.midFreq, t.high, 1, 0 };
        const auto got = values (*p);
        for (size_t k = 0; k < got.size(); ++k)
            CHECK_NEAR (got[k], expected[k], 1e-6); // the parameters snap to their 0.1 steps
    }
    CHECK_EQ (p->getProgramName (0), juce::String ("Default"));
    setDistinctValues (*p);
    const auto before = values (*p);
    p->setCurrentProgram (0); // "Default" names no parameter: the values stay
    CHECK_EQ (p->getCurrentProgram(), 0);
    CHECK (values (*p) == before);
}

TEST_CASE ("programs: reselecting and out-of-range indices")
{
    auto p = fresh();
    {
        StdoutCapture out;
        p->setCurrentProgram (0);
        CHECK_EQ (out.finish(), std::string ("!!setCurrentProgram: 0 last program was: 0\nSKIP PROGRAMM APPLY\n"));
    }
    {
        StdoutSilenced quiet;
        p->setCurrentProgram (2);
    }
    setRaw (*p, "vq_gain", 9.0f);
    {
        StdoutCapture out;
        p->setCurrentProgram (2);
        CHECK_EQ (out.finish(), std::string ("!!setCurrentProgram: 2 last program was: 2\nSKIP PROGRAMM APPLY\n"));
    }
    CHECK_EQ (raw (*p, "vq_gain"), 9.0f);

    p->changeProgramName (12, "Mine"); // appended: a name without a program text
    CHECK_EQ (p->getNumPrograms(), 10);
    for (int index : { -1, 9, 100 })
    {
        CHECK_CONTEXT ("index " << index);
        StdoutCapture out;
        p->setCurrentProgram (index);
        CHECK_EQ (out.finish(), "!!setCurrentProgram: " + std::to_string (index) + " last program was: 2\n");
        CHECK_EQ (p->getCurrentProgram(), 2);
        CHECK_EQ (raw (*p, "vq_gain"), 9.0f);
    }
    CHECK_EQ (p->getProgramName (-1), juce::String());
    CHECK_EQ (p->getProgramName (9), juce::String ("Mine"));
}

TEST_CASE ("state: round trip with the program index")
{
    auto p = fresh();
    {
        StdoutSilenced quiet;
        p->setCurrentProgram (3);
    }
    setRaw (*p, "vq_out", 6.1f);
    setRaw (*p, "stereo_proc", 1.0f);
    juce::MemoryBlock state;
    p->getStateInformation (state);
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    REQUIRE (xml != nullptr);
    CHECK (xml->hasTagName ("DOZOR"));
    CHECK_EQ (xml->getIntAttribute ("last_program_id"), 3);

    auto q = fresh();
    {
        StdoutSilenced quiet;
        q->prepareToPlay (48000.0, 128);
        q->setStateInformation (state.getData(), (int) state.getSize());
    }
    CHECK (values (*q) == values (*p));
    CHECK_EQ (q->getCurrentProgram(), 3);
    CHECK_EQ (q->getModel().stereo.load(), 1);
    CHECK_EQ (q->getModel().outputLevel, (double) (6.1f * 0.1f));
}

TEST_CASE ("state: damaged and hostile blocks")
{
    enum Expect { unchanged, gainIs };
    const juce::String valid = R"(<DOZOR last_program_id="4"><PARAM id="vq_gain" value="%"/></DOZOR>)";
    auto withGain = [&] (const char* v) { return stateOf (valid.replace ("%", v)); };

    juce::MemoryBlock random;
    juce::Random rng (5);
    for (int i = 0; i < 3000; ++i)
        random.append (&i, 1), static_cast<char*> (random.getData())[i] = (char) rng.nextInt (256);

    auto good = withGain ("2");
    juce::MemoryBlock truncated (good.getData(), good.getSize() / 2);
    juce::MemoryBlock hugeSize = good;
    static_cast<std::uint32_t*> (hugeSize.getData())[1] = 0x7fffffff; // declared text length

    const struct { const char* what; juce::MemoryBlock data; Expect expect; float gain; } cases[] = {
        { "empty block", {}, unchanged, 0 },
        { "random bytes", random, unchanged, 0 },
        { "truncated block", truncated, unchanged, 0 },
        { "huge declared size: JUCE reads the text there is", hugeSize, gainIs, 2 },
        { "wrong root tag", stateOf (R"(<ZOROD><PARAM id="vq_gain" value="2"/></ZOROD>)"), unchanged, 0 },
        { "unknown ids only", stateOf (R"(<DOZOR><PARAM id="vq_nothing" value="2"/><PARAM value="3"/></DOZOR>)"), unchanged, 0 },
        { "non-numeric value", withGain ("loud"), unchanged, 0 },
        { "trailing garbage", withGain ("2x"), unchanged, 0 },
        { "NaN", withGain ("nan"), unchanged, 0 },
        { "+inf", withGain ("inf"), unchanged, 0 },
        { "-inf", withGain ("-inf"), unchanged, 0 },
        { "overflowing number", withGain ("1e400"), unchanged, 0 },
        { "any tag with a parameter id", stateOf (R"(<DOZOR><X id="vq_gain" value="nan"/></DOZOR>)"), unchanged, 0 },
        { "above the range", withGain ("25"), gainIs, 10 },
        { "below the range", withGain ("-3"), gainIs, 0 },
        { "in range", withGain ("2"), gainIs, 2 },
        { "missing value: the default", stateOf (R"(<DOZOR><PARAM id="vq_gain"/></DOZOR>)"), gainIs, 5 },
    };
    for (auto& c : cases)
    {
        CHECK_CONTEXT (c.what);
        auto p = fresh();
        setDistinctValues (*p);
        auto before = values (*p);
        {
            StdoutSilenced quiet;
            p->prepareToPlay (44100.0, 64);
            p->setStateInformation (c.data.getData(), (int) c.data.getSize());
        }
        if (c.expect == gainIs)
            before[3] = c.gain;
        CHECK (values (*p) == before);
        CHECK (allParametersFiniteAndInRange (*p));
        CHECK (std::isfinite (p->getModel().gain) && std::isfinite (p->getModel().outputLevel));
        CHECK_EQ (p->getEngine().acceptingChanges.load(), true);
    }

    // Out-of-range choices and switches are clamped as well.
    auto p = fresh();
    StdoutSilenced quiet;
    auto s = stateOf (R"(<DOZOR><PARAM id="ovrsampling_type" value="7"/><PARAM id="vq_on" value="-1"/><PARAM id="stereo_proc" value="1e30"/></DOZOR>)");
    p->setStateInformation (s.getData(), (int) s.getSize());
    CHECK_EQ (raw (*p, "ovrsampling_type"), 1.0f);
    CHECK_EQ (raw (*p, "vq_on"), 0.0f);
    CHECK_EQ (raw (*p, "stereo_proc"), 1.0f);
}

TEST_CASE ("state: a document without parameters keeps the values, program 0")
{
    auto p = fresh();
    StdoutSilenced quiet;
    p->setCurrentProgram (5);
    const auto before = values (*p);
    auto s = stateOf ("<DOZOR> </DOZOR>");
    p->setStateInformation (s.getData(), (int) s.getSize());
    CHECK (values (*p) == before);
    CHECK_EQ (p->getCurrentProgram(), 0);
}

TEST_CASE ("state: in the VST3 client the next block reports the restored values once, nothing rebuilt")
{
    // JUCE's VST3 client holds values changed off the message thread for the next block and
    // passes on none made while it restores: a host that selects the saved program and then
    // restores the state would otherwise get the program's values back after the restore.
    juce::MemoryBlock edited;
    {
        auto p = fresh();
        StdoutSilenced quiet;
        p->setCurrentProgram (3);
        setRaw (*p, "vq_gain", 2.2f);
        p->getStateInformation (edited);
    }
    using W = juce::AudioProcessor;
    for (auto type : { W::wrapperType_VST3, W::wrapperType_VST, W::wrapperType_AAX, W::wrapperType_Undefined })
    {
        CHECK_CONTEXT ("wrapper type " << (int) type);
        auto p = inClient (type);
        ClientView client;
        p->addListener (&client);
        {
            StdoutSilenced quiet;
            p->prepareToPlay (48000.0, 64);
            p->setCurrentProgram (3);
            p->setStateInformation (edited.getData(), (int) edited.getSize());
        }
        client.take();
        RebuildGate gate;
        p->getModel().channel1.chain.setObserver (&gate);

        juce::AudioBuffer<float> block (2, 64);
        block.clear();
        renderBlock (*p, block);
        if (type == W::wrapperType_VST3)
            checkReportsAllValues (*p, client.take());
        else
            CHECK (client.take().empty());
        renderBlock (*p, block);
        CHECK (client.take().empty()); // once

        // The report is no change: nothing rebuilt, the edit and the program stay.
        settle (*p);
        CHECK_CONTEXT ("rebuilt: " << rebuildList (gate));
        CHECK (gate.rebuilds().empty());
        CHECK_EQ (raw (*p, "vq_gain"), 2.2f);
        CHECK_NEAR (raw (*p, "vq_high"), 8.9, 1e-6);
        CHECK_EQ (p->getCurrentProgram(), 3);
        p->getModel().channel1.chain.setObserver (nullptr);
        p->removeListener (&client);
    }
}

TEST_CASE ("programs: in the VST3 client a change off the message thread is announced from it")
{
    // The VST3 client passes values on to the host at once only on the message thread: a program
    // change made elsewhere is announced from there, and its values go with the next block. The
    // values are not sent again as edits from the message thread, which a host would take for
    // the user's and could play back over a later change.
    auto p = inClient (juce::AudioProcessor::wrapperType_VST3);
    ClientView client;
    p->addListener (&client);
    {
        StdoutSilenced quiet;
        p->prepareToPlay (48000.0, 64);
        std::thread host ([&] { p->setCurrentProgram (3); });
        host.join();
    }
    client.take();
    RebuildGate gate;
    p->getModel().channel1.chain.setObserver (&gate);
    CHECK_EQ (client.programChanges.load(), 0);
    // The announcement was posted before setCurrentProgram returned; this program runs no
    // message loop, so it is delivered here as the loop would.
    p->deliverQueuedAnnouncement();
    CHECK_EQ (client.programChanges.load(), 1);
    CHECK (client.take().empty());

    // The next block reports every value, over the values the client held since the change.
    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    renderBlock (*p, block);
    checkReportsAllValues (*p, client.take());
    renderBlock (*p, block);
    CHECK (client.take().empty());

    settle (*p);
    CHECK (gate.rebuilds().empty());
    CHECK_EQ (p->getCurrentProgram(), 3);
    CHECK_NEAR (raw (*p, "vq_high"), 8.9, 1e-6);
    p->getModel().channel1.chain.setObserver (nullptr);
    p->removeListener (&client);
}
