// A stage built on the stage framework, as the deck writer sees it: its netlist table, the
// component values it holds now (after any potentiometer mapping), its fixed inputs and the
// current laws of its diode devices.
#pragma once

#include "tests/ngspice/spice_deck.h"

#include <vector>

namespace reziz::spice
{
// The port laws of a stage's staging set, in port order.
template <class Staging>
std::vector<DiodeLaw> portLaws (const Staging& staging)
{
    if constexpr (Staging::nn == 2)
        return { lawOf (staging.newton.device0), lawOf (staging.newton.device1) };
    else if constexpr (Staging::nn == 1)
        return { lawOf (staging.newton.device) };
    else
        return {};
}

template <class Stage>
StageCircuit circuitOf (const Stage& stage, std::vector<DiodeLaw> laws)
{
    StageCircuit c;
    c.netlist = &stage.netlist;
    c.values = stage.values;
    c.inputs.assign (stage.staging.u.data(), stage.staging.u.data() + stage.staging.u.size());
    c.ports = std::move (laws);
    return c;
}

template <class Stage>
StageCircuit circuitOf (const Stage& stage)
{
    return circuitOf (stage, portLaws (stage.staging));
}

} // namespace reziz::spice
