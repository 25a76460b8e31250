// A linear taper between a minimum and a maximum (an inverted range when minimum > maximum).
#pragma once

#include "AAX_ITaperDelegate.h"

template <typename T, int32_t RealPrecision = 1000>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
    AAX_CLinearTaperDelegate (T minValue = 0, T maxValue = 1);
    AAX_CLinearTaperDelegate* Clone() const override;
    T GetMaximumValue() const override;
    T GetMinimumValue() const override;
    T ConstrainRealValue (T value) const override;
    T NormalizedToReal (double normalized) const override;
    double RealToNormalized (T real) const override;

private:
    T mMinValue;
    T mMaxValue;
};

// The library provides the float instance JUCE's AAX client uses.
extern template class AAX_CLinearTaperDelegate<float, 0>;
