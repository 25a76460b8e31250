/*
 * Turns a value into decimal text with Precision digits after the point and parses text back into
 * a value; only the float form with 3 digits is instantiated.
 */
#include "AAX_CNumberDisplayDelegate.h"

template <typename T, int32_t Precision, int32_t SpaceAfter>
AAX_CNumberDisplayDelegate<T, Precision, SpaceAfter>* AAX_CNumberDisplayDelegate<T, Precision, SpaceAfter>::Clone() const
{
    return new AAX_CNumberDisplayDelegate (*this);
}

template <typename T, int32_t Precision, int32_t SpaceAfter>
bool AAX_CNumberDisplayDelegate<T, Precision, SpaceAfter>::ValueToString (T value, int32_t maxChars, AAX_CString* out) const
{
    ValueToString (value, out);
    // A maxChars of zero or less gives limit 0 and empties the text. E.g. "12.345" with maxChars 3
    // is cut to "12." and then to "12".
    const uint32_t limit = maxChars > 0 ? static_cast<uint32_t> (maxChars) : 0u;
    if (out->Length() > limit)
        out->Erase (limit, out->Length() - limit);
    // A number cut right after its point reads better without the point.
    if (limit > 0 && out->Length() == limit && (*out)[limit - 1] == '.')
        out->Erase (limit - 1, 1);
    return true;
}

template <typename T, int32_t Precision, int32_t SpaceAfter>
bool AAX_CNumberDisplayDelegate<T, Precision, SpaceAfter>::ValueToString (T value, AAX_CString* out) const
{
    out->Clear();
    out->AppendNumber (static_cast<double> (value), Precision);
    return true;
}

template <typename T, int32_t Precision, int32_t SpaceAfter>
bool AAX_CNumberDisplayDelegate<T, Precision, SpaceAfter>::StringToValue (const AAX_CString& text, T* out) const
{
    double value = 0.0;
    const bool read = text.ToDouble (&value);
    *out = read ? static_cast<T> (value) : T();
    return read;
}

template class AAX_CNumberDisplayDelegate<float, 3, 0>;
