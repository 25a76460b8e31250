// Stage b3: an antiparallel diode pair (D1) from node 2 to ground clips the signal before an
// op-amp equaliser: U1 near unity gain, boosted by two series-resonant branches from its
// inverting input (C7 into the simulated inductor around U3, C8 into the one around U2), after
// a high shelf (R2, R3, C2). The pair's one port is solved off the audio thread into a curve over
// predicted port voltages from -2.74 to 3.16 V.
#pragma once

#include "model/circuit/NonlinearStaging.h"
#include "model/circuit/StageFramework.h"
#include "model/solvers/DcOperatingPoint.h"
#include "model/stages/PedalDiodes.h"
#include "model/tables/CubicTable1D.h"
#include "model/tables/TableMap.h"

namespace reziz
{
inline constexpr Element b3Elements[] = {
    resistor ("R1", 2, 3, 2200.0),                     // input series resistor into the diode node
    resistor ("R2", 2, 4, 10000.0),
    capacitor ("C1", 1, 3, 1e-5, 0),                   // input coupling
    capacitor ("C2", 5, 0, 1.5e-8, 1),                 // low-pass to ground
    resistor ("R3", 4, 5, 4700.0),
    capacitor ("C3", 4, 6, 1e-6, 2),                   // coupling into U1's non-inverting input
    capacitor ("C4", 7, 8, 4.7e-11, 3),                // across R4
    resistor ("R4", 7, 8, 3300.0),                     // U1's feedback
    resistor ("R5", 6, 0, 100000.0),
    capacitor ("C5", 2, 0, 2e-11, 4),                  // diode node to ground
    resistor ("R6", 9, 10, 1300.0),                    // U3's output into the upper branch
    capacitor ("C6", 11, 10, 1.5e-9, 5),               // upper simulated inductor
    resistor ("R7", 11, 0, 38000.0),
    capacitor ("C7", 10, 7, 1.5e-8, 6),                // upper resonant branch
    capacitor ("C8", 12, 7, 2.2e-7, 7),                // lower resonant branch
    resistor ("R8", 12, 13, 2700.0),                   // U2's output into the lower branch
    capacitor ("C9", 14, 12, 4.7e-8, 8),               // lower simulated inductor
    resistor ("R9", 14, 0, 85000.0),
    source ("V1", 1, 0, 0.0, 0),                       // audio input
    opAmp ("U1", 6, 7, 8),                             // the stage's amplifier
    opAmp ("U2", 14, 13, 13),                          // follower
    opAmp ("U3", 11, 9, 9),                            // follower
    diode ("D1", 0, 2, 0, PortPair::cathodeFirst),     // the pair, seen from ground to node 2
};
inline constexpr Netlist b3Netlist = makeNetlist ("b3", b3Elements, 8);

template <class Diode, class MT, class ST>
class Model_vq2_b3 : public CircuitStage<MT, ST, StagingSet1D<ST, Diode>>
{
    using Base = CircuitStage<MT, ST, StagingSet1D<ST, Diode>>;

public:
    static constexpr int curveSegments = 64;
    static constexpr double curveSpan = 5.9, curveLow = 2.74;
    // The curve's coordinate for a port voltage p: p 0.169491525424 + 0.464406779661.
    static constexpr TableMap curveMap { curveSpan, curveLow };

    explicit Model_vq2_b3 (double rate) : Base (b3Netlist, rate), diodeTable (curveSegments, 1)
    {
        this->staging.newton.device = dcDevice = pedalDiodePair();
    }

    // Re-stamps at the current rate (K depends on it), solves the port over the curve's range
    // into the stored curve, and stamps once more. engine thread
    void rebuildTable()
    {
        this->stampMatrices();
        diodeTable.filler = [this] (int, Eigen::VectorXd& samples) { fillB3Curve (samples); };
        diodeTable.build();
        this->stampMatrices();
    }

    // From the bottom up, each solve starting from the one below it. engine thread
    void fillB3Curve (Eigen::VectorXd& samples) noexcept
    {
        this->stampMatrices();
        auto& s = this->staging;
        s.i[0] = 0.0;
        // The first step uses the stored slope too: left from an earlier fill, it would make
        // the curve depend on what was built before.
        s.newton.i = 0.0;
        s.newton.v = 0.0;
        s.newton.g = 0.0;
        const int n = diodeTable.segmentCount;
        const double step = 1.0 / n;
        for (int k = -1; k <= n + 1; ++k)
        {
            s.p[0] = (k * step) * curveSpan - curveLow;
            s.solveNewton1D();
            samples[k + 1] = s.i[0];
        }
    }

    // audio thread
    void commit() noexcept
    {
        diodeTable.selectTable (0);
        Base::commit();
    }

    // audio thread
    void copyCoefficientsFrom (const Model_vq2_b3& first) noexcept
    {
        Base::copyCoefficientsFrom (first);
        curve = first.curve;
    }

    // y = D x + E u + F i, x' = A x + B u + C i as a sum of scaled columns: with nine states
    // Eigen's general product path (not inlined at this size) costs several times as much.
    // The port current, known last, is added last: the states of one sample wait for the
    // current, the next sample's port waits for the states, so this is the loop that bounds
    // the stage's speed, and the states' own products run while the current is looked up.
    // audio thread
    void step() noexcept
    {
        auto& s = this->live;
        Eigen::Matrix<double, ST::states, 1> next = s.A.col (0) * s.x[0];
        for (int k = 1; k < ST::states; ++k)
            next += s.A.col (k) * s.x[k];
        next += s.B.col (0) * s.u[0];
        s.y[0] = s.D.row (0).dot (s.x) + s.E (0, 0) * s.u[0] + s.F (0, 0) * s.i[0];
        s.x = next + s.C.col (0) * s.i[0];
    }

    // audio thread
    void readPorts() noexcept
    {
        this->live.predictPorts();
        this->live.i = portCurrentsAt (this->live.p);
    }

    // The port current the curve gives for a predicted port voltage p. audio thread
    Eigen::Matrix<double, 1, 1> portCurrentsAt (const Eigen::Matrix<double, 1, 1>& p) const noexcept
    {
        return Eigen::Matrix<double, 1, 1> (curve->evaluate (curveMap (p[0])));
    }

    // host thread, processing suspended
    double solveDcOperatingPoint (double input) noexcept
    {
        using Port = Eigen::Matrix<double, 1, 1>;
        reziz::solveDcOperatingPoint (this->live, input, [this] (const Port& v, Port& i, Port& g) {
            dcDevice.evaluateCurrent (-v[0]);
            i[0] = dcDevice.current.value;
            g[0] = -dcDevice.current.derivative;
        });
        return settleOnTables (this->live, [this] (const Port& p) { return portCurrentsAt (p); });
    }

    CubicTable1D diodeTable;
    const CubicTable1D* curve = &diodeTable; // the second channel reads the first one's

private:
    Diode dcDevice;
};

using StageB3 = Model_vq2_b3<DualDiode_ext<0, 4>, ModelTraitsX<0, 1>, SolverTraitsN<9, 1, 1, 1, 1, 19, double>>;
} // namespace reziz
