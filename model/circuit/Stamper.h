// Modified nodal analysis of a netlist table: S V = Nx x + Nu u + Nn i, with the capacitors as
// trapezoidal companions (conductance 2 fs C and a history current source) and the diodes cut
// out as ports. Node 0 stays in the matrices; the discretisation drops it. Rows 1 ... n are
// the circuit nodes, then one row per source in input order, then one per op-amp in table order.
#pragma once

#include "model/circuit/Netlist.h"

#include <Eigen/Core>

namespace reziz
{
template <class Traits>
struct StampedMatrices
{
    static constexpr int m = Traits::order, nx = Traits::states, nu = Traits::inputs, nn = Traits::ports;

    Eigen::Matrix<double, m, m> S = Eigen::Matrix<double, m, m>::Zero();
    Eigen::Matrix<double, m, nx> Nx = Eigen::Matrix<double, m, nx>::Zero();
    Eigen::Matrix<double, m, nu> Nu = Eigen::Matrix<double, m, nu>::Zero();
    Eigen::Matrix<double, m, nn> Nn = Eigen::Matrix<double, m, nn>::Zero();
    Eigen::Matrix<double, nx, nx> Gx2 = Eigen::Matrix<double, nx, nx>::Zero();
    Eigen::Matrix<double, nx, nx> Zx = Eigen::Matrix<double, nx, nx>::Zero();
};

// Rewrites every entry from the netlist, the component values (one per element, in table
// order) and the sample rate. The netlist must have passed checkNetlistShape for these traits.
// engine thread
template <class Traits>
void stampNetlist (const Netlist& net, const double* values, double sampleRate, StampedMatrices<Traits>& out) noexcept
{
    out.S.setZero();
    out.Nx.setZero();
    out.Nu.setZero();
    out.Nn.setZero();
    out.Gx2.setZero();
    out.Zx.setZero();

    auto& S = out.S;
    const auto conductance = [&S] (int a, int b, double g) {
        S (a, a) += g;
        S (b, b) += g;
        S (a, b) -= g;
        S (b, a) -= g;
    };
    const int nodes = net.circuitNodes();
    const int firstSourceRow = nodes + 1;
    int opAmpRow = nodes + 1 + Traits::inputs;

    for (int k = 0; k < net.elementCount; ++k)
    {
        const Element& e = net.elements[k];
        const double value = values[k];
        switch (e.kind)
        {
            case ElementKind::resistor:
            case ElementKind::variableResistor:
                conductance (e.a, e.b, 1.0 / value);
                break;
            case ElementKind::capacitor:
            {
                // The reciprocal of the companion resistance, as the circuit was tuned with.
                const double gc = 1.0 / (1.0 / (2.0 * sampleRate * value));
                conductance (e.a, e.b, gc);
                if constexpr (Traits::states > 0)
                {
                    out.Nx (e.a, e.index) += 1.0;
                    out.Nx (e.b, e.index) -= 1.0;
                    out.Gx2 (e.index, e.index) = gc + gc;
                    out.Zx (e.index, e.index) = -1.0;
                }
                break;
            }
            case ElementKind::source:
            {
                // V(a) - V(b) = u[k]; the extra column carries the source current.
                const int r = firstSourceRow + e.index;
                S (r, e.a) += 1.0;
                S (r, e.b) -= 1.0;
                S (e.a, r) += 1.0;
                S (e.b, r) -= 1.0;
                out.Nu (r, e.index) = 1.0;
                break;
            }
            case ElementKind::opAmp:
            {
                // V(out) = A (V(+) - V(-)), driven from ground through the extra column.
                const int r = opAmpRow++;
                S (r, e.index) += 1.0;
                S (r, e.a) -= value;
                S (r, e.b) += value;
                S (e.index, r) += 1.0;
                break;
            }
            case ElementKind::diode:
                // The forward current leaves the anode node and enters the cathode node.
                if constexpr (Traits::ports > 0)
                {
                    out.Nn (e.a, e.index) = -1.0;
                    out.Nn (e.b, e.index) = 1.0;
                }
                break;
        }
    }
}
} // namespace reziz
