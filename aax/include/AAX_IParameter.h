// One parameter as the effect parameters and the packet dispatcher see it, and a named value.
#pragma once

#include "AAX_CString.h"
#include "AAX_Enums.h"

// The three delegate types are declared ahead only. Parameters take them as a pointer or a const
// reference, so their full types are not needed here.
class AAX_IAutomationDelegate;
class AAX_ITaperDelegateBase;
class AAX_IDisplayDelegateBase;

// A detached value tied to a parameter id. Each GetValueAs call returns false when the value
// cannot be given as that type, and writes through out only on success.
class AAX_IParameterValue
{
public:
    virtual ~AAX_IParameterValue() {}
    virtual AAX_IParameterValue* Clone() const = 0;  // owned by the caller
    virtual AAX_CParamID Identifier() const = 0;
    virtual bool GetValueAsBool (bool* out) const = 0;
    virtual bool GetValueAsInt32 (int32_t* out) const = 0;
    virtual bool GetValueAsFloat (float* out) const = 0;
    virtual bool GetValueAsDouble (double* out) const = 0;
    virtual bool GetValueAsString (AAX_IString* out) const = 0;
};

// A parameter holds a normalized double and converts it to typed real values, text and steps. The
// conversion functions declared const only translate values, while the Set functions change the
// parameter itself.
class AAX_IParameter
{
public:
    virtual ~AAX_IParameter() {}
    virtual AAX_IParameterValue* CloneValue() const = 0;  // owned by the caller
    virtual AAX_CParamID Identifier() const = 0;
    // Name() returns a reference to the stored name, so a later SetName changes what an earlier
    // reference reads.
    virtual void SetName (const AAX_CString& name) = 0;
    virtual const AAX_CString& Name() const = 0;
    virtual void AddShortenedName (const AAX_IString& name) = 0;
    // Returns the stored short name chosen for the given length, as a reference owned by the
    // parameter.
    virtual const AAX_CString& ShortenedName (int32_t length) const = 0;
    virtual void ClearShortenedNames() = 0;
    virtual bool Automatable() const = 0;
    // Only a pointer is passed, so whoever set the automation delegate has to keep it alive.
    virtual void SetAutomationDelegate (AAX_IAutomationDelegate* delegate) = 0;
    // Touch and Release bracket one edit gesture, so the two are called in pairs.
    virtual void Touch() = 0;
    virtual void Release() = 0;
    virtual void SetNormalizedValue (double value) = 0;
    virtual double GetNormalizedValue() const = 0;
    virtual void SetNormalizedDefaultValue (double value) = 0;
    virtual double GetNormalizedDefaultValue() const = 0;
    virtual void SetToDefaultValue() = 0;
    // steps is the count of discrete steps. GetStepValueFromNormalizedValue and
    // GetNormalizedValueFromStep map between a step and the normalized range.
    virtual void SetNumberOfSteps (uint32_t steps) = 0;
    virtual uint32_t GetNumberOfSteps() const = 0;
    virtual uint32_t GetStepValue() const = 0;
    virtual double GetNormalizedValueFromStep (uint32_t step) const = 0;
    virtual uint32_t GetStepValueFromNormalizedValue (double value) const = 0;
    virtual void SetStepValue (uint32_t step) = 0;
    // maxChars limits the length of the text produced. The overload without it has no such limit.
    virtual bool GetValueString (int32_t maxChars, AAX_CString* out) const = 0;
    virtual bool GetValueString (AAX_CString* out) const = 0;
    // Each GetNormalizedValueFrom function converts a typed value to normalized form without
    // touching the parameter's value. It returns false when the value cannot be converted.
    virtual bool GetNormalizedValueFromBool (bool value, double* out) const = 0;
    virtual bool GetNormalizedValueFromInt32 (int32_t value, double* out) const = 0;
    virtual bool GetNormalizedValueFromFloat (float value, double* out) const = 0;
    virtual bool GetNormalizedValueFromDouble (double value, double* out) const = 0;
    virtual bool GetNormalizedValueFromString (const AAX_CString& text, double* out) const = 0;
    // This is the reverse direction: a normalized value in, a typed value out, and the parameter's
    // own value is left alone.
    virtual bool GetBoolFromNormalizedValue (double value, bool* out) const = 0;
    virtual bool GetInt32FromNormalizedValue (double value, int32_t* out) const = 0;
    virtual bool GetFloatFromNormalizedValue (double value, float* out) const = 0;
    virtual bool GetDoubleFromNormalizedValue (double value, double* out) const = 0;
    virtual bool GetStringFromNormalizedValue (double value, int32_t maxChars, AAX_CString* out) const = 0;
    virtual bool GetStringFromNormalizedValue (double value, AAX_CString* out) const = 0;
    // Unlike GetNormalizedValueFromString, this parses the text and also stores the result in the
    // parameter.
    virtual bool SetValueFromString (const AAX_CString& text) = 0;
    virtual bool GetValueAsBool (bool* out) const = 0;
    virtual bool GetValueAsInt32 (int32_t* out) const = 0;
    virtual bool GetValueAsFloat (float* out) const = 0;
    virtual bool GetValueAsDouble (double* out) const = 0;
    virtual bool GetValueAsString (AAX_IString* out) const = 0;
    // Each SetValueWith function returns false when the value cannot be taken as this parameter's
    // type.
    virtual bool SetValueWithBool (bool value) = 0;
    virtual bool SetValueWithInt32 (int32_t value) = 0;
    virtual bool SetValueWithFloat (float value) = 0;
    virtual bool SetValueWithDouble (double value) = 0;
    virtual bool SetValueWithString (const AAX_IString& text) = 0;
    virtual void SetType (AAX_EParameterType type) = 0;
    virtual AAX_EParameterType GetType() const = 0;
    virtual void SetOrientation (AAX_EParameterOrientation orientation) = 0;
    virtual AAX_EParameterOrientation GetOrientation() const = 0;
    // The taper comes in by const reference, so the parameter has to keep its own copy.
    // preserveValue chooses whether the current value is carried over to the new taper.
    virtual void SetTaperDelegate (const AAX_ITaperDelegateBase& taper, bool preserveValue) = 0;
    // Takes a display delegate by const reference, so the parameter keeps its own copy of it as
    // well.
    virtual void SetDisplayDelegate (const AAX_IDisplayDelegateBase& display) = 0;
    virtual void UpdateNormalizedValue (double value) = 0;

    // Callers hand over plain C strings; subclasses bring this in with a using-declaration.
    void AddShortenedName (const char* name) { AddShortenedName (AAX_CString (name)); }
};
