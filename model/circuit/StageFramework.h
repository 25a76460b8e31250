// The common body of every circuit stage: its netlist table and component values, the stamped
// and work matrices, a live coefficient set (audio thread) and a staging set (rebuilding
// thread), and the rebuild, commit, copy and per-sample operations. A concrete stage is its
// netlist table plus its traits, and adds its tables and their commit steps.
//
// Rebuild (engine thread): changeRate and/or componentValue, then stampMatrices.
// Commit (audio thread, start of a block): commit, then the second channel's
// copyCoefficientsFrom. Per sample (audio thread): u[0] and i of the live set, then step.
//
// A linear stage written as data:
//   inline constexpr Element b4Elements[] = { capacitor ("C1", 2, 3, 4.7e-11, 0), ... };
//   inline constexpr Netlist b4Netlist = makeNetlist ("b4", b4Elements, 3);
//   template <class MT, class ST>
//   struct Model_vq2_b4 : CircuitStage<MT, ST>
//   {
//       explicit Model_vq2_b4 (double rate) : CircuitStage<MT, ST> (b4Netlist, rate) {}
//   };
// A clipping stage passes StagingSet2D or StagingSet1D as its staging set, owns its tables and
// extends commit and copyCoefficientsFrom with their flips and copies.
#pragma once

#include "model/circuit/CoefficientSet.h"
#include "model/circuit/Discretisation.h"
#include "model/circuit/Netlist.h"
#include "model/circuit/StageTraits.h"
#include "model/circuit/Stamper.h"

#include <type_traits>
#include <vector>

namespace reziz
{
template <class ModelTraits, class SolverTraits, class StagingSet = CoefficientSet<SolverTraits>,
          class LiveSet = CoefficientSet<SolverTraits>>
class CircuitStage
{
public:
    using Model = ModelTraits;
    using Solver = SolverTraits;
    using Coefficients = CoefficientSet<SolverTraits>;
    static_assert (std::is_base_of_v<Coefficients, StagingSet> && std::is_base_of_v<Coefficients, LiveSet>,
                   "the stage's sets extend its coefficient set");

    // Checks the table against the traits (throws std::invalid_argument naming the stage and
    // element), takes the initial component values and the sources' values as the default
    // inputs. Does not stamp: the matrices stay zero until the first rebuild.
    CircuitStage (const Netlist& table, double rate)
        : netlist (table), sampleRate (rate)
    {
        checkNetlistShape (netlist, SolverTraits::states, SolverTraits::inputs, SolverTraits::ports, SolverTraits::order);
        values.reserve (static_cast<std::size_t> (netlist.elementCount));
        typename Coefficients::template Mat<SolverTraits::ports, 1> orientation;
        for (const Element& e : netlist)
        {
            values.push_back (e.value);
            if (e.kind == ElementKind::capacitor)
                nodes.stateNodes[static_cast<std::size_t> (e.index)] = { e.a, e.b };
            else if (e.kind == ElementKind::source)
                live.u[e.index] = staging.u[e.index] = e.value;
            else if (e.kind == ElementKind::diode)
            {
                const bool anodeFirst = e.portPair == PortPair::anodeFirst;
                nodes.portNodes[static_cast<std::size_t> (e.index)] = anodeFirst ? NodePair { e.a, e.b } : NodePair { e.b, e.a };
                orientation[e.index] = anodeFirst ? 1.0 : -1.0;
            }
        }
        nodes.outputNodes = { netlist.outputNode, 0 };
        staging.setPortOrientation (orientation);
        live.setPortOrientation (orientation);
    }

    // Holds its state and a reference to its netlist: not copyable.
    CircuitStage (const CircuitStage&) = delete;
    CircuitStage& operator= (const CircuitStage&) = delete;

    // The value of a resistor, capacitor or potentiometer section, to rewrite before a re-stamp.
    // engine thread
    double& componentValue (const char* designator) { return values[static_cast<std::size_t> (netlist.indexOf (designator))]; }

    // Records a new internal rate; the next commit rescales the states once by new/old, so the
    // companion histories (proportional to the rate at a fixed capacitor voltage) carry over.
    // Compounds if two rate changes meet before a commit. engine thread
    void changeRate (double newRate) noexcept
    {
        rateChange *= newRate / sampleRate;
        sampleRate = newRate;
    }

    // Stamps the netlist at sampleRate and discretises into the staging set. Allocates nothing.
    // engine thread
    void stampMatrices() noexcept
    {
        stampNetlist (netlist, values.data(), sampleRate, stamped);
        discretise (stamped, nodes, work, staging);
    }

    // Staged coefficients become live; states rescaled by the recorded rate ratio.
    // audio thread
    void commit() noexcept
    {
        live.takeCommitted (staging);
        live.x *= rateChange;
        rateChange = 1.0;
    }

    // Makes this stage (second channel) read the committed coefficients of source (first
    // channel). Never touches this stage's states or rate ratio. audio thread
    void copyCoefficientsFrom (const CircuitStage& source) noexcept
    {
        sampleRate = source.sampleRate;
        live.takeFromOtherChannel (source.live);
    }

    // audio thread
    void step() noexcept { live.step(); }

    const Netlist& netlist;
    LiveSet live;
    StagingSet staging;
    StampedMatrices<SolverTraits> stamped;
    NodePairs<SolverTraits> nodes;
    DiscretisationWork<SolverTraits> work;
    std::vector<double> values; // one per netlist element, in table order
    double sampleRate;
    double rateChange = 1.0;
};
} // namespace reziz
