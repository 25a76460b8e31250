// The host's collection interface (the plug-in package being described). Slot table. Slots 3
// to 6 are the host's own and never called by the plug-in.
#pragma once

#include "AAX.h"
#include "acfunknown.h"

class AAX_IACFCollection : public IACFUnknown
{
public:
    virtual AAX_Result HostSlot3() = 0;                                                 // 3
    virtual AAX_Result HostSlot4() = 0;                                                 // 4
    virtual AAX_Result HostSlot5() = 0;                                                 // 5
    virtual AAX_Result HostSlot6() = 0;                                                 // 6
    virtual AAX_Result AddEffect (const char* effectID, IACFUnknown* descriptor) = 0;  // 7
    virtual AAX_Result SetManufacturerName (const char* name) = 0;                      // 8
    virtual AAX_Result AddPackageName (const char* name) = 0;                           // 9
    virtual AAX_Result SetPackageVersion (uint32_t version) = 0;                        // 10
    virtual AAX_Result SetProperties (IACFUnknown* properties) = 0;                     // 11
};
