// The float parameter with its linear taper and three-decimal display, driven directly and
// through the automation wrapper on a recording host.
#include "tests/harness/check.h"

#include <memory>

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_VAutomationDelegate.h"
#include "tests/aax/recording_host.h"

using namespace rechost;

namespace
{
using Taper = AAX_CLinearTaperDelegate<float, 0>;
using Display = AAX_CNumberDisplayDelegate<float, 3, 0>;

// Builds the float parameter under test with a linear taper over [min, max] and the three-decimal
// display; with no arguments it is "Gain", default 0.5, range 0 to 1. The trailing true makes it
// automatable, which the new-parameter test reads back through Automatable().
std::unique_ptr<AAX_CParameter<float>> makeParameter (const char* id = "Gain", float defaultValue = 0.5f,
                                                      float min = 0.0f, float max = 1.0f, const char* name = "Gain")
{
    return std::make_unique<AAX_CParameter<float>> (id, AAX_CString (name), defaultValue, Taper (min, max), Display(), true);
}

// The automation interface of a recording host, wrapped as the effect parameters wrap it.
struct AutomationHost
{
    // The unknown must be told to answer the automation id before the wrapper is built, so that a
    // query for that id through the wrapper finds the recording Automation object. The cast relies
    // on Object placing QueryInterface, AddRef and Release in slots 0 to 2.
    AutomationHost()
    {
        unknown.answer (ids::automation, &automation);
        wrapper = std::make_unique<AAX_VAutomationDelegate> (reinterpret_cast<IACFUnknown*> (&unknown));
    }
    // Declared before the two objects, because both keep a reference to it and it must already
    // exist when they are constructed.
    Log log;
    Object unknown { log, "unknown" };
    Automation automation { log, "auto" };
    // Declared last, so it is destroyed first, while the objects it may still hold references to
    // are alive.
    std::unique_ptr<AAX_VAutomationDelegate> wrapper;
};
} // namespace

TEST_CASE ("linear taper: constrain, normalized to real and back, inverted and empty ranges")
{
    enum Op { constrain, toReal, toNormalized };
    struct Case
    {
        float min, max;
        Op op;
        double in, expected;
    };
    // Inverted ranges run from min to max, not from low to high: for [10, 0], 2.5 normalizes to
    // (2.5 − 10) / (0 − 10) = 0.75 and 0.25 becomes 10 + 0.25 × (0 − 10) = 7.5. Constraining
    // clamps to the two ends in either order, and a range with equal ends gives 0.5 on the way to
    // normalized and the end itself on the way back.
    const Case cases[] {
        { 0, 1, toReal, 1.5, 1.0 },       { 0, 1, toReal, -0.5, 0.0 },         { 0, 1, toReal, 0.25, 0.25 },
        { 0, 1, toNormalized, -3, 0.0 },  { 0, 1, toNormalized, 0.5, 0.5 },    { 0, 1, constrain, 0.3, 0.3f },
        { 2, 2, constrain, 5, 2.0 },      { 2, 2, toNormalized, 7, 0.5 },      { 2, 2, toReal, 0.3, 2.0 },
        { 10, 0, toNormalized, 10, 0.0 }, { 10, 0, toNormalized, 0, 1.0 },     { 10, 0, toNormalized, 2.5, 0.75 },
        { 10, 0, toReal, 0.25, 7.5 },     { 10, 0, constrain, 11, 10.0 },      { 10, 0, constrain, -1, 0.0 },
        { -12, 12, toReal, 0.5, 0.0 },    { -12, 12, toNormalized, 6, 0.75 },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("[" << c.min << ", " << c.max << "] op " << int (c.op) << " of " << c.in);
        const Taper taper (c.min, c.max);
        // Both the taper and its clone run every case, so the clone must copy the range exactly.
        std::unique_ptr<AAX_ITaperDelegate<float>> clone (taper.Clone());
        const AAX_ITaperDelegate<float>* both[] = { &taper, clone.get() };
        for (const AAX_ITaperDelegate<float>* t : both)
        {
            // The taper works in float, so real inputs are narrowed before the call; that is why
            // the constrain case for 0.3 expects 0.3f, and 1e-7 absorbs the remaining float
            // rounding.
            const double out = c.op == constrain ? t->ConstrainRealValue (float (c.in))
                             : c.op == toReal    ? t->NormalizedToReal (c.in)
                                                 : t->RealToNormalized (float (c.in));
            CHECK_NEAR (out, c.expected, 1e-7);
            CHECK_EQ (t->GetMinimumValue(), c.min);
            CHECK_EQ (t->GetMaximumValue(), c.max);
        }
    }
}

TEST_CASE ("number display: three decimals, cut to a maximum without a dangling point; text to value")
{
    struct Case
    {
        float value;
        int32_t maxChars;  // -100: the variant without a maximum
        const char* text;
    };
    // Cutting happens after formatting, then a trailing point is dropped: 0.5 formats as "0.500",
    // and cut to two characters "0." becomes "0"; -12 in four becomes "-12." then "-12"; 1234.5 in
    // five becomes "1234." then "1234". A maximum of 0 or below yields an empty text.
    const Case cases[] {
        { 0.5f, -100, "0.500" }, { 0.5f, 4, "0.50" }, { 0.5f, 2, "0" },   { 0.5f, 0, "" },        { 0.5f, -1, "" },
        { -12.0f, -100, "-12.000" }, { -12.0f, 4, "-12" }, { 1234.5f, 5, "1234" }, { 0.5f, 31, "0.500" },
    };
    const Display display;
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.value << " in " << c.maxChars);
        // Starts non-empty so that a case expecting "" proves the text was overwritten, not left
        // alone.
        AAX_CString out ("stale");
        CHECK (c.maxChars == -100 ? display.ValueToString (c.value, &out) : display.ValueToString (c.value, c.maxChars, &out));
        CHECK_EQ (out.StdString(), std::string (c.text));
    }

    // A failed parse still writes 0 over the previous value, so the old value does not survive it.
    float value = 9.0f;
    CHECK (! display.StringToValue (AAX_CString ("abc"), &value));
    CHECK_EQ (value, 0.0f);
    CHECK (display.StringToValue (AAX_CString ("0.25"), &value));
    CHECK_EQ (value, 0.25f);
}

TEST_CASE ("a new parameter: 128 steps, continuous, its constrained default, a 31-character identifier")
{
    // The 40-character id keeps only its first 31 characters, and the default 1.5 lies outside the
    // 0 to 1 range.
    auto p = makeParameter ("0123456789012345678901234567890123456789", 1.5f);
    CHECK_EQ (std::string (p->Identifier()), std::string ("0123456789012345678901234567890"));
    CHECK_EQ (p->GetNumberOfSteps(), 128u);
    CHECK_EQ (p->GetType(), AAX_eParameterType_Continuous);
    CHECK_EQ (p->GetOrientation(), AAX_eParameterOrientation_Default);
    CHECK (p->Automatable());
    CHECK_EQ (p->GetValue(), 1.0f);                    // the default is stored as given ...
    CHECK_EQ (p->GetNormalizedDefaultValue(), 1.0);    // ... and constrained when converted
    // The normalized default 1.5 is accepted, yet resetting to default after moving to 0 lands on
    // 1.0, the constrained end.
    p->SetNormalizedDefaultValue (1.5);
    p->SetNormalizedValue (0.0);
    p->SetToDefaultValue();
    CHECK_EQ (p->GetValue(), 1.0f);

    // The cloned value carries only a float: the bool and double getters fail and leave b and d at
    // their preset true and 7.
    std::unique_ptr<AAX_IParameterValue> value (p->CloneValue());
    float f = 0;
    CHECK (value->GetValueAsFloat (&f));
    CHECK_EQ (f, 1.0f);
    CHECK_EQ (std::string (value->Identifier()), std::string (p->Identifier()));
    std::unique_ptr<AAX_IParameterValue> copy (value->Clone());
    CHECK_EQ (std::string (copy->Identifier()), std::string (p->Identifier()));
    bool b = true;
    double d = 7;
    CHECK (! value->GetValueAsBool (&b));
    CHECK (! value->GetValueAsDouble (&d));
    CHECK (b);
    CHECK_EQ (d, 7.0);
}

TEST_CASE ("steps: normalized from step and back, limits, too few steps")
{
    auto p = makeParameter();
    struct Case
    {
        uint32_t steps;
        uint32_t step;
        double normalizedFromStep;
        double normalized;
        uint32_t stepFromNormalized;
    };
    // Steps are spread over 0 to 1 with steps − 1 gaps, and normalized values round to the nearest
    // step: with 128 steps, 0.5 × 127 = 63.5 gives 64, 0.997 × 127 ≈ 126.62 gives 127 and 0.996 ×
    // 127 ≈ 126.49 gives 126. Steps past the last and normalized values outside 0 to 1 clamp; with
    // one step both directions give 0.
    const Case cases[] {
        { 128, 127, 1.0, 0.5, 64 },  { 128, 200, 1.0, 1.2, 127 }, { 128, 0, 0.0, -0.3, 0 },
        { 128, 64, 64.0 / 127.0, 0.997, 127 }, { 128, 64, 64.0 / 127.0, 0.996, 126 }, { 2, 1, 1.0, 0.49, 0 }, { 1, 1, 0.0, 0.9, 0 },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.steps << " steps, step " << c.step << ", normalized " << c.normalized);
        p->SetNumberOfSteps (c.steps);
        CHECK_NEAR (p->GetNormalizedValueFromStep (c.step), c.normalizedFromStep, 1e-15);
        CHECK_EQ (p->GetStepValueFromNormalizedValue (c.normalized), c.stepFromNormalized);
    }

    // With five steps, step 3 is 3 / 4 = 0.75; a count of 0 leaves the previous count in place.
    p->SetNumberOfSteps (5);
    p->SetNumberOfSteps (0);  // ignored
    CHECK_EQ (p->GetNumberOfSteps(), 5u);
    p->SetStepValue (3);
    CHECK_EQ (p->GetValue(), 0.75f);
    CHECK_EQ (p->GetStepValue(), 3u);
    p->SetNumberOfSteps (1);
    p->SetStepValue (0);  // nothing with fewer than two steps
    CHECK_EQ (p->GetValue(), 0.75f);
}

TEST_CASE ("shortened names: the longest that fits, else the shortest, else the full name")
{
    auto p = makeParameter ("Dist", 0.5f, 0, 1, "Distortion");
    CHECK_EQ (p->ShortenedName (3).StdString(), std::string ("Distortion"));  // none stored yet
    // Names are kept one per length, so "Dist" replaces "Dst!". A request for n characters returns
    // the longest stored name of at most n, the shortest if none fits (1 gives "Ds"), and the full
    // name when it fits itself or n is negative.
    p->AddShortenedName ("Dst!");
    p->AddShortenedName ("Dist");  // same length: replaces
    p->AddShortenedName (AAX_CString ("Ds"));
    const std::pair<int32_t, const char*> cases[] {
        { 3, "Ds" }, { 4, "Dist" }, { 9, "Dist" }, { 1, "Ds" }, { 10, "Distortion" }, { 31, "Distortion" }, { -1, "Distortion" },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("length " << c.first);
        CHECK_EQ (p->ShortenedName (c.first).StdString(), std::string (c.second));
    }
    p->ClearShortenedNames();
    CHECK_EQ (p->ShortenedName (3).StdString(), std::string ("Distortion"));
}

TEST_CASE ("SetValue without an automation delegate stores at once")
{
    auto p = makeParameter();
    p->SetValue (0.25f);
    CHECK_EQ (p->GetValue(), 0.25f);
    // 2.0 is past the range and stored as 1.0; of the typed setters only the float one is
    // accepted, and the refused ones leave the value untouched.
    p->SetValue (2.0f);
    CHECK_EQ (p->GetValue(), 1.0f);
    CHECK (p->SetValueWithFloat (0.125f));
    CHECK_EQ (p->GetValue(), 0.125f);
    CHECK (! p->SetValueWithBool (true));
    CHECK (! p->SetValueWithInt32 (1));
    CHECK (! p->SetValueWithDouble (0.5));
    CHECK_EQ (p->GetValue(), 0.125f);
    p->UpdateNormalizedValue (0.5);
    CHECK_EQ (p->GetValue(), 0.5f);
}

TEST_CASE ("SetValue with an automation delegate: Touch, request, Release; the value changes when the host answers")
{
    AutomationHost host;
    {
        auto p = makeParameter();
        p->SetAutomationDelegate (&*host.wrapper);
        // Slot numbers are those of the recording Automation object: 3 registers, 4 unregisters, 5
        // requests a value, 6 posts the current value, 7 touches and 8 releases.
        CHECK_EQ (str (host.log.calls), str (std::vector<Call> { { "auto", 3, args ("Gain") } }));

        host.log.clear();
        // With a delegate, SetValue only asks: touch, a request carrying the normalized 0.25, then
        // release, and the stored value stays at 0.5.
        p->SetValue (0.25f);
        CHECK_EQ (str (host.log.calls), str (std::vector<Call> {
                                            { "auto", 7, args ("Gain") }, { "auto", 5, args ("Gain", 0.25) }, { "auto", 8, args ("Gain") } }));
        CHECK_EQ (p->GetValue(), 0.5f);

        host.log.clear();
        p->UpdateNormalizedValue (0.25);  // the host's answer
        CHECK_EQ (p->GetValue(), 0.25f);
        CHECK_EQ (str (host.log.calls), str (std::vector<Call> { { "auto", 6, args ("Gain", 0.25) } }));

        host.log.clear();
        p->UpdateNormalizedValue (0.25);  // unchanged: nothing to report
        CHECK (host.log.calls.empty());

        host.log.clear();
        // Parsing succeeds but again only requests, so the value stays at 0.25 and the same three
        // calls are logged.
        CHECK (p->SetValueFromString (AAX_CString ("0.75")));  // goes the same way
        CHECK_EQ (p->GetValue(), 0.25f);
        CHECK_EQ (host.log.calls.size(), size_t (3));

        host.log.clear();
        // false keeps the normalized value, so the same range leaves 0.25 unchanged, yet slot 6 is
        // still posted.
        p->SetTaperDelegate (Taper (0.0f, 1.0f), false);  // same value, but a new taper must be reported
        CHECK_EQ (str (host.log.calls), str (std::vector<Call> { { "auto", 6, args ("Gain", 0.25) } }));

        host.log.clear();
        p->SetDisplayDelegate (Display());  // the host refreshes the text
        CHECK_EQ (str (host.log.calls), str (std::vector<Call> { { "auto", 6, args ("Gain", 0.25) } }));

        host.log.clear();
        p->Touch();
        p->Release();
        CHECK_EQ (str (host.log.calls), str (std::vector<Call> { { "auto", 7, args ("Gain") }, { "auto", 8, args ("Gain") } }));
        // Cleared inside the scope so that only the calls made while p is destroyed remain for the
        // check below.
        host.log.clear();
    }
    // The destructor unregisters.
    CHECK_EQ (str (host.log.calls), str (std::vector<Call> { { "auto", 4, args ("Gain") } }));
}

TEST_CASE ("changing the automation delegate unregisters from the old one first")
{
    AutomationHost first, second;
    auto p = makeParameter();
    p->SetAutomationDelegate (&*first.wrapper);
    // Switching logs slot 4 on the first host before slot 3 on the second, and nullptr unregisters
    // without registering anywhere.
    p->SetAutomationDelegate (&*second.wrapper);
    CHECK_EQ (first.log.last(), (Call { "auto", 4, args ("Gain") }));
    CHECK_EQ (second.log.last(), (Call { "auto", 3, args ("Gain") }));
    p->SetAutomationDelegate (nullptr);
    CHECK_EQ (second.log.last(), (Call { "auto", 4, args ("Gain") }));
    second.log.clear();
    // With no delegate left, destruction has nothing to unregister.
    p.reset();
    CHECK (second.log.calls.empty());
}

TEST_CASE ("text conversions: in range, out of range, not a number")
{
    auto p = makeParameter();
    double normalized = 9;
    CHECK (p->GetNormalizedValueFromString (AAX_CString ("0.25"), &normalized));
    CHECK_EQ (normalized, 0.25);
    CHECK (! p->GetNormalizedValueFromString (AAX_CString ("1.5"), &normalized));
    CHECK_EQ (normalized, 1.0);  // constrained, though reported out of range
    // An unparsable text, unlike an out-of-range one, leaves the output untouched.
    normalized = 9;
    CHECK (! p->GetNormalizedValueFromString (AAX_CString ("abc"), &normalized));
    CHECK_EQ (normalized, 9.0);

    AAX_CString text;
    // Four characters cut "0.500" to "0.50"; without a maximum all three decimals stay, as in
    // "0.125".
    CHECK (p->GetStringFromNormalizedValue (0.5, 4, &text));
    CHECK_EQ (text.StdString(), std::string ("0.50"));
    CHECK (p->GetStringFromNormalizedValue (0.125, &text));
    CHECK_EQ (text.StdString(), std::string ("0.125"));

    CHECK (! p->SetValueFromString (AAX_CString ("x")));
    CHECK_EQ (p->GetValue(), 0.5f);
    CHECK (p->SetValueWithString (AAX_CString ("0.75")));
    CHECK_EQ (p->GetValue(), 0.75f);
    // A maximum of 3 cuts "0.750" to "0.7", while GetValueAsString gives the full "0.750" and
    // refuses a null destination.
    CHECK (p->GetValueString (3, &text));
    CHECK_EQ (text.StdString(), std::string ("0.7"));
    AAX_CString asString;
    CHECK (p->GetValueAsString (&asString));
    CHECK_EQ (asString.StdString(), std::string ("0.750"));
    CHECK (! p->GetValueAsString (nullptr));

    float f = 0;
    CHECK (p->GetFloatFromNormalizedValue (0.5, &f));
    CHECK_EQ (f, 0.5f);
    // Real values beyond the range convert to the clamped 1.0; bool and int32 conversions are
    // refused for a float parameter and leave i at 3.
    CHECK (p->GetNormalizedValueFromFloat (2.0f, &normalized));
    CHECK_EQ (normalized, 1.0);
    bool b = false;
    int32_t i = 3;
    CHECK (! p->GetBoolFromNormalizedValue (0.5, &b));
    CHECK (! p->GetInt32FromNormalizedValue (0.5, &i));
    CHECK (! p->GetNormalizedValueFromBool (true, &normalized));
    CHECK (! p->GetValueAsBool (&b));
    CHECK (! p->GetValueAsInt32 (&i));
    CHECK_EQ (i, 3);
}

TEST_CASE ("a new taper keeps either the real value or the normalized value")
{
    auto kept = makeParameter();
    // true keeps the real value 0.5, so under 0 to 10 it normalizes to 0.05; false keeps the
    // normalized 0.5 and the real value follows to 5.
    kept->SetTaperDelegate (Taper (0.0f, 10.0f), true);
    CHECK_EQ (kept->GetValue(), 0.5f);
    CHECK_NEAR (kept->GetNormalizedValue(), 0.05, 1e-9);

    auto followed = makeParameter();
    followed->SetTaperDelegate (Taper (0.0f, 10.0f), false);
    CHECK_EQ (followed->GetValue(), 5.0f);
    CHECK_EQ (followed->GetNormalizedValue(), 0.5);

    auto narrowed = makeParameter ("Gain", 0.75f);
    narrowed->SetTaperDelegate (Taper (0.0f, 0.5f), true);  // kept, but constrained to the new range
    CHECK_EQ (narrowed->GetValue(), 0.5f);
}
