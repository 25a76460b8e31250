// A two-state taper. Declared for clients that include it; this system uses none.
#pragma once

#include "AAX_ITaperDelegate.h"

template <typename T>
class AAX_CBinaryTaperDelegate;
