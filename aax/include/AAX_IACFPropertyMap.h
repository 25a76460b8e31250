// The host's property-map interfaces. Slot tables; each version extends the one before.
#pragma once

#include "AAX_Enums.h"
#include "acfunknown.h"

// GetProperty returns an AAX_CBoolean rather than an AAX_Result, so its return must not be
// compared with result codes such as AAX_SUCCESS.
class AAX_IACFPropertyMap : public IACFUnknown
{
public:
    virtual AAX_CBoolean GetProperty (AAX_EProperty id, AAX_CPropertyValue* value) = 0;               // 3
    virtual AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) = 0;                  // 4
    virtual AAX_Result RemoveProperty (AAX_EProperty id) = 0;                                         // 5
};

class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap
{
public:
    // Array properties travel as a pointer plus a count; the getter hands back a pointer to const
    // IDs through ids instead of filling a caller buffer.
    virtual AAX_Result AddPropertyWithIDArray (AAX_EProperty id, const AAX_CTypeID* ids, uint32_t count) = 0;     // 6
    virtual AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty id, const AAX_CTypeID** ids, uint32_t* count) = 0; // 7
};

class AAX_IACFPropertyMap_V3 : public AAX_IACFPropertyMap_V2
{
public:
    // Pointer-valued properties get their own pair of slots, 8 and 9, keeping version 1's split of
    // an AAX_CBoolean getter and an AAX_Result setter.
    virtual AAX_CBoolean GetPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue* value) = 0; // 8
    virtual AAX_Result AddPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue value) = 0;    // 9
};
