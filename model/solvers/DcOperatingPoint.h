// A stage's resting state for a constant input: the fixed point of one step,
//   x = A x + B u + C i(v),   v = G x + H u + K i(v),
// solved for states and port voltages together by damped Newton with
//   J = [ I - A   -C g     ]
//       [ G        K g - I ],  g = di/dv.
// Solving the states with the ports, rather than inverting I - A first, matters in stage b3:
// there a group of nodes reaches DC only through the diode port, I - A is singular to
// rounding, and only the port's conductance fixes where that group rests.
//
// The audio thread reads the ports from tables, not from the device law, and a table's value
// near the resting point differs a little from the law's (most in b2, whose ports see an
// almost ideal source). settleOnTables then moves the states to the fixed point of the
// per-sample step itself, x = A x + B u + C t(G x + H u), so that silence stays silence.
#pragma once

#include <Eigen/Core>
#include <Eigen/LU>
#include <cmath>

namespace reziz
{
// Linear stage: x = (I - A)^-1 B u. Writes u[0], x and y of the set, returns y.
// host thread, processing suspended
template <class Set>
double solveLinearDcOperatingPoint (Set& set, double input) noexcept
{
    constexpr int nx = Set::nx;
    set.u[0] = input;
    const Eigen::Matrix<double, nx, nx> T = Eigen::Matrix<double, nx, nx>::Identity() - set.A;
    Eigen::Matrix<double, nx, 1> x = T.fullPivLu().solve (set.B * set.u);
    if (! x.allFinite())
        x.setZero();
    set.x = x;
    set.y.noalias() = set.D * set.x + set.E * set.u;
    set.next = set.x;
    return set.y[0];
}

// Stage with diode ports. evaluatePorts (v, i, g) writes the port currents and their slopes
// at the port voltages v. Writes u[0], x, p, i and y of the set, returns y.
// host thread, processing suspended
template <class Set, class PortLaw>
double solveDcOperatingPoint (Set& set, double input, PortLaw&& evaluatePorts) noexcept
{
    constexpr int nx = Set::nx, nn = Set::nn, n = nx + nn;
    using Vector = Eigen::Matrix<double, n, 1>;
    using Ports = Eigen::Matrix<double, nn, 1>;
    set.u[0] = input;
    const Eigen::Matrix<double, nx, nx> T = Eigen::Matrix<double, nx, nx>::Identity() - set.A;
    const Eigen::Matrix<double, nx, 1> Bu = set.B * set.u;
    const Ports Hu = set.H * set.u;

    Ports i, g;
    const auto residual = [&] (const Vector& z, Vector& r) {
        evaluatePorts (Ports (z.template tail<nn>()), i, g);
        r.template head<nx>() = T * z.template head<nx>() - Bu - set.C * i;
        r.template tail<nn>() = set.G * z.template head<nx>() + Hu + set.K * i - z.template tail<nn>();
        return r.allFinite() ? r.norm() : HUGE_VAL;
    };

    Vector z = Vector::Zero(), r, trial, trialResidual;
    double norm = residual (z, r);
    Eigen::Matrix<double, n, n> J;
    for (int pass = 0; pass < 100 && norm > 0.0; ++pass)
    {
        J.template topLeftCorner<nx, nx>() = T;
        J.template topRightCorner<nx, nn>() = -set.C * g.asDiagonal();
        J.template bottomLeftCorner<nn, nx>() = set.G;
        J.template bottomRightCorner<nn, nn>() = set.K * g.asDiagonal();
        J.template bottomRightCorner<nn, nn>() -= Eigen::Matrix<double, nn, nn>::Identity();
        const Vector delta = J.fullPivLu().solve (r);
        if (! delta.allFinite())
            break;
        // Halve the step while the residual grows; the diodes' exponentials overshoot easily.
        double scale = 1.0, trialNorm = HUGE_VAL;
        for (int halvings = 0; halvings < 60; ++halvings, scale *= 0.5)
        {
            trial = z - scale * delta;
            trialNorm = residual (trial, trialResidual);
            if (trialNorm < norm)
                break;
        }
        if (! (trialNorm < norm))
            break; // no step lowers the residual: z is as good as it gets
        const bool settled = (scale * delta).template lpNorm<Eigen::Infinity>() <= 1e-15 * (1.0 + z.template lpNorm<Eigen::Infinity>());
        z = trial;
        r = trialResidual;
        norm = trialNorm;
        if (settled)
            break;
    }
    if (! z.allFinite())
        z.setZero();
    norm = residual (z, r); // leaves i and g at the accepted z
    set.x = z.template head<nx>();
    set.next = set.x;
    set.i = i;
    set.p.noalias() = set.G * set.x + Hu;
    set.y.noalias() = set.D * set.x + set.E * set.u + set.F * set.i;
    return set.y[0];
}
// currentsAt (p) gives the port currents the audio thread reads at the predicted voltages p.
// Starts from the set's x (the device-law fixed point); keeps it unless the step's own fixed
// point is found closer. Writes x, p, i and y. host thread, processing suspended
template <class Set, class TableCurrents>
double settleOnTables (Set& set, TableCurrents&& currentsAt) noexcept
{
    constexpr int nx = Set::nx, nn = Set::nn;
    using States = Eigen::Matrix<double, nx, 1>;
    using Ports = Eigen::Matrix<double, nn, 1>;
    const Eigen::Matrix<double, nx, nx> T = Eigen::Matrix<double, nx, nx>::Identity() - set.A;
    const States Bu = set.B * set.u;
    const Ports Hu = set.H * set.u;
    const auto residual = [&] (const States& x, States& r) {
        r = T * x - Bu - set.C * currentsAt (Ports (set.G * x + Hu));
        return r.allFinite() ? r.norm() : HUGE_VAL;
    };

    States x = set.x, r, trial, trialResidual;
    double norm = residual (x, r);
    for (int pass = 0; pass < 40 && norm > 0.0; ++pass)
    {
        // The tables' slopes by central differences, a microvolt either side.
        const Ports p = set.G * x + Hu;
        Eigen::Matrix<double, nn, nn> slopes;
        for (int k = 0; k < nn; ++k)
        {
            Ports up = p, down = p;
            const double h = 1e-6 * (1.0 + std::abs (p[k]));
            up[k] += h;
            down[k] -= h;
            slopes.col (k) = (currentsAt (up) - currentsAt (down)) / (2.0 * h);
        }
        const Eigen::Matrix<double, nx, nx> J = T - set.C * slopes * set.G;
        const States delta = J.fullPivLu().solve (r);
        if (! delta.allFinite())
            break;
        double scale = 1.0, trialNorm = HUGE_VAL;
        for (int halvings = 0; halvings < 60; ++halvings, scale *= 0.5)
        {
            trial = x - scale * delta;
            trialNorm = residual (trial, trialResidual);
            if (trialNorm < norm)
                break;
        }
        if (! (trialNorm < norm))
            break;
        x = trial;
        r = trialResidual;
        norm = trialNorm;
    }
    if (x.allFinite())
        set.x = x;
    set.next = set.x;
    set.p.noalias() = set.G * set.x + Hu;
    set.i = currentsAt (set.p);
    set.y.noalias() = set.D * set.x + set.E * set.u + set.F * set.i;
    return set.y[0];
}
} // namespace reziz
