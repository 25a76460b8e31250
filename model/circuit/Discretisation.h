// From the stamped nodal matrices to a stage's discrete state-space coefficients. With the
// capacitors as trapezoidal companions, each state is a companion history current, updated as
// x' = 2 g v_C - x; the port and output rows are node-voltage differences of S^-1 times the
// injection matrices.
#pragma once

#include "model/circuit/CoefficientSet.h"
#include "model/circuit/Stamper.h"

#include <Eigen/Core>
#include <Eigen/LU>
#include <array>
#include <cstdint>

namespace reziz
{
struct NodePair
{
    std::int32_t first;
    std::int32_t second;
};

// Where the states, ports and the output sit: each a voltage V(first) - V(second).
template <class Traits>
struct NodePairs
{
    std::array<NodePair, Traits::states> stateNodes {};
    std::array<NodePair, Traits::ports> portNodes {};
    NodePair outputNodes {};
};

// The discretisation's work, kept between rebuilds so that a rebuild allocates nothing.
template <class Traits>
struct DiscretisationWork
{
    static constexpr int m = Traits::order, nx = Traits::states, nu = Traits::inputs, nn = Traits::ports;
    using Solved = Eigen::Matrix<double, m - 1, m - 1>;

    Solved Sinv = Solved::Zero();
    Eigen::Matrix<double, m, nx> Sx = Eigen::Matrix<double, m, nx>::Zero();
    Eigen::Matrix<double, m, nu> Su = Eigen::Matrix<double, m, nu>::Zero();
    Eigen::Matrix<double, m, nn> Sn = Eigen::Matrix<double, m, nn>::Zero();
    Eigen::PartialPivLU<Solved> lu { Solved::Identity().eval() };
};

// Fills the staging set from the stamped matrices. A singular S gives non-finite coefficients;
// the netlists' values (no section below 1 ohm) keep it regular. engine thread
template <class Traits>
void discretise (const StampedMatrices<Traits>& in, const NodePairs<Traits>& nodes, DiscretisationWork<Traits>& work,
                 CoefficientSet<Traits>& staging) noexcept
{
    constexpr int m = Traits::order, nx = Traits::states, nu = Traits::inputs, nn = Traits::ports;
    const auto rowDifference = [] (const auto& X, NodePair pair) { return (X.row (pair.first) - X.row (pair.second)).eval(); };

    work.lu.compute (in.S.template bottomRightCorner<m - 1, m - 1>());
    work.Sinv = work.lu.solve (DiscretisationWork<Traits>::Solved::Identity());

    work.Sx.row (0).setZero();
    work.Sx.template bottomRows<m - 1>().noalias() = work.Sinv * in.Nx.template bottomRows<m - 1>();
    work.Su.row (0).setZero();
    work.Su.template bottomRows<m - 1>().noalias() = work.Sinv * in.Nu.template bottomRows<m - 1>();

    Eigen::Matrix<double, nx, nx> Vxx;
    Eigen::Matrix<double, nx, nu> Vxu;
    for (int k = 0; k < nx; ++k)
    {
        Vxx.row (k) = rowDifference (work.Sx, nodes.stateNodes[k]);
        Vxu.row (k) = rowDifference (work.Su, nodes.stateNodes[k]);
    }
    staging.A.noalias() = in.Gx2 * Vxx + in.Zx;
    staging.B.noalias() = in.Gx2 * Vxu;
    staging.D = rowDifference (work.Sx, nodes.outputNodes);
    staging.E = rowDifference (work.Su, nodes.outputNodes);

    if constexpr (nn > 0)
    {
        work.Sn.row (0).setZero();
        work.Sn.template bottomRows<m - 1>().noalias() = work.Sinv * in.Nn.template bottomRows<m - 1>();
        Eigen::Matrix<double, nx, nn> Vxn;
        for (int k = 0; k < nx; ++k)
            Vxn.row (k) = rowDifference (work.Sn, nodes.stateNodes[k]);
        staging.C.noalias() = in.Gx2 * Vxn;
        for (int port = 0; port < nn; ++port)
        {
            staging.G.row (port) = rowDifference (work.Sx, nodes.portNodes[port]);
            staging.H.row (port) = rowDifference (work.Su, nodes.portNodes[port]);
            staging.K.row (port) = rowDifference (work.Sn, nodes.portNodes[port]);
        }
        staging.F = rowDifference (work.Sn, nodes.outputNodes);
    }
    staging.foldFixedInputs();
}
} // namespace reziz
