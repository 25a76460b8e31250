// Writes ngspice decks from the stages' netlist tables, so that the circuits can be checked
// against a simulator that shares no code with the model. Every element kind of a netlist has
// a direct SPICE counterpart: resistors and potentiometer sections as R, capacitors as C,
// sources as V, ideal op-amps as E (out to ground, gain times V(+) - V(-)), and each diode port
// as one or two junction diodes whose Shockley law equals the port's current law.
//
// A deck may hold several stages joined as the chain joins them: each stage's audio source is
// then a unity-gain E source copying the previous output, so no stage loads the one before it,
// and memoryless curves between stages are B sources.
#pragma once

#include "model/circuit/Netlist.h"
#include "model/devices/DiodeTS.h"
#include "model/devices/DualDiode_ext.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace reziz::spice
{
// The thermal voltage at ngspice's default 27 degrees C with its constants (CODATA 2014):
// a junction of emission coefficient N conducts Is (e^(w / (N Vt)) - 1).
constexpr double boltzmann = 1.38064852e-23;
constexpr double electronCharge = 1.6021766208e-19;
constexpr double kelvin27 = 300.15;
constexpr double thermalVoltage = boltzmann * kelvin27 / electronCharge;

// A port's current law in the anode-to-cathode voltage w:
//   i(w) = Is1 e^(k1 w) - Is2 e^(k2 w) + offset,
// with k1 > 0 and k2 <= 0. A single diode is Is e^(k w) - Is e^(0 w); a pair adds a junction
// facing the other way (k2 < 0). Below the model's exponential cut-off (|k w| > 10) the two
// laws differ by less than Is e^-10, far under anything the comparisons resolve.
struct DiodeLaw
{
    double Is1 = 0.0, k1 = 0.0;
    double Is2 = 0.0, k2 = 0.0;
    double offset = 0.0;

    double current (double w) const { return Is1 * std::exp (k1 * w) - Is2 * std::exp (k2 * w) + offset; }
    double conductance (double w) const { return Is1 * k1 * std::exp (k1 * w) - Is2 * k2 * std::exp (k2 * w); }
};

inline DiodeLaw lawOf (const DiodeTS& d) { return { d.Is.value, d.k.value, d.Is.value, 0.0, 0.0 }; }

template <int First, int Second>
DiodeLaw lawOf (const DualDiode_ext<First, Second>& d)
{
    return { d.Is1.value, d.k1.value, d.Is2.value, d.k2.value, d.offset.value };
}

// One stage as the simulator sees it: its table, the component values it holds now (one per
// element, in table order), its fixed inputs (u, index 0 unused) and the law of each port.
struct StageCircuit
{
    const Netlist* netlist = nullptr;
    std::vector<double> values;
    std::vector<double> inputs;
    std::vector<DiodeLaw> ports;
};

// What drives a stage's audio source (input 0): an independent source given by its SPICE
// value text ("DC 0 AC 1", "SIN(0 1 1000)"), or the voltage of a node of the deck.
struct Drive
{
    std::string independent;
    std::string followNode;

    static Drive source (std::string text) { return { std::move (text), {} }; }
    static Drive follow (std::string node) { return { {}, std::move (node) }; }
};

inline std::string number (double v)
{
    char text[40];
    std::snprintf (text, sizeof text, "%.17g", v);
    return text;
}

class Deck
{
public:
    explicit Deck (std::string deckTitle) : title (std::move (deckTitle)) {}

    // A node of a stage in the deck: ground stays "0", the rest carry the stage's prefix.
    static std::string node (const std::string& prefix, int n) { return n == 0 ? "0" : prefix + "_" + std::to_string (n); }

    // Adds a stage's elements; returns the name of its output node.
    std::string addStage (const StageCircuit& c, const std::string& prefix, const Drive& audio)
    {
        const Netlist& net = *c.netlist;
        if (c.values.size() != static_cast<std::size_t> (net.elementCount))
            throw std::invalid_argument ("stage " + std::string (net.stage) + ": one value per element needed");
        for (int k = 0; k < net.elementCount; ++k)
        {
            const Element& e = net.elements[k];
            const std::string name = prefix + "_" + e.designator;
            const std::string a = node (prefix, e.a), b = node (prefix, e.b);
            const double value = c.values[static_cast<std::size_t> (k)];
            switch (e.kind)
            {
                case ElementKind::resistor:
                case ElementKind::variableResistor:
                    lines << 'R' << name << ' ' << a << ' ' << b << ' ' << number (value) << '\n';
                    break;
                case ElementKind::capacitor:
                    // No initial condition: the transient starts from the operating point, as the
                    // model's DC start does.
                    lines << 'C' << name << ' ' << a << ' ' << b << ' ' << number (value) << '\n';
                    break;
                case ElementKind::source:
                    if (e.index != 0)
                        lines << 'V' << name << ' ' << a << ' ' << b << " DC " << number (inputAt (c, e)) << '\n';
                    else if (audio.followNode.empty())
                        lines << 'V' << name << ' ' << a << ' ' << b << ' ' << audio.independent << '\n';
                    else
                        lines << 'E' << name << ' ' << a << ' ' << b << ' ' << audio.followNode << " 0 1\n";
                    break;
                case ElementKind::opAmp:
                    lines << 'E' << name << ' ' << node (prefix, e.index) << " 0 " << a << ' ' << b << ' ' << number (value) << '\n';
                    break;
                case ElementKind::diode:
                    addDiodePort (c, e, name, a, b);
                    break;
            }
        }
        return node (prefix, net.outputNode);
    }

    // A memoryless curve from one node to a new one: `expression` of {x}, the input voltage.
    void addCurve (const std::string& name, const std::string& in, const std::string& out, std::string expression)
    {
        const std::string placeholder = "{x}", voltage = "V(" + in + ")";
        for (std::size_t at = expression.find (placeholder); at != std::string::npos; at = expression.find (placeholder, at))
            expression.replace (at, placeholder.size(), voltage);
        lines << 'B' << name << ' ' << out << " 0 V=" << expression << '\n';
    }

    // The deck with a control block: `analysis` lines are run in batch mode, `outputs` are the
    // vectors written (wrdata) to `dataFile`.
    std::string text (const std::string& options, const std::vector<std::string>& analysis, const std::string& dataFile,
                      const std::string& outputs) const
    {
        std::ostringstream deck;
        deck << title << '\n' << lines.str() << models.str();
        deck << ".options " << options << '\n';
        deck << ".control\nset wr_singlescale\nset wr_vecnames\nset numdgt=16\n";
        for (const std::string& line : analysis)
            deck << line << '\n';
        deck << "wrdata " << dataFile << ' ' << outputs << "\nquit 0\n.endc\n.end\n";
        return deck.str();
    }

private:
    static double inputAt (const StageCircuit& c, const Element& e)
    {
        if (static_cast<std::size_t> (e.index) >= c.inputs.size())
            throw std::invalid_argument ("stage " + std::string (c.netlist->stage) + ", " + e.designator + ": no input value");
        return c.inputs[static_cast<std::size_t> (e.index)];
    }

    // i(w) = Is1 (e^(k1 w) - 1) - Is2 (e^(k2 w) - 1) + (Is1 - Is2 + offset): one junction anode
    // to cathode, one (k2 < 0) cathode to anode, and a constant current if anything is left.
    void addDiodePort (const StageCircuit& c, const Element& e, const std::string& name, const std::string& anode,
                       const std::string& cathode)
    {
        if (e.index < 0 || static_cast<std::size_t> (e.index) >= c.ports.size())
            throw std::invalid_argument ("stage " + std::string (c.netlist->stage) + ", " + e.designator + ": no diode law");
        const DiodeLaw& law = c.ports[static_cast<std::size_t> (e.index)];
        if (! (law.k1 > 0.0) || law.k2 > 0.0)
            throw std::invalid_argument ("stage " + std::string (c.netlist->stage) + ", " + e.designator
                                         + ": a law needs k1 > 0 and k2 <= 0 to be two junctions");
        lines << 'D' << name << "F " << anode << ' ' << cathode << ' ' << model (name + "F", law.Is1, law.k1) << '\n';
        if (law.k2 < 0.0)
            lines << 'D' << name << "R " << cathode << ' ' << anode << ' ' << model (name + "R", law.Is2, -law.k2) << '\n';
        // With k2 = 0 the second term is the constant Is2, so the same remainder serves both.
        const double constant = law.Is1 - law.Is2 + law.offset;
        if (constant != 0.0)
            lines << 'I' << name << ' ' << anode << ' ' << cathode << " DC " << number (constant) << '\n';
    }

    std::string model (const std::string& name, double Is, double k)
    {
        const std::string modelName = "M" + name;
        models << ".model " << modelName << " D(IS=" << number (Is) << " N=" << number (1.0 / (k * thermalVoltage)) << ")\n";
        return modelName;
    }

    std::string title;
    std::ostringstream lines, models;
};
} // namespace reziz::spice
