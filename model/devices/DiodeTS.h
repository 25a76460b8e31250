// One diode with a Shockley law, evaluated on duals.
#pragma once

#include "model/devices/Dual.h"

namespace reziz
{
struct DiodeTS
{
    Dual Is;
    Dual k;      // 1/(n Vt)
    Dual current;

    // i(u) = Is limitedExp(k u) - Is
    void evaluateCurrent (double u) noexcept
    {
        const Dual voltage { u, 1.0 };
        current = dualSub (dualMul (Is, limitedExp (dualMul (k, voltage))), Is);
    }
};
} // namespace reziz
