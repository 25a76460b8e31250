// The effect-GUI interface the host calls. Slot table.
#pragma once

#include "AAX_Enums.h"
#include "AAX_IString.h"
#include "acfunknown.h"

// The host calls these by slot, so moving a declaration makes it invoke a different method of the
// plug-in's object.
class AAX_IACFEffectGUI : public IACFUnknown
{
public:
    virtual AAX_Result Initialize (IACFUnknown* controller) = 0;                                      // 3
    virtual AAX_Result Uninitialize() = 0;                                                             // 4
    virtual AAX_Result NotificationReceived (AAX_CTypeID type, const void* data, uint32_t size) = 0; // 5
    virtual AAX_Result SetViewContainer (IACFUnknown* viewContainer) = 0;                             // 6
    // GetViewSize and GetCustomLabel are const, and an override must keep that const to fill the
    // slot.
    virtual AAX_Result GetViewSize (AAX_Point* size) const = 0;                                       // 7
    // The area to draw comes as two corner points passed by pointer.
    virtual AAX_Result Draw (AAX_Point* topLeft, AAX_Point* bottomRight) = 0;                         // 8
    virtual AAX_Result TimerWakeup() = 0;                                                              // 9
    virtual AAX_Result ParameterUpdated (AAX_CParamID id) = 0;                                        // 10
    virtual AAX_Result GetCustomLabel (AAX_EPlugInStrings selector, AAX_IString* label) const = 0;    // 11
    virtual AAX_Result SetControlHighlightInfo (AAX_CParamID id, AAX_CBoolean highlighted, AAX_EHighlightColor colour) = 0;  // 12
};
