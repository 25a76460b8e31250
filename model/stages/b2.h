// Stage b2: the gain stage. U1 amplifies with the gain pot P1 (1 ... 249999 ohms) in its
// feedback, and its output node 11 is clamped by D1 against 1.985 V and by D2 against -1.39 V
// (the bias supplies offset by V4 and V5). The ports are solved off the audio thread into tables
// over a grid rotated by 45 degrees against the port voltages, rebuilt after every gain change.
#pragma once

#include "model/circuit/ClippingStage2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace reziz
{
inline constexpr Element b2Elements[] = {
    resistor ("R1", 1, 8, 10000.0),                    // input series resistor
    resistor ("R2", 8, 0, 10000.0),
    capacitor ("C1", 0, 8, 4.7e-8, 0),
    capacitor ("C2", 9, 8, 3.3e-8, 1),                 // coupling into U1's non-inverting input
    resistor ("R3", 9, 0, 100000.0),
    capacitor ("C3", 10, 11, 4.7e-11, 2),              // U1's inverting input to the output node
    resistor ("R4", 10, 12, 1000.0),                   // to the gain pot
    variableResistor ("P1", 11, 12, 1.0),              // gain pot, gainPotResistance
    resistor ("R5", 10, 13, 1000.0),
    capacitor ("C4", 0, 13, 1e-5, 3),                  // returns R5 to ground
    resistor ("R6", 14, 11, 1000.0),                   // U1's output to the clipped node
    resistor ("R7", 2, 4, 1e-6),                       // upper bias supply to V4
    resistor ("R8", 3, 7, 1e-6),                       // lower bias supply to V5
    source ("V1", 1, 0, 0.0, 0),                       // audio input
    source ("V2", 2, 0, 2.485, 1),                     // upper bias supply
    source ("V3", 0, 3, 1.69, 2),                      // node 3 at -1.69 V
    source ("V4", 4, 5, 0.5, 3),                       // D1's cathode at 1.985 V
    source ("V5", 6, 7, 0.3, 4),                       // D2's anode at -1.39 V
    opAmp ("U1", 9, 10, 14),
    diode ("D1", 11, 5, 0, PortPair::anodeFirst),
    diode ("D2", 6, 11, 1, PortPair::cathodeFirst),
};
inline constexpr Netlist b2Netlist = makeNetlist ("b2", b2Elements, 11);

template <class Diode0, class Diode1, class MT, class ST>
class Model_vq2_b2 : public ClippingStage2D<Diode0, Diode1, MT, ST>
{
    using Base = ClippingStage2D<Diode0, Diode1, MT, ST>;

public:
    static constexpr int gridCells = 128;
    static constexpr double gridSpan = 162.2506, gridLowH = 81.6932, gridLowT = 78.3182;
    static constexpr double gridAngle = -0.785398;

    explicit Model_vq2_b2 (double rate) : Base (b2Netlist, rate, gridCells)
    {
        // Turns port voltages back into grid coordinates (h, t): the rotation by -gridAngle.
        gridRotation << std::cos (-gridAngle), -std::sin (-gridAngle), std::sin (-gridAngle), std::cos (-gridAngle);
    }

    // The gain pot's resistance, rewritten by the gain control before a re-stamp. engine thread
    double& gainPotResistance() { return this->componentValue ("P1"); }

    // Solves the ports over the grid into the tables' inactive halves, unless a build already
    // waits for its commit; the flag stays set until the commit applies it. After stampMatrices.
    // Returns whether it built. engine thread
    bool rebuildTable()
    {
        if (tablePending.load() || tablePending.exchange (true))
            return false;
        this->tables.build ([this] (Eigen::MatrixXd& i0, Eigen::MatrixXd& i1) { fillB2Grid (i0, i1); });
        return true;
    }

    // Rows upward, columns serpentine, each solve warm-started from its neighbour. engine thread
    void fillB2Grid (Eigen::MatrixXd& current0, Eigen::MatrixXd& current1) noexcept
    {
        const int n = this->tables.ownLinear.cellsX, m = this->tables.ownLinear.cellsY;
        const double c = std::cos (gridAngle), s = std::sin (gridAngle);
        auto& set = this->staging;
        // Every fill starts from the same point, so a table depends only on the circuit and the
        // rate, never on what was built before: two instances set alike sound alike.
        set.newton.v.setZero();
        for (int row = -1; row <= n + 1; ++row)
        {
            const double h = row * (1.0 / n) * gridSpan - gridLowH;
            const bool ascending = (row & 1) != 0;
            for (int k = 0; k <= m + 2; ++k)
            {
                const int column = ascending ? k - 1 : m + 1 - k;
                const double t = column * (1.0 / m) * gridSpan - gridLowT;
                set.p[0] = h * c - t * s;
                set.p[1] = h * s + t * c;
                set.solveNewton2D();
                current0 (row + 1, column + 1) = set.i[0];
                current1 (row + 1, column + 1) = set.i[1];
            }
        }
    }

    // Takes effect only while a table rebuild waits: the tables and the coefficients that go
    // with them become live together. Returns whether it did. audio thread
    template <class Trace>
    bool commit (Trace& trace) noexcept
    {
        if (! tablePending.load())
            return false;
        this->tables.flip();
        Base::commit();
        tablePending.exchange (false);
        trace.post ("Nonlinearity applyed (b2)");
        return true;
    }

    // audio thread
    void readPorts() noexcept
    {
        auto& s = this->live;
        s.predictPorts();
        s.p[0] = std::clamp (s.p[0], -152.0, 157.0);
        s.p[1] = std::clamp (s.p[1], -152.0, 157.0);
        s.i = currentsAtClamped (s.p);
    }

    // The port currents the tables give for predicted port voltages p. audio thread
    Eigen::Vector2d portCurrentsAt (const Eigen::Vector2d& p) const noexcept
    {
        return currentsAtClamped (Eigen::Vector2d (std::clamp (p[0], -152.0, 157.0), std::clamp (p[1], -152.0, 157.0)));
    }

    // host thread, processing suspended
    double solveDcOperatingPoint (double input) noexcept
    {
        return this->solveDcWithTables (input, [this] (const Eigen::Vector2d& p) { return portCurrentsAt (p); });
    }

    Eigen::Matrix2d gridRotation;
    std::atomic<bool> tablePending { false };

private:
    // For port voltages already held in the tables' range (readPorts keeps them there).
    Eigen::Vector2d currentsAtClamped (const Eigen::Vector2d& p) const noexcept
    {
        const Eigen::Vector2d q = gridRotation * p;
        return this->tables.evaluate (q[0] * 0.00616330540534 + 0.50350014114, q[1] * 0.00616330540534 + 0.482698985397);
    }
};

using StageB2 = Model_vq2_b2<DiodeTS, DiodeTS, ModelTraitsX<1, 65>, SolverTraitsN<4, 5, 2, 2, 1, 21, double>>;
} // namespace reziz
