// The host window an editor is shown in.
#pragma once

#include "AAX_Enums.h"

// The window handle and the host's mouse handling, as seen from an editor placed in the host's
// view.
class AAX_IViewContainer
{
public:
    virtual ~AAX_IViewContainer() {}
    virtual int32_t GetType() = 0;   // AAX_EViewContainer_Type
    virtual void* GetPtr() = 0;      // the native parent view
    virtual AAX_Result GetModifiers (uint32_t* modifiers) = 0;  // AAX_EModifiers bits
    // Takes the size by a non-const reference.
    virtual AAX_Result SetViewSize (AAX_Point& size) = 0;
    // Down, Drag and Up follow one another for a single parameter gesture. modifiers is a bit set
    // of the same kind GetModifiers returns.
    virtual AAX_Result HandleParameterMouseDown (AAX_CParamID id, uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseDrag (AAX_CParamID id, uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseUp (AAX_CParamID id, uint32_t modifiers) = 0;
    // The same gesture for a group of parameters: ids points to count parameter ids.
    virtual AAX_Result HandleMultipleParametersMouseDown (const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseDrag (const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseUp (const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;
};
