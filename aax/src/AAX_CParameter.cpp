/*
 * Implements a parameter that holds one value of type T. The value and its ID live in an
 * AAX_CParameterValue; a cloned taper delegate converts between real and normalized values, and a
 * cloned display delegate converts between real values and text. With an automation delegate
 * attached, SetValue only posts a request to the host, and the value changes when the host calls
 * UpdateNormalizedValue; without one, SetValue applies the value at once. Only float is
 * instantiated; of the typed setters only float and string take a value.
 */
#include "AAX_CParameter.h"

#include <algorithm>
#include <cstring>

// ---- AAX_CParameterValue ----

namespace
{
// Copies at most 31 characters and the terminator.
void copyIdentifier (char (&to)[32], const char* from)
{
    // A null source gives an empty identifier; a 40-character ID keeps its first 31.
    const size_t length = from != nullptr ? strnlen (from, sizeof (to) - 1) : 0;
    if (length > 0)
        std::memcpy (to, from, length);
    to[length] = 0;
}
} // namespace

template <typename T>
AAX_CParameterValue<T>::AAX_CParameterValue (AAX_CParamID identifier, T value)
    : mValue (value)
{
    copyIdentifier (mIdentifier, identifier);
}

template <typename T>
AAX_CParameterValue<T>::AAX_CParameterValue (const AAX_CParameterValue& other)
    : AAX_IParameterValue(), mValue (other.mValue)
{
    copyIdentifier (mIdentifier, other.mIdentifier);
}

template <typename T>
AAX_IParameterValue* AAX_CParameterValue<T>::Clone() const
{
    return new AAX_CParameterValue (*this);
}

template <typename T>
AAX_CParamID AAX_CParameterValue<T>::Identifier() const
{
    return mIdentifier;
}

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsBool (bool*) const
{
    return false;
}

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsInt32 (int32_t*) const
{
    return false;
}

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsFloat (float* out) const
{
    *out = mValue;
    return true;
}

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsDouble (double*) const
{
    return false;
}

template <typename T>
bool AAX_CParameterValue<T>::GetValueAsString (AAX_IString*) const
{
    return false;
}

// ---- AAX_CParameter ----

template <typename T>
AAX_CParameter<T>::AAX_CParameter (AAX_CParamID identifier, const AAX_IString& name, T defaultValue,
                                   const AAX_ITaperDelegate<T>& taper, const AAX_IDisplayDelegate<T>& display,
                                   bool automatable)
    : mName (name),
      mAutomatable (automatable),
      mTaperDelegate (taper.Clone()),
      mDisplayDelegate (display.Clone()),
      mValue (identifier),
      mDefaultValue (defaultValue)
{
    // A step count still zero at this point becomes 2 for a discrete parameter and 128 otherwise.
    if (mNumSteps == 0)
        SetNumberOfSteps (mType == AAX_eParameterType_Discrete ? 2 : 128);
    // With no automation delegate set yet, SetValue applies the default at once.
    SetValue (mDefaultValue);
}

template <typename T>
AAX_CParameter<T>::~AAX_CParameter()
{
    // Unregisters from the host's delegate before freeing the delegates this object owns.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->UnregisterParameter (Identifier());
    delete mTaperDelegate;
    delete mDisplayDelegate;
}

template <typename T>
AAX_IParameterValue* AAX_CParameter<T>::CloneValue() const
{
    // The copy carries both the value and the identifier.
    return new AAX_CParameterValue<T> (mValue);
}

template <typename T>
AAX_CParamID AAX_CParameter<T>::Identifier() const
{
    return mValue.Identifier();
}

template <typename T>
void AAX_CParameter<T>::SetName (const AAX_CString& name)
{
    mName = name;
}

template <typename T>
const AAX_CString& AAX_CParameter<T>::Name() const
{
    return mName;
}

template <typename T>
void AAX_CParameter<T>::AddShortenedName (const AAX_IString& name)
{
    // Keyed by length, so a second name of the same length replaces the first.
    mShortenedNames[name.Length()] = AAX_CString (name);
}

template <typename T>
const AAX_CString& AAX_CParameter<T>::ShortenedName (int32_t length) const
{
    // E.g. short names of length 2 and 5 with a full name of 9: length 4 gives the 2-character
    // name, 7 gives the 5-character one, and 1 also gives the 2-character name.
    if (length < 0 || static_cast<uint32_t> (length) >= mName.Length() || mShortenedNames.empty())
        return mName;
    // The longest name that fits; when none fits, the shortest there is.
    auto above = mShortenedNames.upper_bound (static_cast<uint32_t> (length));
    if (above == mShortenedNames.begin())
        return above->second;
    return std::prev (above)->second;
}

template <typename T>
void AAX_CParameter<T>::ClearShortenedNames()
{
    mShortenedNames.clear();
}

template <typename T>
bool AAX_CParameter<T>::Automatable() const
{
    return mAutomatable;
}

template <typename T>
void AAX_CParameter<T>::SetAutomationDelegate (AAX_IAutomationDelegate* delegate)
{
    // Switching delegates unregisters from the old one first; passing nullptr only detaches.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->UnregisterParameter (Identifier());
    mAutomationDelegate = delegate;
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->RegisterParameter (Identifier());
}

template <typename T>
void AAX_CParameter<T>::Touch()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostTouchRequest (Identifier());
}

template <typename T>
void AAX_CParameter<T>::Release()
{
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostReleaseRequest (Identifier());
}

template <typename T>
void AAX_CParameter<T>::SetNormalizedValue (double value)
{
    // The taper turns the normalized value into a real one, which then takes SetValue's
    // request-or-apply path.
    SetValue (mTaperDelegate->NormalizedToReal (value));
}

template <typename T>
double AAX_CParameter<T>::GetNormalizedValue() const
{
    return mTaperDelegate->RealToNormalized (mValue.Get());
}

template <typename T>
void AAX_CParameter<T>::SetNormalizedDefaultValue (double value)
{
    // Changes only the default, never the current value; the constrain runs on top of the taper's
    // own conversion.
    mDefaultValue = mTaperDelegate->ConstrainRealValue (mTaperDelegate->NormalizedToReal (value));
}

template <typename T>
double AAX_CParameter<T>::GetNormalizedDefaultValue() const
{
    return mTaperDelegate->RealToNormalized (mDefaultValue);
}

template <typename T>
void AAX_CParameter<T>::SetToDefaultValue()
{
    SetValue (mDefaultValue);
}

template <typename T>
void AAX_CParameter<T>::SetNumberOfSteps (uint32_t steps)
{
    // Zero is ignored, so the count never drops to 0.
    if (steps != 0)
        mNumSteps = steps;
}

template <typename T>
uint32_t AAX_CParameter<T>::GetNumberOfSteps() const
{
    return mNumSteps;
}

template <typename T>
uint32_t AAX_CParameter<T>::GetStepValue() const
{
    return GetStepValueFromNormalizedValue (GetNormalizedValue());
}

// x = s / (N - 1), limited to 0 ... 1
template <typename T>
double AAX_CParameter<T>::GetNormalizedValueFromStep (uint32_t step) const
{
    // E.g. N 5, step 3: 3 / 4 = 0.75. With fewer than 2 steps there is no spacing, and the result
    // is 0.
    const double steps = static_cast<double> (mNumSteps);
    if (steps < 2.0)
        return 0.0;
    return std::clamp (static_cast<double> (step) / (steps - 1.0), 0.0, 1.0);
}

// s = trunc ((N - 1) x + 0.5), limited to 0 ... N - 1
template <typename T>
uint32_t AAX_CParameter<T>::GetStepValueFromNormalizedValue (double value) const
{
    // The +0.5 rounds to the nearest step, e.g. N 5, x 0.6: 4 * 0.6 + 0.5 = 2.9, which truncates
    // to step 2, while x 0.65 gives 3.1, which is step 3.
    const double steps = static_cast<double> (mNumSteps);
    if (steps < 2.0)
        return 0;
    return static_cast<uint32_t> (std::clamp ((steps - 1.0) * value + 0.5, 0.0, steps - 1.0));
}

template <typename T>
void AAX_CParameter<T>::SetStepValue (uint32_t step)
{
    // With fewer than 2 steps, any step is ignored.
    if (mNumSteps < 2)
        return;
    SetNormalizedValue (GetNormalizedValueFromStep (step));
}

template <typename T>
bool AAX_CParameter<T>::GetValueString (int32_t maxChars, AAX_CString* out) const
{
    return mDisplayDelegate->ValueToString (mValue.Get(), maxChars, out);
}

template <typename T>
bool AAX_CParameter<T>::GetValueString (AAX_CString* out) const
{
    return mDisplayDelegate->ValueToString (mValue.Get(), out);
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromBool (bool, double*) const
{
    return false;
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromInt32 (int32_t, double*) const
{
    return false;
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromFloat (float value, double* out) const
{
    *out = mTaperDelegate->RealToNormalized (static_cast<T> (value));
    return true;
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromDouble (double, double*) const
{
    return false;
}

template <typename T>
bool AAX_CParameter<T>::GetNormalizedValueFromString (const AAX_CString& text, double* out) const
{
    T value = T();
    // The normalized value is written even when the parsed value lies outside the taper's bounds,
    // and false is returned then; with a clamping taper, 12 on 0 to 10 writes 1.0 and returns
    // false.
    if (! mDisplayDelegate->StringToValue (text, &value))
        return false;
    *out = mTaperDelegate->RealToNormalized (value);
    return ! (value > mTaperDelegate->GetMaximumValue() || value < mTaperDelegate->GetMinimumValue());
}

template <typename T>
bool AAX_CParameter<T>::GetBoolFromNormalizedValue (double, bool*) const
{
    return false;
}

template <typename T>
bool AAX_CParameter<T>::GetInt32FromNormalizedValue (double, int32_t*) const
{
    return false;
}

template <typename T>
bool AAX_CParameter<T>::GetFloatFromNormalizedValue (double value, float* out) const
{
    *out = static_cast<float> (mTaperDelegate->NormalizedToReal (value));
    return true;
}

template <typename T>
bool AAX_CParameter<T>::GetDoubleFromNormalizedValue (double, double*) const
{
    return false;
}

template <typename T>
bool AAX_CParameter<T>::GetStringFromNormalizedValue (double value, int32_t maxChars, AAX_CString* out) const
{
    const T real = mTaperDelegate->NormalizedToReal (value);
    if (! mDisplayDelegate->ValueToString (real, maxChars, out))
        return false;
    // False when the real value lies outside the taper's minimum and maximum, even though out
    // already holds its text.
    return ! (real > mTaperDelegate->GetMaximumValue() || real < mTaperDelegate->GetMinimumValue());
}

template <typename T>
bool AAX_CParameter<T>::GetStringFromNormalizedValue (double value, AAX_CString* out) const
{
    const T real = mTaperDelegate->NormalizedToReal (value);
    if (! mDisplayDelegate->ValueToString (real, out))
        return false;
    return ! (real > mTaperDelegate->GetMaximumValue() || real < mTaperDelegate->GetMinimumValue());
}

template <typename T>
bool AAX_CParameter<T>::SetValueFromString (const AAX_CString& text)
{
    T value = T();
    // Unlike GetNormalizedValueFromString, an out-of-range value is not refused here; SetValue
    // passes it on through the taper.
    if (! mDisplayDelegate->StringToValue (text, &value))
        return false;
    SetValue (value);
    return true;
}

template <typename T>
bool AAX_CParameter<T>::GetValueAsBool (bool* out) const
{
    return mValue.GetValueAsBool (out);
}

template <typename T>
bool AAX_CParameter<T>::GetValueAsInt32 (int32_t* out) const
{
    return mValue.GetValueAsInt32 (out);
}

template <typename T>
bool AAX_CParameter<T>::GetValueAsFloat (float* out) const
{
    return mValue.GetValueAsFloat (out);
}

template <typename T>
bool AAX_CParameter<T>::GetValueAsDouble (double* out) const
{
    return mValue.GetValueAsDouble (out);
}

template <typename T>
bool AAX_CParameter<T>::GetValueAsString (AAX_IString* out) const
{
    if (out == nullptr)
        return false;
    // The text comes from the display delegate; out is assigned only when that conversion
    // succeeds.
    AAX_CString text;
    const bool converted = GetValueString (&text);
    if (converted)
        *out = text;
    return converted;
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithBool (bool)
{
    return false;
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithInt32 (int32_t)
{
    return false;
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithFloat (float value)
{
    SetValue (static_cast<T> (value));
    return true;
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithDouble (double)
{
    return false;
}

template <typename T>
bool AAX_CParameter<T>::SetValueWithString (const AAX_IString& text)
{
    return SetValueFromString (AAX_CString (text));
}

template <typename T>
void AAX_CParameter<T>::SetType (AAX_EParameterType type)
{
    mType = type;
}

template <typename T>
AAX_EParameterType AAX_CParameter<T>::GetType() const
{
    return mType;
}

template <typename T>
void AAX_CParameter<T>::SetOrientation (AAX_EParameterOrientation orientation)
{
    mOrientation = orientation;
}

template <typename T>
AAX_EParameterOrientation AAX_CParameter<T>::GetOrientation() const
{
    return mOrientation;
}

template <typename T>
void AAX_CParameter<T>::SetTaperDelegate (const AAX_ITaperDelegateBase& taper, bool preserveValue)
{
    // A taper for another value type cannot convert this parameter's values; keep the old one.
    const auto* typed = dynamic_cast<const AAX_ITaperDelegate<T>*> (&taper);
    if (typed == nullptr)
        return;
    // Read through the old taper, before it is replaced.
    const double normalized = GetNormalizedValue();
    AAX_ITaperDelegate<T>* old = mTaperDelegate;
    mTaperDelegate = typed->Clone();
    delete old;
    // Forces the next UpdateNormalizedValue to store and post even an unchanged real value.
    mNeedNotify = true;
    // preserveValue keeps the real value and requests it again through SetValue. Otherwise the old
    // normalized position is mapped through the new taper, e.g. 0.5 on 0 to 10 (value 5) becomes
    // 50 on 0 to 100.
    if (preserveValue)
        SetValue (mValue.Get());
    else
        UpdateNormalizedValue (normalized);
}

template <typename T>
void AAX_CParameter<T>::SetDisplayDelegate (const AAX_IDisplayDelegateBase& display)
{
    const auto* typed = dynamic_cast<const AAX_IDisplayDelegate<T>*> (&display);
    if (typed == nullptr)
        return;
    AAX_IDisplayDelegate<T>* old = mDisplayDelegate;
    mDisplayDelegate = typed->Clone();
    delete old;
    // A new display delegate changes only the text, so the host is sent the same normalized value
    // again.
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostCurrentValue (Identifier(), GetNormalizedValue());
}

template <typename T>
void AAX_CParameter<T>::UpdateNormalizedValue (double value)
{
    const T real = mTaperDelegate->NormalizedToReal (value);
    // An unchanged real value is skipped unless a notify is pending; the delegate is sent the
    // requested normalized value, not one recomputed from the stored real value.
    if (! mNeedNotify && real == mValue.Get())
        return;
    mValue.Set (real);
    if (mAutomationDelegate != nullptr)
        mAutomationDelegate->PostCurrentValue (Identifier(), value);
    mNeedNotify = false;
}

template <typename T>
void AAX_CParameter<T>::SetValue (T value)
{
    const double normalized = mTaperDelegate->RealToNormalized (value);
    if (mAutomationDelegate != nullptr)
    {
        // The host answers through UpdateNormalizedValue; the value changes only then.
        Touch();
        mAutomationDelegate->PostSetValueRequest (Identifier(), normalized);
        Release();
    }
    else
    {
        // Makes the update below store the value even when it is unchanged.
        mNeedNotify = true;
        UpdateNormalizedValue (normalized);
    }
}

template class AAX_CParameterValue<float>;
template class AAX_CParameter<float>;
