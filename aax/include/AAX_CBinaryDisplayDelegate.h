// Shows a two-state value as one of two texts. Declared for clients that include it; this
// system uses none.
#pragma once

#include "AAX_IDisplayDelegate.h"

template <typename T>
class AAX_CBinaryDisplayDelegate;
