// Small circuits with known answers, built like the pedal's stages: a netlist table plus traits.
// Together they use every element kind the stages need: resistors, capacitors, audio and supply
// sources (supplies tied in through 1e-6 ohm), ideal op-amps (gain stage and follower), diode
// ports in both pair orders, and potentiometer sections.
#pragma once

#include "model/circuit/NonlinearStaging.h"
#include "model/circuit/StageFramework.h"
#include "model/devices/DiodeTS.h"
#include "model/devices/DualDiode_ext.h"
#include "model/stages/PedalDiodes.h"

namespace synthetic
{
using namespace reziz;

// RC low-pass: V1 -> R1 -> node 2, C1 to ground. Output node 2.
inline constexpr Element rcLowPassElements[] = {
    source ("V1", 1, 0, 0.0, 0),
    resistor ("R1", 1, 2, 10000.0),
    capacitor ("C1", 2, 0, 1e-8, 0),
};
inline constexpr Netlist rcLowPass = makeNetlist ("rc", rcLowPassElements, 2);
using RcLowPass = CircuitStage<ModelTraitsX<0, 1>, SolverTraitsN<1, 1, 0, 0, 1, 4, double>>;

// Non-inverting op-amp stage, gain 1 + R1/R2, with an RC load on its output (the state).
inline constexpr Element nonInvertingElements[] = {
    source ("V1", 1, 0, 0.0, 0),
    opAmp ("U1", 1, 2, 3),
    resistor ("R1", 3, 2, 100000.0),
    resistor ("R2", 2, 0, 10000.0),
    capacitor ("C1", 3, 4, 1e-7, 0),
    resistor ("R3", 4, 0, 4700.0),
};
inline constexpr Netlist nonInverting = makeNetlist ("gain", nonInvertingElements, 3);
using NonInverting = CircuitStage<ModelTraitsX<0, 1>, SolverTraitsN<1, 1, 0, 0, 1, 7, double>>;

// A coupled tone network: input through a potentiometer's two sections (P1A, P1B) into a
// high-pass that sits on a supply (V2 through 1e-6 ohm), buffered by a follower and followed by
// a gain stage with a capacitor in its feedback. DC-coupled supply, so its DC state is not zero.
inline constexpr Element toneElements[] = {
    source ("V1", 1, 0, 0.0, 0),
    variableResistor ("P1A", 1, 2, 15000.0),
    variableResistor ("P1B", 2, 0, 85000.0),
    capacitor ("C1", 2, 3, 2.2e-7, 0),
    resistor ("R1", 3, 4, 100000.0),
    source ("V2", 5, 0, 1.5, 1),
    resistor ("R2", 5, 4, 1e-6),
    opAmp ("U1", 3, 6, 6),
    opAmp ("U2", 6, 7, 8),
    resistor ("R3", 8, 7, 22000.0),
    capacitor ("C2", 8, 7, 4.7e-10, 1),
    resistor ("R4", 7, 9, 2200.0),
    capacitor ("C3", 9, 0, 1e-6, 2),
};
inline constexpr Netlist tone = makeNetlist ("tone", toneElements, 8);
using Tone = CircuitStage<ModelTraitsX<1, 65>, SolverTraitsN<3, 2, 0, 0, 1, 14, double>>;

// A clipper like the first pedal stage: the output node 2 held by D1 against the upper supply
// (port stored cathode first) and by D2 against the lower one (port stored anode first).
inline constexpr Element clipperFirstElements[] = {
    source ("V1", 1, 0, 0.0, 0),
    resistor ("R1", 1, 2, 1000.0),
    capacitor ("C1", 2, 0, 1e-8, 0),
    source ("V2", 3, 0, 2.485, 1),
    resistor ("R2", 3, 4, 1e-6),
    source ("V3", 0, 5, 1.69, 2),
    resistor ("R3", 5, 6, 1e-6),
    diode ("D1", 2, 4, 0, PortPair::cathodeFirst),
    diode ("D2", 6, 2, 1, PortPair::anodeFirst),
    opAmp ("U1", 2, 7, 7),
};
inline constexpr Netlist clipperFirst = makeNetlist ("clipper b1", clipperFirstElements, 7);
using ClipperTraits = SolverTraitsN<1, 3, 2, 2, 1, 12, double>;
using ClipperFirst = CircuitStage<ModelTraitsX<0, 1>, ClipperTraits, StagingSet2D<ClipperTraits, DiodeTS, DiodeTS>>;

// The second pedal stage's orientation: D1 anode on the output (anode first), D2 cathode on
// the output (cathode first), both against offset supplies.
inline constexpr Element clipperSecondElements[] = {
    source ("V1", 1, 0, 0.0, 0),
    resistor ("R1", 1, 2, 1000.0),
    capacitor ("C1", 2, 0, 4.7e-11, 0),
    source ("V2", 3, 0, 1.985, 1),
    resistor ("R2", 3, 4, 1e-6),
    source ("V3", 0, 5, 1.39, 2),
    resistor ("R3", 5, 6, 1e-6),
    diode ("D1", 2, 4, 0, PortPair::anodeFirst),
    diode ("D2", 6, 2, 1, PortPair::cathodeFirst),
    opAmp ("U1", 2, 7, 7),
};
inline constexpr Netlist clipperSecond = makeNetlist ("clipper b2", clipperSecondElements, 7);
using ClipperSecond = CircuitStage<ModelTraitsX<0, 1>, ClipperTraits, StagingSet2D<ClipperTraits, DiodeTS, DiodeTS>>;

// The third pedal stage's diode pair: one port from node 2 to ground, anode on ground, stored
// cathode first.
inline constexpr Element diodePairElements[] = {
    source ("V1", 1, 0, 0.0, 0),
    capacitor ("C1", 1, 3, 1e-5, 0),
    resistor ("R1", 2, 3, 2200.0),
    capacitor ("C2", 2, 0, 2e-11, 1),
    diode ("D1", 0, 2, 0, PortPair::cathodeFirst),
};
inline constexpr Netlist diodePair = makeNetlist ("diode pair", diodePairElements, 2);
using DiodePairTraits = SolverTraitsN<2, 1, 1, 1, 1, 5, double>;
using DiodePair = CircuitStage<ModelTraitsX<0, 1>, DiodePairTraits, StagingSet1D<DiodePairTraits, DualDiode_ext<0, 4>>>;

using reziz::pedalDiode;
using reziz::pedalDiodePair;
} // namespace synthetic
