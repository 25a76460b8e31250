// Stage b2: the gain stage. U1 amplifies with the gain pot P1 (1 ... 249999 ohms) in its
// feedback, and its output node 11 is clamped by D1 against 1.985 V and by D2 against -1.39 V
// (the bias supplies offset by V4 and V5). The ports are solved off the audio thread into tables
// over a grid turned by 45 degrees against the port voltages (b2Grid), rebuilt after every gain
// change.
#pragma once

#include "model/circuit/ClippingStage2D.h"
#include "model/stages/PedalDiodes.h"

#include <atomic>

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

// 128 x 128 cells over grid coordinates h from -81.6932 to 80.5574 V and t from -78.3182 to
// 83.9324 V: the port voltages turned by -angle, h = 0.7071068967 p0 - 0.7071066656 p1 and
// t = 0.7071066656 p0 + 0.7071068967 p1. Predictions beyond [-152, 157] V are held there first.
// Table coordinates: c = h 0.00616330540534 + 0.50350014114, d = t 0.00616330540534 + 0.482698985397.
inline constexpr DiodeGrid b2Grid {
    128,                                               // cells per side
    162.2506,                                          // span, volts
    81.6932, 78.3182,                                  // low0, low1: the square starts at (-low0, -low1)
    -0.785398,                                         // angle, radians
    -152.0, 157.0,                                     // clamp
    DiodeGrid::Rows::ascending,                        // fill order
};

template <class Diode0, class Diode1, class MT, class ST>
class Model_vq2_b2 : public ClippingStage2D<b2Grid, Diode0, Diode1, MT, ST>
{
    using Base = ClippingStage2D<b2Grid, Diode0, Diode1, MT, ST>;

public:
    explicit Model_vq2_b2 (double rate) : Base (b2Netlist, rate, pedalDiode(), pedalDiode()) {}
    // The second channel's: reads first's tables, holds none.
    Model_vq2_b2 (double rate, const Model_vq2_b2& first) : Base (b2Netlist, rate, pedalDiode(), pedalDiode(), first) {}

    // The gain pot's resistance, rewritten by the gain control before a re-stamp. engine thread
    double& gainPotResistance() { return this->componentValue ("P1"); }

    // Solves the ports over the grid into the tables' inactive halves, unless a build already
    // waits for its commit; the flag stays set until the commit applies it. After stampMatrices.
    // Returns whether it built. engine thread
    bool rebuildTable()
    {
        if (tablePending.load() || tablePending.exchange (true))
            return false;
        this->buildTables();
        return true;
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

    // The prediction is held within the grid's clamp in place. audio thread
    void readPorts() noexcept
    {
        auto& s = this->live;
        s.predictPorts();
        s.p = this->clampToGrid (s.p);
        s.i = this->currentsWithinClamp (s.p);
    }

    std::atomic<bool> tablePending { false };
};

using StageB2 = Model_vq2_b2<DiodeTS, DiodeTS, ModelTraitsX<1, 65>, SolverTraitsN<4, 5, 2, 2, 1, 21, double>>;
} // namespace reziz
