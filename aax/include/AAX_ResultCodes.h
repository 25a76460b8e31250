// Names and printed forms of result codes, as traces and exception messages show them.
#pragma once

#include <string>

#include "AAX.h"

namespace AAX
{
// The code's name, or "<unknown error code>" for a code that has none.
const char* ResultCodeName (AAX_Result code);

// "<name> (<code in decimal>)", for example "AAX_ERROR_NULL_OBJECT (-20004)".
std::string ResultCodeText (AAX_Result code);
} // namespace AAX
