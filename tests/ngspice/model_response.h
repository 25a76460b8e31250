// What the model says about a stage, worked out from its live coefficient set alone, in the
// form the simulator reports it: the DC operating point for the stage's fixed inputs, and the
// small-signal response around it (the diode ports linearised there) at an analogue frequency.
#pragma once

#include "tests/ngspice/spice_deck.h"

#include <Eigen/Dense>
#include <complex>
#include <stdexcept>
#include <vector>

namespace reziz::spice
{
// A port's current as the stage sees it: +1 when the device sees the port voltage, -1 when it
// sees it negated (port stored cathode first).
inline std::vector<double> portOrientations (const Netlist& net, int ports)
{
    std::vector<double> orientation (static_cast<std::size_t> (ports), 1.0);
    for (const Element& e : net)
        if (e.kind == ElementKind::diode)
            orientation[static_cast<std::size_t> (e.index)] = e.portPair == PortPair::anodeFirst ? 1.0 : -1.0;
    return orientation;
}

template <class Set>
struct OperatingPoint
{
    Eigen::VectorXd x, v, i, conductance; // states, port voltages, port currents, di/dv per port
    double output = 0.0;
};

// The fixed point x = A x + B u + C i(v), v = G x + H u + K i(v) for the set's u, states and
// port voltages solved together by a damped Newton iteration (where a group of nodes reaches
// DC only through a port, I - A alone is singular).
template <class Set>
OperatingPoint<Set> operatingPoint (const Set& set, const std::vector<DiodeLaw>& laws, const std::vector<double>& orientation)
{
    constexpr int nx = Set::nx, nn = Set::nn, n = nx + nn;
    const Eigen::MatrixXd T = Eigen::MatrixXd::Identity (nx, nx) - Eigen::MatrixXd (set.A);
    const Eigen::VectorXd u = set.u;
    const Eigen::VectorXd Bu = Eigen::MatrixXd (set.B) * u;
    OperatingPoint<Set> op;
    op.i = Eigen::VectorXd::Zero (nn);
    op.conductance = Eigen::VectorXd::Zero (nn);
    if constexpr (nn == 0)
        op.x = T.fullPivLu().solve (Bu);
    else
    {
        const Eigen::MatrixXd G = set.G, C = set.C, K = set.K;
        const Eigen::VectorXd Hu = Eigen::MatrixXd (set.H) * u;
        Eigen::VectorXd i (nn), g (nn);
        const auto residual = [&] (const Eigen::VectorXd& z) {
            const Eigen::VectorXd x = z.head (nx), v = z.tail (nn);
            for (int k = 0; k < nn; ++k)
            {
                const double s = orientation[static_cast<std::size_t> (k)];
                i[k] = laws[static_cast<std::size_t> (k)].current (s * v[k]);
                g[k] = s * laws[static_cast<std::size_t> (k)].conductance (s * v[k]); // d/dv of i (s v)
            }
            Eigen::VectorXd r (n);
            r.head (nx) = T * x - Bu - C * i;
            r.tail (nn) = G * x + Hu + K * i - v;
            return r;
        };
        Eigen::VectorXd z = Eigen::VectorXd::Zero (n), r = residual (z);
        int pass = 0;
        for (; pass < 200 && r.norm() > 1e-13; ++pass)
        {
            Eigen::MatrixXd J (n, n);
            J.topLeftCorner (nx, nx) = T;
            J.topRightCorner (nx, nn) = -C * g.asDiagonal();
            J.bottomLeftCorner (nn, nx) = G;
            J.bottomRightCorner (nn, nn) = K * g.asDiagonal();
            J.bottomRightCorner (nn, nn) -= Eigen::MatrixXd::Identity (nn, nn);
            const Eigen::VectorXd step = J.fullPivLu().solve (r);
            for (double scale = 1.0;; scale *= 0.5)
            {
                const Eigen::VectorXd trial = z - scale * step;
                const Eigen::VectorXd rTrial = residual (trial);
                if (rTrial.norm() < r.norm() || scale < 1e-12)
                {
                    z = trial, r = rTrial;
                    break;
                }
            }
        }
        if (pass == 200)
            throw std::runtime_error ("the operating point of the model did not converge");
        residual (z); // i and g at the solution
        op.x = z.head (nx);
        op.v = z.tail (nn);
        op.i = i;
        op.conductance = g;
    }
    op.output = (Eigen::MatrixXd (set.D) * op.x + Eigen::MatrixXd (set.E) * u) (0, 0);
    if constexpr (nn > 0)
        op.output += (Eigen::MatrixXd (set.F) * op.i) (0, 0);
    return op;
}

// D (zI - A)^-1 B + E for the audio input, with the ports linearised at the operating point
// (i = Gd v, so i = L p with L = Gd (I - K Gd)^-1) and z = e^(j theta) the point that the
// trapezoidal rule maps the analogue frequency to: theta = 2 atan (pi f / fs).
template <class Set>
std::complex<double> smallSignalResponse (const Set& set, const OperatingPoint<Set>& op, double frequency, double sampleRate)
{
    constexpr int nx = Set::nx, nn = Set::nn;
    using Complex = std::complex<double>;
    Eigen::MatrixXd A = set.A, B = Eigen::MatrixXd (set.B).col (0), D = set.D;
    double E = set.E (0, 0);
    if constexpr (nn > 0)
    {
        const Eigen::MatrixXd Gd = op.conductance.asDiagonal();
        const Eigen::MatrixXd K = set.K;
        const Eigen::MatrixXd L = Gd * (Eigen::MatrixXd::Identity (nn, nn) - K * Gd).inverse();
        const Eigen::MatrixXd G = set.G, C = set.C, F = set.F, H = Eigen::MatrixXd (set.H).col (0);
        A += C * L * G;
        B += C * L * H;
        D += F * L * G;
        E += (F * L * H) (0, 0);
    }
    const double pi = 3.14159265358979323846;
    const double theta = 2.0 * std::atan (pi * frequency / sampleRate);
    const Complex z = std::polar (1.0, theta);
    const Eigen::MatrixXcd zIminusA = z * Eigen::MatrixXcd::Identity (nx, nx) - A.cast<Complex>();
    const Eigen::VectorXcd solved = zIminusA.partialPivLu().solve (B.cast<Complex>());
    return (D.cast<Complex>() * solved) (0, 0) + E;
}
} // namespace reziz::spice
