// Result codes: names and printed forms, exception messages, and the checked result.
#include "tests/harness/check.h"

#include "AAX_CheckedResult.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_ResultCodes.h"
#include "tests/aax/fake_host.h"

namespace
{
// NamedCode pairs a result code with the exact name that ResultCodeName must return for it, and
// the first test walks the table built from these pairs.
struct NamedCode
{
    AAX_Result code;
    const char* name;
};

// The names are compared as exact strings, so the AAX_RESULT_ prefixes on -20022, -20023 and
// -20028 must stay as written. The table runs from 0 down to -20046 with -20029 left out, and the
// unknown-code test below relies on that gap and on both ends of the range.
const NamedCode namedCodes[] = {
    { 0, "AAX_SUCCESS" },
    { -20001, "AAX_ERROR_INVALID_PARAMETER_ID" },
    { -20002, "AAX_ERROR_INVALID_STRING_CONVERSION" },
    { -20003, "AAX_ERROR_INVALID_METER_INDEX" },
    { -20004, "AAX_ERROR_NULL_OBJECT" },
    { -20005, "AAX_ERROR_OLDER_VERSION" },
    { -20006, "AAX_ERROR_INVALID_CHUNK_INDEX" },
    { -20007, "AAX_ERROR_INVALID_CHUNK_ID" },
    { -20008, "AAX_ERROR_INCORRECT_CHUNK_SIZE" },
    { -20009, "AAX_ERROR_UNIMPLEMENTED" },
    { -20010, "AAX_ERROR_INVALID_PARAMETER_INDEX" },
    { -20011, "AAX_ERROR_NOT_INITIALIZED" },
    { -20012, "AAX_ERROR_ACF_ERROR" },
    { -20013, "AAX_ERROR_INVALID_METER_TYPE" },
    { -20014, "AAX_ERROR_CONTEXT_ALREADY_HAS_METERS" },
    { -20015, "AAX_ERROR_NULL_COMPONENT" },
    { -20016, "AAX_ERROR_PORT_ID_OUT_OF_RANGE" },
    { -20017, "AAX_ERROR_FIELD_TYPE_DOES_NOT_SUPPORT_DIRECT_ACCESS" },
    { -20018, "AAX_ERROR_DIRECT_ACCESS_OUT_OF_BOUNDS" },
    { -20019, "AAX_ERROR_FIFO_FULL" },
    { -20020, "AAX_ERROR_INITIALIZING_PACKET_STREAM_THREAD" },
    { -20021, "AAX_ERROR_POST_PACKET_FAILED" },
    { -20022, "AAX_RESULT_PACKET_STREAM_NOT_EMPTY" },
    { -20023, "AAX_RESULT_ADD_FIELD_UNSUPPORTED_FIELD_TYPE" },
    { -20024, "AAX_ERROR_MIXER_THREAD_FALLING_BEHIND" },
    { -20025, "AAX_ERROR_INVALID_FIELD_INDEX" },
    { -20026, "AAX_ERROR_MALFORMED_CHUNK" },
    { -20027, "AAX_ERROR_TOD_BEHIND" },
    { -20028, "AAX_RESULT_NEW_PACKET_POSTED" },
    { -20030, "AAX_ERROR_PLUGIN_NULL_PARAMETER" },
    { -20031, "AAX_ERROR_NOTIFICATION_FAILED" },
    { -20032, "AAX_ERROR_INVALID_VIEW_SIZE" },
    { -20033, "AAX_ERROR_SIGNED_INT_OVERFLOW" },
    { -20034, "AAX_ERROR_NO_COMPONENTS" },
    { -20035, "AAX_ERROR_DUPLICATE_EFFECT_ID" },
    { -20036, "AAX_ERROR_DUPLICATE_TYPE_ID" },
    { -20037, "AAX_ERROR_EMPTY_EFFECT_NAME" },
    { -20038, "AAX_ERROR_UNKNOWN_PLUGIN" },
    { -20039, "AAX_ERROR_PROPERTY_UNDEFINED" },
    { -20040, "AAX_ERROR_INVALID_PATH" },
    { -20041, "AAX_ERROR_UNKNOWN_ID" },
    { -20042, "AAX_ERROR_UNKNOWN_EXCEPTION" },
    { -20043, "AAX_ERROR_INVALID_ARGUMENT" },
    { -20044, "AAX_ERROR_NULL_ARGUMENT" },
    { -20045, "AAX_ERROR_INVALID_INTERNAL_DATA" },
    { -20046, "AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW" },
};
} // namespace

TEST_CASE ("every named code has its name and its printed form")
{
    for (const auto& c : namedCodes)
    {
        // Labels every check in this iteration with the code, so a failure points to the table
        // entry that broke.
        CHECK_CONTEXT ("code " << c.code);
        CHECK_EQ (std::string (AAX::ResultCodeName (c.code)), std::string (c.name));
        // The printed form is the name, a space and the decimal code in parentheses, so -20004
        // becomes "AAX_ERROR_NULL_OBJECT (-20004)".
        CHECK_EQ (AAX::ResultCodeText (c.code), std::string (c.name) + " (" + std::to_string (c.code) + ")");
    }
    // Literal spot checks catch the case where the expected text built in the loop and the code
    // under test format the same way and are both wrong.
    CHECK_EQ (AAX::ResultCodeText (-20004), std::string ("AAX_ERROR_NULL_OBJECT (-20004)"));
    CHECK_EQ (AAX::ResultCodeText (0), std::string ("AAX_SUCCESS (0)"));
}

TEST_CASE ("codes without a name, the parser's and the component model's among them, are unknown")
{
    // The cases cover codes just past each end of the named range, the gap inside it, a positive
    // code, a small unrelated negative code and the component-model ACF codes. Each one gets the
    // same placeholder name, but the printed form still carries its own number.
    const struct
    {
        AAX_Result code;
        const char* text;
    } cases[] = {
        { -20047, "<unknown error code> (-20047)" },
        { -20029, "<unknown error code> (-20029)" },  // the gap in the table
        { -20000, "<unknown error code> (-20000)" },
        { 1, "<unknown error code> (1)" },
        { -333, "<unknown error code> (-333)" },
        { ACF_NO_HOST_OBJECT, "<unknown error code> (-2147483645)" },
        { ACF_INTERFACE_NOT_SUPPORTED, "<unknown error code> (-2147483644)" },
        { ACF_NULL_INTERFACE, "<unknown error code> (-2147483643)" },
        { ACF_UNHANDLED_EXCEPTION, "<unknown error code> (-2147418113)" },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("code " << c.code);
        // The name alone cannot tell these codes apart; only ResultCodeText keeps the number.
        CHECK_EQ (std::string (AAX::ResultCodeName (c.code)), std::string ("<unknown error code>"));
        CHECK_EQ (AAX::ResultCodeText (c.code), std::string (c.text));
    }
}

TEST_CASE ("exception message appends function and line only when given")
{
    const struct
    {
        // An empty string for function or line means "not given". Each part that is given is
        // appended with its own prefix, so "Fn" and "42" produce "desc func:Fn line:42".
        const char *function, *line, *message;
    } cases[] = {
        { "", "", "desc" },
        { "Fn", "", "desc func:Fn" },
        { "", "42", "desc line:42" },
        { "Fn", "42", "desc func:Fn line:42" },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("function '" << c.function << "' line '" << c.line << "'");
        CHECK_EQ (AAX::ExceptionMessageText ("desc", c.function, c.line), std::string (c.message));
        // An Any built from the same three strings must report exactly the text the free function
        // builds.
        const AAX::Exception::Any any ("desc", c.function, c.line);
        CHECK_EQ (any.What(), std::string (c.message));
    }

    // ResultError takes a code instead of a description. Desc() is the code's printed form, and
    // What() adds the function and line in the same way as above.
    const AAX::Exception::ResultError error (-20007, "GetChunk", "12");
    CHECK_EQ (error.Result(), -20007);
    CHECK_EQ (error.Desc(), std::string ("AAX_ERROR_INVALID_CHUNK_ID (-20007)"));
    CHECK_EQ (error.What(), std::string ("AAX_ERROR_INVALID_CHUNK_ID (-20007) func:GetChunk line:12"));
    // A copy must keep both the code and the full message.
    const AAX::Exception::ResultError copy = error;
    CHECK_EQ (copy.What(), error.What());
    CHECK_EQ (copy.Result(), -20007);
}

TEST_CASE ("checked result accepts 0 silently")
{
    // The installed fake host collects traces, so the check below can show that a success code
    // writes none.
    fakehost::InstalledHost host;
    AAX_CheckedResult result (0);
    // Assigning a success value must not throw either, not only constructing with 0.
    result = AAX_SUCCESS;
    CHECK_EQ (result.Result(), 0);
    CHECK (host.traces().empty());
}

TEST_CASE ("checked result traces, resets to 0 and throws a result error for any other code")
{
    fakehost::InstalledHost host;
    // Failure codes from inside the named range, outside it, a positive code and an ACF code must
    // all be handled the same way.
    for (const AAX_Result code : { -20004, -333, 1, ACF_NULL_INTERFACE })
    {
        CHECK_CONTEXT ("code " << code);
        // The trace list is cleared before each code, so the size check below counts only this
        // code's trace.
        host.host.factory.services.traces.clear();
        bool thrown = false;
        try
        {
            // The constructor alone must throw. The object is never used after it is built.
            AAX_CheckedResult result (code);
        }
        catch (const AAX::Exception::ResultError& e)
        {
            thrown = true;
            CHECK_EQ (e.Result(), code);
            // What() equals the bare printed form, so this exception is thrown with no function or
            // line text.
            CHECK_EQ (e.What(), AAX::ResultCodeText (code));
        }
        CHECK (thrown);
        REQUIRE (host.traces().size() == 1);
        // Every failure is traced once, at this fixed priority, before the exception is thrown.
        CHECK_EQ (host.traces()[0].priority, 0x04000000u);
        CHECK_EQ (host.traces()[0].text, "AAX_CheckedResult - throwing " + AAX::ResultCodeText (code));
    }
    // After the loop, the remaining trace belongs to the last code, ACF_NULL_INTERFACE, which
    // prints as unknown.
    CHECK_EQ (host.traces()[0].text, std::string ("AAX_CheckedResult - throwing <unknown error code> (-2147483643)"));
}

TEST_CASE ("assigning a failure to a checked result throws, can be caught as Any, and leaves 0 behind")
{
    AAX_CheckedResult result;  // no host services: the trace goes nowhere
    bool caughtAsAny = false;
    try
    {
        // The failure is stored and then thrown from the assignment itself.
        result = AAX_ERROR_NULL_OBJECT;
    }
    catch (const AAX::Exception::Any& e)
    {
        caughtAsAny = true;
        CHECK_EQ (e.What(), std::string ("AAX_ERROR_NULL_OBJECT (-20004)"));
        // It is caught through the base class, but the thrown object must still be a ResultError.
        CHECK (dynamic_cast<const AAX::Exception::ResultError*> (&e) != nullptr);
    }
    CHECK (caughtAsAny);
    // Per this test's title, the stored value was reset to 0 before the throw, so the object is
    // left holding success.
    CHECK_EQ (result.Result(), 0);
    // Check() on the reset value must not throw. If it did, the exception would escape the test
    // uncaught.
    result.Check();  // the reset value passes
}
