// A stage's circuit as data: one row per element (kind, designator, nodes, value, index), the
// way the schematic lists it. The stamper walks this table; the stage adds only its traits.
//
// Node 0 is ground. For a capacitor, node a is the + side of its state (voltage V(a) - V(b));
// for a source, a is the + terminal; for an op-amp, a is the non-inverting and b the inverting
// input and `index` is its output node; for a diode, a is the anode and b the cathode, and the
// port pair is stored either (anode, cathode) or (cathode, anode) as the stage's solver expects.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

namespace reziz
{
enum class ElementKind
{
    resistor,
    capacitor,
    variableResistor, // a potentiometer section whose value the control mapping rewrites
    source,
    opAmp,
    diode
};

enum class PortPair
{
    anodeFirst,  // port voltage V(anode) - V(cathode): the device sees the port voltage
    cathodeFirst // port voltage V(cathode) - V(anode): the device sees it negated
};

struct Element
{
    ElementKind kind;
    const char* designator;
    int a;
    int b;
    double value; // ohms, farads, volts (a source's default input), open-loop gain; unused for diodes
    int index;    // state (capacitor), input (source), port (diode) or output node (op-amp)
    PortPair portPair;
};

constexpr double openLoopGain = 1e8;

constexpr Element resistor (const char* designator, int a, int b, double ohms)
{
    return { ElementKind::resistor, designator, a, b, ohms, -1, PortPair::anodeFirst };
}
constexpr Element variableResistor (const char* designator, int a, int b, double initialOhms)
{
    return { ElementKind::variableResistor, designator, a, b, initialOhms, -1, PortPair::anodeFirst };
}
constexpr Element capacitor (const char* designator, int a, int b, double farads, int state)
{
    return { ElementKind::capacitor, designator, a, b, farads, state, PortPair::anodeFirst };
}
constexpr Element source (const char* designator, int plus, int minus, double volts, int input)
{
    return { ElementKind::source, designator, plus, minus, volts, input, PortPair::anodeFirst };
}
constexpr Element opAmp (const char* designator, int nonInverting, int inverting, int output, double gain = openLoopGain)
{
    return { ElementKind::opAmp, designator, nonInverting, inverting, gain, output, PortPair::anodeFirst };
}
constexpr Element diode (const char* designator, int anode, int cathode, int port, PortPair pair)
{
    return { ElementKind::diode, designator, anode, cathode, 0.0, port, pair };
}

struct Netlist
{
    const char* stage;
    const Element* elements;
    int elementCount;
    int outputNode; // the stage's output is V(outputNode) against ground

    const Element* begin() const noexcept { return elements; }
    const Element* end() const noexcept { return elements + elementCount; }

    // Highest circuit node; the extra rows of sources and op-amps follow it.
    int circuitNodes() const noexcept
    {
        int highest = outputNode;
        for (const Element& e : *this)
        {
            highest = e.a > highest ? e.a : highest;
            highest = e.b > highest ? e.b : highest;
            if (e.kind == ElementKind::opAmp)
                highest = e.index > highest ? e.index : highest;
        }
        return highest;
    }

    int count (ElementKind kind) const noexcept
    {
        int n = 0;
        for (const Element& e : *this)
            n += e.kind == kind ? 1 : 0;
        return n;
    }

    // Position of an element in the table (and in the stage's component values).
    int indexOf (const char* designator) const
    {
        for (int k = 0; k < elementCount; ++k)
            if (std::strcmp (elements[k].designator, designator) == 0)
                return k;
        throw std::invalid_argument (std::string ("stage ") + stage + ": no element " + designator);
    }
};

template <std::size_t Count>
constexpr Netlist makeNetlist (const char* stage, const Element (&elements)[Count], int outputNode)
{
    return { stage, elements, static_cast<int> (Count), outputNode };
}

// Checks a netlist against the sizes a stage's traits give it: states, inputs, ports and the
// order of the full nodal matrix (ground, nodes, one row per source and per op-amp). Throws
// std::invalid_argument naming the stage and the element. Runs when a stage is built.
inline void checkNetlistShape (const Netlist& net, int states, int inputs, int ports, int order)
{
    const int nodes = net.circuitNodes();
    const auto fail = [&net] (const Element* e, const std::string& what) {
        std::string message = std::string ("stage ") + net.stage;
        if (e != nullptr)
            message += std::string (", element ") + e->designator;
        throw std::invalid_argument (message + ": " + what);
    };
    const auto checkIndex = [&] (const Element& e, ElementKind kind, int limit, const char* what) {
        if (e.index < 0 || e.index >= limit)
            fail (&e, std::string (what) + " index " + std::to_string (e.index) + " out of range (" + std::to_string (limit) + ")");
        for (const Element& other : net)
            if (&other != &e && other.kind == kind && other.index == e.index)
                fail (&e, std::string (what) + " index " + std::to_string (e.index) + " also used by " + other.designator);
    };

    for (const Element& e : net)
    {
        if (e.a < 0 || e.b < 0)
            fail (&e, "negative node number");
        if (e.a == e.b)
            fail (&e, "both terminals on node " + std::to_string (e.a));
        switch (e.kind)
        {
            case ElementKind::resistor:
            case ElementKind::variableResistor:
                if (! (e.value > 0.0) || ! std::isfinite (e.value))
                    fail (&e, "resistance must be positive and finite");
                break;
            case ElementKind::capacitor:
                if (! (e.value > 0.0) || ! std::isfinite (e.value))
                    fail (&e, "capacitance must be positive and finite");
                checkIndex (e, ElementKind::capacitor, states, "state");
                break;
            case ElementKind::source:
                checkIndex (e, ElementKind::source, inputs, "input");
                break;
            case ElementKind::diode:
                checkIndex (e, ElementKind::diode, ports, "port");
                break;
            case ElementKind::opAmp:
                if (e.index < 1)
                    fail (&e, "op-amp output must be a circuit node");
                if (! (e.value != 0.0) || ! std::isfinite (e.value))
                    fail (&e, "open-loop gain must be finite and non-zero");
                break;
        }
    }
    if (net.count (ElementKind::capacitor) != states)
        fail (nullptr, std::to_string (net.count (ElementKind::capacitor)) + " capacitors, traits give " + std::to_string (states) + " states");
    if (net.count (ElementKind::source) != inputs)
        fail (nullptr, std::to_string (net.count (ElementKind::source)) + " sources, traits give " + std::to_string (inputs) + " inputs");
    if (net.count (ElementKind::diode) != ports)
        fail (nullptr, std::to_string (net.count (ElementKind::diode)) + " diodes, traits give " + std::to_string (ports) + " ports");
    // A node no element reaches leaves the nodal matrix singular: a numbering slip in the table.
    for (int node = 1; node <= nodes; ++node)
    {
        bool reached = false;
        for (const Element& e : net)
            reached = reached || e.a == node || e.b == node || (e.kind == ElementKind::opAmp && e.index == node);
        if (! reached)
            fail (nullptr, "node " + std::to_string (node) + " is not connected to any element");
    }
    const int stamped = 1 + nodes + inputs + net.count (ElementKind::opAmp);
    if (stamped != order)
        fail (nullptr, "nodal order 1 + " + std::to_string (nodes) + " nodes + " + std::to_string (inputs) + " sources + "
                           + std::to_string (net.count (ElementKind::opAmp)) + " op-amps = " + std::to_string (stamped)
                           + ", traits give " + std::to_string (order));
    if (net.outputNode < 1)
        fail (nullptr, "output node must be a circuit node");
}
} // namespace reziz
