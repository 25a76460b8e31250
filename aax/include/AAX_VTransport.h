// The host's transport, through its transport interfaces.
#pragma once

#include "AAX_HostInterfacePtr.h"
#include "AAX_IACFTransport.h"
#include "AAX_ITransport.h"

// Wraps the host's transport: each reader fills its out-pointers and returns an AAX_Result.
// Copying is deleted because the object holds the host interfaces.
class AAX_VTransport : public AAX_ITransport
{
public:
    // Explicit, so a bare IACFUnknown pointer never converts to a transport by accident.
    explicit AAX_VTransport (IACFUnknown* controllerUnknown);  // may be null; takes no reference on it
    ~AAX_VTransport() override;  // releases the host interfaces, newest version first
    AAX_VTransport (const AAX_VTransport&) = delete;
    AAX_VTransport& operator= (const AAX_VTransport&) = delete;

    AAX_Result GetCurrentTempo (double* beatsPerMinute) const override;
    AAX_Result GetCurrentMeter (int32_t* numerator, int32_t* denominator) const override;
    AAX_Result IsTransportPlaying (bool* isPlaying) const override;
    AAX_Result GetCurrentTickPosition (int64_t* ticks) const override;
    AAX_Result GetCurrentLoopPosition (bool* looping, int64_t* startTicks, int64_t* endTicks) const override;
    AAX_Result GetCurrentNativeSampleLocation (int64_t* samples) const override;
    // This reader and the bar-beat reader convert the sample location passed by value as the last
    // argument, instead of reading the current one.
    AAX_Result GetCustomTickPosition (int64_t* ticks, int64_t samples) const override;
    AAX_Result GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* displayTicks, int64_t samples) const override;
    AAX_Result GetTicksPerQuarter (uint32_t* ticks) const override;
    AAX_Result GetCurrentTicksPerBeat (uint32_t* ticks) const override;
    AAX_Result GetTimelineSelectionStartPosition (int64_t* samples) const override;
    // An override of one GetTimeCodeInfo hides the base class's other overloads of that name; the
    // using-declaration below brings them back into view for callers of this class.
    AAX_Result GetTimeCodeInfo (AAX_EFrameRate* frameRate, int64_t* offset) const override;
    using AAX_ITransport::GetTimeCodeInfo;  // the 32-bit reader
    AAX_Result GetFeetFramesInfo (int32_t* feetFramesRate, int64_t* offset) const override;
    AAX_Result IsMetronomeEnabled (int32_t* isEnabled) const override;

private:
    // The first and second versions of the host's transport interface, kept as separate smart
    // pointers.
    AAX_HostInterfacePtr<AAX_IACFTransport> mITransport;
    AAX_HostInterfacePtr<AAX_IACFTransport_V2> mITransportV2;
};
