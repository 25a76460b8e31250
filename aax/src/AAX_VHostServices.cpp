/*
 * Keeps a single process-wide host-services wrapper in an atomic pointer. SetHost creates the
 * wrapper when a host arrives and deletes it when null is passed; Get and AAX_HostTrace read it.
 * The wrapper asks the host's component factory for versions 1 and 2 of the services object and
 * forwards assertions, traces and stack traces to them. Traces made while no wrapper exists are
 * dropped and still report success.
 */
#include "AAX_VHostServices.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "AAX_Errors.h"
#include "AAX_UIDs.h"

namespace
{
// Written by ACFStartup/ACFShutdown on one host thread, read by traces from any thread.
std::atomic<AAX_VHostServices*> instance { nullptr };
} // namespace

AAX_VHostServices::AAX_VHostServices (IACFUnknown* hostUnknown)
{
    if (hostUnknown == nullptr)
        return;

    IACFComponentFactory* factory = nullptr;
    // A failed query leaves both interfaces null, so every call later returns an error instead of
    // throwing.
    if (hostUnknown->QueryInterface (IID_IACFComponentFactory, reinterpret_cast<void**> (&factory)) != AAX_SUCCESS)
        return;
    // A query that reports success but yields a null factory is thrown as ACF_NULL_INTERFACE.
    if (factory == nullptr)
        throw static_cast<AAX_ThrownACFCode> (ACF_NULL_INTERFACE);

    factory->CreateInstance (AAXCompatibleClassID_AAX_HostServices, nullptr, IID_IAAXHostServicesV1,
                             reinterpret_cast<void**> (&mIACFHostServices));
    factory->CreateInstance (AAXCompatibleClassID_AAX_HostServices, nullptr, IID_IAAXHostServicesV2,
                             reinterpret_cast<void**> (&mIACFHostServicesV2));
    // The factory reference obtained by QueryInterface is released once both instances are
    // requested. The created instances stay in the members until the destructor releases them.
    factory->Release();
}

AAX_VHostServices::~AAX_VHostServices()
{
    if (mIACFHostServicesV2 != nullptr)
        mIACFHostServicesV2->Release();
    mIACFHostServicesV2 = nullptr;
    if (mIACFHostServices != nullptr)
        mIACFHostServices->Release();
    mIACFHostServices = nullptr;
}

AAX_Result AAX_VHostServices::HandleAssertFailure (const char* file, int32_t line, const char* note) const
{
    return mIACFHostServices != nullptr ? mIACFHostServices->HandleAssertFailure (file, line, note) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::Trace (uint32_t priority, const char* message) const
{
    return mIACFHostServices != nullptr ? mIACFHostServices->Trace (priority, message) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VHostServices::StackTrace (uint32_t tracePriority, uint32_t stackTracePriority, const char* message) const
{
    return mIACFHostServicesV2 != nullptr ? mIACFHostServicesV2->StackTrace (tracePriority, stackTracePriority, message)
                                          : AAX_ERROR_UNIMPLEMENTED;
}

void AAX_VHostServices::SetHost (IACFUnknown* hostUnknown)
{
    // A second call with a host while a wrapper exists changes nothing, and so does null while
    // none exists. When clearing, the pointer is reset before the delete, so later calls to Get
    // return null rather than the wrapper being destroyed.
    AAX_VHostServices* current = instance.load();
    if (current == nullptr && hostUnknown != nullptr)
    {
        instance.store (new AAX_VHostServices (hostUnknown));
    }
    else if (current != nullptr && hostUnknown == nullptr)
    {
        instance.store (nullptr);
        delete current;
    }
}

AAX_VHostServices* AAX_VHostServices::Get()
{
    return instance.load();
}

AAX_Result AAX_HostTrace (uint32_t priority, const char* format, ...)
{
    AAX_VHostServices* services = AAX_VHostServices::Get();
    if (services == nullptr)
        return AAX_SUCCESS;

    // vsnprintf truncates longer messages to 511 characters plus the terminator.
    char buffer[512];
    buffer[0] = 0; // an encoding error leaves the buffer untouched
    va_list args;
    va_start (args, format);
    std::vsnprintf (buffer, sizeof (buffer), format, args);
    va_end (args);
    return services->Trace (priority, buffer);
}
