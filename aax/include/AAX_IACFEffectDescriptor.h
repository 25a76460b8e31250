// The host's effect-descriptor interfaces. Slot tables; version 2 extends version 1.
#pragma once

#include "AAX_Enums.h"
#include "acfunknown.h"

// Version 2 relies on this order of slots 3 to 10 and puts its one method at slot 11, so nothing
// here may move.
class AAX_IACFEffectDescriptor : public IACFUnknown
{
public:
    virtual AAX_Result AddComponent (IACFUnknown* component) = 0;                                     // 3
    virtual AAX_Result AddName (const char* name) = 0;                                                // 4
    virtual AAX_Result AddCategory (uint32_t category) = 0;                                           // 5
    virtual AAX_Result AddCategoryBypassParameter (uint32_t category, AAX_CParamID id) = 0;           // 6
    // The procedure arrives as an untyped pointer, so nothing in this signature ties it to the
    // kind of function the id stands for.
    virtual AAX_Result AddProcPtr (void* procedure, AAX_CProcPtrID id) = 0;                           // 7
    virtual AAX_Result SetProperties (IACFUnknown* properties) = 0;                                   // 8
    virtual AAX_Result AddResourceInfo (AAX_EResourceType type, const char* info) = 0;                // 9
    // Properties are passed as a plain IACFUnknown, as in SetProperties, so callers hand over the
    // ACF object rather than a wrapper.
    virtual AAX_Result AddMeterDescription (AAX_CTypeID meterID, const char* name, IACFUnknown* properties) = 0; // 10
};

class AAX_IACFEffectDescriptor_V2 : public AAX_IACFEffectDescriptor
{
public:
    virtual AAX_Result AddControlMIDINode (AAX_CTypeID nodeID, AAX_EMIDINodeType type, const char* name, uint32_t channelMask) = 0; // 11
};
