// Stage b1: non-inverting gain stage (U2, gain set by R2 against C3, R5, R6, C4 and the follower
// U1), its output node 4 clamped by D1 against the 2.485 V supply and by D2 against -1.69 V, so
// it clips asymmetrically. The two diode ports are solved off the audio thread into tables over
// the predicted port voltages (b1Grid).
#pragma once

#include "model/circuit/ClippingStage2D.h"
#include "model/stages/PedalDiodes.h"

#include <atomic>

namespace reziz
{
inline constexpr Element b1Elements[] = {
    resistor ("R1", 5, 4, 1000.0),                     // U2's output to the clipped node
    capacitor ("C1", 6, 4, 1.05e-10, 0),               // across R2
    resistor ("R2", 4, 6, 220000.0),                   // feedback to U2's inverting input
    resistor ("R3", 1, 0, 1000000.0),                  // input to ground
    resistor ("R4", 7, 0, 100000.0),                   // U2's non-inverting input to ground
    capacitor ("C2", 7, 1, 1.5e-8, 1),                 // input coupling
    capacitor ("C3", 8, 6, 2.7e-8, 2),                 // into the gain-setting network
    resistor ("R5", 9, 0, 37000.0),
    resistor ("R6", 10, 8, 2700.0),                    // U1's output back into the network
    capacitor ("C4", 9, 8, 1e-8, 3),
    resistor ("R7", 2, 11, 1e-6),                      // upper bias supply to D1's cathode
    resistor ("R8", 3, 12, 1e-6),                      // lower bias supply to D2's anode
    source ("V1", 1, 0, 0.0, 0),                       // audio input
    source ("V2", 2, 0, 2.485, 1),                     // upper bias supply
    source ("V3", 0, 3, 1.69, 2),                      // node 3 at -1.69 V
    opAmp ("U1", 9, 10, 10),                           // follower
    opAmp ("U2", 7, 6, 5),                             // gain stage
    diode ("D1", 4, 11, 0, PortPair::cathodeFirst),   // conducts above 2.485 V + a diode drop
    diode ("D2", 12, 4, 1, PortPair::anodeFirst),     // conducts below -1.69 V - a diode drop
};
inline constexpr Netlist b1Netlist = makeNetlist ("b1", b1Elements, 4);

// 64 x 64 cells over the port voltages themselves, p0 from -12.3403 to 17.7278 V and p1 from
// -16.5153 to 13.5528 V; predictions beyond [-91.6988, 91.02] V are held there first. Table
// coordinates: a = p0 0.033257838041 + 0.410411698777, b = p1 0.033257838041 + 0.549263172598.
inline constexpr DiodeGrid b1Grid {
    64,                                                // cells per side
    30.0681,                                           // span, volts
    12.3403, 16.5153,                                  // low0, low1: the square starts at (-low0, -low1)
    0.0,                                               // angle: not turned
    -91.6988, 91.02,                                   // clamp
    DiodeGrid::Rows::descending,                       // fill order
};

template <class Diode0, class Diode1, class MT, class ST>
class Model_vq2_b1 : public ClippingStage2D<b1Grid, Diode0, Diode1, MT, ST>
{
    using Base = ClippingStage2D<b1Grid, Diode0, Diode1, MT, ST>;

public:
    explicit Model_vq2_b1 (double rate) : Base (b1Netlist, rate, pedalDiode(), pedalDiode()) {}
    // The second channel's: reads first's tables, holds none.
    Model_vq2_b1 (double rate, const Model_vq2_b1& first) : Base (b1Netlist, rate, pedalDiode(), pedalDiode(), first) {}

    // Solves the ports over the grid into the tables' inactive halves; skipped while another
    // build runs. After stampMatrices. engine thread
    void rebuildTables()
    {
        if (tableBusy.exchange (true))
            return;
        this->buildTables();
        tableBusy.exchange (false);
    }

    // audio thread
    template <class Trace>
    void commit (Trace& trace) noexcept
    {
        this->tables.flip();
        Base::commit();
        trace.post ("Nonlinearity applyed (b1)");
    }

    // Predicts the ports for this sample's input and reads their currents; the prediction
    // itself stays unclamped. audio thread
    void readPorts() noexcept
    {
        this->live.predictPorts();
        this->live.i = this->portCurrentsAt (this->live.p);
    }

    std::atomic<bool> tableBusy { false };
};

using StageB1 = Model_vq2_b1<DiodeTS, DiodeTS, ModelTraitsX<0, 1>, SolverTraitsN<4, 3, 2, 2, 1, 18, double>>;
} // namespace reziz
