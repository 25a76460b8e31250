// The compile-time sizes of a stage. Every matrix of the stamping, the discretisation and the
// coefficient sets takes its size from these, so none of that work allocates.
#pragma once

#include <type_traits>

namespace reziz
{
// Potentiometers of a stage and positions per potentiometer.
template <int Pots, int Positions>
struct ModelTraitsX
{
    static constexpr int pots = Pots;
    static constexpr int positions = Positions;
};

// States (one per capacitor), inputs (input 0 is the audio signal), nonlinear ports, nonlinear
// dimension, outputs, and the order of the full nodal matrix with the ground row and column
// (the solved system has one unknown fewer).
template <int Nx, int Nu, int Nn, int Nd, int No, int M, typename Scalar>
struct SolverTraitsN
{
    static_assert (std::is_same_v<Scalar, double>, "the circuit model runs in double precision");
    static_assert (Nx > 0 && Nu > 0 && No == 1 && M > 1, "a stage has states, inputs, one output and circuit nodes");
    static_assert (Nn >= 0 && Nd == Nn, "the nonlinear dimension equals the number of ports");

    using Real = Scalar;
    static constexpr int states = Nx;
    static constexpr int inputs = Nu;
    static constexpr int ports = Nn;
    static constexpr int portDimension = Nd;
    static constexpr int outputs = No;
    static constexpr int order = M;
};
} // namespace reziz
