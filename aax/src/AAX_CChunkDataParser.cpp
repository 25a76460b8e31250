/*
 * Packs named double, 32-bit integer and text values into a plug-in chunk and reads them back. The
 * block starts with a 4-byte marker. Each entry then holds a two-character type prefix, the name
 * and a NUL padded to a 4-byte boundary, followed by its value big-endian, with 2-byte values and
 * text padded to 4. The Add methods append entries, GetChunkDataSize and GetChunkData write them
 * in order, and LoadChunk replaces them from a chunk. The Find methods look entries up through a
 * cursor kept between calls.
 */
#include "AAX_CChunkDataParser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <stdexcept>

#include "AAX_Errors.h"
#include "AAX_IHostServices.h"
#include "AAX_VHostServices.h"

namespace
{
constexpr unsigned char kMagic[4] = { 0x01, 0x01, 0x01, 0x01 };

// Next multiple of 4 at or above n: 7 gives 8, 8 stays 8, 9 gives 12.
int64_t roundUp4 (int64_t n)
{
    return (n + 3) & ~int64_t (3);
}

const char* prefixOf (int32_t type)
{
    switch (type)
    {
        case AAX_CChunkDataParser::kFloat: return "f_";
        case AAX_CChunkDataParser::kInt32: return "l_";
        case AAX_CChunkDataParser::kDouble: return "d_";
        case AAX_CChunkDataParser::kInt16: return "s_";
        case AAX_CChunkDataParser::kString: return "r_";
        // The literal "\0" holds two zero bytes, so a 2-byte prefix copy stays inside it.
        default: return "\0";  // type none: written as zero bytes
    }
}

// Bytes the value takes in the block, padding included.
int64_t paddedValueSize (const AAX_CChunkDataParser::ChunkEntry& e)
{
    switch (e.mType)
    {
        case AAX_CChunkDataParser::kFloat:
        case AAX_CChunkDataParser::kInt32:
        case AAX_CChunkDataParser::kInt16: return 4;
        case AAX_CChunkDataParser::kDouble: return 8;
        // Text plus its NUL, padded: 5 characters take roundUp4(6) = 8 bytes.
        case AAX_CChunkDataParser::kString: return roundUp4 (int64_t (e.mText.Length()) + 1);
        default: return 0;
    }
}

// Bytes the value needs before padding, as the overflow test counts them.
int64_t unpaddedValueSize (const AAX_CChunkDataParser::ChunkEntry& e)
{
    switch (e.mType)
    {
        case AAX_CChunkDataParser::kDouble: return 8;
        case AAX_CChunkDataParser::kInt16: return 2;
        case AAX_CChunkDataParser::kString: return int64_t (e.mText.Length()) + 1;
        default: return 4;
    }
}

// The marker plus, per entry, the padded prefix, name and NUL (name length + 3) and the padded
// value. A double named gain takes roundUp4(7) + 8 = 16 bytes, giving 20 for a block with only
// that entry.
int64_t dataSizeOf (const std::vector<AAX_CChunkDataParser::ChunkEntry>& entries)
{
    int64_t size = 4;
    for (const auto& e : entries)
        size += roundUp4 (int64_t (e.mName.Length()) + 3) + paddedValueSize (e);
    return size;
}

// Most significant byte first: with bytes = 2, the value 0x1234 is written as 0x12 then 0x34.
void writeBigEndian (unsigned char* at, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char> (value >> (8 * (bytes - 1 - i)));
}

uint64_t readBigEndian (const unsigned char* at, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

uint64_t bitsOf (double v)
{
    uint64_t bits;
    // memcpy moves the double's bit pattern into the 64-bit value without a pointer cast between
    // unrelated types.
    std::memcpy (&bits, &v, sizeof bits);
    return bits;
}

double doubleOf (uint64_t bits)
{
    double v;
    std::memcpy (&v, &bits, sizeof v);
    return v;
}
} // namespace

void AAX_CChunkDataParser::Clear()
{
    // -1 makes the next FindName start its scan at the first entry.
    mLastFoundIndex = -1;
    mChunkVersion = -1;
    mDataValues.clear();
}

void AAX_CChunkDataParser::AddDouble (const char* name, double value)
{
    ChunkEntry e;
    e.mType = kDouble;
    e.mName = name;
    e.mValue = bitsOf (value);
    mDataValues.push_back (std::move (e));
}

void AAX_CChunkDataParser::AddInt32 (const char* name, int32_t value)
{
    ChunkEntry e;
    e.mType = kInt32;
    e.mName = name;
    // Stored zero-extended: -1 becomes 0xFFFFFFFF, which FindInt32 turns back into -1.
    e.mValue = static_cast<uint32_t> (value);
    mDataValues.push_back (std::move (e));
}

void AAX_CChunkDataParser::AddString (const char* name, AAX_CString value)
{
    ChunkEntry e;
    e.mType = kString;
    e.mName = name;
    e.mText = value;
    mDataValues.push_back (std::move (e));
}

// Scans from the entry after the last hit to the end, then wraps from the start up to and
// including the last hit, so names read in written order cost one comparison each. With
// duplicates, repeated finds of one name step through them: for the names x, x it returns 0, then
// 1, then 0 again.
int32_t AAX_CChunkDataParser::FindName (const AAX_CString& name)
{
    const int32_t count = static_cast<int32_t> (mDataValues.size());
    // After a hit on the last entry, the scan starts over at index 0 instead of finding nothing
    // past the end.
    if (mLastFoundIndex >= count - 1)
        mLastFoundIndex = -1;

    for (int32_t i = mLastFoundIndex + 1; i < count; ++i)
        if (mDataValues[size_t (i)].mName == name)
            return mLastFoundIndex = i;

    // Starting from -1, the first loop has already covered every entry.
    if (mLastFoundIndex == -1)
        return -1;

    for (int32_t i = 0; i <= mLastFoundIndex; ++i)
        if (mDataValues[size_t (i)].mName == name)
            return mLastFoundIndex = i;

    return -1;
}

bool AAX_CChunkDataParser::FindDouble (const char* name, double* out)
{
    const int32_t i = FindName (AAX_CString (name));
    // A name whose entry has another type reports false and leaves *out untouched.
    if (i < 0 || mDataValues[size_t (i)].mType != kDouble)
        return false;
    *out = doubleOf (mDataValues[size_t (i)].mValue);
    return true;
}

bool AAX_CChunkDataParser::FindInt32 (const char* name, int32_t* out)
{
    const int32_t i = FindName (AAX_CString (name));
    if (i < 0 || mDataValues[size_t (i)].mType != kInt32)
        return false;
    *out = static_cast<int32_t> (static_cast<uint32_t> (mDataValues[size_t (i)].mValue));
    return true;
}

bool AAX_CChunkDataParser::FindString (const char* name, AAX_IString* out)
{
    const int32_t i = FindName (AAX_CString (name));
    if (i < 0 || mDataValues[size_t (i)].mType != kString)
        return false;
    out->Set (mDataValues[size_t (i)].mText.Get());
    return true;
}

int32_t AAX_CChunkDataParser::GetChunkDataSize() const
{
    const int64_t size = dataSizeOf (mDataValues);
    return size > INT32_MAX ? -1 : static_cast<int32_t> (size);  // -1: impossible size
}

AAX_Result AAX_CChunkDataParser::GetChunkData (AAX_SPlugInChunk* chunk) const
{
    const int32_t size = GetChunkDataSize();
    // This catches the -1 of an oversized block. The caller's chunk must hold at least this many
    // data bytes, since all of them are zeroed.
    if (size < 4)
        return AAX_CHUNK_PARSER_FAILED;

    try
    {
        unsigned char* data = AAX_ChunkData (chunk);
        // Zeroing first supplies every NUL and padding byte, which the loop below never writes.
        std::memset (data, 0, size_t (size));
        std::memcpy (data, kMagic, sizeof kMagic);
        int64_t pos = 4;

        for (const auto& e : mDataValues)
        {
            const int64_t nameLength = e.mName.Length();
            // Checks, before anything of this entry is written, that its prefix, name, NUL and
            // unpadded value fit within size bytes from pos.
            if (nameLength + 1 + 2 + unpaddedValueSize (e) + pos > size)
                throw std::out_of_range ("aborting: chunk data will overflow buffer");

            if (e.mType == kNone)
            {
                // Only a loaded chunk holds such entries (its zero padding read as entries):
                // they are written back as zero bytes, which read as the same entries again.
                pos = roundUp4 (pos + nameLength + 3);
                continue;
            }

            std::memcpy (data + pos, prefixOf (e.mType), 2);
            std::memcpy (data + pos + 2, e.mName.StdString().data(), size_t (nameLength));
            pos = roundUp4 (pos + 2 + nameLength + 1);

            switch (e.mType)
            {
                case kDouble: writeBigEndian (data + pos, e.mValue, 8); pos += 8; break;
                // Only the low 2 bytes are written, but the value still takes a 4-byte slot, as
                // paddedValueSize counts it.
                case kInt16: writeBigEndian (data + pos, e.mValue & 0xFFFF, 2); pos += 4; break;
                case kString:
                    std::memcpy (data + pos, e.mText.StdString().data(), e.mText.Length());
                    pos = roundUp4 (pos + int64_t (e.mText.Length()) + 1);
                    break;
                // Int32 and float values: the low 4 bytes, big-endian.
                default: writeBigEndian (data + pos, e.mValue & 0xFFFFFFFFu, 4); pos += 4; break;
            }
        }
    }
    catch (const std::exception& error)
    {
        const char* what = error.what();
        AAX_HostTrace (AAX_eTracePriorityHost_High, "AAX_CChunkDataParser::GetChunkData ERROR: %s",
                       what != nullptr && *what != 0 ? what : "Unknown exception");
        return AAX_CHUNK_PARSER_FAILED;
    }
    catch (...)
    {
        return AAX_CHUNK_PARSER_FAILED;
    }

    // fSize is set only when every entry was written.
    chunk->fSize = size;
    return AAX_SUCCESS;
}

void AAX_CChunkDataParser::LoadChunk (const AAX_SPlugInChunk* chunk)
{
    Clear();
    // The version is kept even when the data below turns out empty or lacks the marker.
    mChunkVersion = chunk->fVersion;

    const int64_t size = chunk->fSize;
    const unsigned char* data = AAX_ChunkData (chunk);
    if (size <= 4 || std::memcmp (data, kMagic, sizeof kMagic) != 0)
        return;

    int64_t pos = 4;
    while (pos < size)
    {
        ChunkEntry e;

        // The name field: at most 255 bytes, never past the data.
        const int64_t limit = std::min<int64_t> (255, size - pos);
        // With no NUL within the limit, the name is cut there and parsing carries on after it.
        const void* nul = std::memchr (data + pos, 0, size_t (limit));
        const int64_t textLength = nul != nullptr ? static_cast<const unsigned char*> (nul) - (data + pos) : limit;
        const std::string text (reinterpret_cast<const char*> (data + pos), size_t (textLength));
        // Skips the NUL and padding: a 6-byte text at pos 4 moves pos to roundUp4(11) = 12.
        pos = roundUp4 (pos + textLength + 1);

        // Only the first character picks the type. An unknown or empty one leaves type none and
        // consumes no value bytes, yet the entry is still kept.
        const char kind = text.empty() ? 0 : text[0];
        int valueBytes = 0;
        int64_t advance = 0;
        switch (kind)
        {
            case 'd': e.mType = kDouble; valueBytes = 8; advance = 8; break;
            case 'f': e.mType = kFloat; valueBytes = 4; advance = 4; break;
            case 'l': e.mType = kInt32; valueBytes = 4; advance = 4; break;
            case 's': e.mType = kInt16; valueBytes = 2; advance = 4; break;
            case 'r': e.mType = kString; break;
            default: break;
        }

        if (e.mType == kString)
        {
            // The value runs to its NUL; no padding is skipped after it (the padding then
            // reads as one more entry of type none with an empty name).
            if (pos >= size)
                return;
            const void* end = std::memchr (data + pos, 0, size_t (size - pos));
            if (end == nullptr)
                return;  // a text running past the data: the entry is dropped
            const int64_t valueLength = static_cast<const unsigned char*> (end) - (data + pos);
            e.mText = std::string (reinterpret_cast<const char*> (data + pos), size_t (valueLength)).c_str();
            // Text "ab" at 16 moves pos to 19; the zero at 19 then reads as the type-none entry
            // and moves pos to 20.
            pos += valueLength + 1;
        }
        else if (valueBytes > 0)
        {
            // Returning keeps the entries read so far and reads nothing further.
            if (pos + valueBytes > size)
                return;  // a value running past the data: the entry is dropped
            e.mValue = readBigEndian (data + pos, valueBytes);
            // A 16-bit value reads 2 bytes but advances 4, skipping its padding.
            pos += advance;
        }

        // Drops the 2-character prefix; a text of 2 or fewer bytes gives an empty name.
        e.mName = text.size() > 2 ? text.substr (2).c_str() : "";
        mDataValues.push_back (std::move (e));
    }
}
