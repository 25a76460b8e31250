// Shows a value as a number with Precision digits after the point.
#pragma once

#include "AAX_IDisplayDelegate.h"

template <typename T, int32_t Precision = 2, int32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate : public AAX_IDisplayDelegate<T>
{
public:
    AAX_CNumberDisplayDelegate* Clone() const override;
    bool ValueToString (T value, int32_t maxChars, AAX_CString* out) const override;
    bool ValueToString (T value, AAX_CString* out) const override;
    bool StringToValue (const AAX_CString& text, T* out) const override;
};

// The library provides the float instance JUCE's AAX client uses.
extern template class AAX_CNumberDisplayDelegate<float, 3, 0>;
