// MIDI packets and the processing context's MIDI node.
#pragma once

#include "AAX.h"

struct AAX_CMidiPacket
{
    uint32_t mTimestamp = 0;     // sample offset in the block
    uint32_t mLength = 0;        // bytes used in mData
    unsigned char mData[4] = {};
    AAX_CBoolean mIsImmediate = 0;
};

struct AAX_CMidiStream
{
    uint32_t mBufferSize = 0;    // packets in mBuffer
    AAX_CMidiPacket* mBuffer = nullptr;
};

class AAX_IMIDINode
{
public:
    virtual ~AAX_IMIDINode() {}
    virtual AAX_CMidiStream* GetNodeBuffer() = 0;
    virtual AAX_Result PostMIDIPacket (AAX_CMidiPacket* packet) = 0;
};
