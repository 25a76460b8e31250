// The host window interfaces. Slot tables; version 2 extends version 1.
#pragma once

#include "AAX_Enums.h"
#include "acfunknown.h"

// Slots 3 to 9; GetType and GetPtr return plain values rather than AAX_Result codes, so no failure
// can be signalled through their return.
class AAX_IACFViewContainer : public IACFUnknown
{
public:
    virtual int32_t GetType() = 0;                                                            // 3
    virtual void* GetPtr() = 0;                                                               // 4
    virtual AAX_Result GetModifiers (uint32_t* modifiers) = 0;                                // 5
    // Takes size by non-const reference, so the callee may write a value back into it.
    virtual AAX_Result SetViewSize (AAX_Point& size) = 0;                                     // 6
    virtual AAX_Result HandleParameterMouseDown (AAX_CParamID id, uint32_t modifiers) = 0;    // 7
    virtual AAX_Result HandleParameterMouseDrag (AAX_CParamID id, uint32_t modifiers) = 0;    // 8
    virtual AAX_Result HandleParameterMouseUp (AAX_CParamID id, uint32_t modifiers) = 0;      // 9
};

class AAX_IACFViewContainer_V2 : public AAX_IACFViewContainer
{
public:
    // Version 2 repeats the three mouse handlers for a set of parameters, given as an array of
    // count IDs, at slots 10 to 12.
    virtual AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0; // 10
    virtual AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0; // 11
    virtual AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;   // 12
};
