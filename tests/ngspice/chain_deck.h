// The pedal's chain in ngspice: a chain committed at given control settings, the way a full
// initialisation leaves it, and one deck holding all five stages with the saturation curves.
#pragma once

#include "model/stages/Chain.h"
#include "tests/ngspice/stage_circuit_of.h"

#include <memory>
#include <string>

namespace reziz::spice
{
struct NoTrace
{
    void post (const char*) noexcept {}
};

struct Controls
{
    const char* name;
    double gain, low, high, middle, midFreq;
};

// A chain as a full initialisation leaves it: rebuilt for the rate and committed, then each
// control group mapped and committed (b2 builds no new table while one awaits its commit).
inline std::unique_ptr<Chain> committedChain (double rate, const Controls& c)
{
    auto chain = std::make_unique<Chain> (rate);
    NoTrace trace;
    chain->rebuildForRate (rate);
    chain->commitAll (trace);
    chain->updateGainPot (c.gain);
    chain->commitGain (trace);
    chain->updateLowHighPots (c.low, c.high);
    chain->commitLowHigh (trace);
    chain->updateMiddlePots (c.middle, c.midFreq);
    chain->commitMiddle (trace);
    return chain;
}

// The saturation curve g(u) = u (1 + |0.287 u|^32)^(-1/32) at u = x - 0.64, as a B source.
inline std::string saturation (double lift)
{
    return "({x}-0.64)*pow(1+pow(abs(0.287*({x}-0.64)),32),-0.03125)" + (lift != 0.0 ? "+" + number (lift) : std::string());
}

// The whole chain as one deck: each stage driven by an ideal copy of the one before it, and
// the two saturation curves after b4 and after b5.
inline std::string addChain (Deck& deck, const Chain& chain, const Drive& input)
{
    const std::string y1 = deck.addStage (circuitOf (chain.b1), "b1", input);
    const std::string y2 = deck.addStage (circuitOf (chain.b2), "b2", Drive::follow (y1));
    const std::string y3 = deck.addStage (circuitOf (chain.b3), "b3", Drive::follow (y2));
    const std::string y4 = deck.addStage (circuitOf (chain.b4), "b4", Drive::follow (y3));
    deck.addCurve ("sat1", y4, "sat1_out", saturation (0.0));
    const std::string y5 = deck.addStage (circuitOf (chain.b5), "b5", Drive::follow ("sat1_out"));
    deck.addCurve ("sat2", y5, "sat2_out", saturation (0.64));
    return "sat2_out";
}

} // namespace reziz::spice
