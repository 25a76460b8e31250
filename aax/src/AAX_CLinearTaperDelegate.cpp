/*
 * Maps a real parameter value linearly onto 0 to 1 and back, clamping real values to the bounds
 * given at construction. A minimum above the maximum gives a falling taper. Only the float form
 * with precision 0 is instantiated.
 */
#include "AAX_CLinearTaperDelegate.h"

template <typename T, int32_t RealPrecision>
AAX_CLinearTaperDelegate<T, RealPrecision>::AAX_CLinearTaperDelegate (T minValue, T maxValue)
    : mMinValue (minValue), mMaxValue (maxValue)
{
}

template <typename T, int32_t RealPrecision>
AAX_CLinearTaperDelegate<T, RealPrecision>* AAX_CLinearTaperDelegate<T, RealPrecision>::Clone() const
{
    return new AAX_CLinearTaperDelegate (*this);
}

template <typename T, int32_t RealPrecision>
T AAX_CLinearTaperDelegate<T, RealPrecision>::GetMaximumValue() const
{
    return mMaxValue;
}

template <typename T, int32_t RealPrecision>
T AAX_CLinearTaperDelegate<T, RealPrecision>::GetMinimumValue() const
{
    return mMinValue;
}

template <typename T, int32_t RealPrecision>
T AAX_CLinearTaperDelegate<T, RealPrecision>::ConstrainRealValue (T value) const
{
    // The bounds are ordered first, so clamping also works when min is above max.
    if (mMinValue == mMaxValue)
        return mMinValue;
    const T lo = mMinValue < mMaxValue ? mMinValue : mMaxValue;
    const T hi = mMinValue < mMaxValue ? mMaxValue : mMinValue;
    if (value > hi)
        return hi;
    if (value < lo)
        return lo;
    return value;
}

// real = min + x (max - min), the span in T, the product and sum in double
template <typename T, int32_t RealPrecision>
T AAX_CLinearTaperDelegate<T, RealPrecision>::NormalizedToReal (double normalized) const
{
    const T span = mMaxValue - mMinValue;
    // E.g. min 0, max 10, x 0.25: 10 * 0.25 + 0 = 2.5. The result is clamped, so x 1.5 gives 10.
    return ConstrainRealValue (static_cast<T> (static_cast<double> (span) * normalized + static_cast<double> (mMinValue)));
}

// x = (constrain(v) - min) / (max - min)
template <typename T, int32_t RealPrecision>
double AAX_CLinearTaperDelegate<T, RealPrecision>::RealToNormalized (T real) const
{
    const T constrained = ConstrainRealValue (real);
    // Equal bounds would divide by zero, so the midpoint 0.5 is returned instead.
    if (mMaxValue == mMinValue)
        return 0.5;
    return (static_cast<double> (constrained) - static_cast<double> (mMinValue))
         / (static_cast<double> (mMaxValue) - static_cast<double> (mMinValue));
}

template class AAX_CLinearTaperDelegate<float, 0>;
