// A host for the library's tests: a host unknown that hands out a component factory, which
// creates host-services objects recording every trace. Every object counts its references so
// tests can see that the library releases what it took.
#pragma once

#include <string>
#include <vector>

#include "AAX_Errors.h"
#include "AAX_IACFHostServices.h"
#include "AAX_UIDs.h"
#include "AAX_VHostServices.h"

namespace fakehost
{
struct Trace
{
    uint32_t priority;
    std::string text;
};

// Reference counting shared by the fake host objects; they live on the test's stack.
template <typename Interface>
class Counted : public Interface
{
public:
    uint32_t AddRef() override { return ++refs; }
    uint32_t Release() override { return --refs; }
    int refs = 0;
};

class HostServices : public Counted<AAX_IACFHostServices_V2>
{
public:
    ACFRESULT QueryInterface (const acfIID&, void** out) override { *out = nullptr; return ACF_INTERFACE_NOT_SUPPORTED; }
    AAX_Result HandleAssertFailure (const char*, int32_t, const char*) const override { return 0; }
    AAX_Result Trace (uint32_t priority, const char* message) const override
    {
        traces.push_back ({ priority, message });
        return traceResult;
    }
    AAX_Result StackTrace (uint32_t, uint32_t, const char*) const override { return 0; }

    mutable std::vector<fakehost::Trace> traces;
    AAX_Result traceResult = 0;
};

class Factory : public Counted<IACFComponentFactory>
{
public:
    ACFRESULT QueryInterface (const acfIID&, void** out) override { *out = nullptr; return ACF_INTERFACE_NOT_SUPPORTED; }
    ACFRESULT CreateInstance (const acfCLSID& classID, IACFUnknown*, const acfIID& iid, void** out) override
    {
        *out = nullptr;
        if (classID != AAXCompatibleClassID_AAX_HostServices)
            return ACF_INTERFACE_NOT_SUPPORTED;
        if (iid == IID_IAAXHostServicesV1 && offerV1)
            *out = static_cast<AAX_IACFHostServices*> (&services);
        else if (iid == IID_IAAXHostServicesV2 && offerV2)
            *out = static_cast<AAX_IACFHostServices_V2*> (&services);
        else
            return ACF_INTERFACE_NOT_SUPPORTED;
        services.AddRef();
        return 0;
    }

    HostServices services;
    bool offerV1 = true;
    bool offerV2 = true;
};

class Host : public Counted<IACFUnknown>
{
public:
    enum class FactoryAnswer { give, refuse, successWithNull };

    ACFRESULT QueryInterface (const acfIID& iid, void** out) override
    {
        *out = nullptr;
        if (iid != IID_IACFComponentFactory || factoryAnswer == FactoryAnswer::refuse)
            return ACF_INTERFACE_NOT_SUPPORTED;
        if (factoryAnswer == FactoryAnswer::give)
        {
            *out = static_cast<IACFComponentFactory*> (&factory);
            factory.AddRef();
        }
        return 0;
    }

    Factory factory;
    FactoryAnswer factoryAnswer = FactoryAnswer::give;
};

// Host services installed for the lifetime of a test scope, as ACFStartup/ACFShutdown do.
struct InstalledHost
{
    InstalledHost() { AAX_VHostServices::SetHost (&host); }
    ~InstalledHost() { AAX_VHostServices::SetHost (nullptr); }
    const std::vector<fakehost::Trace>& traces() const { return host.factory.services.traces; }
    Host host;
};
} // namespace fakehost
