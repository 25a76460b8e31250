// Small helpers for native (host-processor) plug-ins.
#pragma once

#include <cstring>

#include "AAX_Enums.h"

// Parameter ids are compared as whole byte strings.
inline bool AAX_IsParameterIDEqual (AAX_CParamID a, AAX_CParamID b)
{
    return a != nullptr && b != nullptr && std::strcmp (a, b) == 0;
}

inline int32_t AAX_StemFormatChannelCount (AAX_EStemFormat format)
{
    return AAX_STEM_FORMAT_CHANNEL_COUNT (format);
}
