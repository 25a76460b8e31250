// The pedal's clipping diodes: all alike, i(u) = Is (e^(k u) - 1) with Is = 2.52 nA and
// k = 1/(n Vt) = 22.246 per volt; stage b3's antiparallel pair has its reverse branch a little
// softer (k = -20.59 per volt).
#pragma once

#include "model/devices/DiodeTS.h"
#include "model/devices/DualDiode_ext.h"

namespace reziz
{
inline DiodeTS pedalDiode() noexcept { return { { 2.52e-9, 0.0 }, { 22.24627786401918, 0.0 }, { 0.0, 0.0 } }; }

inline DualDiode_ext<0, 4> pedalDiodePair() noexcept
{
    DualDiode_ext<0, 4> pair;
    pair.Is1 = { 2.52e-9, 0.0 };
    pair.k1 = { 22.24627786401918, 0.0 };
    pair.Is2 = { 2.52e-9, 0.0 };
    pair.k2 = { -20.591664411879414, 0.0 };
    pair.offset = dualSub (pair.Is2, pair.Is1);
    pair.current = { 1.0, 0.0 };
    return pair;
}
} // namespace reziz
