// The registration routine behind ACFRegisterPlugin: describes the plug-in on the host's
// collection and hands the host its plug-in definition. Nothing thrown here reaches the host.
#include <exception>

#include "AAX_CheckedResult.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_IHostServices.h"
#include "AAX_UIDs.h"
#include "AAX_VCollection.h"
#include "AAX_VHostServices.h"

// Defined by the plug-in (JUCE's AAX client).
AAX_Result GetEffectDescriptions (AAX_ICollection* collection);

AAX_Result AAXRegisterPlugin (IACFUnknown* hostUnknown, IACFUnknown** pluginDefinition);

AAX_Result AAXRegisterPlugin (IACFUnknown* hostUnknown, IACFUnknown** pluginDefinition)
{
    constexpr uint32_t priority = AAX_eTracePriorityHost_High;
    try
    {
        AAX_VCollection collection (hostUnknown);
        // A host that gives no collection can take no description, and cannot make the property
        // maps JUCE's description code uses without checking: it is refused before that code runs.
        IACFUnknown* hostCollection = collection.HostObject();
        AAX_CheckedResult result (hostCollection != nullptr ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT);
        result = GetEffectDescriptions (&collection);
        *pluginDefinition = nullptr;
        if (hostCollection->QueryInterface (IID_IACFPluginDefinition, reinterpret_cast<void**> (pluginDefinition)) != 0)
            result = AAX_ERROR_NULL_OBJECT;
        return AAX_SUCCESS;
    }
    catch (const AAX::Exception::ResultError& e)
    {
        AAX_HostTrace (priority, "AAXRegisterPlugin exception caught: %s", e.What().c_str());
        return e.Result();
    }
    catch (const AAX::Exception::Any& e)
    {
        AAX_HostTrace (priority, "AAXRegisterPlugin exception caught: %s", e.What().c_str());
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
    catch (const std::exception& e)
    {
        AAX_HostTrace (priority, "AAXRegisterPlugin exception caught: %s", e.what());
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
    catch (...)
    {
        AAX_HostTrace (priority, "AAXRegisterPlugin exception caught: unknown");
        return AAX_ERROR_UNKNOWN_EXCEPTION;
    }
}
