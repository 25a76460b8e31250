// The process-wide wrapper around the host's services, and the printf-style trace to the host.
#pragma once

#include "AAX_IACFHostServices.h"
#include "AAX_IHostServices.h"

class AAX_VHostServices : public AAX_IHostServices
{
public:
    // Asks the host unknown (may be null) for its component factory and creates both versions
    // of the services through it. Throws ACF_NULL_INTERFACE (an int32_t) when the host reports
    // a factory but hands back none.
    explicit AAX_VHostServices (IACFUnknown* hostUnknown);
    ~AAX_VHostServices() override;
    AAX_VHostServices (const AAX_VHostServices&) = delete;
    AAX_VHostServices& operator= (const AAX_VHostServices&) = delete;

    AAX_Result HandleAssertFailure (const char* file, int32_t line, const char* note) const override;
    AAX_Result Trace (uint32_t priority, const char* message) const override;
    AAX_Result StackTrace (uint32_t tracePriority, uint32_t stackTracePriority, const char* message) const override;

    // Creates the one instance on the first non-null host, deletes it on null; keeps the
    // first instance when a second host arrives. Called by ACFStartup and ACFShutdown only.
    static void SetHost (IACFUnknown* hostUnknown);
    static AAX_VHostServices* Get();                                           // any thread

private:
    AAX_IACFHostServices* mIACFHostServices = nullptr;
    AAX_IACFHostServices_V2* mIACFHostServicesV2 = nullptr;
};

// Formats like printf into a 512-byte buffer on the caller's stack (longer texts are cut at 511
// characters) and sends it to the host; silent and 0 without host services. Allocates nothing.
AAX_Result AAX_HostTrace (uint32_t priority, const char* format, ...)          // any thread
#if defined(__GNUC__)
    __attribute__ ((format (printf, 2, 3)))
#endif
    ;
