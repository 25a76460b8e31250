// The plug-in's data model as the host sees it: parameters, values, texts, the controls-state
// chunk and the coefficient packets. JUCE's AAX client derives its processor from it.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "AAX_CChunkDataParser.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_Errors.h"
#include "AAX_CParameter.h"
#include "AAX_CParameterRegistry.h"
#include "AAX_IController.h"
#include "AAX_IEffectParameters.h"
#include "AAX_ITransport.h"

// Forward declarations are enough because this header uses these types only through pointers.
class AAX_IAutomationDelegate;
class AAX_IPageTable;

constexpr char cDefaultMasterBypassID[] = "MasterBypassID";
constexpr char cPreviewParameterID[] = "PreviewID";
// 23 characters, so it fits the chunk record's 32-byte fName together with its NUL.
constexpr char cControlsStateChunkName[] = "Complete Controls State";
// AAX_FOURCC puts the first character in the top byte: 'e' 0x65, 'l' 0x6C, 'c' 0x63 and 'k' 0x6B
// give 0x656C636B.
constexpr AAX_CTypeID cControlsStateChunkID = AAX_FOURCC ('e', 'l', 'c', 'k');  // 0x656C636B

// Copying is deleted. The registry and packet dispatcher members are themselves non-copyable, and
// the registry owns its parameters, so a copy could not share them.
class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
    AAX_CEffectParameters();
    ~AAX_CEffectParameters() override;
    AAX_CEffectParameters (const AAX_CEffectParameters&) = delete;
    AAX_CEffectParameters& operator= (const AAX_CEffectParameters&) = delete;

    ACFRESULT InternalQueryInterface (const acfIID& iid, void** out) override;

    AAX_Result Initialize (IACFUnknown* controller) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived (AAX_CTypeID type, const void* data, uint32_t size) override;
    // Id-keyed calls take the id as a NUL-terminated byte string. Where WithParameter is used, an
    // unknown id gives AAX_ERROR_INVALID_PARAMETER_ID.
    AAX_Result GetNumberOfParameters (int32_t* count) const override;
    AAX_Result GetMasterBypassParameter (AAX_IString* id) const override;
    AAX_Result GetParameterIsAutomatable (AAX_CParamID id, bool* automatable) const override;
    AAX_Result GetParameterNumberOfSteps (AAX_CParamID id, int32_t* steps) const override;
    AAX_Result GetParameterName (AAX_CParamID id, AAX_IString* name) const override;
    AAX_Result GetParameterNameOfLength (AAX_CParamID id, AAX_IString* name, int32_t length) const override;
    AAX_Result GetParameterDefaultNormalizedValue (AAX_CParamID id, double* value) const override;
    AAX_Result SetParameterDefaultNormalizedValue (AAX_CParamID id, double value) override;
    AAX_Result GetParameterType (AAX_CParamID id, AAX_EParameterType* type) const override;
    AAX_Result GetParameterOrientation (AAX_CParamID id, AAX_EParameterOrientation* orientation) const override;
    AAX_Result GetParameter (AAX_CParamID id, AAX_IParameter** parameter) override;
    AAX_Result GetParameterIndex (AAX_CParamID id, int32_t* index) const override;
    AAX_Result GetParameterIDFromIndex (int32_t index, AAX_IString* id) const override;
    AAX_Result GetParameterValueInfo (AAX_CParamID id, int32_t selector, int32_t* value) const override;
    AAX_Result GetParameterValueFromString (AAX_CParamID id, double* value, const AAX_IString& text) const override;
    AAX_Result GetParameterStringFromValue (AAX_CParamID id, double value, AAX_IString* text, int32_t maxLength) const override;
    AAX_Result GetParameterValueString (AAX_CParamID id, AAX_IString* text, int32_t maxLength) const override;
    AAX_Result GetParameterNormalizedValue (AAX_CParamID id, double* value) const override;
    // The Set... and Update... value calls are separate virtuals, so overriding one of them does
    // not change the other.
    AAX_Result SetParameterNormalizedValue (AAX_CParamID id, double value) override;
    AAX_Result SetParameterNormalizedRelative (AAX_CParamID id, double delta) override;
    AAX_Result TouchParameter (AAX_CParamID id) override;
    AAX_Result ReleaseParameter (AAX_CParamID id) override;
    AAX_Result UpdateParameterTouch (AAX_CParamID id, AAX_CBoolean touched) override;
    AAX_Result UpdateParameterNormalizedValue (AAX_CParamID id, double value, AAX_EUpdateSource source) override;
    AAX_Result UpdateParameterNormalizedRelative (AAX_CParamID id, double delta) override;
    AAX_Result GenerateCoefficients() override;
    AAX_Result ResetFieldData (AAX_CFieldIndex field, void* data, uint32_t size) const override;
    AAX_Result GetNumberOfChunks (int32_t* count) const override;
    AAX_Result GetChunkIDFromIndex (int32_t index, AAX_CTypeID* chunkID) const override;
    // The chunk queries are const, so any state they keep between a size query and the following
    // GetChunk must live in the mutable members mChunkSize and mChunkParser.
    AAX_Result GetChunkSize (AAX_CTypeID chunkID, uint32_t* size) const override;
    AAX_Result GetChunk (AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const override;
    AAX_Result SetChunk (AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk) override;
    AAX_Result CompareActiveChunk (const AAX_SPlugInChunk* chunk, bool* isEqual) const override;
    AAX_Result GetNumberOfChanges (int32_t* changes) const override;
    AAX_Result TimerWakeup() override;
    AAX_Result GetCurveData (AAX_CTypeID curveType, const float* values, uint32_t count, float* out) const override;
    AAX_Result GetCustomData (AAX_CTypeID dataBlockID, uint32_t size, void* data, uint32_t* written) const override;
    AAX_Result SetCustomData (AAX_CTypeID dataBlockID, uint32_t size, const void* data) override;
    AAX_Result DoMIDITransfers() override;
    AAX_Result RenderAudio_Hybrid (AAX_SHybridRenderInfo* info) override;
    AAX_Result UpdateMIDINodes (AAX_CFieldIndex field, AAX_CMidiPacket& packet) override;
    AAX_Result UpdateControlMIDINodes (AAX_CTypeID nodeID, AAX_CMidiPacket& packet) override;
    AAX_Result GetCurveDataMeterIds (AAX_CTypeID curveType, uint32_t* xMeterID, uint32_t* yMeterID) const override;
    AAX_Result GetCurveDataDisplayRange (AAX_CTypeID curveType, float* xMin, float* xMax, float* yMin, float* yMax) const override;
    AAX_Result UpdateActivePageTable (uint32_t tableType, int32_t tablePageSize, int32_t reserved, IACFUnknown* pageTable) override;

    AAX_IController* Controller() { return mController; }
    const AAX_IController* Controller() const { return mController; }
    AAX_ITransport* Transport() { return mTransport; }
    const AAX_ITransport* Transport() const { return mTransport; }

protected:
    // Protected virtual hook that takes the typed AAX_IPageTable, while UpdateActivePageTable
    // receives only an IACFUnknown and a reserved argument.
    virtual AAX_Result UpdatePageTable (uint32_t tableType, int32_t tablePageSize, AAX_IPageTable* pageTable) const;
    virtual AAX_Result EffectInit();

    // Protected, so a derived class can raise it directly. It is not mutable, so const methods
    // cannot change it.
    int32_t mNumPlugInChanges = 0;
    mutable int32_t mChunkSize = 0;                // data size of the last controls-state size query
    // Mutable, so the const chunk methods are allowed to rebuild it. The parser also keeps its own
    // search position, which changes even on lookups.
    mutable AAX_CChunkDataParser mChunkParser;
    // Its Initialize must run before any Dispatch, and the controller given there must outlive
    // every Dispatch.
    AAX_CPacketDispatcher mPacketDispatcher;
    // Owns the parameters. Index order is insertion order, and a second parameter whose id is
    // already present is ignored rather than replacing the first.
    AAX_CParameterRegistry mParameterManager;
    // Keys are std::string, so an incoming AAX_CParamID is converted before lookup, and matching
    // is by exact bytes.
    std::set<std::string> mFilteredParameters;     // ids left out of the controls-state chunk

private:
    // Const, so it can change only mutable members such as mChunkParser and mChunkSize.
    void BuildChunkData() const;
    // Every parameter the controls-state chunk holds, in registry order, until `visit` says stop.
    void ForEachStoredParameter (const std::function<bool (AAX_IParameter&)>& visit) const;
    // -20001 for an unknown id; else `operation` on the parameter and 0.
    template <typename Operation>
    AAX_Result WithParameter (AAX_CParamID id, Operation operation) const
    {
        // A null lookup result is the only failure this helper checks.
        AAX_IParameter* parameter = mParameterManager.GetParameterByID (id);
        if (parameter == nullptr)
            return AAX_ERROR_INVALID_PARAMETER_ID;
        // Any return value of the operation is discarded, so the result is AAX_SUCCESS whenever
        // the id resolves, even if the operation did nothing.
        operation (*parameter);
        return AAX_SUCCESS;
    }

    // Private: derived classes reach the controller and transport only through Controller() and
    // Transport(), which return them as stored, nullptr until set.
    AAX_IController* mController = nullptr;
    AAX_ITransport* mTransport = nullptr;
    // Also private and nullptr by default. The registry keeps its own delegate pointer for
    // parameters added later.
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
};
