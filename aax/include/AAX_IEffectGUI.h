// The plug-in's GUI object: the host's interface plus the component base.
#pragma once

#include "AAX_IACFEffectGUI.h"
#include "CACFUnknown.h"

class AAX_IEffectGUI : public AAX_IACFEffectGUI, public CACFUnknown
{
public:
    AAX_FORWARD_ACF_UNKNOWN_TO_OUTER
    ~AAX_IEffectGUI() override {}
};
