// From control values to potentiometer sections: truncation to positions, the tapers, the split
// of each track, and the chain writing the sections into its stages' netlists.
#include "tests/harness/check.h"
#include "model/stages/Chain.h"
#include "model/tapers/ControlMapping.h"

using namespace reziz;

TEST_CASE ("tapers pass through their points and interpolate linearly between them")
{
    // Holds a reference to a taper in potTapers together with an input position and the expected
    // output.
    struct Case { const Taper& taper; double position, expected; };
    const Case cases[] = {
        { potTapers.gainTaper, 0.0, 0.0 },     { potTapers.gainTaper, 0.5, 0.17 },
        { potTapers.gainTaper, 0.25, 0.0575 }, { potTapers.gainTaper, 1.0, 1.0 },
        { potTapers.toneTaper, 0.8, 0.965 },   { potTapers.toneTaper, 0.9, 0.9825 },
        { potTapers.middleTaper, 0.5, 0.5 },   { potTapers.middleTaper, 0.1, 0.025 },
        { potTapers.midFreqTaper, 0.5, 0.84 }, { potTapers.midFreqTaper, 0.15, 0.32 },
        { potTapers.midFreqTaper, 0.95, 0.9975 },
        // held at the ends outside the shaft's travel
        { potTapers.gainTaper, -0.1, 0.0 },    { potTapers.midFreqTaper, 1.5, 1.0 },
    };
    for (const Case& c : cases)
    {
        CHECK_CONTEXT ("position " << c.position);
        // A position below 0 gives 0, and a position above 1 gives 1, as the last two cases show.
        CHECK_NEAR (c.taper (c.position), c.expected, 1e-12);
    }
}

TEST_CASE ("control values give the potentiometer sections of the circuit")
{
    // Values arrive as the parameters' floats widened to double.
    const auto f = [] (double v) { return double (float (v)); };
    struct Case { const char* what; double actual, expected, tolerance; };
    // The two sections of a pot track sum to 100000 Ω, e.g. 1 and 99999 at an end and 50000 each
    // when centred. Gain runs from 1 Ω to 249999 Ω, and mid frequency from 49999 Ω at 0 to 1 Ω at
    // 10.
    const Case cases[] = {
        { "gain 0", gainPotResistance (0.0), 1.0, 0.0 },
        { "gain 0.1 still position 0", gainPotResistance (f (0.1)), 1.0, 0.0 },
        { "gain 2.5", gainPotResistance (2.5), 14375.885, 1e-6 },
        { "gain 5", gainPotResistance (5.0), 42500.66, 1e-6 },
        { "gain 10", gainPotResistance (10.0), 249999.0, 1e-9 },
        { "low 5 A", tonePotSections (5.0).a, 50000.0, 1e-9 },
        { "low 5 B", tonePotSections (5.0).b, 50000.0, 1e-9 },
        { "low 10 A", tonePotSections (10.0).a, 1.0, 1e-9 },
        { "low 0 B", tonePotSections (0.0).b, 1.0, 1e-9 },
        { "middle 5 A", middlePotSections (5.0).a, 50000.0, 1e-9 },
        { "middle 5 B", middlePotSections (5.0).b, 50000.0, 1e-9 },
        { "middle 10 A", middlePotSections (10.0).a, 1.0, 1e-9 },
        { "middle 10 B", middlePotSections (10.0).b, 99999.0, 1e-9 },
        { "mid frequency 5", midFreqSectionResistance (5.0), 8000.68, 1e-6 },
        { "mid frequency 0", midFreqSectionResistance (0.0), 49999.0, 1e-9 },
        { "mid frequency 10", midFreqSectionResistance (10.0), 1.0, 1e-9 },
    };
    for (const Case& c : cases)
    {
        CHECK_CONTEXT (c.what);
        CHECK_NEAR (c.actual, c.expected, c.tolerance);
    }
}

TEST_CASE ("positions truncate the control value, never round it")
{
    // The repeated positions (0, 0; 1, 1; 3, 3; 5, 5) show that values between steps fall to the
    // lower position.
    const int expectedGain[] = { 0, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6 };
    for (int k = 0; k <= 10; ++k)
    {
        CHECK_CONTEXT ("gain " << k / 10.0);
        CHECK_EQ (coarsePosition (double (float (k / 10.0))), expectedGain[k]);
    }
    struct Case { float value; int position; };
    // 0.7f is slightly below 0.7, so 100 times it is just under 70 and truncates to 69; the same
    // holds for 0.9f and 1.3f. 5.0f and 10.0f are exact and give 500 and 1000.
    const Case fine[] = { { 0.7f, 69 }, { 0.9f, 89 }, { 1.3f, 129 }, { 5.0f, 500 }, { 10.0f, 1000 } };
    for (const Case& c : fine)
    {
        CHECK_CONTEXT ("middle " << c.value);
        CHECK_EQ (finePosition (double (c.value)), c.position);
    }
}

TEST_CASE ("the chain writes the sections into its stages and re-stamps only what they touch")
{
    Chain chain (4 * 44100.0);
    chain.rebuildForRate (4 * 44100.0);
    const auto b4Before = chain.b4.stamped.S;
    // Copies of the matrices taken before any pot update, for the entry-by-entry comparison below.
    const auto b5Before = chain.b5.stamped.S;

    // Low at 10 gives A = 1 and B = 99999. High at 0 gives A = 99999 and B = 1.
    chain.updateLowHighPots (10.0, 0.0);
    CHECK_EQ (chain.b4.componentValue ("lowPotA"), 1.0);
    CHECK_EQ (chain.b4.componentValue ("lowPotB"), 99999.0);
    CHECK_EQ (chain.b4.componentValue ("highPotA"), 99999.0);
    CHECK_EQ (chain.b4.componentValue ("highPotB"), 1.0);
    chain.updateMiddlePots (5.0, 5.0);
    // Middle at 5 gives 8000.68 Ω, the value midFreqSectionResistance (5.0) returns, and A and B
    // stay equal.
    CHECK_NEAR (chain.b5.componentValue ("midFreqPotA"), 8000.68, 1e-6);
    CHECK_EQ (chain.b5.componentValue ("midFreqPotA"), chain.b5.componentValue ("midFreqPotB"));

    // The pots' nodes: b4's inputs and wipers 2, 4, 7, 9; b5's 5, 7, 10, 11, 12, 13.
    const auto touched = [] (int r, int c, std::initializer_list<int> nodes) {
        // True if the row or the column is one of the listed nodes.
        for (int n : nodes)
            if (r == n || c == n)
                return true;
        return false;
    };
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 14; ++c)
            if (! touched (r, c, { 2, 4, 7, 9 }))
            {
                CHECK_CONTEXT ("b4 S(" << r << ", " << c << ")");
                // Entries outside the pots' nodes must be bit-for-bit unchanged.
                CHECK_EQ (chain.b4.stamped.S (r, c), b4Before (r, c));
            }
    for (int r = 0; r < 18; ++r)
        for (int c = 0; c < 18; ++c)
            if (! touched (r, c, { 5, 7, 10, 11, 12, 13 }))
            {
                CHECK_CONTEXT ("b5 S(" << r << ", " << c << ")");
                CHECK_EQ (chain.b5.stamped.S (r, c), b5Before (r, c));
            }
    // At least one touched entry in each stage must change, so the comparisons above are not
    // vacuous.
    CHECK (chain.b4.stamped.S (2, 7) != b4Before (2, 7));
    CHECK (chain.b5.stamped.S (11, 11) != b5Before (11, 11));
}
