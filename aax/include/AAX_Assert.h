// Assertions that report to the host's services (silent without them).
#pragma once

#include "AAX_VHostServices.h"

inline void AAX_ReportAssertFailure (const char* file, int32_t line, const char* condition)
{
    if (auto* services = AAX_VHostServices::Get())
        services->HandleAssertFailure (file, line, condition);
}

#define AAX_ASSERT(condition) \
    do { if (! (condition)) AAX_ReportAssertFailure (__FILE__, __LINE__, #condition); } while (0)
