// The host's automation interface. Slot table.
#pragma once

#include "AAX.h"
#include "acfunknown.h"

// Declaration order is the slot layout the host object expects: IACFUnknown fills slots 0 to 2, so
// methods start at 3, and inserting or reordering one shifts every later call onto a different
// host function.
class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
    virtual AAX_Result RegisterParameter (AAX_CParamID id) = 0;                            // 3
    virtual AAX_Result UnregisterParameter (AAX_CParamID id) = 0;                          // 4
    virtual AAX_Result PostSetValueRequest (AAX_CParamID id, double normalizedValue) = 0;  // 5
    virtual AAX_Result PostCurrentValue (AAX_CParamID id, double normalizedValue) = 0;     // 6
    virtual AAX_Result PostTouchRequest (AAX_CParamID id) = 0;                             // 7
    virtual AAX_Result PostReleaseRequest (AAX_CParamID id) = 0;                           // 8
    virtual AAX_Result GetTouchState (AAX_CParamID id, AAX_CBoolean* touched) = 0;         // 9
};
