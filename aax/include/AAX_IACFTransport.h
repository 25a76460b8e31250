// The host's transport interfaces. Slot tables; version 2 extends version 1.
#pragma once

#include "AAX_Enums.h"
#include "acfunknown.h"

// Slots 3 to 12, each returning an AAX_Result and delivering its values through pointer arguments.
class AAX_IACFTransport : public IACFUnknown
{
public:
    virtual AAX_Result GetCurrentTempo (double* beatsPerMinute) = 0;                                  // 3
    virtual AAX_Result GetCurrentMeter (int32_t* numerator, int32_t* denominator) = 0;                // 4
    virtual AAX_Result IsTransportPlaying (bool* isPlaying) = 0;                                      // 5
    virtual AAX_Result GetCurrentTickPosition (int64_t* ticks) = 0;                                   // 6
    virtual AAX_Result GetCurrentLoopPosition (bool* looping, int64_t* startTicks, int64_t* endTicks) = 0; // 7
    virtual AAX_Result GetCurrentNativeSampleLocation (int64_t* samples) = 0;                         // 8
    // Unlike the pointer arguments, which receive results, samples is an input naming the sample
    // location asked about.
    virtual AAX_Result GetCustomTickPosition (int64_t* ticks, int64_t samples) = 0;                   // 9
    // Four values come back through pointers for the one sample location passed in.
    virtual AAX_Result GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* displayTicks, int64_t samples) = 0; // 10
    virtual AAX_Result GetTicksPerQuarter (uint32_t* ticks) = 0;                                      // 11
    virtual AAX_Result GetCurrentTicksPerBeat (uint32_t* ticks) = 0;                                  // 12
};

// Extends version 1, so its four methods take slots 13 to 16.
class AAX_IACFTransport_V2 : public AAX_IACFTransport
{
public:
    virtual AAX_Result GetTimelineSelectionStartPosition (int64_t* samples) = 0;                      // 13
    virtual AAX_Result GetTimeCodeInfo (AAX_EFrameRate* frameRate, int64_t* offset) = 0;              // 14
    virtual AAX_Result GetFeetFramesInfo (int32_t* feetFramesRate, int64_t* offset) = 0;              // 15
    // Reports through an int32_t, not the bool that IsTransportPlaying uses.
    virtual AAX_Result IsMetronomeEnabled (int32_t* isEnabled) = 0;                                   // 16
};
