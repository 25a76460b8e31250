// The Catmull-Rom weights shared by the cubic tables: row p gives the coefficient of t^p from
// the samples at offsets -1, 0, +1, +2 of a segment's start, so a segment runs from the sample
// at offset 0 (t = 0) to the one at offset +1 (t = 1) and reproduces quadratics exactly.
#pragma once

#include <Eigen/Core>

namespace reziz
{
inline const Eigen::Matrix4d& catmullRomWeights()
{
    static const Eigen::Matrix4d weights = (Eigen::Matrix4d() <<
          0.0,  1.0,  0.0,  0.0,
         -0.5,  0.0,  0.5,  0.0,
          1.0, -2.5,  2.0, -0.5,
         -0.5,  1.5, -1.5,  0.5).finished();
    return weights;
}
} // namespace reziz
