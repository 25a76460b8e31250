#pragma once

#include "model/ModelHolder.h"
#include "model/stages/Chain.h"

namespace reziz
{
// The chain the plug-in runs: the pedal's five stages and its two saturation curves.
using PedalChain = Chain;
using PedalModel = ModelHolderST_new<PedalChain>;
} // namespace reziz
