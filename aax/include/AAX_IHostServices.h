// The plug-in side's view of the host's services.
#pragma once

#include "AAX.h"

class AAX_IHostServices
{
public:
    virtual ~AAX_IHostServices() {}
    virtual AAX_Result HandleAssertFailure (const char* file, int32_t line, const char* note) const = 0;
    virtual AAX_Result Trace (uint32_t priority, const char* message) const = 0;
    virtual AAX_Result StackTrace (uint32_t tracePriority, uint32_t stackTracePriority, const char* message) const = 0;
};

// Trace priorities as the host ranks them (larger is more important).
enum AAX_ETracePriorityHost : uint32_t
{
    AAX_eTracePriorityHost_None = 0,
    AAX_eTracePriorityHost_Lowest = 0x01000000,
    AAX_eTracePriorityHost_Low = 0x02000000,
    AAX_eTracePriorityHost_Normal = 0x04000000,
    AAX_eTracePriorityHost_High = 0x08000000,
    AAX_eTracePriorityHost_Critical = 0x10000000
};
