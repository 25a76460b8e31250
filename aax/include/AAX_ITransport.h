// The host's transport as the plug-in sees it. Positions in ticks use 960 000 per quarter note.
#pragma once

#include <limits>

#include "AAX_Enums.h"
#include "AAX_Errors.h"

class AAX_ITransport
{
public:
    virtual ~AAX_ITransport() {}
    virtual AAX_Result GetCurrentTempo (double* beatsPerMinute) const = 0;
    virtual AAX_Result GetCurrentMeter (int32_t* numerator, int32_t* denominator) const = 0;
    virtual AAX_Result IsTransportPlaying (bool* isPlaying) const = 0;
    virtual AAX_Result GetCurrentTickPosition (int64_t* ticks) const = 0;
    virtual AAX_Result GetCurrentLoopPosition (bool* looping, int64_t* startTicks, int64_t* endTicks) const = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation (int64_t* samples) const = 0;
    virtual AAX_Result GetCustomTickPosition (int64_t* ticks, int64_t samples) const = 0;
    virtual AAX_Result GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* displayTicks, int64_t samples) const = 0;
    virtual AAX_Result GetTicksPerQuarter (uint32_t* ticks) const = 0;
    virtual AAX_Result GetCurrentTicksPerBeat (uint32_t* ticks) const = 0;
    virtual AAX_Result GetTimelineSelectionStartPosition (int64_t* samples) const = 0;
    virtual AAX_Result GetTimeCodeInfo (AAX_EFrameRate* frameRate, int64_t* offset) const = 0;
    virtual AAX_Result GetFeetFramesInfo (int32_t* feetFramesRate, int64_t* offset) const = 0;
    virtual AAX_Result IsMetronomeEnabled (int32_t* isEnabled) const = 0;

    // For a caller with a 32-bit offset (JUCE's AAX client): the host's 64-bit offset, saturated
    // to the 32-bit range instead of wrapping. The offset is written only when the host answers.
    AAX_Result GetTimeCodeInfo (AAX_EFrameRate* frameRate, int32_t* offset) const
    {
        int64_t wide = 0;
        const AAX_Result result = GetTimeCodeInfo (frameRate, &wide);
        if (result == AAX_SUCCESS)
        {
            constexpr int64_t lowest = std::numeric_limits<int32_t>::min(), highest = std::numeric_limits<int32_t>::max();
            *offset = static_cast<int32_t> (wide < lowest ? lowest : wide > highest ? highest : wide);
        }
        return result;
    }
};
