#pragma once

#include "model/ModelHolder.h"
#include "model/PlaceholderChain.h"

namespace reziz
{
// The chain the plug-in runs. Until the five circuit stages exist this is the placeholder,
// which passes the signal through unchanged.
using PedalChain = PlaceholderChain;
using PedalModel = ModelHolderST_new<PedalChain>;
} // namespace reziz
