// Reziz's own declaration of the VST2 bank-file header.
//
// JUCE's VST3 client (with JUCE_VST3_CAN_REPLACE_VST2) writes and reads a 160-byte bank header
// in front of the plug-in's state, so that a host can swap a VST2 instance for the VST3 one.
// It includes this file inside `namespace Vst2` and uses only `fxBank` and its fields named
// below. No package provides this header, so the project keeps the few declarations it needs.
// All values are stored big-endian by the caller; `int` is 32 bits on every target we build.
#pragma once

#define REZIZ_OWN_VSTFXSTORE 1

#pragma pack(push, 8)

struct fxProgram
{
    int chunkMagic;   // 'CcnK'
    int byteSize;     // size of this structure after byteSize
    int fxMagic;      // 'FxCk' (parameters) or 'FPCh' (opaque chunk)
    int version;
    int fxID;         // the plug-in's unique id
    int fxVersion;
    int numParams;
    char prgName[28];
    union
    {
        float params[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

struct fxBank
{
    int chunkMagic;   // 'CcnK'
    int byteSize;     // size of this structure after byteSize
    int fxMagic;      // 'FxBk' (programs) or 'FBCh' (opaque chunk)
    int version;      // 1, or 2 with currentProgram
    int fxID;         // the plug-in's unique id
    int fxVersion;
    int numPrograms;
    int currentProgram;
    char future[124];
    union
    {
        fxProgram programs[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

#pragma pack(pop)

// The chunk starts right after the 160-byte header that the VST3 client writes. (This file is
// included inside a namespace, so it includes no standard header itself.)
static_assert (sizeof (int) == 4, "VST2 fields are 32-bit");
static_assert (__builtin_offsetof (fxBank, content.data.chunk) == 160, "bank header layout");
