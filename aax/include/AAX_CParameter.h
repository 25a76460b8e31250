// A parameter holding a real value of type T, converted through owned taper and display
// delegates, reporting changes through the host's automation delegate.
#pragma once

#include <map>

#include "AAX_IAutomationDelegate.h"
#include "AAX_IDisplayDelegate.h"
#include "AAX_IParameter.h"
#include "AAX_ITaperDelegate.h"

// Holds an identifier and a value of type T by value. The identifier is a fixed 32-byte array, so
// it carries at most 31 characters plus its NUL.
template <typename T>
class AAX_CParameterValue : public AAX_IParameterValue
{
public:
    // Explicit, so a bare id cannot convert silently into a value object. The value defaults to
    // T(), which is 0.0f for float.
    explicit AAX_CParameterValue (AAX_CParamID identifier, T value = T());
    AAX_CParameterValue (const AAX_CParameterValue& other);  // an identifier is cut to 31 characters

    AAX_IParameterValue* Clone() const override;
    AAX_CParamID Identifier() const override;
    bool GetValueAsBool (bool* out) const override;
    bool GetValueAsInt32 (int32_t* out) const override;
    bool GetValueAsFloat (float* out) const override;
    bool GetValueAsDouble (double* out) const override;
    bool GetValueAsString (AAX_IString* out) const override;

    // Get and Set touch only the stored value: no taper, display delegate or automation delegate
    // is involved.
    T Get() const { return mValue; }
    void Set (T value) { mValue = value; }

private:
    char mIdentifier[32];
    T mValue;
};

// Not copyable: it holds raw pointers to delegates it owns, so a member-wise copy would let two
// parameters delete the same delegates.
template <typename T>
class AAX_CParameter : public AAX_IParameter
{
public:
    // Automatable defaults to false, so a parameter must ask to be automatable. The taper and
    // display come in by reference to their interface types.
    AAX_CParameter (AAX_CParamID identifier, const AAX_IString& name, T defaultValue,
                    const AAX_ITaperDelegate<T>& taper, const AAX_IDisplayDelegate<T>& display,
                    bool automatable = false);
    ~AAX_CParameter() override;
    AAX_CParameter (const AAX_CParameter&) = delete;
    AAX_CParameter& operator= (const AAX_CParameter&) = delete;

    using AAX_IParameter::AddShortenedName;

    AAX_IParameterValue* CloneValue() const override;
    AAX_CParamID Identifier() const override;
    void SetName (const AAX_CString& name) override;
    const AAX_CString& Name() const override;
    // Overriding one AddShortenedName would hide the base class's other overloads. The using
    // declaration above keeps those overloads callable.
    void AddShortenedName (const AAX_IString& name) override;
    // Shortened names live in a map keyed by unsigned length, so they stay in ascending key order
    // with one name per key.
    const AAX_CString& ShortenedName (int32_t length) const override;
    void ClearShortenedNames() override;
    bool Automatable() const override;
    void SetAutomationDelegate (AAX_IAutomationDelegate* delegate) override;
    void Touch() override;
    void Release() override;
    void SetNormalizedValue (double value) override;
    double GetNormalizedValue() const override;
    void SetNormalizedDefaultValue (double value) override;
    double GetNormalizedDefaultValue() const override;
    void SetToDefaultValue() override;
    // mNumSteps starts at 0 until SetNumberOfSteps is called.
    void SetNumberOfSteps (uint32_t steps) override;
    uint32_t GetNumberOfSteps() const override;
    uint32_t GetStepValue() const override;
    double GetNormalizedValueFromStep (uint32_t step) const override;
    uint32_t GetStepValueFromNormalizedValue (double value) const override;
    void SetStepValue (uint32_t step) override;
    bool GetValueString (int32_t maxChars, AAX_CString* out) const override;
    bool GetValueString (AAX_CString* out) const override;
    bool GetNormalizedValueFromBool (bool value, double* out) const override;
    bool GetNormalizedValueFromInt32 (int32_t value, double* out) const override;
    bool GetNormalizedValueFromFloat (float value, double* out) const override;
    bool GetNormalizedValueFromDouble (double value, double* out) const override;
    bool GetNormalizedValueFromString (const AAX_CString& text, double* out) const override;
    bool GetBoolFromNormalizedValue (double value, bool* out) const override;
    bool GetInt32FromNormalizedValue (double value, int32_t* out) const override;
    bool GetFloatFromNormalizedValue (double value, float* out) const override;
    bool GetDoubleFromNormalizedValue (double value, double* out) const override;
    bool GetStringFromNormalizedValue (double value, int32_t maxChars, AAX_CString* out) const override;
    bool GetStringFromNormalizedValue (double value, AAX_CString* out) const override;
    bool SetValueFromString (const AAX_CString& text) override;
    bool GetValueAsBool (bool* out) const override;
    bool GetValueAsInt32 (int32_t* out) const override;
    bool GetValueAsFloat (float* out) const override;
    bool GetValueAsDouble (double* out) const override;
    bool GetValueAsString (AAX_IString* out) const override;
    bool SetValueWithBool (bool value) override;
    bool SetValueWithInt32 (int32_t value) override;
    bool SetValueWithFloat (float value) override;
    bool SetValueWithDouble (double value) override;
    bool SetValueWithString (const AAX_IString& text) override;
    void SetType (AAX_EParameterType type) override;
    AAX_EParameterType GetType() const override;
    void SetOrientation (AAX_EParameterOrientation orientation) override;
    AAX_EParameterOrientation GetOrientation() const override;
    // Accepts the untyped delegate bases, while the fields are AAX_ITaperDelegate<T> and
    // AAX_IDisplayDelegate<T>.
    void SetTaperDelegate (const AAX_ITaperDelegateBase& taper, bool preserveValue) override;
    void SetDisplayDelegate (const AAX_IDisplayDelegateBase& display) override;
    void UpdateNormalizedValue (double value) override;

    // The one path by which the plug-in side changes the value.
    void SetValue (T value);
    // Returns the stored real value straight from mValue, without going through the taper.
    T GetValue() const { return mValue.Get(); }

private:
    AAX_CString mName;
    std::map<uint32_t, AAX_CString> mShortenedNames;
    // Set from the constructor argument. This class declares no setter for it.
    bool mAutomatable;
    uint32_t mNumSteps = 0;
    // A new parameter is continuous with default orientation (0) until SetType and SetOrientation
    // change these.
    AAX_EParameterType mType = AAX_eParameterType_Continuous;
    AAX_EParameterOrientation mOrientation = AAX_eParameterOrientation_Default;
    // Raw pointers to the owned taper and display. The class declares its own destructor.
    AAX_ITaperDelegate<T>* mTaperDelegate;
    AAX_IDisplayDelegate<T>* mDisplayDelegate;
    // Null until SetAutomationDelegate supplies one.
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    bool mNeedNotify = true;
    // Keeps the value inside an AAX_CParameterValue<T>, which also carries the identifier, so one
    // object holds both.
    AAX_CParameterValue<T> mValue;
    // The default is kept as a real value of type T, not as a normalized one.
    T mDefaultValue;
};

// The library provides the float instance JUCE's AAX client uses.
extern template class AAX_CParameterValue<float>;
// Explicit instantiation declarations: including files do not instantiate the float versions
// themselves and instead link to the library's single instantiation.
extern template class AAX_CParameter<float>;
