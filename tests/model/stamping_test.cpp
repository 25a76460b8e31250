// Stamping from netlist tables and discretisation, on small circuits with known answers.
#include "tests/harness/check.h"
#include "tests/model/synthetic_stages.h"

#include <cmath>
#include <string>
#include <vector>

using namespace reziz;

namespace
{
// Rows 0 ... n of the node block each sum to zero: every conductance enters a row once with
// each sign, and sources and op-amps write into node rows only in their extra columns.
template <class Stage>
void checkNodeRowsSumToZero (Stage& stage)
{
    stage.stampMatrices();
    const int nodes = stage.netlist.circuitNodes();
    // Row and column 0 are ground, so the node block spans nodes + 1 rows; the source and op-amp
    // rows after it hold unit and gain entries, not conductance pairs, and are left out.
    const auto nodeBlock = stage.stamped.S.topLeftCorner (nodes + 1, nodes + 1);
    for (int r = 0; r <= nodes; ++r)
    {
        CHECK_CONTEXT ("stage " << stage.netlist.stage << " row " << r);
        // The tolerance scales with the row's largest entry because supply ties of 1e-6 ohm put
        // 1e6 into some rows. A row holding ±1e6 is allowed 1e-6 of rounding, while a plain 10
        // kohm row is allowed about 1e-16.
        CHECK_NEAR (nodeBlock.row (r).sum(), 0.0, 1e-12 * nodeBlock.row (r).cwiseAbs().maxCoeff());
    }
}

// Stamps twice and demands bit-for-bit equality of the stamped and staged matrices, so a stamp
// that adds onto the previous values instead of overwriting them fails at once.
template <class Stage>
void checkStampIsRepeatable (Stage& stage)
{
    CHECK_CONTEXT ("stage " << stage.netlist.stage);
    stage.stampMatrices();
    // With auto deduced by value these are copies, so the second stamp cannot change them.
    const auto first = stage.stamped;
    const auto staged = stage.staging;
    stage.stampMatrices();
    CHECK (stage.stamped.S == first.S);
    CHECK (stage.stamped.Nx == first.Nx);
    CHECK (stage.stamped.Nu == first.Nu);
    CHECK (stage.stamped.Nn == first.Nn);
    CHECK (stage.stamped.Gx2 == first.Gx2);
    CHECK (stage.stamped.Zx == first.Zx);
    CHECK (stage.staging.A == staged.A);
    CHECK (stage.staging.B == staged.B);
    CHECK (stage.staging.D == staged.D);
    CHECK (stage.staging.E == staged.E);
    CHECK (stage.staging.K == staged.K);
}

// The output pair (n, 0) selects row n of S^-1 times the injections.
template <class Stage>
void checkOutputRows (Stage& stage)
{
    CHECK_CONTEXT ("stage " << stage.netlist.stage);
    stage.stampMatrices();
    // The output node indexes rows of the solved injections, and the check uses exact equality, so
    // D, E and F must be those very rows.
    const int n = stage.netlist.outputNode;
    CHECK (stage.staging.D == stage.work.Sx.row (n));
    CHECK (stage.staging.E == stage.work.Su.row (n));
    // For stages without ports the branch is discarded at compile time, so their F and Sn are
    // never referenced.
    if constexpr (Stage::Solver::ports > 0)
        CHECK (stage.staging.F == stage.work.Sn.row (n));
}
} // namespace

// With s replaced by 2·rate·(1 - z^-1)/(1 + z^-1) in 1/(1 + sRC), y[n](1 + K) = x[n] + x[n-1] - (1
// - K)·y[n-1], where K = 2·rate·R·C. At 88200 Hz, K = 2·88200·1e4·1e-8 = 17.64.
TEST_CASE ("an RC low-pass equals its bilinear-transform recurrence")
{
    const double R = 10000.0, C = 1e-8;
    for (double rate : { 88200.0, 192000.0, 384000.0 })
    {
        CHECK_CONTEXT ("rate " << rate);
        synthetic::RcLowPass stage (synthetic::rcLowPass, rate);
        stage.stampMatrices();
        stage.commit();
        const double K = 2.0 * rate * R * C;
        double previousIn = 0.0, previousOut = 0.0;
        for (int n = 0; n < 2000; ++n)
        {
            // A chirp-like sine plus a unit impulse on every 37th sample exercises both smooth and
            // step content.
            const double in = std::sin (0.01 * n * n) + (n % 37 == 0 ? 1.0 : 0.0);
            stage.live.u[0] = in;
            stage.step();
            const double expected = (in + previousIn - (1.0 - K) * previousOut) / (1.0 + K);
            CHECK_NEAR (stage.live.y[0], expected, 1e-12);
            previousIn = in;
            // The reference runs on its own previous output, not the stage's, so a stage error is
            // not fed back into the expectation.
            previousOut = expected;
        }
    }
}

TEST_CASE ("a non-inverting op-amp stage has gain A/(1 + A beta)")
{
    synthetic::NonInverting stage (synthetic::nonInverting, 96000.0);
    stage.stampMatrices();
    // beta = R2 / (R1 + R2) = 10000 / 110000, about 0.0909, so with a large A the gain sits just
    // below 1 + R1/R2 = 11.
    const double A = openLoopGain, beta = 10000.0 / (100000.0 + 10000.0);
    CHECK_REL (stage.staging.E (0, 0), A / (1.0 + A * beta), 1e-12);
    CHECK_NEAR (stage.staging.D (0, 0), 0.0, 1e-12); // the ideal output does not see its load
    // The feedback changes with the resistor values read at the stamp.
    stage.componentValue ("R1") = 220000.0;
    stage.stampMatrices();
    // With R1 at 220 kohm, beta2 = 10000 / 230000 and the gain rises to just under 24, which shows
    // that the value set through componentValue's reference is read by the next stamp.
    const double beta2 = 10000.0 / (220000.0 + 10000.0);
    CHECK_REL (stage.staging.E (0, 0), A / (1.0 + A * beta2), 1e-12);
}

TEST_CASE ("stamped entries of the element kinds")
{
    const double rate = 48000.0;
    synthetic::ClipperFirst stage (synthetic::clipperFirst, rate);
    stage.stampMatrices();
    const auto& m = stage.stamped;
    const double gc = 2.0 * rate * 1e-8, g1 = 1.0 / 1000.0;
    // The entries are copied into dynamic matrices so that the table below can refer to all six
    // through one reference type. gc = 2·48000·1e-8 = 9.6e-4 S is C1's companion conductance, and
    // g1 = 1e-3 S is R1's.
    const Eigen::MatrixXd S = m.S, Nx = m.Nx, Nu = m.Nu, Nn = m.Nn, Gx2 = m.Gx2, Zx = m.Zx;
    // Nodes 1-7, sources V1-V3 on rows 8-10, the follower U1 on row 11.
    const struct { const char* what; const Eigen::MatrixXd& matrix; int row, col; double expected; } entries[] = {
        { "R1 and C1 on node 2", S, 2, 2, g1 + gc },
        { "C1 on ground", S, 0, 0, gc },
        { "C1 between node 2 and ground", S, 2, 0, -gc },
        { "supply tied in through 1e-6 ohm", S, 3, 4, -1e6 },
        { "twice the companion conductance", Gx2, 0, 0, gc + gc },
        { "history decay", Zx, 0, 0, -1.0 },
        { "C1 + side", Nx, 2, 0, 1.0 },
        { "C1 - side", Nx, 0, 0, -1.0 },
        { "V3 + terminal on ground, row", S, 10, 0, 1.0 },
        { "V3 - terminal on node 5, row", S, 10, 5, -1.0 },
        { "V3 + terminal, column", S, 0, 10, 1.0 },
        { "V3 - terminal, column", S, 5, 10, -1.0 },
        { "V3 input", Nu, 10, 2, 1.0 },
        { "V1 input", Nu, 8, 0, 1.0 },
        { "follower: 1 + A on its output", S, 11, 7, 100000001.0 },
        { "follower: -A on its input", S, 11, 2, -1e8 },
        { "follower drives its output", S, 7, 11, 1.0 },
        { "D1 anode", Nn, 2, 0, -1.0 },
        { "D1 cathode", Nn, 4, 0, 1.0 },
        { "D2 anode", Nn, 6, 1, -1.0 },
        { "D2 cathode", Nn, 2, 1, 1.0 },
    };
    // A relative tolerance of 1e-15 leaves room only for rounding, so each entry must come out of
    // the stamp as written.
    for (const auto& e : entries)
    {
        CHECK_CONTEXT (e.what);
        CHECK_REL (e.matrix (e.row, e.col), e.expected, 1e-15);
    }
    // D1 is stored cathode first, giving (4, 2), and D2 anode first, giving (6, 2). The
    // orientations -1 and +1 record which way round each port was stored.
    CHECK_EQ (stage.nodes.portNodes[0].first, 4);
    CHECK_EQ (stage.nodes.portNodes[0].second, 2);
    CHECK_EQ (stage.nodes.portNodes[1].first, 6);
    CHECK_EQ (stage.nodes.portNodes[1].second, 2);
    CHECK_EQ (stage.staging.newton.orientation[0], -1.0);
    CHECK_EQ (stage.staging.newton.orientation[1], 1.0);
    // Default inputs from the source rows, in both sets.
    CHECK (stage.live.u == Eigen::Vector3d (0.0, 2.485, 1.69));
    // The defaults follow the source values by input index (V1 0.0, V2 2.485, V3 1.69), compared
    // exactly in the live set and in the staging set.
    CHECK (stage.staging.u == Eigen::Vector3d (0.0, 2.485, 1.69));
}

TEST_CASE ("node rows sum to zero, stamps repeat exactly, outputs pick rows of the solved injections")
{
    synthetic::RcLowPass rc (synthetic::rcLowPass, 96000.0);
    synthetic::NonInverting gain (synthetic::nonInverting, 96000.0);
    synthetic::Tone tone (synthetic::tone, 96000.0);
    synthetic::ClipperFirst clipper (synthetic::clipperFirst, 96000.0);
    synthetic::ClipperFirst clipper2 (synthetic::clipperSecond, 96000.0);
    synthetic::DiodePair pair (synthetic::diodePair, 96000.0);
    checkNodeRowsSumToZero (rc);
    checkNodeRowsSumToZero (gain);
    checkNodeRowsSumToZero (tone);
    checkNodeRowsSumToZero (clipper);
    checkNodeRowsSumToZero (clipper2);
    checkNodeRowsSumToZero (pair);
    checkStampIsRepeatable (rc);
    checkStampIsRepeatable (tone);
    checkStampIsRepeatable (clipper);
    checkStampIsRepeatable (pair);
    checkOutputRows (gain);
    checkOutputRows (tone);
    checkOutputRows (clipper);
    checkOutputRows (pair);
}

TEST_CASE ("a potentiometer section change moves exactly its four entries")
{
    // Only P1B, between node 2 and ground, changes, so its conductance should alter the four
    // entries at (2, 2), (0, 0), (2, 0) and (0, 2) and nothing else.
    synthetic::Tone stage (synthetic::tone, 96000.0);
    stage.stampMatrices();
    const auto before = stage.stamped.S;
    const auto beforeA = stage.staging.A;
    stage.componentValue ("P1B") = 1.0; // a section at its 1 ohm end
    stage.stampMatrices();
    // Casting the inequality mask to int lets its sum count the entries that moved.
    const auto changed = (stage.stamped.S.array() != before.array()).template cast<int>();
    CHECK_EQ (changed.sum(), 4);
    CHECK (changed (2, 2) && changed (0, 0) && changed (2, 0) && changed (0, 2));
    // At 1 ohm the section's conductance is exactly 1, so its off-diagonal entry is exactly -1.
    CHECK_EQ (stage.stamped.S (2, 0), -1.0);
    CHECK (stage.staging.A != beforeA);
    // Back to the old value: bit for bit the old matrices.
    stage.componentValue ("P1B") = 85000.0;
    stage.stampMatrices();
    // Bit-for-bit equality after restoring 85000 shows that stamps recompute from the component
    // values, not by adding increments to the previous matrices.
    CHECK (stage.stamped.S == before);
    CHECK (stage.staging.A == beforeA);
}

TEST_CASE ("with states and inputs at zero a linear stage stays at zero")
{
    synthetic::NonInverting stage (synthetic::nonInverting, 96000.0);
    stage.stampMatrices();
    stage.commit();
    for (int n = 0; n < 100; ++n)
    {
        stage.step();
        // Exact zero is required: this stage has no supply and V1 defaults to 0.0, so nothing may
        // drive it, and any rounding would already show.
        CHECK_EQ (stage.live.y[0], 0.0);
    }
    CHECK (stage.live.x.isZero (0.0));
}

namespace
{
// One malformed netlist together with the text its error message must begin with.
struct BadNetlist
{
    const char* what;
    std::vector<Element> elements;
    int outputNode;
    const char* expected; // part of the message
};
} // namespace

TEST_CASE ("netlist shape checks name the stage and the element")
{
    // Against the RC low-pass traits: 1 state, 1 input, no port, order 4.
    const BadNetlist cases[] = {
        { "state out of range", { source ("V1", 1, 0, 0.0, 0), resistor ("R1", 1, 2, 1e4), capacitor ("C1", 2, 0, 1e-8, 1) }, 2,
          "stage bad, element C1: state index 1 out of range" },
        { "two capacitors, one state", { source ("V1", 1, 0, 0.0, 0), capacitor ("C1", 1, 2, 1e-8, 0), capacitor ("C2", 2, 0, 1e-8, 0) }, 2,
          "stage bad, element C1: state index 0 also used by C2" },
        { "missing state", { source ("V1", 1, 0, 0.0, 0), resistor ("R1", 1, 2, 1e4), resistor ("R2", 2, 0, 1e4) }, 2,
          "stage bad: 0 capacitors, traits give 1 states" },
        { "negative node", { source ("V1", 1, 0, 0.0, 0), resistor ("R1", 1, -2, 1e4), capacitor ("C1", 1, 0, 1e-8, 0) }, 1,
          "stage bad, element R1: negative node number" },
        { "zero resistance", { source ("V1", 1, 0, 0.0, 0), resistor ("R1", 1, 2, 0.0), capacitor ("C1", 2, 0, 1e-8, 0) }, 2,
          "stage bad, element R1: resistance must be positive" },
        { "shorted element", { source ("V1", 1, 0, 0.0, 0), resistor ("R1", 2, 2, 1e4), capacitor ("C1", 2, 0, 1e-8, 0) }, 2,
          "stage bad, element R1: both terminals on node 2" },
        { "order mismatch", { source ("V1", 1, 0, 0.0, 0), resistor ("R1", 1, 2, 1e4), resistor ("R2", 2, 3, 1e4), capacitor ("C1", 3, 0, 1e-8, 0) }, 3,
          "stage bad: nodal order 1 + 3 nodes + 1 sources + 0 op-amps = 5, traits give 4" },
        { "input out of range", { source ("V1", 1, 0, 0.0, 1), resistor ("R1", 1, 2, 1e4), capacitor ("C1", 2, 0, 1e-8, 0) }, 2,
          "stage bad, element V1: input index 1 out of range" },
        { "node left out", { source ("V1", 1, 0, 0.0, 0), resistor ("R1", 1, 3, 1e4), capacitor ("C1", 3, 0, 1e-8, 0) }, 3,
          "stage bad: node 2 is not connected to any element" },
        { "diode without a port", { source ("V1", 1, 0, 0.0, 0), diode ("D1", 1, 2, 0, PortPair::anodeFirst), capacitor ("C1", 2, 0, 1e-8, 0) }, 2,
          "stage bad, element D1: port index 0 out of range (0)" },
    };
    // Every case is built with the RC low-pass traits, whose order 4 equals ground 1 + 2 nodes + 1
    // source + 0 op-amps; the order-mismatch case adds a third node and reaches 5.
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.what);
        // The Netlist points into the case's vector, which outlives the stage constructed below.
        const Netlist net { "bad", c.elements.data(), int (c.elements.size()), c.outputNode };
        std::string message;
        try
        {
            // Construction is expected to throw; if it does not, message stays empty.
            synthetic::RcLowPass stage (net, 96000.0);
        }
        catch (const std::invalid_argument& e)
        {
            message = e.what();
        }
        CHECK_CONTEXT ("message: " << message);
        // find returning 0 means the message starts with the expected text, and further detail may
        // follow it. An empty message gives npos, so a constructor that does not throw fails here.
        CHECK (message.find (c.expected) == 0);
    }

    synthetic::Tone tone (synthetic::tone, 96000.0);
    bool unknown = false;
    try
    {
        // An unknown element name throws, and the message names both the stage and the name looked
        // up.
        tone.componentValue ("P9");
    }
    catch (const std::invalid_argument& e)
    {
        unknown = std::string (e.what()) == "stage tone: no element P9";
    }
    CHECK (unknown);
}
