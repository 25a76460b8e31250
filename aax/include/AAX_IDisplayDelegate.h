// Converts a parameter's real value to and from its text.
#pragma once

#include "AAX_CString.h"

class AAX_IDisplayDelegateBase
{
public:
    virtual ~AAX_IDisplayDelegateBase() {}
};

template <typename T>
class AAX_IDisplayDelegate : public AAX_IDisplayDelegateBase
{
public:
    virtual AAX_IDisplayDelegate* Clone() const = 0;  // owned by the caller
    virtual bool ValueToString (T value, int32_t maxChars, AAX_CString* out) const = 0;
    virtual bool ValueToString (T value, AAX_CString* out) const = 0;
    virtual bool StringToValue (const AAX_CString& text, T* out) const = 0;
};
