// The host's services interfaces (created through the host's component factory). Slot tables.
#pragma once

#include "acfunknown.h"

class AAX_IACFHostServices : public IACFUnknown
{
public:
    virtual AAX_Result HandleAssertFailure (const char* file, int32_t line, const char* note) const = 0; // slot 3
    virtual AAX_Result Trace (uint32_t priority, const char* message) const = 0;                        // slot 4
};

class AAX_IACFHostServices_V2 : public AAX_IACFHostServices
{
public:
    virtual AAX_Result StackTrace (uint32_t tracePriority, uint32_t stackTracePriority, const char* message) const = 0; // slot 5
};
