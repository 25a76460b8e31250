// A map of properties (id -> 32-bit value, or pointer-sized value) describing a component.
#pragma once

#include "AAX_Enums.h"
#include "acfunknown.h"

class AAX_IPropertyMap
{
public:
    virtual ~AAX_IPropertyMap() {}
    virtual AAX_CBoolean GetProperty (AAX_EProperty id, AAX_CPropertyValue* value) const = 0;
    virtual AAX_CBoolean GetPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue* value) const = 0;
    virtual AAX_Result AddProperty (AAX_EProperty id, AAX_CPropertyValue value) = 0;
    virtual AAX_Result AddPointerProperty (AAX_EProperty id, const void* value) = 0;
    virtual AAX_Result AddPointerProperty (AAX_EProperty id, AAX_CPointerPropertyValue value) = 0;
    virtual AAX_Result RemoveProperty (AAX_EProperty id) = 0;
    virtual AAX_Result AddPropertyWithIDArray (AAX_EProperty id, const AAX_CTypeID* ids, uint32_t count) = 0;
    virtual AAX_CBoolean GetPropertyWithIDArray (AAX_EProperty id, const AAX_CTypeID** ids, uint32_t* count) const = 0;
    virtual IACFUnknown* HostObject() const = 0;  // the newest host interface held, or null
};
