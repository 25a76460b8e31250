// Stage b4: the tone stage with the low and high pots. U2 runs at unity gain with both pots
// bridging its inputs; the low pot's wiper returns to ground through C2 and the simulated
// inductor around U1, the high pot's through C4 and R5. The source drives node 1 with the
// negated input (V1's + terminal on ground), so the stage passes DC with gain -1.
#pragma once

#include "model/circuit/LinearStage.h"

namespace reziz
{
inline constexpr Element b4Elements[] = {
    capacitor ("C1", 2, 3, 4.7e-11, 0),                // across R1
    resistor ("R1", 2, 3, 22000.0),                    // U2's feedback
    resistor ("R2", 1, 4, 22000.0),                    // input to U2's non-inverting input
    resistor ("R3", 5, 6, 2200.0),                     // U1's output into the low branch
    capacitor ("C2", 7, 6, 2.2e-7, 1),                 // low wiper to the simulated inductor
    capacitor ("C3", 6, 8, 4.7e-8, 2),                 // simulated inductor
    resistor ("R4", 8, 0, 100000.0),
    capacitor ("C4", 9, 10, 1e-8, 3),                  // high wiper branch
    resistor ("R5", 10, 0, 2200.0),
    variableResistor ("lowPotA", 2, 7, 15000.0),       // inverting-input end to wiper
    variableResistor ("lowPotB", 7, 4, 85000.0),       // wiper to non-inverting-input end
    variableResistor ("highPotA", 2, 9, 15000.0),
    variableResistor ("highPotB", 9, 4, 85000.0),
    source ("V1", 0, 1, 0.0, 0),                       // V(1) = -input
    opAmp ("U1", 8, 5, 5),                             // follower
    opAmp ("U2", 4, 2, 3),
};
inline constexpr Netlist b4Netlist = makeNetlist ("b4", b4Elements, 3);

template <class MT, class ST>
using Model_vq2_b4 = LinearStage<b4Netlist, MT, ST>;

using StageB4 = Model_vq2_b4<ModelTraitsX<2, 65>, SolverTraitsN<4, 1, 0, 0, 1, 14, double>>;
} // namespace reziz
