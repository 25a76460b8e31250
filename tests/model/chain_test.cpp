// One channel of the pedal end to end: the resting state after the DC start, the second
// channel reading the first one's tables, recovery from non-finite input, the commit trace
// lines, the factory programs' settings, and no allocation on the audio thread's paths.
#undef NDEBUG // Eigen's own check for heap use below needs its assertions
#define EIGEN_RUNTIME_NO_MALLOC
#include "tests/harness/check.h"
#include "tests/model/counting_allocator.h"
#include "model/stages/Chain.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using namespace reziz;

using countingAllocator::allocations;

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Trace
{
    std::vector<const char*> lines;
    void post (const char* line) noexcept { lines.push_back (line); }
};

struct Knobs
{
    const char* name;
    double gain, low, middle, midFreq, high;
};

// The factory programs' controls, as the parameters' floats; "Default" is the parameters' defaults.
const Knobs programs[] = {
    { "Default", 5, 5, 5, 5, 5 },           { "Hard Rock", 5, 6.4, 9, 2.5, 6.4 },
    { "Over Drive", 1.8, 1.8, 8, 4.9, 1.8 }, { "Heavy Metal", 6, 9, 3.4, 6.3, 8.9 },
    { "British Rock", 4.5, 0, 0.5, 6.3, 10 }, { "Rock & Roll", 1.8, 0, 6, 5, 8.2 },
    { "Fuzz", 5, 5, 8.1, 8.3, 7 },          { "Rock One", 5.4, 5.9, 0, 0, 5 },
    { "Rock Two", 4.3, 8.1, 5.9, 10, 5 },
};

double asParameter (double v) { return double (float (v)); }

// As the engine's full initialisation does it: rebuild and commit, pots and commit, DC start.
std::unique_ptr<Chain> initialisedChain (double rate, const Knobs& knobs, Trace& trace)
{
    auto chain = std::make_unique<Chain> (rate);
    chain->rebuildForRate (rate);
    chain->commitAll (trace);
    chain->updateGainPot (asParameter (knobs.gain));
    chain->updateLowHighPots (asParameter (knobs.low), asParameter (knobs.high));
    chain->updateMiddlePots (asParameter (knobs.middle), asParameter (knobs.midFreq));
    chain->commitAll (trace);
    chain->initDcOperatingPoint();
    return chain;
}

const double internalRates[] = { 88200.0, 96000.0, 176400.0, 192000.0, 352800.0, 384000.0 };

// Plays samples from ... to - 1 of a tone through both chains: the outputs must be the same.
void requireSameOutput (Chain& a, Chain& b, double amplitude, double frequency, double rate, int from, int to)
{
    for (int n = from; n < to; ++n)
    {
        const double input = amplitude * std::sin (2.0 * pi * frequency * n / rate);
        const double x = a.processSample (input), y = b.processSample (input);
        CHECK_CONTEXT ("sample " << n);
        REQUIRE (x == y);
    }
}
} // namespace

TEST_CASE ("after the DC start silence in gives silence out from the first sample")
{
    const Knobs settings[] = { programs[0], { "all at 10", 10, 10, 10, 10, 10 }, { "all at 0", 0, 0, 0, 0, 0 } };
    for (double rate : internalRates)
        for (const Knobs& knobs : settings)
        {
            CHECK_CONTEXT (knobs.name << " at " << rate << " Hz");
            Trace trace;
            auto chain = initialisedChain (rate, knobs, trace);
            // The first saturation curve feeds b5 a constant at rest, so b5 must start charged.
            CHECK (chain->b5.live.x.norm() > 1e-6);
            double worst = 0.0;
            for (int n = 0; n < int (rate / 4); ++n)
                worst = std::max (worst, std::abs (chain->processSample (0.0)));
            CHECK (worst < 1e-9);
        }
}

TEST_CASE ("stage b3's resting state is finite and a fixed point of its step at every internal rate")
{
    for (double rate : internalRates)
    {
        CHECK_CONTEXT (rate << " Hz");
        Trace trace;
        auto chain = initialisedChain (rate, programs[0], trace);
        auto& b3 = chain->b3;
        REQUIRE (b3.live.x.allFinite());
        // The nodes behind C1 and C3 reach DC only through the pair: at rest it carries nothing.
        CHECK (std::abs (b3.live.i[0]) < 1e-15);
        const auto rest = b3.live.x;
        b3.readPorts();
        b3.step();
        CHECK ((b3.live.x - rest).norm() <= 1e-12 * (1.0 + rest.norm()));
        CHECK (std::abs (b3.live.y[0]) < 1e-9);
    }
}

TEST_CASE ("a non-finite input sample never leaves the model stuck")
{
    Trace trace;
    auto chain = initialisedChain (176400.0, programs[1], trace);
    const double bad[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity() };
    for (int n = 0; n < 20000; ++n)
    {
        double input = 0.3 * std::sin (2.0 * pi * 220.0 * n / 176400.0);
        if (n % 1000 == 500)
            input = bad[(n / 1000) % 3];
        const double y = chain->processSample (input);
        CHECK_CONTEXT ("sample " << n);
        REQUIRE (std::isfinite (y));
    }
    // Poisoned states (however they got there) go back to rest at once.
    chain->b2.live.x[1] = std::numeric_limits<double>::quiet_NaN();
    CHECK_EQ (chain->processSample (0.1), 0.0);
    double last = 1.0;
    for (int n = 0; n < 88200; ++n)
        last = chain->processSample (0.0);
    CHECK (std::isfinite (last));
    CHECK (std::abs (last) < 1e-6);
}

TEST_CASE ("the second channel reads the first one's tables and follows its commits exactly")
{
    const double rate = 176400.0;
    Trace trace;
    auto first = initialisedChain (rate, programs[3], trace);
    Chain second (rate);
    second.copyAllFrom (*first);
    second.initDcOperatingPoint();
    CHECK (second.b1.tables.cubic == &first->b1.tables.ownCubic);
    CHECK (second.b2.tables.linear == &first->b2.tables.ownLinear);
    CHECK (second.b3.curve == &first->b3.diodeTable);

    requireSameOutput (*first, second, 0.4, 330.0, rate, 0, 5000);
    // A gain change: the first channel's b2 tables flip; the second only re-reads pointers.
    first->updateGainPot (asParameter (9.3));
    first->commitGain (trace);
    second.copyGainFrom (*first);
    requireSameOutput (*first, second, 0.4, 330.0, rate, 5000, 10000);
}

TEST_CASE ("the second channel's chain holds no diode tables of its own and plays as one that does")
{
    const double rate = 176400.0;
    Trace trace;
    auto first = initialisedChain (rate, programs[6], trace);
    Chain reader (rate, *first), own (rate);
    // From the start, before any copy: the first channel's tables, and no storage of its own.
    CHECK (reader.b1.tables.cubic == &first->b1.tables.ownCubic);
    CHECK (reader.b1.tables.linear == &first->b1.tables.ownLinear);
    CHECK (reader.b2.tables.cubic == &first->b2.tables.ownCubic);
    CHECK (reader.b2.tables.linear == &first->b2.tables.ownLinear);
    CHECK (! reader.b1.tables.holdsTables() && ! reader.b2.tables.holdsTables());
    CHECK_EQ (reader.b1.tables.ownCubic.coefficients.size() + reader.b1.tables.ownLinear.coefficients.size()
                  + reader.b2.tables.ownCubic.coefficients.size() + reader.b2.tables.ownLinear.coefficients.size(),
              Eigen::Index (0));
    // Building them is a mistake that must not write beyond them.
    bool refused = false;
    try
    {
        reader.b2.rebuildTable();
    }
    catch (const std::logic_error&)
    {
        refused = true;
    }
    CHECK (refused);

    for (Chain* second : { &reader, &own })
    {
        second->copyAllFrom (*first);
        second->initDcOperatingPoint();
    }
    requireSameOutput (reader, own, 0.6, 110.0, rate, 0, 5000);
    first->updateGainPot (asParameter (2.2));
    first->commitGain (trace);
    reader.copyGainFrom (*first);
    own.copyGainFrom (*first);
    requireSameOutput (reader, own, 0.6, 110.0, rate, 5000, 10000);
}

TEST_CASE ("commits post their trace lines; b2's only when a table rebuild waits")
{
    Trace trace;
    auto chain = initialisedChain (176400.0, programs[0], trace);
    const std::vector<std::string> expected { "Nonlinearity applyed (b1)", "Nonlinearity applyed (b2)",
                                              "Nonlinearity applyed (b1)", "Nonlinearity applyed (b2)" };
    CHECK (std::vector<std::string> (trace.lines.begin(), trace.lines.end()) == expected);
    chain->commitAll (trace); // b2 has nothing pending
    CHECK_EQ (trace.lines.size(), std::size_t (5));
    CHECK (std::string (trace.lines[4]) == "Nonlinearity applyed (b1)");
    chain->updateGainPot (2.0);
    chain->commitGain (trace);
    CHECK_EQ (trace.lines.size(), std::size_t (6));
    CHECK (std::string (trace.lines[5]) == "Nonlinearity applyed (b2)");
}

TEST_CASE ("every factory program distorts a guitar-level tone clearly and stays finite")
{
    const double rate = 176400.0, f = 441.0; // a whole number of periods in the window
    for (const Knobs& knobs : programs)
    {
        CHECK_CONTEXT (knobs.name);
        Trace trace;
        auto chain = initialisedChain (rate, knobs, trace);
        const int settle = 8820, window = 17640;
        for (int n = 0; n < settle; ++n)
            chain->processSample (3.3 * 0.1 * std::sin (2.0 * pi * f * n / rate));
        // Project out the fundamental; what remains is harmonics and everything else.
        std::vector<double> y (window);
        double s = 0.0, c = 0.0, mean = 0.0, energy = 0.0;
        for (int n = 0; n < window; ++n)
        {
            const double phase = 2.0 * pi * f * (n + settle) / rate;
            y[n] = chain->processSample (3.3 * 0.1 * std::sin (phase));
            REQUIRE (std::isfinite (y[n]));
            s += y[n] * std::sin (phase);
            c += y[n] * std::cos (phase);
            mean += y[n];
        }
        mean /= window;
        for (double v : y)
            energy += (v - mean) * (v - mean);
        const double fundamental = 2.0 * (s * s + c * c) / window;
        const double rms = std::sqrt (energy / window);
        const double distortion = std::sqrt (std::max (0.0, energy - fundamental) / energy);
        CHECK (rms > 0.05);
        CHECK (distortion > 0.1);
    }
}

TEST_CASE ("per sample, commits and copies allocate nothing")
{
    Trace trace;
    trace.lines.reserve (64);
    const double rate = 176400.0;
    auto first = initialisedChain (rate, programs[0], trace);
    Chain second (rate);
    first->rebuildForRate (96000.0);
    first->updateGainPot (7.0);
    first->updateLowHighPots (1.0, 9.0);
    first->updateMiddlePots (2.0, 8.0);

    const long before = allocations.load();
    Eigen::internal::set_is_malloc_allowed (false);
    first->commitAll (trace);
    second.copyAllFrom (*first);
    first->commitGain (trace);
    first->commitLowHigh (trace);
    first->commitMiddle (trace);
    second.copyGainFrom (*first);
    second.copyLowHighFrom (*first);
    second.copyMiddleFrom (*first);
    for (int n = 0; n < 2000; ++n)
    {
        first->processSample (2.0 * std::sin (n * 0.05));
        second.processSample (n % 7 == 0 ? std::numeric_limits<double>::quiet_NaN() : 0.5);
    }
    Eigen::internal::set_is_malloc_allowed (true);
    CHECK_EQ (allocations.load() - before, 0L);
}

TEST_CASE ("the build records follow the commits: b2's only with its tables, nothing torn")
{
    Trace trace;
    auto chain = initialisedChain (176400.0, programs[0], trace);
    CHECK_EQ (chain->inconsistentCommits(), 0);
    CHECK_EQ (chain->liveSets()[ChainBuildRecords::b2].pot[0], 5.0);
    CHECK_EQ (chain->liveSets()[ChainBuildRecords::b4].rate, 176400.0);

    // A gain change staged twice before its commit: the tables of the first stay pending, so
    // the commit would run the second gain's coefficients with the first one's tables.
    chain->updateGainPot (2.0);
    chain->updateGainPot (3.0);
    chain->commitGain (trace);
    CHECK_EQ (chain->inconsistentCommits(), 1);
    chain->updateGainPot (3.0);
    chain->commitGain (trace);
    CHECK_EQ (chain->inconsistentCommits(), 1);
    CHECK_EQ (chain->liveSets()[ChainBuildRecords::b2].pot[0], 3.0);
}
