// One coefficient set of a stage: the discrete state-space system with port feedback
//   y = D x + E u + F i,   x' = A x + B u + C i,   p = G x + H u,   v = p + K i(v),
// where x are the capacitors' companion histories, u the inputs, i the port currents and p
// the predicted port voltages. A stage holds a live set (audio thread) and a staging set
// (rebuilding thread). A plain value type of fixed size.
#pragma once

#include <Eigen/Core>

namespace reziz
{
template <class Traits>
struct CoefficientSet
{
    static constexpr int nx = Traits::states, nu = Traits::inputs, nn = Traits::ports, no = Traits::outputs;
    template <int R, int C>
    using Mat = Eigen::Matrix<double, R, C>;

    Mat<nn, 1> p = Mat<nn, 1>::Zero();
    Mat<nn, nx> G = Mat<nn, nx>::Zero();
    Mat<nx, 1> x = Mat<nx, 1>::Zero();
    Mat<nn, nu> H = Mat<nn, nu>::Zero();
    Mat<nu, 1> u = Mat<nu, 1>::Zero();
    Mat<no, 1> y = Mat<no, 1>::Zero();
    Mat<no, nx> D = Mat<no, nx>::Zero();
    Mat<no, nu> E = Mat<no, nu>::Zero();
    Mat<no, nn> F = Mat<no, nn>::Zero();
    Mat<nn, 1> i = Mat<nn, 1>::Zero();
    Mat<nx, nx> A = Mat<nx, nx>::Zero();
    Mat<nx, nu> B = Mat<nx, nu>::Zero();
    Mat<nx, nn> C = Mat<nx, nn>::Zero();
    Mat<nn, nn> K = Mat<nn, nn>::Zero();
    Mat<nx, 1> next = Mat<nx, 1>::Zero();
    // What the fixed inputs (the supplies, inputs 1 ...) add to p, y and x' every sample. Their
    // values never change, so foldFixedInputs multiplies them out once per rebuild and a sample
    // multiplies only the audio input, which then comes last on its way through the stage.
    Mat<nn, 1> pFixed = Mat<nn, 1>::Zero();
    Mat<no, 1> yFixed = Mat<no, 1>::Zero();
    Mat<nx, 1> nextFixed = Mat<nx, 1>::Zero();

    // The stage tells a set holding a port solver which way each device faces (+1 or -1).
    void setPortOrientation (const Mat<nn, 1>&) noexcept {}

    // After the matrices are written. engine thread
    void foldFixedInputs() noexcept
    {
        if constexpr (nu > 1)
        {
            const auto fixed = u.template tail<nu - 1>();
            if constexpr (nn > 0)
                pFixed.noalias() = H.template rightCols<nu - 1>() * fixed;
            yFixed.noalias() = E.template rightCols<nu - 1>() * fixed;
            nextFixed.noalias() = B.template rightCols<nu - 1>() * fixed;
        }
    }

    // audio thread
    void predictPorts() noexcept
    {
        if constexpr (nn > 0 && nu > 1)
            p.noalias() = G * x + pFixed + H.col (0) * u[0];
        else if constexpr (nn > 0)
            p.noalias() = G * x + H * u;
    }

    // Output before state, both from the previous state. The caller has written u[0] and i.
    // audio thread
    void step() noexcept
    {
        if constexpr (nu > 1)
        {
            y.noalias() = D * x + yFixed + E.col (0) * u[0];
            next.noalias() = A * x + nextFixed + B.col (0) * u[0];
        }
        else
        {
            y.noalias() = D * x + E * u;
            next.noalias() = A * x + B * u;
        }
        if constexpr (nn > 0)
        {
            y.noalias() += F * i;
            next.noalias() += C * i;
        }
        x = next;
    }

    // What a commit takes over from the staging set: never p, y, i or the states.
    // audio thread
    void takeCommitted (const CoefficientSet& staged) noexcept
    {
        u = staged.u;
        copyMatrices (staged);
    }

    // What the second channel takes over from the first: everything but states and currents.
    // audio thread
    void takeFromOtherChannel (const CoefficientSet& source) noexcept
    {
        p = source.p;
        u = source.u;
        y = source.y;
        copyMatrices (source);
    }

private:
    void copyMatrices (const CoefficientSet& s) noexcept
    {
        G = s.G;
        H = s.H;
        D = s.D;
        E = s.E;
        F = s.F;
        A = s.A;
        B = s.B;
        C = s.C;
        K = s.K;
        pFixed = s.pFixed;
        yFixed = s.yFixed;
        nextFixed = s.nextFixed;
    }
};
} // namespace reziz
