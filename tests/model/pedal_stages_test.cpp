// The pedal's five stages from their netlist tables: stamped entries against the circuit's
// equations, the linear stages' responses at their control settings, the diode tables and the
// saturation curves.
#include "tests/harness/check.h"
#include "model/stages/Chain.h"

#include <complex>
#include <string>
#include <vector>

using namespace reziz;

namespace
{
// 176400 Hz. Every capacitor conductance below depends on this rate.
constexpr double rate = 4 * 44100.0;
constexpr double pi = 3.14159265358979323846;

double g (double ohms) { return 1.0 / ohms; }
// The conductance a capacitor contributes at this rate, 2 fs C. For example, 1e-8 F gives 2 ·
// 176400 · 1e-8 ≈ 3.53e-3 S.
double gc (double farads) { return 2.0 * rate * farads; }

// One expected matrix entry, addressed by row and column.
struct Entry
{
    int row, column;
    double expected;
};

template <class Matrix>
void checkEntries (const char* stage, const Matrix& S, const std::vector<Entry>& entries)
{
    // Only the listed entries are checked, each to a relative 1e-12, and the context names the
    // stage and position. Unlisted entries may hold anything.
    for (const Entry& e : entries)
    {
        CHECK_CONTEXT (stage << " S(" << e.row << ", " << e.column << ")");
        CHECK_REL (S (e.row, e.column), e.expected, 1e-12);
    }
}

// Gain in dB of a linear stage's live set at f Hz: E + D (zI - A)^-1 B, z = e^(j 2 pi f / fs).
template <class Stage>
double responseDb (const Stage& stage, double f)
{
    using Complex = std::complex<double>;
    // The state count is fixed at compile time, so M and x are fixed-size complex matrices.
    constexpr int n = Stage::Solver::states;
    // z lies on the unit circle, so f = 0 gives z = 1 and the DC gain.
    const Complex z = std::polar (1.0, 2.0 * pi * f / stage.sampleRate);
    const Eigen::Matrix<Complex, n, n> M = z * Eigen::Matrix<Complex, n, n>::Identity() - stage.live.A.template cast<Complex>();
    // Only the first input column of B is used, so this is the response from input 0 to output 0.
    const Eigen::Matrix<Complex, n, 1> x = M.partialPivLu().solve (stage.live.B.col (0).template cast<Complex>());
    const Complex h = stage.live.E (0, 0) + (stage.live.D.template cast<Complex>() * x) (0, 0);
    // Magnitude only; the phase of h is dropped. A gain of 1 gives 0 dB, and an h near zero gives
    // a very negative value.
    return 20.0 * std::log10 (std::abs (h));
}

template <class Stage>
void setSections (Stage& stage, std::initializer_list<std::pair<const char*, double>> sections)
{
    // Assigned in list order, so a later entry for the same name overwrites an earlier one.
    for (const auto& s : sections)
        stage.componentValue (s.first) = s.second;
    // The stage is re-stamped and then committed, so responseDb, which reads only live, sees the
    // new values. An empty list re-applies the current ones.
    stage.stampMatrices();
    stage.commit();
}

// Records every posted line, so a test can count and read the commit's messages.
struct NoTrace
{
    std::vector<std::string> lines;
    void post (const char* line) { lines.emplace_back (line); }
};
} // namespace

TEST_CASE ("the stages stamp the circuit's equations")
{
    Chain chain (rate);
    // The stamped matrices checked below are read after this rebuild at the same rate.
    chain.rebuildForRate (rate);

    // Rows past the node rows hold the extra equations: ±1 entries and ±1e8, the open-loop gain.
    // 100000001 is where 1e8 and 1 fall on the same entry.
    checkEntries ("b1", chain.b1.stamped.S, {
        { 0, 0, g (1e6) + g (1e5) + g (37000) }, { 4, 4, gc (1.05e-10) + g (1000) + g (220000) },
        { 4, 6, -gc (1.05e-10) - g (220000) }, { 8, 8, gc (2.7e-8) + gc (1e-8) + g (2700) },
        { 15, 0, 1.0 }, { 15, 3, -1.0 }, { 16, 10, 100000001.0 }, { 16, 9, -1e8 },
        { 17, 5, 1.0 }, { 17, 7, -1e8 }, { 17, 6, 1e8 }, { 2, 11, -1e6 } });
    // Each column of Nn marks a port's two nodes with +1 and -1: port 0 spans 11 to 4, and port 1
    // spans 4 to 12, so node 4 is shared.
    CHECK_EQ (chain.b1.stamped.Nn (11, 0), 1.0);
    CHECK_EQ (chain.b1.stamped.Nn (4, 0), -1.0);
    CHECK_EQ (chain.b1.stamped.Nn (4, 1), 1.0);
    CHECK_EQ (chain.b1.stamped.Nn (12, 1), -1.0);

    // 1 Ω gives 1 S, which appears in entries (11, 11), (11, 12) and (12, 12).
    const double gp = g (1.0); // the gain pot before the first control update
    checkEntries ("b2", chain.b2.stamped.S, {
        { 0, 0, gc (4.7e-8) + gc (1e-5) + g (10000) + g (100000) }, { 11, 11, gc (4.7e-11) + g (1000) + gp },
        { 11, 12, -gp }, { 12, 12, g (1000) + gp }, { 8, 8, gc (4.7e-8) + gc (3.3e-8) + g (10000) + g (10000) },
        { 18, 4, 1.0 }, { 18, 5, -1.0 }, { 19, 6, 1.0 }, { 19, 7, -1.0 }, { 20, 14, 1.0 }, { 20, 9, -1e8 }, { 20, 10, 1e8 } });
    CHECK_EQ (chain.b2.stamped.Nn (5, 0), 1.0);
    CHECK_EQ (chain.b2.stamped.Nn (6, 1), -1.0);

    checkEntries ("b3", chain.b3.stamped.S, {
        { 0, 0, g (100000) + g (38000) + g (85000) + gc (1.5e-8) + gc (2e-11) }, { 2, 2, g (2200) + g (10000) + gc (2e-11) },
        { 7, 7, g (3300) + gc (4.7e-11) + gc (1.5e-8) + gc (2.2e-7) }, { 12, 14, -gc (4.7e-8) },
        { 16, 6, -1e8 }, { 16, 7, 1e8 }, { 16, 8, 1.0 }, { 17, 13, 100000001.0 }, { 18, 9, 100000001.0 }, { 18, 11, -1e8 } });

    checkEntries ("b4", chain.b4.stamped.S, {
        { 0, 0, g (100000) + g (2200) }, { 2, 2, g (22000) + g (15000) + g (15000) + gc (4.7e-11) },
        { 4, 4, g (22000) + g (85000) + g (85000) }, { 11, 0, 1.0 }, { 11, 1, -1.0 }, { 1, 11, -1.0 },
        { 12, 5, 100000001.0 }, { 12, 8, -1e8 }, { 13, 2, 1e8 }, { 13, 3, 1.0 }, { 13, 4, -1e8 } });

    checkEntries ("b5", chain.b5.stamped.S, {
        { 0, 0, g (2200) + g (1e6) + gc (8.2e-9) }, { 11, 11, g (5000) + g (95000) },
        { 12, 12, g (8000) + g (8000) + gc (8.2e-9) + gc (1e-7) }, { 3, 3, g (47000) + gc (1e-10) + gc (1e-6) },
        { 16, 2, 1e8 }, { 16, 3, 1.0 }, { 16, 14, -1e8 }, { 17, 9, 100000001.0 }, { 17, 11, -1e8 } });
}

TEST_CASE ("the gain pot's extremes change only its own entries of b2")
{
    // The two extremes of the gain pot, 1 Ω and 249999 Ω.
    StageB2 low (rate), high (rate);
    low.gainPotResistance() = 1.0;
    high.gainPotResistance() = 249999.0;
    low.stampMatrices();
    high.stampMatrices();
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c)
        {
            // Only the 2 × 2 block of rows and columns 11 and 12 may differ. Every other entry of
            // the 21 × 21 matrix must match exactly, with no tolerance.
            const bool pot = (r == 11 || r == 12) && (c == 11 || c == 12);
            CHECK_CONTEXT ("S(" << r << ", " << c << ")");
            CHECK (pot ? low.stamped.S (r, c) != high.stamped.S (r, c) : low.stamped.S (r, c) == high.stamped.S (r, c));
        }
    // Even the 1 Ω extreme must leave the staging A and K finite.
    CHECK (low.staging.A.allFinite() && high.staging.A.allFinite() && high.staging.K.allFinite());
}

TEST_CASE ("the tone stage: flat and inverting with both pots centred, boost and cut at the ends")
{
    StageB4 b4 (rate);
    // No sections are listed, so the stage is stamped and committed with its initial values.
    setSections (b4, {});
    CHECK_NEAR (responseDb (b4, 100.0), 5.3, 0.3);  // the initial sections boost the lows
    CHECK_NEAR (responseDb (b4, 15000.0), 5.7, 0.4); // and the highs

    setSections (b4, { { "lowPotA", 50000 }, { "lowPotB", 50000 }, { "highPotA", 50000 }, { "highPotB", 50000 } });
    for (double f : { 1.0, 30.0, 100.0, 1000.0, 3000.0, 10000.0 })
    {
        CHECK_CONTEXT (f << " Hz");
        // With all four sections at 50000 the response stays within 0.01 dB of 0 dB from 1 Hz to
        // 10 kHz.
        CHECK_NEAR (responseDb (b4, f), 0.0, 0.01);
    }
    // With all capacitors open the stage passes the negated input.
    CHECK_NEAR (b4.solveDcOperatingPoint (0.25), -0.25, 1e-7); // open-loop gain 1e8

    struct Case { const char* pot; double a, f, expected; };
    // For each pot, A = 1 boosts and A = 99999 cuts by the same amount: about 18.9 dB at 100 Hz
    // for low and 18.4 dB at 10 kHz for high.
    const Case ends[] = { { "low", 1.0, 100.0, 18.9 }, { "low", 99999.0, 100.0, -18.9 },
                          { "high", 1.0, 10000.0, 18.4 }, { "high", 99999.0, 10000.0, -18.4 } };
    for (const Case& c : ends)
    {
        CHECK_CONTEXT (c.pot << " A = " << c.a);
        const std::string a = std::string (c.pot) + "PotA", b = std::string (c.pot) + "PotB";
        // The centred values come first, and the tested pot's pair comes after them, so it
        // overrides them. Its B is always 100000 - A, so the track total stays 100000 Ω.
        setSections (b4, { { "lowPotA", 50000 }, { "lowPotB", 50000 }, { "highPotA", 50000 }, { "highPotB", 50000 },
                           { a.c_str(), c.a }, { b.c_str(), 100000.0 - c.a } });
        CHECK_NEAR (responseDb (b4, c.f), c.expected, 0.3);
    }
}

TEST_CASE ("the mid stage: blocks DC, nearly flat with the middle pot centred, a band set by mid frequency")
{
    StageB5 b5 (rate);
    setSections (b5, {});
    // At f = 0 the gain must be below -200 dB, so essentially no DC passes.
    CHECK (responseDb (b5, 0.0) < -200.0);
    // Initial middle sections (5000, 95000): a peak of about 13 dB whose centre moves with mid frequency.
    struct Band { double section, centre; };
    for (const Band& band : { Band { 1.0, 4700.0 }, Band { 8000.0, 1150.0 }, Band { 49999.0, 240.0 } })
    {
        CHECK_CONTEXT ("mid frequency sections " << band.section);
        setSections (b5, { { "midFreqPotA", band.section }, { "midFreqPotB", band.section } });
        CHECK_NEAR (responseDb (b5, band.centre), 13.0, 1.0);
        // The peak must be at least 4 dB above the gain at three times its centre, so it is a band
        // and not a shelf.
        CHECK (responseDb (b5, band.centre) > responseDb (b5, band.centre * 3.0) + 4.0);
    }
    for (double section : { 1.0, 8000.0, 49999.0 })
    {
        setSections (b5, { { "middlePotA", 50000 }, { "middlePotB", 50000 }, { "midFreqPotA", section }, { "midFreqPotB", section } });
        for (double f : { 100.0, 300.0, 1000.0, 3000.0 })
        {
            CHECK_CONTEXT ("mid frequency sections " << section << ", " << f << " Hz");
            // With the middle pot centred, every mid-frequency setting stays within 0.35 dB of
            // flat.
            CHECK_NEAR (responseDb (b5, f), 0.0, 0.35);
        }
    }
    // A = 1 on the middle pot gives a boost of about 15.7 dB at 1150 Hz.
    setSections (b5, { { "middlePotA", 1 }, { "middlePotB", 99999 }, { "midFreqPotA", 8000 }, { "midFreqPotB", 8000 } });
    CHECK_NEAR (responseDb (b5, 1150.0), 15.7, 0.5);
    // The mid-frequency sections are not listed, so they keep 8000 from the call before. Swapping
    // A and B turns the boost into a cut of the same size.
    setSections (b5, { { "middlePotA", 99999 }, { "middlePotB", 1 } });
    CHECK_NEAR (responseDb (b5, 1200.0), -15.7, 0.5);
}

TEST_CASE ("the saturation curves: g(s - 0.64), and 0.64 higher after b5")
{
    const SaturationCurves curves;
    // first(0) is -0.64 and second(0) is 0, so the second curve sits 0.64 above the first.
    CHECK_NEAR (curves.first (0.0), -0.64, 1e-12);
    CHECK_NEAR (curves.second (0.0), 0.0, 1e-12);
    // The grid's ends (t = 0 and t = 1) and the flat continuation beyond them.
    CHECK_NEAR (curves.saturationCurve1.evaluate (0.0), -3.48432054, 1e-8);
    CHECK_NEAR (curves.saturationCurve1.evaluate (1.0), 3.48423719, 1e-8);
    // Each end of the second curve equals the first's plus 0.64: -3.48432054 + 0.64 = -2.84432054,
    // and 3.48423719 + 0.64 = 4.12423719.
    CHECK_NEAR (curves.saturationCurve2.evaluate (0.0), -2.84432054, 1e-8);
    CHECK_NEAR (curves.saturationCurve2.evaluate (1.0), 4.12423719, 1e-8);
    // Beyond the grid the curve is flat, so inputs of 5 and 100 give nearly the same output.
    CHECK (std::abs (curves.second (100.0) - curves.second (5.0)) < 0.2);
    CHECK (std::isfinite (curves.second (1e300)));
    // Small signals pass almost unchanged around the resting point.
    CHECK_NEAR (curves.second (0.1), 0.1, 1e-6);
    CHECK_NEAR (curves.second (-0.1), -0.1, 1e-6);
}

TEST_CASE ("diode tables: grid points with both diodes off hold the saturation current")
{
    StageB1 b1 (rate);
    b1.stampMatrices();
    // The 67 × 67 matrices hold grid indices -1 to 65, shifted by one row and one column.
    Eigen::MatrixXd i0 = Eigen::MatrixXd::Zero (67, 67), i1 = Eigen::MatrixXd::Zero (67, 67);
    b1.fillGrid (i0, i1);
    // Row n + 1, column j + 1 at p0 = n/64 30.0681 - 12.3403, p1 = j/64 30.0681 - 16.5153:
    // n = 40 gives p0 = 6.45 V (D1, seen negated, reverse), j = 20 gives p1 = -7.1 V (D2 reverse).
    CHECK_EQ (i0 (41, 21), -2.52e-9);
    CHECK_EQ (i1 (41, 21), -2.52e-9);
    CHECK (i0.allFinite() && i1.allFinite());

    StageB3 b3 (rate);
    b3.rebuildTable();
    // The table is read only after rebuildTable and commit.
    b3.commit();
    CHECK_NEAR (b3.portCurrentsAt (Eigen::Matrix<double, 1, 1> (0.0))[0], 0.0, 1e-9);
    // Either way round the pair conducts and the table keeps its sign.
    CHECK (b3.portCurrentsAt (Eigen::Matrix<double, 1, 1> (2.0))[0] < -1e-4);
    // The pair conducts either way: an input of +2 gives a current below -1e-4, and -2 gives one
    // above 1e-4.
    CHECK (b3.portCurrentsAt (Eigen::Matrix<double, 1, 1> (-2.0))[0] > 1e-4);
}

TEST_CASE ("b2's tables: a rebuild waits for its commit, and the commit takes them with their coefficients")
{
    StageB2 b2 (rate);
    NoTrace trace;
    // Gain 5 is 42500.66 Ω.
    b2.gainPotResistance() = gainPotResistance (5.0);
    b2.stampMatrices();
    b2.rebuildTable();
    REQUIRE (b2.tablePending.load());
    // A snapshot of the coefficients built at gain 5, taken while they are pending.
    const Eigen::MatrixXd built = b2.tables.ownLinear.coefficients;

    // A second gain change before the commit re-stamps but leaves the pending tables alone.
    b2.gainPotResistance() = gainPotResistance (10.0);
    b2.stampMatrices();
    b2.rebuildTable();
    // While a table is pending, a second rebuild does not replace it, even after re-stamping at
    // gain 10.
    CHECK (b2.tables.ownLinear.coefficients == built);

    b2.commit (trace);
    CHECK (! b2.tablePending.load());
    // A commit with a table pending clears the pending flag and posts exactly one line.
    CHECK_EQ (trace.lines.size(), std::size_t (1));
    CHECK (trace.lines.back() == "Nonlinearity applyed (b2)");
    const auto A = b2.live.A;
    b2.commit (trace); // nothing pending: nothing happens, not even a trace line
    CHECK_EQ (trace.lines.size(), std::size_t (1));
    // With nothing pending, live.A is left exactly as it was.
    CHECK (b2.live.A == A);

    b2.rebuildTable(); // after the commit it builds again
    CHECK (b2.tablePending.load());
    // After the commit the rebuild runs again, now from the gain-10 stamping, so the coefficients
    // differ from the gain-5 snapshot.
    CHECK (b2.tables.ownLinear.coefficients != built);
}
