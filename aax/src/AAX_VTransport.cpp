/*
 * Wraps the host transport in two versions, both queried from the controller object. Version-1
 * calls cover tempo, meter, play state, loop and tick or sample positions, and return
 * AAX_ERROR_NULL_OBJECT when that interface is missing. Version-2 calls cover selection start,
 * time code, feet-frames and metronome, and return AAX_ERROR_UNIMPLEMENTED without it. Nothing is
 * cached: each call forwards to the host, so results reflect the host at the moment of the call.
 */
#include "AAX_VTransport.h"

#include "AAX_UIDs.h"

AAX_VTransport::AAX_VTransport (IACFUnknown* controllerUnknown)
{
    // A null controller leaves both interfaces empty, so every call returns its error without
    // touching the output pointers.
    if (controllerUnknown == nullptr)
        return;
    mITransport.query (controllerUnknown, IID_IAAXTransportV1);
    // Version 2 is queried separately, so a host with only version 1 still serves every version-1
    // call.
    mITransportV2.query (controllerUnknown, IID_IAAXTransportV2);
}

AAX_VTransport::~AAX_VTransport() = default;

AAX_Result AAX_VTransport::GetCurrentTempo (double* beatsPerMinute) const
{
    return mITransport ? mITransport->GetCurrentTempo (beatsPerMinute) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentMeter (int32_t* numerator, int32_t* denominator) const
{
    return mITransport ? mITransport->GetCurrentMeter (numerator, denominator) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::IsTransportPlaying (bool* isPlaying) const
{
    return mITransport ? mITransport->IsTransportPlaying (isPlaying) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentTickPosition (int64_t* ticks) const
{
    return mITransport ? mITransport->GetCurrentTickPosition (ticks) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentLoopPosition (bool* looping, int64_t* startTicks, int64_t* endTicks) const
{
    return mITransport ? mITransport->GetCurrentLoopPosition (looping, startTicks, endTicks) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentNativeSampleLocation (int64_t* samples) const
{
    return mITransport ? mITransport->GetCurrentNativeSampleLocation (samples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCustomTickPosition (int64_t* ticks, int64_t samples) const
{
    return mITransport ? mITransport->GetCustomTickPosition (ticks, samples) : AAX_ERROR_NULL_OBJECT;
}

// The sample position is passed through unchanged, and the bar, beat and tick outputs are filled
// only by the host.
AAX_Result AAX_VTransport::GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* displayTicks, int64_t samples) const
{
    return mITransport ? mITransport->GetBarBeatPosition (bars, beats, displayTicks, samples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetTicksPerQuarter (uint32_t* ticks) const
{
    return mITransport ? mITransport->GetTicksPerQuarter (ticks) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetCurrentTicksPerBeat (uint32_t* ticks) const
{
    return mITransport ? mITransport->GetCurrentTicksPerBeat (ticks) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VTransport::GetTimelineSelectionStartPosition (int64_t* samples) const
{
    // From here on, every call needs version 2, and its fallback differs from the version-1 calls
    // above.
    return mITransportV2 ? mITransportV2->GetTimelineSelectionStartPosition (samples) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::GetTimeCodeInfo (AAX_EFrameRate* frameRate, int64_t* offset) const
{
    return mITransportV2 ? mITransportV2->GetTimeCodeInfo (frameRate, offset) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::GetFeetFramesInfo (int32_t* feetFramesRate, int64_t* offset) const
{
    return mITransportV2 ? mITransportV2->GetFeetFramesInfo (feetFramesRate, offset) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VTransport::IsMetronomeEnabled (int32_t* isEnabled) const
{
    return mITransportV2 ? mITransportV2->IsMetronomeEnabled (isEnabled) : AAX_ERROR_UNIMPLEMENTED;
}
