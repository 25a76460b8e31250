// The chunk data parser: byte-exact blocks, round trips, the overflow failure, the reader's
// quirks after strings, the circular name search, and loading arbitrary bytes safely.
#include "tests/harness/check.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

#include "AAX_CChunkDataParser.h"
#include "AAX_Errors.h"
#include "tests/aax/fake_host.h"

namespace
{
using Bytes = std::vector<unsigned char>;

// A host chunk record of exactly header + data bytes on the heap, so that the address
// sanitizer sees any access past the data.
class Record
{
public:
    // Allocates exactly header plus dataBytes with nothing to spare. It sets every byte to fill,
    // so bytes the parser never wrote can be recognised later (the 0xAB check in the header test).
    explicit Record (size_t dataBytes, unsigned char fill = 0xAB)
        : size (dataBytes), storage (new unsigned char[AAX_kChunkHeaderSize + dataBytes])
    {
        std::memset (storage.get(), fill, AAX_kChunkHeaderSize + dataBytes);
    }

    // Builds a record whose data is a copy of the given bytes, with the size field equal to their
    // count and the given version. The copy is skipped for empty input because memcpy from the
    // possibly null pointer of an empty vector is undefined even for zero bytes.
    static Record holding (const Bytes& data, int32_t version = 7)
    {
        Record r (data.size());
        r.chunk()->fSize = static_cast<int32_t> (data.size());
        r.chunk()->fVersion = version;
        if (! data.empty())
            std::memcpy (AAX_ChunkData (r.chunk()), data.data(), data.size());
        return r;
    }

    // The header sits at the start of storage and the data area directly after it, which is where
    // AAX_ChunkData points.
    AAX_SPlugInChunk* chunk() { return reinterpret_cast<AAX_SPlugInChunk*> (storage.get()); }
    // Copies all size allocated data bytes whatever the fSize field says, so bytes past a shorter
    // written block are visible to the checks.
    Bytes data() { return Bytes (AAX_ChunkData (chunk()), AAX_ChunkData (chunk()) + size); }

    // Count of data bytes allocated, excluding the header; tests may overwrite fSize independently
    // of it.
    size_t size;
    std::unique_ptr<unsigned char[]> storage;
};

// Takes the left operand by value so chains like magic + text (...) build a new vector and leave
// the shared constants unchanged.
Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// Bytes of s without a terminating NUL; every NUL in the expected blocks is added explicitly.
Bytes text (const std::string& s) { return Bytes (s.begin(), s.end()); }

// The four leading bytes of every written block; a record without them loads as no entries.
const Bytes magic { 1, 1, 1, 1 };

// Writes the parser's block into a record of exactly its size.
Bytes written (const AAX_CChunkDataParser& parser)
{
    // The record is made exactly as large as the reported size, so a write past it reaches the
    // sanitizer. The max keeps a negative size from turning into a huge size_t.
    const int32_t size = parser.GetChunkDataSize();
    Record r (size_t (std::max (size, 0)));
    const AAX_Result result = parser.GetChunkData (r.chunk());
    REQUIRE (result == AAX_SUCCESS);
    // The writer must store the same size in the header that it reported beforehand.
    REQUIRE (r.chunk()->fSize == size);
    return r.data();
}

// Hex dump used for comparisons so a mismatch prints every byte; each byte needs "XX " plus the
// terminator, hence four chars.
std::string show (const Bytes& b)
{
    std::string s;
    char hex[4];
    for (auto c : b)
    {
        std::snprintf (hex, sizeof hex, "%02X ", c);
        s += hex;
    }
    return s;
}
} // namespace

TEST_CASE ("written blocks have the exact layout")
{
    // Each case fills a fresh parser and gives the exact bytes expected. An entry is a type
    // letter, an underscore and the name, then a NUL, with the field padded with zeros to a
    // multiple of 4 bytes. The value follows, most significant byte first. For example, "d_vq_on"
    // is 7 bytes plus 1 NUL, giving 8, followed by the 8 bytes of 1.0. "l_gain" needs 2 NULs to
    // reach 8. String text plus its NUL is padded the same way, so "abcd" takes 8 bytes and empty
    // text takes 4 zeros.
    const struct
    {
        const char* what;
        std::function<void (AAX_CChunkDataParser&)> fill;
        Bytes expected;
    } cases[] = {
        { "empty list", [] (AAX_CChunkDataParser&) {}, magic },
        { "double vq_on = 1.0",
          [] (AAX_CChunkDataParser& p) { p.AddDouble ("vq_on", 1.0); },
          magic + text ("d_vq_on") + Bytes { 0 } + Bytes { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0 } },
        { "string ab = xyz",
          [] (AAX_CChunkDataParser& p) { p.AddString ("ab", AAX_CString ("xyz")); },
          magic + text ("r_ab") + Bytes { 0, 0, 0, 0 } + text ("xyz") + Bytes { 0 } },
        { "int32 gain = -2, padded name",
          [] (AAX_CChunkDataParser& p) { p.AddInt32 ("gain", -2); },
          magic + text ("l_gain") + Bytes { 0, 0 } + Bytes { 0xFF, 0xFF, 0xFF, 0xFE } },
        { "one-letter name fills its field exactly; a double on a 4-byte boundary",
          [] (AAX_CChunkDataParser& p) { p.AddInt32 ("x", 0x01020304); p.AddDouble ("y", -2.0); },
          magic + text ("l_x") + Bytes { 0 } + Bytes { 1, 2, 3, 4 } + text ("d_y") + Bytes { 0 }
              + Bytes { 0xC0, 0, 0, 0, 0, 0, 0, 0 } },
        { "empty name and empty text",
          [] (AAX_CChunkDataParser& p) { p.AddString ("", AAX_CString ("")); },
          magic + text ("r_") + Bytes { 0, 0 } + Bytes { 0, 0, 0, 0 } },
        { "text of length 3 needs no padding, of length 4 a full word",
          [] (AAX_CChunkDataParser& p) { p.AddString ("s", AAX_CString ("abc")); p.AddString ("t", AAX_CString ("abcd")); },
          magic + text ("r_s") + Bytes { 0 } + text ("abc") + Bytes { 0 } + text ("r_t") + Bytes { 0 } + text ("abcd")
              + Bytes { 0, 0, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.what);
        AAX_CChunkDataParser parser;
        c.fill (parser);
        // Checks the size rule against the writer's actual output length, not just the bytes.
        CHECK_EQ (parser.GetChunkDataSize(), static_cast<int32_t> (c.expected.size()));
        CHECK_EQ (show (written (parser)), show (c.expected));
    }
}

TEST_CASE ("writing touches only the size field and the data, never the header's other fields")
{
    AAX_CChunkDataParser parser;
    parser.AddDouble ("vq_on", 1.0);
    // The block for one double is 4 magic bytes, an 8-byte name field and 8 value bytes, giving 20
    // of the 28 data bytes.
    Record r (20 + 8);  // room to spare: bytes past the block stay as they were
    // Everything in the header after its first four bytes, which the size check below treats as
    // the size field.
    const Bytes headerBefore (r.storage.get() + 4, r.storage.get() + AAX_kChunkHeaderSize);
    REQUIRE (parser.GetChunkData (r.chunk()) == AAX_SUCCESS);
    CHECK_EQ (r.chunk()->fSize, 20);
    CHECK (Bytes (r.storage.get() + 4, r.storage.get() + AAX_kChunkHeaderSize) == headerBefore);
    const Bytes data = r.data();
    // The 8 spare bytes past the block still hold the constructor's fill.
    CHECK (Bytes (data.begin() + 20, data.end()) == Bytes (8, 0xAB));
}

TEST_CASE ("loading reads every value type, and writing the loaded entries gives the same bytes")
{
    // One entry per letter: f float, l int32, d double, s int16 and r string. The int16 0x1234
    // occupies the first two of four value bytes, and the string text "abc" plus its NUL fills
    // exactly one word.
    const Bytes block = magic
        + text ("f_f") + Bytes { 0 } + Bytes { 0x3F, 0xC0, 0, 0 }                       // 1.5f
        + text ("l_long") + Bytes { 0, 0 } + Bytes { 0x80, 0, 0, 0 }                    // INT32_MIN
        + text ("d_dbl") + Bytes { 0, 0, 0 } + Bytes { 0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18 }  // pi
        + text ("s_short") + Bytes { 0 } + Bytes { 0x12, 0x34, 0, 0 }
        + text ("r_str") + Bytes { 0, 0, 0 } + text ("abc") + Bytes { 0 };

    AAX_CChunkDataParser parser;
    // Version 3 in the header must come back from GetChunkVersion after loading.
    Record r = Record::holding (block, 3);
    parser.LoadChunk (r.chunk());
    CHECK_EQ (parser.GetChunkVersion(), 3);

    // mValue holds the raw bits as stored, for example 0x3FC00000 for 1.5f rather than a converted
    // number. A string entry keeps 0 there and its text in mText.
    const auto& e = parser.Entries();
    REQUIRE (e.size() == 5u);
    const struct
    {
        int32_t type;
        const char* name;
        uint64_t value;
    } expected[] = {
        { AAX_CChunkDataParser::kFloat, "f", 0x3FC00000u },
        { AAX_CChunkDataParser::kInt32, "long", 0x80000000u },
        { AAX_CChunkDataParser::kDouble, "dbl", 0x400921FB54442D18u },
        { AAX_CChunkDataParser::kInt16, "short", 0x1234u },
        { AAX_CChunkDataParser::kString, "str", 0 },
    };
    for (size_t i = 0; i < 5; ++i)
    {
        CHECK_CONTEXT ("entry " << i);
        CHECK_EQ (e[i].mType, expected[i].type);
        CHECK_EQ (std::string (e[i].mName.Get()), std::string (expected[i].name));
        CHECK_EQ (e[i].mValue, expected[i].value);
    }
    CHECK_EQ (std::string (e[4].mText.Get()), std::string ("abc"));

    double d = 0;
    CHECK (parser.FindDouble ("dbl", &d));
    CHECK_EQ (d, 3.141592653589793);
    int32_t l = 0;
    CHECK (parser.FindInt32 ("long", &l));
    CHECK_EQ (l, std::numeric_limits<int32_t>::min());

    // Writing the loaded entries reproduces every byte, including the int16's two zero bytes and
    // each padding byte.
    CHECK_EQ (show (written (parser)), show (block));
}

TEST_CASE ("added values survive a write and a load")
{
    // Values include -0.0 and infinity; the bitwise memcmp below tells -0.0 from 0.0, which ==
    // would not. Strings cover lengths 0 to 5, so every padding amount occurs, plus bytes above
    // 0x7F.
    const double doubles[] = { 0.0, -0.0, 1.0, -1e-300, 1e308, std::numeric_limits<double>::infinity(), 0.1 };
    const int32_t ints[] = { 0, 1, -1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min() };
    const char* strings[] = { "", "a", "ab", "abc", "abcd", "abcde", "\xE4\xF6" };

    AAX_CChunkDataParser out;
    // One counter across all three loops gives unique names d0..d6, i7..i11 and s12..s17. It is
    // reset to 0 before the lookups, which run in the same order.
    int n = 0;
    for (double v : doubles)
        out.AddDouble (("d" + std::to_string (n++)).c_str(), v);
    for (int32_t v : ints)
        out.AddInt32 (("i" + std::to_string (n++)).c_str(), v);
    for (const char* v : strings)
        out.AddString (("s" + std::to_string (n++)).c_str(), AAX_CString (v));

    const Bytes block = written (out);
    AAX_CChunkDataParser in;
    Record r = Record::holding (block);
    in.LoadChunk (r.chunk());

    n = 0;
    for (double v : doubles)
    {
        CHECK_CONTEXT ("double " << v);
        // Preset to a different value so a lookup that reports success without writing is caught.
        double got = 42;
        CHECK (in.FindDouble (("d" + std::to_string (n++)).c_str(), &got));
        CHECK_EQ (std::memcmp (&got, &v, sizeof v), 0);
    }
    for (int32_t v : ints)
    {
        CHECK_CONTEXT ("int " << v);
        int32_t got = 42;
        CHECK (in.FindInt32 (("i" + std::to_string (n++)).c_str(), &got));
        CHECK_EQ (got, v);
    }
    for (const char* v : strings)
    {
        CHECK_CONTEXT ("string '" << v << "'");
        AAX_CString got ("unset");
        CHECK (in.FindString (("s" + std::to_string (n++)).c_str(), &got));
        CHECK_EQ (std::string (got.Get()), std::string (v));
    }
}

TEST_CASE ("the padding after a string whose length + 1 is not a multiple of 4 reads as an extra empty entry")
{
    // Each string value is followed by the padding that the writer adds; only the reader's
    // view of that padding differs.
    const struct
    {
        const char* value;
        size_t extraEntries;
    } cases[] = { { "xy", 1 }, { "x", 1 }, { "", 1 }, { "abc", 0 }, { "abcdefg", 0 } };
    // The text plus NUL is padded to a word. "xy" needs 1 padding byte and "" needs 3, while "abc"
    // and "abcdefg" need none. Whatever the amount, 1 to 3 padding bytes show up as exactly one
    // extra entry.
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("string '" << c.value << "'");
        AAX_CChunkDataParser out;
        out.AddString ("ab", AAX_CString (c.value));
        out.AddDouble ("next", 2.5);

        AAX_CChunkDataParser in;
        Record r = Record::holding (written (out));
        in.LoadChunk (r.chunk());
        const auto& e = in.Entries();
        // The string, the double "next" and, when padding exists, one empty entry between them.
        REQUIRE (e.size() == 2 + c.extraEntries);
        CHECK_EQ (e[0].mType, int32_t (AAX_CChunkDataParser::kString));
        CHECK_EQ (std::string (e[0].mText.Get()), std::string (c.value));
        if (c.extraEntries == 1)
        {
            CHECK_EQ (e[1].mType, int32_t (AAX_CChunkDataParser::kNone));
            CHECK_EQ (e[1].mName.Length(), 0u);
        }
        // The entry after it is read correctly, and the extra entry matches no typed lookup.
        CHECK_EQ (std::string (e.back().mName.Get()), std::string ("next"));
        double d = 0;
        CHECK (in.FindDouble ("next", &d));
        CHECK_EQ (d, 2.5);
        int32_t i = 5;
        // The extra entry has an empty name and kNone type, so even a lookup by the empty name
        // fails and leaves i at 5.
        CHECK (! in.FindInt32 ("", &i));
        CHECK (! in.FindDouble ("", &d));
        CHECK_EQ (i, 5);
    }
}

TEST_CASE ("writing entries that no longer fit fails with -333 and a trace, leaving the size field")
{
    // A block ending in a string with padding loads with a trailing empty entry, which the
    // size rule counts smaller than the writer's overflow test does.
    AAX_CChunkDataParser out;
    // The block is 4 magic + 4 "r_ab" + 3 "xy\0" + 1 padding = 12 bytes, which reloads as the
    // string plus a trailing empty entry.
    out.AddString ("ab", AAX_CString ("xy"));
    AAX_CChunkDataParser parser;
    Record in = Record::holding (written (out));
    parser.LoadChunk (in.chunk());
    REQUIRE (parser.Entries().size() == 2u);

    // The fake host records the traces the parser sends; they are read below through traces().
    fakehost::InstalledHost host;
    Record r (size_t (parser.GetChunkDataSize()));
    // A sentinel that must survive a failed write, showing the size field is only set on success.
    r.chunk()->fSize = 1234;
    CHECK_EQ (parser.GetChunkData (r.chunk()), AAX_CHUNK_PARSER_FAILED);
    CHECK_EQ (parser.GetChunkData (r.chunk()), -333);
    CHECK_EQ (r.chunk()->fSize, 1234);
    // Each of the two failing calls above adds one trace.
    REQUIRE (host.traces().size() == 2u);
    CHECK_EQ (host.traces()[0].priority, 0x08000000u);
    CHECK_EQ (host.traces()[0].text, std::string ("AAX_CChunkDataParser::GetChunkData ERROR: aborting: chunk data will overflow buffer"));

    // An empty entry followed by a real one fits: it is written as zero bytes.
    AAX_CChunkDataParser two;
    two.AddString ("ab", AAX_CString ("xy"));
    two.AddInt32 ("n", 9);
    Record in2 = Record::holding (written (two));
    AAX_CChunkDataParser reloaded;
    reloaded.LoadChunk (in2.chunk());
    REQUIRE (reloaded.Entries().size() == 3u);
    Record again (size_t (reloaded.GetChunkDataSize()));
    CHECK_EQ (reloaded.GetChunkData (again.chunk()), AAX_SUCCESS);
    AAX_CChunkDataParser third;
    third.LoadChunk (again.chunk());
    int32_t n = 0;
    CHECK (third.FindInt32 ("n", &n));
    CHECK_EQ (n, 9);
}

TEST_CASE ("records that are too short or unmarked load as no entries, keeping the version")
{
    const struct
    {
        const char* what;
        Bytes data;
        int32_t sizeField;
    } cases[] = {
        { "magic only", magic, 4 },
        { "wrong magic", Bytes { 1, 1, 1, 0 } + text ("l_x") + Bytes { 0, 0, 0, 0, 1 }, 12 },
        { "size below 4", Bytes { 1, 1, 1 }, 3 },
        { "size 0", Bytes {}, 0 },
        { "negative size", magic, -8 },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.what);
        AAX_CChunkDataParser parser;
        // An entry added beforehand must be gone after the load, so loading replaces earlier
        // entries even when it finds none.
        parser.AddInt32 ("old", 1);
        Record r = Record::holding (c.data, 11);
        // Overwrites the size field after the data is copied, so it can disagree with the
        // allocated data. In "size below 4" only 3 data bytes exist.
        r.chunk()->fSize = c.sizeField;
        parser.LoadChunk (r.chunk());
        CHECK (parser.Entries().empty());
        CHECK_EQ (parser.GetChunkVersion(), 11);
    }

    AAX_CChunkDataParser parser;
    Record r = Record::holding (magic, 11);
    parser.LoadChunk (r.chunk());
    // Clear also resets the version, to -1, unlike a failed load which keeps the header's version.
    parser.Clear();
    CHECK_EQ (parser.GetChunkVersion(), -1);
}

TEST_CASE ("loading stops before a value or text that runs past the data")
{
    const struct
    {
        const char* what;
        Bytes data;
        size_t entries;
    } cases[] = {
        { "double cut short", magic + text ("l_a") + Bytes { 0, 0, 0, 0, 1 } + text ("d_b") + Bytes { 0, 1, 2, 3, 4 }, 1 },
        { "int cut short", magic + text ("l_a") + Bytes { 0, 0, 0 }, 0 },
        { "string without its NUL", magic + text ("r_a") + Bytes { 0 } + text ("abc"), 0 },
        { "name without its NUL", magic + text ("d_abcdef"), 0 },
        { "string value after a name at the end", magic + text ("r_a") + Bytes { 0 }, 0 },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.what);
        AAX_CChunkDataParser parser;
        Record r = Record::holding (c.data);
        parser.LoadChunk (r.chunk());
        // Entries read before the cut are kept; loading stops at the first incomplete one.
        CHECK_EQ (parser.Entries().size(), c.entries);
    }
}

TEST_CASE ("a name field longer than 255 bytes is read in pieces without reading past the data")
{
    // "l_" plus 300 letters plus 2 NULs is 304 bytes, a multiple of 4, followed by the value 5.
    Bytes block = magic + text ("l_" + std::string (300, 'n')) + Bytes { 0, 0 } + Bytes { 0, 0, 0, 5 };
    AAX_CChunkDataParser parser;
    Record r = Record::holding (block);
    parser.LoadChunk (r.chunk());
    REQUIRE (! parser.Entries().empty());
    CHECK_EQ (parser.Entries()[0].mType, int32_t (AAX_CChunkDataParser::kInt32));
    // Only 253 name characters are kept, which is 255 bytes less the two-byte type prefix; the
    // entry still reads as an int32.
    CHECK_EQ (parser.Entries()[0].mName.Length(), 253u);
}

TEST_CASE ("FindName searches circularly from the last hit")
{
    struct Lookup
    {
        const char* name;
        int32_t index;
    };
    // With duplicate names the search order shows: the next one after the last hit wins, a hit
    // on the last entry starts the next search at the front, and a miss keeps the last hit.
    const struct
    {
        const char* what;
        std::vector<const char*> names;
        std::vector<Lookup> lookups;
    } scenarios[] = {
        { "distinct names", { "a", "b", "c" },
          { { "c", 2 }, { "a", 0 }, { "c", 2 }, { "missing", -1 }, { "b", 1 }, { "b", 1 }, { "a", 0 }, { "missing", -1 } } },
        { "duplicate names", { "a", "b", "a" },
          { { "a", 0 }, { "a", 2 }, { "a", 0 }, { "missing", -1 }, { "a", 2 }, { "b", 1 }, { "a", 2 } } },
    };
    for (const auto& scenario : scenarios)
    {
        AAX_CChunkDataParser parser;
        for (const char* name : scenario.names)
            parser.AddInt32 (name, 0);
        int step = 0;
        for (const auto& lookup : scenario.lookups)
        {
            CHECK_CONTEXT (scenario.what << ", step " << step++ << " '" << lookup.name << "'");
            CHECK_EQ (parser.FindName (AAX_CString (lookup.name)), lookup.index);
        }
    }

    AAX_CChunkDataParser empty;
    // With no entries every search returns -1.
    CHECK_EQ (empty.FindName (AAX_CString ("a")), -1);
}

TEST_CASE ("typed lookups match only their own type and leave the output alone otherwise")
{
    // Float v, int16 w, int32 x and string y; "hi" with its NUL and one padding byte ends the
    // block, and that padding loads as an empty entry that no lookup by name matches.
    const Bytes block = magic + text ("f_v") + Bytes { 0 } + Bytes { 0x3F, 0x80, 0, 0 }
                      + text ("s_w") + Bytes { 0 } + Bytes { 0, 7, 0, 0 }
                      + text ("l_x") + Bytes { 0 } + Bytes { 0, 0, 0, 3 }
                      + text ("r_y") + Bytes { 0 } + text ("hi") + Bytes { 0, 0 };
    AAX_CChunkDataParser parser;
    Record r = Record::holding (block);
    parser.LoadChunk (r.chunk());

    double d = 9;
    int32_t i = 9;
    AAX_CString s ("unchanged");
    CHECK (! parser.FindDouble ("v", &d));  // a float is not a double
    CHECK (! parser.FindInt32 ("w", &i));   // an int16 is not an int32
    CHECK (! parser.FindDouble ("x", &d));
    CHECK (! parser.FindString ("x", &s));
    CHECK (! parser.FindInt32 ("y", &i));
    CHECK (! parser.FindInt32 ("nothing", &i));
    // Every failed lookup, whether on a wrong type or a missing name, left its output exactly as
    // preset.
    CHECK_EQ (d, 9.0);
    CHECK_EQ (i, 9);
    CHECK_EQ (std::string (s.Get()), std::string ("unchanged"));
    CHECK (parser.FindInt32 ("x", &i));
    CHECK_EQ (i, 3);
    CHECK (parser.FindString ("y", &s));
    CHECK_EQ (std::string (s.Get()), std::string ("hi"));
}

TEST_CASE ("loading arbitrary bytes never reads outside the data (bounded fuzz)")
{
    // A fixed seed makes every run draw the same 20000 records.
    std::mt19937 random (20240607);
    // Weighted toward NULs, type letters and the underscore so random bytes often form name
    // fields; one byte in four is fully random instead.
    const unsigned char alphabet[] = { 0, 0, 0, 0, 'd', 'f', 'l', 's', 'r', '_', 'a', 1, 0x80, 0xFF };
    size_t entriesSeen = 0;
    for (int round = 0; round < 20000; ++round)
    {
        const size_t size = random() % 96;
        Bytes data (size);
        for (auto& b : data)
            b = (random() % 4 == 0) ? static_cast<unsigned char> (random()) : alphabet[random() % sizeof alphabet];
        // Seven of eight records of at least 4 bytes get the magic, so most reach entry parsing.
        if (size >= 4 && random() % 8 != 0)
            std::memcpy (data.data(), magic.data(), 4);

        Record r = Record::holding (data);
        if (random() % 16 == 0)
            r.chunk()->fSize = static_cast<int32_t> (random() % (size + 101)) - 100;  // a size field below the data
        AAX_CChunkDataParser parser;
        parser.LoadChunk (r.chunk());
        entriesSeen += parser.Entries().size();

        // Whatever loaded can be written again, or is refused with the parser's code.
        const int32_t outSize = parser.GetChunkDataSize();
        // Even with no entries the size counts the 4 magic bytes.
        REQUIRE (outSize >= 4);
        Record out { size_t (outSize) };
        const AAX_Result result = parser.GetChunkData (out.chunk());
        // A refusal is expected when trailing padding was loaded as an empty entry, as in the
        // overflow test.
        REQUIRE (result == AAX_SUCCESS || result == AAX_CHUNK_PARSER_FAILED);
    }
    // Averaging over half an entry per round shows many records parse past the magic.
    CHECK (entriesSeen > 10000);  // the fuzz reaches past the magic
}
