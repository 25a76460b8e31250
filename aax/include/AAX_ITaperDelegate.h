// Converts a parameter's real value to and from its normalized value (0 to 1).
#pragma once

#include <cstdint>

class AAX_ITaperDelegateBase
{
public:
    virtual ~AAX_ITaperDelegateBase() {}
};

template <typename T>
class AAX_ITaperDelegate : public AAX_ITaperDelegateBase
{
public:
    virtual AAX_ITaperDelegate* Clone() const = 0;  // owned by the caller
    virtual T GetMaximumValue() const = 0;
    virtual T GetMinimumValue() const = 0;
    virtual T ConstrainRealValue (T value) const = 0;
    virtual T NormalizedToReal (double normalized) const = 0;
    virtual double RealToNormalized (T real) const = 0;
};
