// Stage b5: the mid-range stage with the middle and mid-frequency pots. U1 inverts with unity
// gain (R2, R1 with C1); the middle pot sits between its input side (node 5) and its output
// side (node 7), and its wiper drives the follower U2 into a band network (C3, R5, both
// mid-frequency sections, C4, R6) that couples through C5 into U1's non-inverting input. The
// wiper towards the output side boosts the band, towards the input side cuts it. C6 blocks DC.
#pragma once

#include "model/circuit/LinearStage.h"
#include "model/stages/SaturationCurves.h"

namespace reziz
{
inline constexpr Element b5Elements[] = {
    capacitor ("C1", 2, 3, 1e-10, 0),                  // across R1
    resistor ("R1", 2, 3, 47000.0),                    // U1's feedback
    resistor ("R2", 2, 4, 47000.0),                    // input resistor
    resistor ("R3", 4, 5, 330.0),                      // input side to the middle pot
    resistor ("R4", 6, 7, 330.0),                      // output side to the middle pot
    capacitor ("C2", 3, 6, 1e-6, 1),
    capacitor ("C3", 8, 9, 2.2e-8, 2),                 // U2's output into the band network
    resistor ("R5", 8, 10, 2200.0),
    variableResistor ("middlePotA", 7, 11, 5000.0),    // output-side end to wiper
    variableResistor ("middlePotB", 5, 11, 95000.0),   // input-side end to wiper
    variableResistor ("midFreqPotA", 10, 12, 8000.0),
    variableResistor ("midFreqPotB", 12, 13, 8000.0),
    resistor ("R6", 13, 0, 2200.0),
    capacitor ("C4", 12, 0, 8.2e-9, 3),
    capacitor ("C5", 14, 12, 1e-7, 4),                 // band network into U1's + input
    resistor ("R7", 14, 0, 1000000.0),
    capacitor ("C6", 1, 4, 1e-6, 5),                   // input coupling
    source ("V1", 1, 0, 0.0, 0),                       // audio input
    opAmp ("U1", 14, 2, 3),
    opAmp ("U2", 11, 9, 9),                            // follower
};
inline constexpr Netlist b5Netlist = makeNetlist ("b5", b5Elements, 3);

template <class MT, class ST>
class Model_vq2_b5 : public LinearStage<b5Netlist, MT, ST>
{
public:
    explicit Model_vq2_b5 (double rate) : LinearStage<b5Netlist, MT, ST> (rate) {}

    SaturationCurves saturation; // fixed curves: no commit, no copy; each channel has its own
};

using StageB5 = Model_vq2_b5<ModelTraitsX<2, 1001>, SolverTraitsN<6, 1, 0, 0, 1, 18, double>>;
} // namespace reziz
