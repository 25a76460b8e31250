// Turns an ordered list of typed, named values into a chunk's data block and back. The byte
// layout is stored in hosts' project files:
//   01 01 01 01, then per entry: prefix ("f_" "l_" "d_" "s_" "r_") + name + NUL, zero-padded to
//   a multiple of 4, then the value big-endian (float/int32 4 bytes, double 8, int16 2 + 2 zero
//   bytes, string text + NUL zero-padded to a multiple of 4).
#pragma once

#include <vector>

#include "AAX.h"
#include "AAX_CString.h"

class AAX_CChunkDataParser
{
public:
    enum EDataType : int32_t
    {
        kNone = 0,
        kFloat = 1,
        kInt32 = 2,
        kDouble = 3,
        kInt16 = 4,
        kString = 5
    };

    struct ChunkEntry
    {
        int32_t mType = kNone;
        AAX_CString mName;
        uint64_t mValue = 0;  // double bits, or int32, float bits or int16 in the low bytes
        AAX_CString mText;    // string entries
    };

    AAX_CChunkDataParser() = default;
    virtual ~AAX_CChunkDataParser() = default;

    void Clear();

    void AddDouble (const char* name, double value);
    void AddInt32 (const char* name, int32_t value);
    void AddString (const char* name, AAX_CString value);

    // Circular search from just after the last hit, so names asked in stored order are cheap.
    int32_t FindName (const AAX_CString& name);
    bool FindDouble (const char* name, double* out);
    bool FindInt32 (const char* name, int32_t* out);
    bool FindString (const char* name, AAX_IString* out);

    int32_t GetChunkDataSize() const;
    // Writes the data block and the size field; the record's data area must hold
    // GetChunkDataSize() bytes. -333 (size field untouched) when the entries do not fit.
    AAX_Result GetChunkData (AAX_SPlugInChunk* chunk) const;
    // Replaces the entries by those read from the record; a short or unmarked record leaves
    // the parser empty. Never reads outside the record's data.
    void LoadChunk (const AAX_SPlugInChunk* chunk);

    int32_t GetChunkVersion() const { return mChunkVersion; }
    const std::vector<ChunkEntry>& Entries() const { return mDataValues; }

private:
    int32_t mLastFoundIndex = -1;
    int32_t mChunkVersion = -1;
    std::vector<ChunkEntry> mDataValues;
};
