// The plug-in's effect-parameters object: the host's interface plus the component base, with
// every IACFUnknown call on the interface going to the object's outer unknown.
#pragma once

#include "AAX_IACFEffectParameters.h"
#include "CACFUnknown.h"

class AAX_IEffectParameters : public AAX_IACFEffectParameters_V4, public CACFUnknown
{
public:
    AAX_FORWARD_ACF_UNKNOWN_TO_OUTER
    ~AAX_IEffectParameters() override {}
};
