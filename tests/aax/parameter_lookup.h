// An effect-parameters object that only hands out parameters by id, for the packet filler.
// Every other operation is unimplemented.
#pragma once

#include <map>
#include <string>

#include "AAX_Errors.h"
#include "AAX_IEffectParameters.h"
#include "AAX_IParameter.h"

// Stands in wherever an AAX_IEffectParameters is expected but only id lookups will be made: a test
// fills `parameters` with the parameters it built, then hands the object over. No override except
// GetParameter writes to its out arguments, so a caller that ignores the returned error reads
// whatever its own variables held before.
class ParameterLookup : public AAX_IEffectParameters
{
public:
    // Keys are std::string, so the id is found by its text: a parameter stored as "Gain" is found
    // through any pointer to equal text, not only through the same pointer. `parameter` must be
    // non-null, since both outcomes write through it.
    AAX_Result GetParameter (AAX_CParamID id, AAX_IParameter** parameter) override
    {
        // A miss writes nullptr rather than leaving the previous contents, so the out value never
        // points at a parameter from an earlier lookup.
        const auto found = parameters.find (id);
        *parameter = found != parameters.end() ? found->second : nullptr;
        // Example: with only "Gain" stored, GetParameter("Gain", &p) sets p to that entry and
        // returns AAX_SUCCESS, while GetParameter("Mix", &p) sets p to nullptr and returns
        // AAX_ERROR_INVALID_PARAMETER_ID.
        return found != parameters.end() ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
    }

    // Each override from here to the end of the class ignores its arguments and returns
    // AAX_ERROR_UNIMPLEMENTED without calling anything, so code under test that reaches one sees
    // only that error result.
    AAX_Result Initialize (IACFUnknown*) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result Uninitialize () override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result NotificationReceived (AAX_CTypeID, const void*, uint32_t) override { return AAX_ERROR_UNIMPLEMENTED; }
    // No count or index is kept, so parameters cannot be enumerated or reached by position; the
    // only way in is a known id through GetParameter.
    AAX_Result GetNumberOfParameters (int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetMasterBypassParameter (AAX_IString*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterIsAutomatable (AAX_CParamID, bool*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterNumberOfSteps (AAX_CParamID, int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterName (AAX_CParamID, AAX_IString*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterNameOfLength (AAX_CParamID, AAX_IString*, int32_t) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterDefaultNormalizedValue (AAX_CParamID, double*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result SetParameterDefaultNormalizedValue (AAX_CParamID, double) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterType (AAX_CParamID, AAX_EParameterType*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterOrientation (AAX_CParamID, AAX_EParameterOrientation*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterIndex (AAX_CParamID, int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterIDFromIndex (int32_t, AAX_IString*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterValueInfo (AAX_CParamID, int32_t, int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterValueFromString (AAX_CParamID, double*, const AAX_IString&) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterStringFromValue (AAX_CParamID, double, AAX_IString*, int32_t) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterValueString (AAX_CParamID, AAX_IString*, int32_t) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetParameterNormalizedValue (AAX_CParamID, double*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result SetParameterNormalizedValue (AAX_CParamID, double) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result SetParameterNormalizedRelative (AAX_CParamID, double) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result TouchParameter (AAX_CParamID) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result ReleaseParameter (AAX_CParamID) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result UpdateParameterTouch (AAX_CParamID, AAX_CBoolean) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result UpdateParameterNormalizedValue (AAX_CParamID, double, AAX_EUpdateSource) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result UpdateParameterNormalizedRelative (AAX_CParamID, double) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GenerateCoefficients () override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result ResetFieldData (AAX_CFieldIndex, void*, uint32_t) const override { return AAX_ERROR_UNIMPLEMENTED; }
    // Chunk state is not stored either: these report an error rather than an empty chunk list.
    AAX_Result GetNumberOfChunks (int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetChunkIDFromIndex (int32_t, AAX_CTypeID*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetChunkSize (AAX_CTypeID, uint32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetChunk (AAX_CTypeID, AAX_SPlugInChunk*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result SetChunk (AAX_CTypeID, const AAX_SPlugInChunk*) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result CompareActiveChunk (const AAX_SPlugInChunk*, bool*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetNumberOfChanges (int32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result TimerWakeup () override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetCurveData (AAX_CTypeID, const float*, uint32_t, float*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetCustomData (AAX_CTypeID, uint32_t, void*, uint32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result SetCustomData (AAX_CTypeID, uint32_t, const void*) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result DoMIDITransfers () override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result RenderAudio_Hybrid (AAX_SHybridRenderInfo*) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result UpdateMIDINodes (AAX_CFieldIndex, AAX_CMidiPacket&) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result UpdateControlMIDINodes (AAX_CTypeID, AAX_CMidiPacket&) override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetCurveDataMeterIds (AAX_CTypeID, uint32_t*, uint32_t*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result GetCurveDataDisplayRange (AAX_CTypeID, float*, float*, float*, float*) const override { return AAX_ERROR_UNIMPLEMENTED; }
    AAX_Result UpdateActivePageTable (uint32_t, int32_t, int32_t, IACFUnknown*) override { return AAX_ERROR_UNIMPLEMENTED; }

    // Holds raw pointers only: the lookup never deletes them, so each pointee must outlive every
    // GetParameter call that can return it. Ids are unique map keys, so storing a second parameter
    // under the same id replaces the first.
    std::map<std::string, AAX_IParameter*> parameters;  // not owned
};
