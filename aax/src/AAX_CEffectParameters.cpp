/*
 * Implements the host-facing effect-parameter interface on top of a parameter manager, a packet
 * dispatcher and a chunk parser. Host queries and changes find the parameter by ID in
 * mParameterManager. A host value update also marks that ID's packets dirty in mPacketDispatcher,
 * and GenerateCoefficients posts them through the controller. Saved state is a single
 * controls-state chunk that mChunkParser builds from every parameter not listed in
 * mFilteredParameters; after Initialize that list holds the master bypass ID. Initialize must come
 * before the other calls: it creates the controller, automation-delegate and transport wrappers,
 * then runs EffectInit, and Uninitialize (also run by the destructor) removes the parameters
 * before freeing the wrappers.
 */
#include "AAX_CEffectParameters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VPageTable.h"
#include "AAX_VTransport.h"

namespace
{
// Notification type that NotificationReceived turns into a bool for the preview parameter.
constexpr AAX_CTypeID previewNotification = AAX_FOURCC ('A', 'S', 'P', 'v');  // 0x41535076

// Interface IDs are equal only when every byte matches.
bool sameId (const acfIID& a, const acfIID& b) { return std::memcmp (&a, &b, sizeof (acfIID)) == 0; }

// NaN on either side counts as a difference.
bool sameFloat (float a, float b) { return ! std::isnan (a) && ! std::isnan (b) && a == b; }

// Keeps relative changes inside the normalized range, e.g. 0.9 + 0.3 gives 1.0 and 0.2 - 0.5 gives
// 0.0.
double clampedToUnit (double value) { return std::max (0.0, std::min (1.0, value)); }

// A parameter's value through the first typed getter that answers, asked in the order the
// controls-state chunk stores them.
struct TypedValue
{
    // kind records which getter answered; only the member of that kind holds the value, and the
    // others stay zero or empty.
    enum Kind { none, floatValue, int32Value, boolValue, doubleValue, stringValue } kind = none;
    float f = 0;
    int32_t n = 0;
    bool b = false;
    double d = 0;
    AAX_CString s;
};

// Tries float, int32, bool, double, then string, so a parameter answering both float and string
// counts as float. Kind none means no getter answered, and save, load and compare then skip that
// parameter.
TypedValue valueOf (const AAX_IParameter& parameter)
{
    TypedValue v;
    if (parameter.GetValueAsFloat (&v.f))
        v.kind = TypedValue::floatValue;
    else if (parameter.GetValueAsInt32 (&v.n))
        v.kind = TypedValue::int32Value;
    else if (parameter.GetValueAsBool (&v.b))
        v.kind = TypedValue::boolValue;
    else if (parameter.GetValueAsDouble (&v.d))
        v.kind = TypedValue::doubleValue;
    else if (parameter.GetValueAsString (&v.s))
        v.kind = TypedValue::stringValue;
    return v;
}
} // namespace

AAX_CEffectParameters::AAX_CEffectParameters() = default;

// Released without Uninitialize, the object still holds its parameters and wrappers.
AAX_CEffectParameters::~AAX_CEffectParameters()
{
    // The qualified call runs this class's Uninitialize even if a subclass overrides it; the
    // subclass part no longer exists at this point anyway.
    AAX_CEffectParameters::Uninitialize();
}

// All four effect-parameters interface versions get the same V4 pointer plus one reference; any
// other ID goes to the base class.
ACFRESULT AAX_CEffectParameters::InternalQueryInterface (const acfIID& iid, void** out)
{
    if (sameId (iid, IID_IAAXEffectParametersV1) || sameId (iid, IID_IAAXEffectParametersV2)
        || sameId (iid, IID_IAAXEffectParametersV3) || sameId (iid, IID_IAAXEffectParametersV4))
    {
        *out = static_cast<AAX_IACFEffectParameters_V4*> (this);
        // The reference taken here belongs to the caller.
        static_cast<AAX_IACFEffectParameters_V4*> (this)->AddRef();
        return 0;
    }
    return CACFUnknown::InternalQueryInterface (iid, out);
}

AAX_Result AAX_CEffectParameters::Initialize (IACFUnknown* controller)
{
    // A second Initialize starts afresh, as after this class's Uninitialize (not a subclass's):
    // the first one's parameters go while its automation delegate is there, then its wrappers.
    // EffectInit then adds its parameters again, which the registry would otherwise refuse.
    if (mController != nullptr || mAutomationDelegate != nullptr || mTransport != nullptr)
        AAX_CEffectParameters::Uninitialize();

    // All three wrappers are built over the same host object; this object owns them, and
    // Uninitialize deletes them.
    mController = new AAX_VController (controller);
    mAutomationDelegate = new AAX_VAutomationDelegate (controller);
    mTransport = new AAX_VTransport (controller);
    // Set before EffectInit runs, so parameters added there are added while the delegate is in
    // place.
    mParameterManager.SetAutomationDelegate (mAutomationDelegate);
    // The dispatcher gets the controller to post packets through and this object to read parameter
    // values back from.
    mPacketDispatcher.Initialize (mController, this);

    // On failure the wrappers stay and no bypass ID is filtered; a later Initialize or
    // Uninitialize clears them.
    if (const AAX_Result result = EffectInit(); result != AAX_SUCCESS)
        return result;

    // The bypass ID is left out of saved and compared chunk state. With no bypass parameter,
    // GetMasterBypassParameter yields an empty ID, and that empty ID is what gets inserted.
    AAX_CString bypassID;
    GetMasterBypassParameter (&bypassID);
    mFilteredParameters.insert (bypassID.StdString());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
    // The parameters still tell the automation delegate that they go, so they go first.
    mParameterManager.RemoveAllParameters();
    delete mController;
    // Each pointer is reset, so a second Uninitialize from the destructor or a new Initialize
    // deletes nothing twice.
    mController = nullptr;
    delete mAutomationDelegate;
    mAutomationDelegate = nullptr;
    delete mTransport;
    mTransport = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::NotificationReceived (AAX_CTypeID type, const void* data, uint32_t size)
{
    // The preview flag is a 32-bit integer: fewer bytes are refused rather than read past.
    if (type == previewNotification && data != nullptr && size >= sizeof (int32_t))
        if (auto* preview = mParameterManager.GetParameterByID (cPreviewParameterID))
        {
            // memcpy rather than a cast read, because nothing promises that data is aligned for
            // int32_t; a missing preview parameter or any other notification type is ignored, and
            // the call still succeeds.
            int32_t on = 0;
            std::memcpy (&on, data, sizeof on);
            preview->SetValueWithBool (on != 0);
        }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters (int32_t* count) const
{
    *count = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter (AAX_IString* id) const
{
    // Only a registered parameter with the default bypass ID is reported; otherwise the ID is
    // empty.
    id->Set (mParameterManager.GetParameterByID (cDefaultMasterBypassID) != nullptr ? cDefaultMasterBypassID : "");
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable (AAX_CParamID id, bool* automatable) const
{
    *automatable = false;
    const auto* parameter = mParameterManager.GetParameterByID (id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *automatable = parameter->Automatable();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps (AAX_CParamID id, int32_t* steps) const
{
    const auto* parameter = mParameterManager.GetParameterByID (id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    // The step count is unsigned; a count above INT32_MAX wraps negative in this cast (2^31
    // becomes -2^31) and is reported as an overflow instead of being passed on.
    const auto count = static_cast<int32_t> (parameter->GetNumberOfSteps());
    if (count < 0)
        return AAX_ERROR_SIGNED_INT_OVERFLOW;
    *steps = count;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName (AAX_CParamID id, AAX_IString* name) const
{
    const auto* parameter = mParameterManager.GetParameterByID (id);
    // Unlike most getters here, an unknown ID gives an empty name and still succeeds.
    name->Set (parameter != nullptr ? parameter->Name().Get() : "");
    return AAX_SUCCESS;
}

// Picks the longest line of the parameter's shortened name that fits in length characters. E.g.
// "Gain\nGn" with length 3: "Gain" (4) is too long, so "Gn" is chosen; with length 1 no line fits,
// and the fallback below gives "G".
AAX_Result AAX_CEffectParameters::GetParameterNameOfLength (AAX_CParamID id, AAX_IString* name, int32_t length) const
{
    if (name == nullptr)
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    const auto* parameter = mParameterManager.GetParameterByID (id);
    if (parameter == nullptr)
    {
        name->Set ("");
        return AAX_SUCCESS;
    }

    const AAX_CString& shortened = parameter->ShortenedName (length);
    // At most the first 255 characters are split into lines.
    const std::string text = shortened.StdString().substr (0, 255);
    std::vector<std::string> lines;
    // Splits on newlines. An empty line between two newlines is kept but never chosen, a trailing
    // newline adds no line, and empty text gives no lines at all, leaving name untouched.
    for (size_t start = 0; start < text.size();)
    {
        // find returns npos once no newline remains; min turns that into the end of the text.
        const size_t end = std::min (text.find ('\n', start), text.size());
        lines.push_back (text.substr (start, end - start));
        start = end + 1;
    }

    // Only a strictly longer fitting line overwrites name, so among equally long fits the first
    // one wins.
    size_t best = 0;
    for (const auto& line : lines)
        if (line.size() > best && static_cast<int64_t> (line.size()) <= length)
        {
            name->Set (line.c_str());
            best = line.size();
        }

    // When nothing fits, the whole shortened string, newlines included, is cut to length
    // characters; a length of zero or less gives an empty name.
    if (best == 0 && ! lines.empty())
    {
        if (length <= 0)
            name->Set ("");
        else
            shortened.SubString (0, static_cast<uint32_t> (length), name);
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue (AAX_CParamID id, double* value) const
{
    return WithParameter (id, [&] (auto& parameter) { *value = parameter.GetNormalizedDefaultValue(); });
}

AAX_Result AAX_CEffectParameters::SetParameterDefaultNormalizedValue (AAX_CParamID id, double value)
{
    return WithParameter (id, [&] (auto& parameter) { parameter.SetNormalizedDefaultValue (value); });
}

AAX_Result AAX_CEffectParameters::GetParameterType (AAX_CParamID id, AAX_EParameterType* type) const
{
    return WithParameter (id, [&] (auto& parameter) { *type = parameter.GetType(); });
}

AAX_Result AAX_CEffectParameters::GetParameterOrientation (AAX_CParamID id, AAX_EParameterOrientation* orientation) const
{
    return WithParameter (id, [&] (auto& parameter) { *orientation = parameter.GetOrientation(); });
}

AAX_Result AAX_CEffectParameters::GetParameter (AAX_CParamID id, AAX_IParameter** parameter)
{
    *parameter = mParameterManager.GetParameterByID (id);
    return *parameter != nullptr ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex (AAX_CParamID id, int32_t* index) const
{
    *index = mParameterManager.GetParameterIndex (id);
    // The manager marks an unknown ID with a negative index.
    return *index < 0 ? AAX_ERROR_INVALID_PARAMETER_ID : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex (int32_t index, AAX_IString* id) const
{
    const auto* parameter = mParameterManager.GetParameter (index);
    if (parameter == nullptr)
    {
        id->Set ("");
        return AAX_ERROR_INVALID_PARAMETER_ID;
    }
    id->Set (parameter->Identifier());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueInfo (AAX_CParamID, int32_t, int32_t* value) const
{
    *value = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString (AAX_CParamID id, double* value, const AAX_IString& text) const
{
    const auto* parameter = mParameterManager.GetParameterByID (id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    const AAX_CString copy (text);
    double normalized = 0.0;
    // For an AAX_CParameter, false also covers text that parses to a value outside the taper's
    // range. Either case becomes a conversion error, and *value is written only on success.
    if (! parameter->GetNormalizedValueFromString (copy, &normalized))
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    *value = normalized;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue (AAX_CParamID id, double value, AAX_IString* text, int32_t maxLength) const
{
    const auto* parameter = mParameterManager.GetParameterByID (id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    AAX_CString result;
    if (! parameter->GetStringFromNormalizedValue (value, maxLength, &result))
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    text->Set (result.Get());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString (AAX_CParamID id, AAX_IString* text, int32_t maxLength) const
{
    const auto* parameter = mParameterManager.GetParameterByID (id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    AAX_CString result;
    // The display delegate's success flag is not checked; whatever text it produced is returned.
    parameter->GetValueString (maxLength, &result);
    text->Set (result.Get());
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue (AAX_CParamID id, double* value) const
{
    return WithParameter (id, [&] (auto& parameter) { *value = parameter.GetNormalizedValue(); });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue (AAX_CParamID id, double value)
{
    return WithParameter (id, [&] (auto& parameter) { parameter.SetNormalizedValue (value); });
}

// Reads the current value and writes back current + delta, clamped (e.g. 0.8 + 0.5 sets 1.0). This
// goes through SetParameterNormalizedValue, not the host update path that
// UpdateParameterNormalizedRelative takes.
AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative (AAX_CParamID id, double delta)
{
    double current = 0.0;
    if (const AAX_Result result = GetParameterNormalizedValue (id, &current); result != AAX_SUCCESS)
        return result;
    return SetParameterNormalizedValue (id, clampedToUnit (current + delta));
}

AAX_Result AAX_CEffectParameters::TouchParameter (AAX_CParamID id)
{
    return WithParameter (id, [&] (auto& parameter) { parameter.Touch(); });
}

AAX_Result AAX_CEffectParameters::ReleaseParameter (AAX_CParamID id)
{
    return WithParameter (id, [&] (auto& parameter) { parameter.Release(); });
}

// Touch state reported by the host is ignored.
AAX_Result AAX_CEffectParameters::UpdateParameterTouch (AAX_CParamID, AAX_CBoolean)
{
    return AAX_SUCCESS;
}

// Host update path: stores the value, marks each packet registered for id dirty so the next
// GenerateCoefficients posts it, and counts a change.
AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue (AAX_CParamID id, double value, AAX_EUpdateSource)
{
    auto* parameter = mParameterManager.GetParameterByID (id);
    if (parameter == nullptr)
        return AAX_ERROR_INVALID_PARAMETER_ID;
    const double old = parameter->GetNormalizedValue();
    parameter->UpdateNormalizedValue (value);
    // SetDirty's result is returned even when the value did not change; an ID with no registered
    // packet marks nothing.
    const AAX_Result result = mPacketDispatcher.SetDirty (id, true);
    // Compares the requested value, not what the taper stored, e.g. 0.5 over 0.5 leaves the
    // counter alone while 0.5 over 0.4 adds one.
    if (! (value == old))  // a NaN on either side counts as a change
        ++mNumPlugInChanges;
    return result;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedRelative (AAX_CParamID id, double delta)
{
    double current = 0.0;
    if (const AAX_Result result = GetParameterNormalizedValue (id, &current); result != AAX_SUCCESS)
        return result;
    // Update source 0 is passed; UpdateParameterNormalizedValue does not read its source argument.
    return UpdateParameterNormalizedValue (id, clampedToUnit (current + delta), AAX_EUpdateSource (0));
}

AAX_Result AAX_CEffectParameters::GenerateCoefficients()
{
    // Posts the packets marked dirty since the last call.
    return mPacketDispatcher.Dispatch();
}

// Zero-fills the field whatever its index; null data is ignored and still succeeds.
AAX_Result AAX_CEffectParameters::ResetFieldData (AAX_CFieldIndex, void* data, uint32_t size) const
{
    if (data != nullptr)
        std::memset (data, 0, size);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChunks (int32_t* count) const
{
    *count = 1;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex (int32_t index, AAX_CTypeID* chunkID) const
{
    if (index != 0)
    {
        *chunkID = 0;
        return AAX_ERROR_INVALID_CHUNK_INDEX;
    }
    *chunkID = cControlsStateChunkID;
    return AAX_SUCCESS;
}

// Rebuilds the parser's content from scratch on each call, so the size and data match the current
// values. Floats are stored as doubles and bools as int32 0 or 1; SetChunk and CompareActiveChunk
// read them back as those same types.
void AAX_CEffectParameters::BuildChunkData() const
{
    mChunkParser.Clear();
    ForEachStoredParameter ([this] (AAX_IParameter& parameter) {
        const char* id = parameter.Identifier();
        const TypedValue v = valueOf (parameter);
        switch (v.kind)
        {
            case TypedValue::floatValue: mChunkParser.AddDouble (id, static_cast<double> (v.f)); break;
            case TypedValue::int32Value: mChunkParser.AddInt32 (id, v.n); break;
            case TypedValue::boolValue: mChunkParser.AddInt32 (id, v.b ? 1 : 0); break;
            case TypedValue::doubleValue: mChunkParser.AddDouble (id, v.d); break;
            case TypedValue::stringValue: mChunkParser.AddString (id, v.s); break;
            case TypedValue::none: break;
        }
        return true;
    });
}

// Visits parameters by index, skipping null entries and filtered IDs; a visit that returns false
// ends the walk. The count is read once, before the loop.
void AAX_CEffectParameters::ForEachStoredParameter (const std::function<bool (AAX_IParameter&)>& visit) const
{
    int32_t count = 0;
    GetNumberOfParameters (&count);
    for (int32_t i = 0; i < count; ++i)
    {
        auto* parameter = mParameterManager.GetParameter (i);
        if (parameter == nullptr || mFilteredParameters.count (parameter->Identifier()) != 0)
            continue;
        if (! visit (*parameter))
            return;
    }
}

// Builds the chunk and records its size in mChunkSize. GetChunk rebuilds and refuses data whose
// size differs, so the size must be asked for first, with no size-changing edits in between.
AAX_Result AAX_CEffectParameters::GetChunkSize (AAX_CTypeID chunkID, uint32_t* size) const
{
    if (chunkID != cControlsStateChunkID)
    {
        *size = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }
    BuildChunkData();
    mChunkSize = mChunkParser.GetChunkDataSize();
    // A negative size from the parser becomes an error instead of a huge unsigned value.
    if (mChunkSize < 0)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    *size = static_cast<uint32_t> (mChunkSize);
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk (AAX_CTypeID chunkID, AAX_SPlugInChunk* chunk) const
{
    if (chunkID != cControlsStateChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    BuildChunkData();
    // Refuses when the rebuilt data differs in size from the last GetChunkSize report, or when
    // that report was zero.
    if (mChunkSize == 0 || mChunkParser.GetChunkDataSize() != mChunkSize)
        return AAX_ERROR_INCORRECT_CHUNK_SIZE;
    chunk->fVersion = mChunkParser.GetChunkVersion();
    // Zero-filled, then copied with one byte to spare, so the name always ends in a terminator
    // even when the source is cut.
    std::memset (chunk->fName, 0, sizeof chunk->fName);
    std::strncpy (chunk->fName, cControlsStateChunkName, sizeof chunk->fName - 1);
    return mChunkParser.GetChunkData (chunk);
}

AAX_Result AAX_CEffectParameters::SetChunk (AAX_CTypeID chunkID, const AAX_SPlugInChunk* chunk)
{
    if (chunkID != cControlsStateChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    // Each entry is looked up by parameter ID and read as the type the parameter currently
    // answers. An entry that is not found leaves that parameter unchanged, and the call succeeds
    // either way.
    mChunkParser.LoadChunk (chunk);
    ForEachStoredParameter ([this] (AAX_IParameter& parameter) {
        const char* id = parameter.Identifier();
        int32_t n = 0;
        double d = 0;
        AAX_CString s;
        switch (valueOf (parameter).kind)
        {
            // Values go through the SetValueWith setters; for an AAX_CParameter with an automation
            // delegate they become requests to the host.
            case TypedValue::floatValue: if (mChunkParser.FindDouble (id, &d)) parameter.SetValueWithFloat (static_cast<float> (d)); break;
            case TypedValue::int32Value: if (mChunkParser.FindInt32 (id, &n)) parameter.SetValueWithInt32 (n); break;
            case TypedValue::boolValue: if (mChunkParser.FindInt32 (id, &n)) parameter.SetValueWithBool (n != 0); break;
            case TypedValue::doubleValue: if (mChunkParser.FindDouble (id, &d)) parameter.SetValueWithDouble (d); break;
            case TypedValue::stringValue: if (mChunkParser.FindString (id, &s)) parameter.SetValueWithString (s); break;
            case TypedValue::none: break;
        }
        return true;
    });
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk (const AAX_SPlugInChunk* chunk, bool* isEqual) const
{
    // A chunk with any other ID is reported equal without being inspected.
    if (chunk->fChunkID != cControlsStateChunkID)
    {
        *isEqual = true;
        return AAX_SUCCESS;
    }
    *isEqual = false;
    mChunkParser.LoadChunk (chunk);
    int32_t count = 0;
    GetNumberOfParameters (&count);
    bool allEqual = true;
    ForEachStoredParameter ([this, &allEqual] (AAX_IParameter& parameter) {
        const char* id = parameter.Identifier();
        const TypedValue v = valueOf (parameter);
        int32_t n = 0;
        double d = 0;
        AAX_CString s;
        switch (v.kind)
        {
            // Floats are compared after narrowing the stored double back to float, since they were
            // widened from float on save. Doubles are also compared at float precision, so doubles
            // that differ only past float precision count as equal.
            case TypedValue::floatValue: allEqual = mChunkParser.FindDouble (id, &d) && sameFloat (static_cast<float> (d), v.f); break;
            case TypedValue::int32Value: allEqual = mChunkParser.FindInt32 (id, &n) && n == v.n; break;
            case TypedValue::boolValue: allEqual = mChunkParser.FindInt32 (id, &n) && (n != 0) == v.b; break;
            case TypedValue::doubleValue:
                allEqual = mChunkParser.FindDouble (id, &d) && sameFloat (static_cast<float> (d), static_cast<float> (v.d));
                break;
            case TypedValue::stringValue: allEqual = mChunkParser.FindString (id, &s) && ! (s != v.s); break;
            case TypedValue::none: break;
        }
        return allEqual;  // the first difference ends the comparison
    });
    *isEqual = count == 0 || allEqual;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges (int32_t* changes) const
{
    // A negative counter leaves *changes as the caller set it.
    if (mNumPlugInChanges >= 0)
        *changes = mNumPlugInChanges;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TimerWakeup() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::GetCurveData (AAX_CTypeID, const float*, uint32_t, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetCustomData (AAX_CTypeID, uint32_t, void*, uint32_t* written) const
{
    *written = 0;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetCustomData (AAX_CTypeID, uint32_t, const void*) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::DoMIDITransfers() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::RenderAudio_Hybrid (AAX_SHybridRenderInfo*) { return AAX_ERROR_UNIMPLEMENTED; }

AAX_Result AAX_CEffectParameters::UpdateMIDINodes (AAX_CFieldIndex, AAX_CMidiPacket&) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::UpdateControlMIDINodes (AAX_CTypeID, AAX_CMidiPacket&) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::GetCurveDataMeterIds (AAX_CTypeID, uint32_t*, uint32_t*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetCurveDataDisplayRange (AAX_CTypeID, float*, float*, float*, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

// Only a page table that the wrapper reports as supported reaches UpdatePageTable; otherwise the
// call succeeds and does nothing. The wrapper lives on the stack, so its pointer is valid only
// during the call.
AAX_Result AAX_CEffectParameters::UpdateActivePageTable (uint32_t tableType, int32_t tablePageSize, int32_t, IACFUnknown* pageTable)
{
    AAX_VPageTable wrapper (pageTable);
    if (! wrapper.IsSupported())
        return AAX_SUCCESS;
    return UpdatePageTable (tableType, tablePageSize, &wrapper);
}

AAX_Result AAX_CEffectParameters::UpdatePageTable (uint32_t, int32_t, AAX_IPageTable*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}

// Run by Initialize once the wrappers exist; this version adds no parameters.
AAX_Result AAX_CEffectParameters::EffectInit() { return AAX_SUCCESS; }
