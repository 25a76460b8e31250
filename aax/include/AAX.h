// Base types shared by every part of the AAX host-binding library and by JUCE's AAX client.
// Values that a real host would have to agree on byte for byte are marked where they are
// declared; binary compatibility with a real host cannot be checked on this machine.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int32_t AAX_Result;          // 0 success, negative failure
typedef uint32_t AAX_CTypeID;        // four-character codes, first character in the top byte
typedef const char* AAX_CParamID;    // parameter ids are NUL-terminated byte strings
typedef uint8_t AAX_CBoolean;
typedef int32_t AAX_CPropertyValue;
typedef int64_t AAX_CPointerPropertyValue;
typedef int32_t AAX_CFieldIndex;
typedef float AAX_CSampleRate;
typedef int64_t AAX_CTimestamp;
typedef uint32_t AAX_CSelector;
typedef uint32_t AAX_CMeterID;

#if defined(_WIN32)
 #define AAX_CALLBACK __cdecl
#else
 #define AAX_CALLBACK
#endif

// Index of a field in a processing context: contexts are arrays of pointers, one per field.
#define AAX_FIELD_INDEX(contextType, member) \
    ((AAX_CFieldIndex) (offsetof (contextType, member) / sizeof (void*)))

// A view size: vertical first, as the host lays it out.
struct AAX_Point
{
    AAX_Point() = default;
    AAX_Point (float v, float h) : vert (v), horz (h) {}
    float vert = 0.0f;
    float horz = 0.0f;
};

// A chunk record as the host hands it over: a 56-byte header, then fSize data bytes.
// Header fields are in the machine's (little-endian) order; the data block has its own layout.
struct AAX_SPlugInChunk
{
    int32_t fSize;           // number of data bytes
    int32_t fVersion;
    uint32_t fManufacturerID; // the three host fields: never read or written by the plug-in
    uint32_t fProductID;
    uint32_t fPlugInID;
    AAX_CTypeID fChunkID;
    char fName[32];          // NUL-terminated, at most 31 characters
    char fData[1];           // fSize bytes follow the header
};

constexpr size_t AAX_kChunkHeaderSize = 56;
static_assert (offsetof (AAX_SPlugInChunk, fChunkID) == 20, "chunk id at offset 20");
static_assert (offsetof (AAX_SPlugInChunk, fName) == 24, "chunk name at offset 24");
static_assert (offsetof (AAX_SPlugInChunk, fData) == AAX_kChunkHeaderSize, "chunk data at offset 56");

// The data area of a record, reached without indexing past the declared one-byte array.
inline unsigned char* AAX_ChunkData (AAX_SPlugInChunk* chunk)
{
    return reinterpret_cast<unsigned char*> (chunk) + offsetof (AAX_SPlugInChunk, fData);
}

inline const unsigned char* AAX_ChunkData (const AAX_SPlugInChunk* chunk)
{
    return reinterpret_cast<const unsigned char*> (chunk) + offsetof (AAX_SPlugInChunk, fData);
}
