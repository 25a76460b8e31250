// A diode pair taken as one port: two exponential terms of opposite sense plus a constant.
// The two integer arguments name the pair's variant; the current law does not use them.
#pragma once

#include "model/devices/Dual.h"

namespace reziz
{
template <int First, int Second>
struct DualDiode_ext
{
    Dual Is1, k1;
    Dual Is2, k2;
    Dual offset;
    Dual current;

    // i(u) = (Is1 limitedExp(k1 u) - Is2 limitedExp(k2 u)) + offset
    void evaluateCurrent (double u) noexcept
    {
        const Dual voltage { u, 1.0 };
        const Dual second = dualMul (Is2, limitedExp (dualMul (k2, voltage)));
        const Dual first = dualMul (Is1, limitedExp (dualMul (k1, voltage)));
        current = dualAdd (dualSub (first, second), offset);
    }
};
} // namespace reziz
