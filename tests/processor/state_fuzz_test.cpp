// A bounded fuzz of state restore: mutated valid states and random blocks. Meant for the
// address and undefined-behaviour sanitizer build.
#include "tests/harness/check.h"
#include "tests/processor/processor_fixture.h"

#include <random>

using namespace reziz;
using namespace reziz::test;

namespace
{
// Number-like text that parsers handle in different ways: non-finite words, exponents that
// overflow or underflow, empty and blank text, hex floats, trailing letters, a comma decimal and
// raw high bytes.
const char* const strangeNumbers[] = { "nan", "-nan", "inf", "-inf", "1e400", "-1e400", "1e-400", "", " ", "0x1p3", "12abc",
                                       "-0", "3.4028236e38", "99999999999999999999", "5,5", "1e1", "--1", "NaN", "infinity", "\xff\xfe" };

// Returns a copy of seed altered by one of five mutations chosen by r. The seed itself is left as
// it was.
juce::MemoryBlock mutate (const juce::MemoryBlock& seed, std::mt19937& r)
{
    juce::MemoryBlock m = seed;
    auto* bytes = static_cast<unsigned char*> (m.getData());
    switch (r() % 5)
    {
        case 0: // flip bytes
            // Flips 1 to 8 random bytes. The xor value lies in 1..255, so each flip changes its
            // byte. The size check keeps an empty block away from r() % 0.
            for (int k = 0, n = 1 + (int) (r() % 8); k < n && m.getSize() > 0; ++k)
                bytes[r() % m.getSize()] ^= (unsigned char) (1 + r() % 255);
            break;
        case 1: // truncate
            // Keeps a random prefix that is strictly shorter than the block, since r() % size is
            // at most size - 1. An empty block stays empty.
            m.setSize (m.getSize() == 0 ? 0 : r() % m.getSize());
            break;
        case 2: // insert random bytes
        {
            juce::MemoryBlock extra;
            for (int k = 0, n = 1 + (int) (r() % 16); k < n; ++k)
            {
                const char c = (char) (r() % 256);
                extra.append (&c, 1);
            }
            // Inserts 1 to 16 random bytes at a random offset, or at 0 when the block is empty.
            m.insert (extra.getData(), extra.getSize(), m.getSize() == 0 ? 0 : r() % m.getSize());
            break;
        }
        case 3: // declared size field
            // Writes a random value into the second 32-bit word. Blocks shorter than 8 bytes come
            // back unchanged.
            if (m.getSize() >= 8)
                reinterpret_cast<std::uint32_t*> (bytes)[1] = (std::uint32_t) r();
            break;
        default: // strange values in a well-formed document
        {
            // Parses the seed, not the copy. A seed that does not parse returns m as the plain
            // copy.
            auto xml = juce::AudioProcessor::getXmlFromBinary (seed.getData(), (int) seed.getSize());
            if (xml == nullptr)
                break;
            // Each child gets a strange number about one time in three. Of the rest, about one in
            // four (one in six overall) gets an integer from -1000 to 1000, most of which lie
            // outside 0..10.
            for (auto* child : xml->getChildIterator())
                if (r() % 3 == 0)
                    child->setAttribute ("value", juce::String (strangeNumbers[r() % std::size (strangeNumbers)]));
                else if (r() % 4 == 0)
                    child->setAttribute ("value", (double) (int) (r() % 2001) - 1000.0);
            // One document in five gets an arbitrary int as its program index, which may be
            // negative or far past the nine programs.
            if (r() % 5 == 0)
                xml->setAttribute ("last_program_id", (int) r());
            // m is emptied before the re-encoded document is written into it.
            m.reset();
            juce::AudioProcessor::copyXmlToBinary (*xml, m);
            break;
        }
    }
    return m;
}

juce::MemoryBlock randomBlock (std::mt19937& r)
{
    juce::MemoryBlock m;
    // Makes 0 to 599 random bytes. About half of the blocks of 8 bytes or more get the header word
    // below, so restore gets past the first word more often.
    const int n = (int) (r() % 600);
    for (int i = 0; i < n; ++i)
    {
        const char c = (char) (r() % 256);
        m.append (&c, 1);
    }
    if (n >= 8 && r() % 2 == 0)
        reinterpret_cast<std::uint32_t*> (m.getData())[0] = 0x21324356; // the framing's magic number
    return m;
}
} // namespace

TEST_CASE ("state fuzz: nothing crashes, every parameter stays finite and in range")
{
    startJuce();
    StdoutSilenced quiet;
    // A fixed seed makes the 4000 iterations repeatable, so the iteration number in the context
    // reproduces a failure.
    std::mt19937 r (2024);

    std::vector<juce::MemoryBlock> seeds;
    {
        Processor source;
        for (int program = 1; program < 9; ++program)
        {
            source.setCurrentProgram (program);
            seeds.emplace_back();
            source.getStateInformation (seeds.back());
        }
    }

    Processor unprepared;
    Processor prepared;
    setLayout (prepared, 2, 2);
    prepared.prepareToPlay (44100.0, 64);
    for (int i = 0; i < 4000; ++i)
    {
        CHECK_CONTEXT ("iteration " << i);
        // One input in four is a random block. The rest mutate a seed chosen at random.
        const auto data = (i % 4 == 0) ? randomBlock (r) : mutate (seeds[r() % seeds.size()], r);
        // Every 20th restore also re-initialises a prepared model.
        Processor& p = (i % 20 == 0) ? prepared : unprepared;
        p.setStateInformation (data.getData(), (int) data.getSize());
        // REQUIRE stops at the first bad iteration, so later iterations do not stack failures on
        // an instance that is already broken.
        REQUIRE (allParametersFiniteAndInRange (p));
        const int program = p.getCurrentProgram();
        // Reads the name of whatever program the restore left selected, so a bad restored index
        // surfaces here under the sanitizers.
        juce::ignoreUnused (p.getProgramName (program));
    }
    auto& model = prepared.getModel();
    // After all restores, the derived values of the prepared model must stay finite and within
    // 0..10.
    for (double v : { model.gain, model.low, model.middle, model.midFreq, model.high, model.inputLevel, model.outputLevel })
        CHECK (std::isfinite (v) && v >= 0.0 && v <= 10.0);
    CHECK (std::isfinite (model.outputTarget.load()) && std::isfinite (model.inputTarget.load()));
}
