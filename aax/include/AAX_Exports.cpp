// The seven entry points the host calls, compiled into the plug-in module (JUCE's AAX client
// includes this file). Nothing thrown inside them reaches the host: any exception that leaves
// a body becomes ACF_UNHANDLED_EXCEPTION.
#include "AAX_Errors.h"
#include "AAX_Version.h"
#include "AAX_VHostServices.h"
#include "CACFUnknown.h"

// The registration routine: builds the collection on the host, runs the plug-in's
// description callback and hands the plug-in definition to the host.
AAX_Result AAXRegisterPlugin (IACFUnknown* hostUnknown, IACFUnknown** pluginDefinition);

#if defined(_WIN32)
 #define AAX_EXPORT extern "C" __declspec (dllexport)
#else
 #define AAX_EXPORT extern "C" __attribute__ ((visibility ("default")))
#endif

AAX_EXPORT ACFRESULT ACFRegisterPlugin (IACFUnknown* hostUnknown, IACFUnknown** pluginDefinition)
{
    try
    {
        return AAXRegisterPlugin (hostUnknown, pluginDefinition);
    }
    catch (...)
    {
        return ACF_UNHANDLED_EXCEPTION;
    }
}

AAX_EXPORT ACFRESULT ACFRegisterComponent (IACFUnknown*, uint32_t, IACFUnknown** component)
{
    try
    {
        *component = nullptr;
        return AAX_SUCCESS;
    }
    catch (...)
    {
        return ACF_UNHANDLED_EXCEPTION;
    }
}

AAX_EXPORT ACFRESULT ACFGetClassFactory (IACFUnknown*, const acfCLSID&, const acfIID&, void** factory)
{
    try
    {
        *factory = nullptr;
        return AAX_ERROR_UNIMPLEMENTED;
    }
    catch (...)
    {
        return ACF_UNHANDLED_EXCEPTION;
    }
}

AAX_EXPORT ACFRESULT ACFCanUnloadNow (IACFUnknown*)
{
    try
    {
        return CACFUnknown::GetActiveObjectCount();  // 0: no object of the module is alive
    }
    catch (...)
    {
        return ACF_UNHANDLED_EXCEPTION;
    }
}

AAX_EXPORT ACFRESULT ACFStartup (IACFUnknown* hostUnknown)
{
    try
    {
        AAX_VHostServices::SetHost (hostUnknown);
        return AAX_SUCCESS;
    }
    catch (...)
    {
        return ACF_UNHANDLED_EXCEPTION;
    }
}

AAX_EXPORT ACFRESULT ACFShutdown (IACFUnknown*)
{
    try
    {
        AAX_VHostServices::SetHost (nullptr);
        return AAX_SUCCESS;
    }
    catch (...)
    {
        return ACF_UNHANDLED_EXCEPTION;
    }
}

AAX_EXPORT ACFRESULT ACFGetSDKVersion (uint64_t* version)
{
    try
    {
        *version = AAX_SDK_VERSION;
        return AAX_SUCCESS;
    }
    catch (...)
    {
        return ACF_UNHANDLED_EXCEPTION;
    }
}
