// AAX_CString: the operations callers rely on, with their edge cases.
#include "tests/harness/check.h"

#include <stdexcept>

#include "AAX_CString.h"

namespace
{
// Another implementation of the interface, to see what crosses it (Get() only).
class OtherString : public AAX_IString
{
public:
    explicit OtherString (std::string s) : text (std::move (s)) {}
    uint32_t Length() const override { return uint32_t (text.size()); }
    uint32_t MaxLength() const override { return 100; }
    const char* Get() const override { return text.c_str(); }
    void Set (const char* t) override { text = t; }
    AAX_IString& operator= (const char* t) override { text = t; return *this; }
    AAX_IString& operator= (const AAX_IString& o) override { text = o.Get(); return *this; }
    // Public so tests can read what SubString wrote without going through the interface.
    std::string text;
};

} // namespace

TEST_CASE ("construction, length and the maximum length")
{
    // A null pointer yields empty text, and Get still returns a readable empty string rather than
    // null.
    const AAX_CString fromNull (static_cast<const char*> (nullptr));
    CHECK_EQ (fromNull.Length(), 0u);
    REQUIRE (fromNull.Get() != nullptr);
    CHECK_EQ (fromNull.Get()[0], '\0');

    const AAX_CString empty;
    CHECK_EQ (empty.Length(), 0u);
    CHECK (empty.Get() != nullptr);

    const AAX_CString text ("Gain");
    CHECK_EQ (text.Length(), 4u);
    CHECK_EQ (std::string (text.Get()), std::string ("Gain"));
    CHECK_EQ (text[3], 'n');

    const OtherString other ("Level");
    const AAX_CString fromInterface (static_cast<const AAX_IString&> (other));
    CHECK_EQ (std::string (fromInterface.Get()), std::string ("Level"));

    // The same maximum is reported for every string, empty or not, however it was built.
    for (const AAX_CString* s : { &fromNull, &empty, &text, &fromInterface })
        CHECK_EQ (s->MaxLength(), 0xFFFFFFFEu);
}

TEST_CASE ("set and assignments replace the text and return the string")
{
    AAX_CString s ("old");
    s.Set ("new text");
    CHECK_EQ (std::string (s.Get()), std::string ("new text"));

    AAX_IString& viaInterface = s;
    // Assignment through the interface returns the assigned object itself.
    AAX_IString& returned = (viaInterface = "third");
    CHECK (&returned == &s);
    CHECK_EQ (std::string (s.Get()), std::string ("third"));

    const OtherString other ("from other");
    AAX_IString& returned2 = (viaInterface = static_cast<const AAX_IString&> (other));
    CHECK (&returned2 == &s);
    CHECK_EQ (std::string (s.Get()), std::string ("from other"));

    AAX_CString copy ("x");
    copy = s;
    CHECK (copy == s);
    copy = copy;  // self-assignment changes nothing
    CHECK_EQ (std::string (copy.Get()), std::string ("from other"));

    s.Set (nullptr);  // taken as the empty text rather than undefined behaviour
    CHECK_EQ (s.Length(), 0u);
}

TEST_CASE ("an embedded NUL is kept by copies but ends comparisons and interface copies")
{
    // Built with an explicit length of 6, so the NUL at index 2 and "def" are all kept.
    const AAX_CString built (std::string ("ab\0def", 6));
    REQUIRE (built.Length() == 6u);

    const AAX_CString copied (built);
    CHECK_EQ (copied.Length(), 6u);
    AAX_CString assigned;
    assigned = built;
    CHECK_EQ (assigned.Length(), 6u);
    // Byte 4 is past the NUL, so the tail survived copy assignment.
    CHECK_EQ (assigned[4], 'e');

    // Comparisons stop at the NUL.
    CHECK (built == AAX_CString ("ab"));
    // "abX" differs from built at byte 2, where built has its NUL.
    CHECK (! (built != "ab"));
    CHECK (built != "abX");
    CHECK (built != AAX_CString ("a"));

    // Through the interface only the part before the NUL travels.
    AAX_CString viaInterface;
    // The interface hands over only Get(), a C string, so the copy stops at the NUL and has length
    // 2.
    static_cast<AAX_IString&> (viaInterface) = static_cast<const AAX_IString&> (built);
    CHECK_EQ (viaInterface.Length(), 2u);
    const AAX_CString constructedFromInterface (static_cast<const AAX_IString&> (built));
    CHECK_EQ (constructedFromInterface.Length(), 2u);
}

TEST_CASE ("comparison is bytewise on unsigned bytes")
{
    const struct
    {
        const char *a, *b;
        bool equal;
    } cases[] = {
        { "", "", true },
        { "abc", "abc", true },
        { "abc", "abd", false },
        { "abc", "ab", false },
        { "ab", "abc", false },
        { "\xE4", "\xE4", true },
        { "\xE4", "a", false },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("'" << c.a << "' vs '" << c.b << "'");
        CHECK_EQ (AAX_CString (c.a) == AAX_CString (c.b), c.equal);
        CHECK_EQ (AAX_CString (c.a) != AAX_CString (c.b), ! c.equal);
        // The form against a plain C string must agree with the comparison between two objects.
        CHECK_EQ (AAX_CString (c.a) != c.b, ! c.equal);
    }
}

TEST_CASE ("AppendNumber prints fixed notation with the given digits after the point")
{
    const struct
    {
        double value;
        int32_t precision;
        const char* text;
    } cases[] = {
        { 2.0, 3, "2.000" },
        { 0.0005, 3, "0.001" },  // the double nearest 0.0005 lies just above it
        { 0.5, 3, "0.500" },
        { -12.0, 3, "-12.000" },
        { 2.5, 0, "2" },          // no point; round half to even as printf does
        { 3.7, 0, "4" },
        { 1234567.891, 2, "1234567.89" },  // no grouping
        { 1e20, 1, "100000000000000000000.0" },  // no exponent
        { -0.0004, 3, "-0.000" },
    };
    // -0.0004 at 3 digits prints "-0.000", keeping the sign of a value that rounds to zero.
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.value << " at " << c.precision);
        AAX_CString s;
        s.AppendNumber (c.value, c.precision);
        CHECK_EQ (std::string (s.Get()), std::string (c.text));
    }

    AAX_CString kept ("x=");
    // AppendNumber adds to existing text instead of replacing it.
    kept.AppendNumber (1.0, 1);
    CHECK_EQ (std::string (kept.Get()), std::string ("x=1.0"));
}

TEST_CASE ("ToDouble reads a leading number as an input stream does")
{
    const struct
    {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        { "", false, 0.0 },
        { "abc", false, 0.0 },
        { "x1", false, 0.0 },
        { "   ", false, 0.0 },
        { "1.5", true, 1.5 },
        { "  -2.25", true, -2.25 },
        { "3.5dB", true, 3.5 },
        { "7 8", true, 7.0 },
        { "1e3", true, 1000.0 },
        { "+4", true, 4.0 },
    };
    // Each failing case expects 0.0 although out starts at 99, so a failed read still writes 0 to
    // the output. "3.5dB" and "7 8" show that reading stops at the first character that cannot
    // continue the number.
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("'" << c.text << "'");
        double out = 99.0;
        CHECK_EQ (AAX_CString (c.text).ToDouble (&out), c.ok);
        CHECK_EQ (out, c.value);
    }
}

TEST_CASE ("Erase removes characters and refuses a position past the end")
{
    const struct
    {
        const char* text;
        uint32_t pos, count;
        const char* result;
    } cases[] = {
        { "0.500", 4, 1, "0.50" },
        { "0.500", 3, 2, "0.5" },
        { "0.500", 1, 1, "0500" },
        { "abc", 3, 0, "abc" },     // at the end, nothing
        { "abc", 1, 100, "a" },     // a count past the end takes the rest
        { "", 0, 0, "" },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("'" << c.text << "' erase " << c.pos << "," << c.count);
        AAX_CString s (c.text);
        s.Erase (c.pos, c.count);
        CHECK_EQ (std::string (s.Get()), std::string (c.result));
    }

    AAX_CString s ("abc");
    bool thrown = false;
    // Position 4 in a 3-character string is past the end; it throws and the text stays as it was.
    try { s.Erase (4, 0); } catch (const std::out_of_range&) { thrown = true; }
    CHECK (thrown);
    CHECK_EQ (std::string (s.Get()), std::string ("abc"));
}

TEST_CASE ("SubString sets the part, cut at the end, and refuses a position past the end")
{
    const AAX_CString s ("Distortion");
    const struct
    {
        uint32_t pos, length;
        const char* part;
    } cases[] = {
        { 0, 4, "Dist" },
        { 4, 3, "ort" },
        { 6, 100, "tion" },
        { 10, 5, "" },
        { 0, 0, "" },
    };
    // Each output starts as "previous" and is replaced, not appended to. Position 10 equals the
    // length of "Distortion" and gives an empty part.
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("substring " << c.pos << "," << c.length);
        OtherString out ("previous");
        s.SubString (c.pos, c.length, &out);
        CHECK_EQ (out.text, std::string (c.part));
    }
    CHECK_EQ (std::string (s.Get()), std::string ("Distortion"));

    OtherString out ("kept");
    bool thrown = false;
    // Position 11 is past the end; the throw happens before the output is touched.
    try { s.SubString (11, 1, &out); } catch (const std::out_of_range&) { thrown = true; }
    CHECK (thrown);
    CHECK_EQ (out.text, std::string ("kept"));
}

TEST_CASE ("Clear empties the text")
{
    AAX_CString s ("text");
    s.Clear();
    CHECK_EQ (s.Length(), 0u);
    CHECK_EQ (std::string (s.Get()), std::string (""));
}
