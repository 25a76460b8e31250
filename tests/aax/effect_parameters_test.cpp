// The effect-parameters base, the parameter registry, the GUI base and the registration routine
// against recording host objects: ids, names, relative moves, change counting, the
// controls-state chunk, the view-container cycle and registration failures.
#include "tests/harness/check.h"

#include <cstring>
#include <memory>
#include <set>

#include "AAX_CEffectGUI.h"
#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_IPageTable.h"
#include "AAX_UIDs.h"
#include "AAX_VHostServices.h"
#include "tests/aax/fake_host.h"
#include "tests/aax/recording_host.h"

using namespace rechost;

namespace
{
using Taper = AAX_CLinearTaperDelegate<float, 0>;
using Display = AAX_CNumberDisplayDelegate<float, 3>;

// Builds a float parameter with a linear taper over 0 to 1 and a default number display, passing
// true as the last constructor argument (the preview parameter below omits it). The caller owns
// the result until a registry accepts it.
AAX_IParameter* makeParameter (const char* id, const char* name, float defaultValue)
{
    return new AAX_CParameter<float> (id, AAX_CString (name), defaultValue, Taper (0.0f, 1.0f), Display(), true);
}

// The preview parameter: notes every flag it is set with.
class PreviewParameter : public AAX_CParameter<float>
{
public:
    // The effect base looks this parameter up by cPreviewParameterID when a preview notification
    // arrives. That is why it carries that id rather than a name of its own.
    PreviewParameter() : AAX_CParameter<float> (cPreviewParameterID, AAX_CString ("Preview"), 0.0f, Taper (0.0f, 1.0f), Display()) {}
    // Records every flag the effect passes in and reports success without touching the stored
    // value. The preview test then reads the flags to see which notifications got through and with
    // what value.
    bool SetValueWithBool (bool on) override
    {
        flags.push_back (on);
        return true;
    }
    std::vector<bool> flags;
};

// Parameters "Gain" and "Tone", the master bypass, and whatever a test adds.
class Effect : public AAX_CEffectParameters
{
public:
    // Adds three parameters and then tries a fourth that reuses the id "Gain". The registry
    // refuses it, so the count stays at 3. The name "Tone\nTn\nTone" holds newline-separated
    // variants that GetParameterNameOfLength chooses from.
    AAX_Result EffectInit() override
    {
        mParameterManager.AddParameter (makeParameter ("Gain", "Gain", 0.5f));
        mParameterManager.AddParameter (makeParameter ("Tone", "Tone\nTn\nTone", 0.25f));
        mParameterManager.AddParameter (makeParameter (cDefaultMasterBypassID, "Master Bypass", 0.0f));
        // A refused parameter stays with the caller, so it is held in a unique_ptr and freed with
        // the effect.
        duplicate.reset (makeParameter ("Gain", "duplicate", 0.0f));
        mParameterManager.AddParameter (duplicate.get());  // refused: the caller keeps it
        // Whether a preview parameter exists depends on withPreview. It must be set before
        // Initialize, because that is when EffectInit runs.
        if (withPreview)
            mParameterManager.AddParameter (preview = new PreviewParameter());
        // Lets a test make Initialize fail with a code of its choice, which Initialize is expected
        // to return unchanged.
        return initResult;
    }
    std::unique_ptr<AAX_IParameter> duplicate;
    // These accessors expose the base class's protected change counter, registry and filtered-id
    // set, so tests can read them and, for the counter, overwrite it.
    int32_t changes() const { return mNumPlugInChanges; }
    void setChanges (int32_t n) { mNumPlugInChanges = n; }
    AAX_CParameterRegistry& registry() { return mParameterManager; }
    const std::set<std::string>& filtered() const { return mFilteredParameters; }
    AAX_Result initResult = AAX_SUCCESS;
    bool withPreview = false;
    PreviewParameter* preview = nullptr;  // owned by the registry
};

// A host that answers every set request at once, through the effect's update operation.
class AnsweringAutomation : public Automation
{
public:
    using Automation::Automation;
    // Answers a set request at once by calling the effect's update operation. A SetParameter… call
    // therefore takes effect before it returns. Requests are dropped until `effect` is wired.
    int32_t PostSetValueRequest (const char* id, double v) override
    {
        if (effect != nullptr)
            effect->UpdateParameterNormalizedValue (id, v, AAX_eUpdateSource_Unspecified);
        return 0;
    }
    AAX_CEffectParameters* effect = nullptr;
};

// A single host unknown answers the controller, automation and transport ids with recording
// objects. All of them share one Log, so a test can check the order of calls across them.
struct ControllerHost
{
    ControllerHost()
    {
        unknown.answer (ids::controllerV1, &controller);
        unknown.answer (ids::automation, &automation);
        unknown.answer (ids::transportV1, &transport);
    }
    IACFUnknown* acf() { return reinterpret_cast<IACFUnknown*> (&unknown); }

    Log log;
    Object unknown { log, "ctl" };
    Controller controller { log, "ctl.v1" };
    AnsweringAutomation automation { log, "auto" };
    Transport transport { log, "transport" };
};

// An effect owned through its reference count, initialised on a controller host.
struct Running
{
    // The AddRef keeps the effect alive through its reference count. The automation is wired to
    // the effect before Initialize, so set requests made during initialisation are already
    // answered.
    explicit Running (bool withPreview = false)
    {
        effect->withPreview = withPreview;
        effect->AddRef();
        host.automation.effect = effect;
        initResult = effect->Initialize (host.acf());
    }
    // Uninitialize runs while the reference taken in the constructor is still held. The final
    // Release then destroys the effect, which is never deleted directly.
    ~Running()
    {
        effect->Uninitialize();
        effect->Release();
    }
    ControllerHost host;
    Effect* effect = new Effect();
    // Stays -1 until the constructor stores Initialize's result.
    AAX_Result initResult = -1;
};

// Queries the size first, then allocates the header plus that many zeroed bytes and sets only
// fChunkID. GetChunk fills in the rest, such as fVersion and fName. If the size query fails,
// GetChunk is skipped and the zeroed buffer comes back with the error in *result.
std::vector<unsigned char> chunkOf (const AAX_CEffectParameters& e, AAX_Result* result)
{
    uint32_t size = 0;
    *result = e.GetChunkSize (cControlsStateChunkID, &size);
    std::vector<unsigned char> bytes (AAX_kChunkHeaderSize + size, 0);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*> (bytes.data());
    chunk->fChunkID = cControlsStateChunkID;
    if (*result == AAX_SUCCESS)
        *result = e.GetChunk (cControlsStateChunkID, chunk);
    return bytes;
}

// Views the byte vector as a chunk header, so the vector must hold at least AAX_kChunkHeaderSize
// bytes.
const AAX_SPlugInChunk* asChunk (const std::vector<unsigned char>& bytes) { return reinterpret_cast<const AAX_SPlugInChunk*> (bytes.data()); }
} // namespace

TEST_CASE ("effect parameters: interface ids, registry, bypass id and the filtered set")
{
    Running r;
    CHECK_EQ (r.initResult, AAX_SUCCESS);
    // Every supported effect-parameters version hands out the same V4-typed pointer. Each
    // successful query adds a reference, which the Release in the loop gives back.
    for (const auto& id : { IID_IAAXEffectParametersV1, IID_IAAXEffectParametersV2, IID_IAAXEffectParametersV3, IID_IAAXEffectParametersV4 })
    {
        void* out = nullptr;
        CHECK_EQ (r.effect->QueryInterface (id, &out), 0);
        CHECK (out == static_cast<AAX_IACFEffectParameters_V4*> (r.effect));
        static_cast<IACFUnknown*> (out)->Release();
    }
    // out starts non-null, so the check below tests the returned code for an interface the effect
    // does not support.
    void* gui = &r;
    CHECK_EQ (r.effect->QueryInterface (IID_IAAXEffectGUIV1, &gui), ACF_INTERFACE_NOT_SUPPORTED);

    int32_t count = 0;
    r.effect->GetNumberOfParameters (&count);
    CHECK_EQ (count, 3);  // the duplicate id was refused
    CHECK_EQ (r.effect->registry().GetParameterIndex ("Tone"), 1);
    // Valid indices run from 0 to count − 1. Both 3 (one past the end) and −1 give null rather
    // than another parameter.
    CHECK (r.effect->registry().GetParameter (3) == nullptr && r.effect->registry().GetParameter (-1) == nullptr);
    AAX_CString text;
    r.effect->GetMasterBypassParameter (&text);
    CHECK_EQ (text.StdString(), std::string (cDefaultMasterBypassID));
    // After a successful Initialize, the filtered set holds only the master bypass id. This is the
    // set the controls-state chunk leaves out.
    CHECK (r.effect->filtered() == std::set<std::string> { cDefaultMasterBypassID });
    // An out-of-range index returns an error and also clears the output string.
    CHECK_EQ (r.effect->GetParameterIDFromIndex (3, &text), AAX_ERROR_INVALID_PARAMETER_ID);
    CHECK_EQ (text.StdString(), std::string());
    // Counts the automation object's slot-3 calls: one per registered parameter, three in all. The
    // refused duplicate adds none.
    int32_t registered = 0;
    for (const auto& c : r.host.log.calls)
        registered += c.object == "auto" && c.slot == 3;
    CHECK_EQ (registered, 3);
}

TEST_CASE ("effect parameters: names of a length, unknown ids, relative moves and counted changes")
{
    Running r;
    AAX_CString name ("unchanged");
    // An unknown id still returns success here, but the output name is emptied rather than left as
    // "unchanged".
    CHECK_EQ (r.effect->GetParameterName ("nope", &name), AAX_SUCCESS);
    CHECK_EQ (name.StdString(), std::string());
    double value = -1;
    CHECK_EQ (r.effect->GetParameterNormalizedValue ("nope", &value), AAX_ERROR_INVALID_PARAMETER_ID);

    // "Tone\nTn\nTone": the longest line that fits, else the first characters of the whole name.
    const std::pair<int32_t, const char*> lengths[] { { 4, "Tone" }, { 3, "Tn" }, { 1, "T" }, { 0, "" } };
    for (const auto& l : lengths)
    {
        CHECK_CONTEXT ("length " << l.first);
        AAX_CString shortened ("x");
        CHECK_EQ (r.effect->GetParameterNameOfLength ("Tone", &shortened, l.first), AAX_SUCCESS);
        CHECK_EQ (shortened.StdString(), std::string (l.second));
    }
    // A null output string is reported as a failed string conversion.
    CHECK_EQ (r.effect->GetParameterNameOfLength ("Tone", nullptr, 4), AAX_ERROR_INVALID_STRING_CONVERSION);

    r.effect->UpdateParameterNormalizedValue ("Gain", 0.9, AAX_eUpdateSource_Unspecified);
    // Goes through the answering automation: 0.9 + 0.3 = 1.2 is clamped to 1.0.
    CHECK_EQ (r.effect->SetParameterNormalizedRelative ("Gain", 0.3), AAX_SUCCESS);
    r.effect->GetParameterNormalizedValue ("Gain", &value);
    CHECK_EQ (value, 1.0);
    r.effect->UpdateParameterNormalizedValue ("Gain", 0.1, AAX_eUpdateSource_Unspecified);
    // Applied directly: 0.1 − 0.3 = −0.2 is clamped to 0.0.
    CHECK_EQ (r.effect->UpdateParameterNormalizedRelative ("Gain", -0.3), AAX_SUCCESS);
    r.effect->GetParameterNormalizedValue ("Gain", &value);
    CHECK_EQ (value, 0.0);

    const int32_t before = r.effect->changes();
    // Setting the value Gain already holds is not counted as a change. Only a different value (0.5
    // below) raises the count by one.
    r.effect->UpdateParameterNormalizedValue ("Gain", 0.0, AAX_eUpdateSource_Unspecified);  // the same value
    CHECK_EQ (r.effect->changes(), before);
    r.effect->UpdateParameterNormalizedValue ("Gain", 0.5, AAX_eUpdateSource_Unspecified);
    CHECK_EQ (r.effect->changes(), before + 1);
    CHECK_EQ (r.effect->UpdateParameterNormalizedValue ("nope", 0.5, AAX_eUpdateSource_Unspecified), AAX_ERROR_INVALID_PARAMETER_ID);

    int32_t changes = 77;
    // With a negative stored count, GetNumberOfChanges still returns success but leaves its output
    // at 77.
    r.effect->setChanges (-1);
    CHECK_EQ (r.effect->GetNumberOfChanges (&changes), AAX_SUCCESS);
    CHECK_EQ (changes, 77);
}

TEST_CASE ("effect parameters: the controls-state chunk")
{
    Running r;
    AAX_CTypeID id = 1;
    // Only index 0 names a chunk. Index 1 is refused, and the output id is zeroed.
    CHECK_EQ (r.effect->GetChunkIDFromIndex (1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    CHECK_EQ (id, 0u);
    uint32_t size = 5;
    // An unknown chunk id is refused, and the size output is zeroed from 5 to 0.
    CHECK_EQ (r.effect->GetChunkSize (AAX_FOURCC ('j', 'u', 'c', 'e'), &size), AAX_ERROR_INVALID_CHUNK_ID);
    CHECK_EQ (size, 0u);
    // A fully zeroed buffer, header included, is refused with AAX_ERROR_INCORRECT_CHUNK_SIZE even
    // though it has 256 data bytes.
    std::vector<unsigned char> raw (AAX_kChunkHeaderSize + 256, 0);
    CHECK_EQ (r.effect->GetChunk (cControlsStateChunkID, reinterpret_cast<AAX_SPlugInChunk*> (raw.data())), AAX_ERROR_INCORRECT_CHUNK_SIZE);

    r.effect->UpdateParameterNormalizedValue ("Gain", 0.75, AAX_eUpdateSource_Unspecified);
    r.effect->UpdateParameterNormalizedValue (cDefaultMasterBypassID, 1.0, AAX_eUpdateSource_Unspecified);
    AAX_Result result = -1;
    const auto stored = chunkOf (*r.effect, &result);
    CHECK_EQ (result, AAX_SUCCESS);
    // The stored chunk carries version −1 and the name "Complete Controls State". Both are written
    // by GetChunk over the zeroed header.
    CHECK_EQ (asChunk (stored)->fVersion, -1);
    CHECK_EQ (std::string (asChunk (stored)->fName), std::string ("Complete Controls State"));
    // Searches the raw data bytes as text to see which parameter ids were written into the chunk.
    const std::string data (reinterpret_cast<const char*> (stored.data() + AAX_kChunkHeaderSize), stored.size() - AAX_kChunkHeaderSize);
    CHECK (data.find ("Gain") != std::string::npos);
    CHECK (data.find (cDefaultMasterBypassID) == std::string::npos);  // the bypass is left out

    bool equal = false;
    CHECK_EQ (r.effect->CompareActiveChunk (asChunk (stored), &equal), AAX_SUCCESS);
    CHECK (equal);
    // A copy with only the chunk id changed. Comparing it must not depend on its data.
    auto other = stored;
    reinterpret_cast<AAX_SPlugInChunk*> (other.data())->fChunkID = AAX_FOURCC ('j', 'u', 'c', 'e');
    // Moves Gain away from the stored 0.75, so that comparing the stored chunk reports a
    // difference.
    r.effect->UpdateParameterNormalizedValue ("Gain", 0.25, AAX_eUpdateSource_Unspecified);
    r.effect->CompareActiveChunk (asChunk (other), &equal);
    CHECK (equal);  // not ours: reported equal
    r.effect->CompareActiveChunk (asChunk (stored), &equal);
    CHECK (! equal);

    // A fresh effect takes the stored values; the bypass stays as it is.
    Running fresh;
    // The fresh effect's bypass starts at 0. Because the bypass is not in the data, SetChunk
    // leaves it there, while Gain takes 0.75 within float precision.
    CHECK_EQ (fresh.effect->SetChunk (cControlsStateChunkID, asChunk (stored)), AAX_SUCCESS);
    double gain = 0, bypass = -1;
    fresh.effect->GetParameterNormalizedValue ("Gain", &gain);
    fresh.effect->GetParameterNormalizedValue (cDefaultMasterBypassID, &bypass);
    CHECK_NEAR (gain, 0.75, 1e-6);
    CHECK_EQ (bypass, 0.0);
    fresh.effect->CompareActiveChunk (asChunk (stored), &equal);
    CHECK (equal);

    // A damaged record changes nothing and still answers 0.
    auto damaged = stored;
    // Overwrites every data byte with 0xEE, keeping the header intact.
    std::memset (damaged.data() + AAX_kChunkHeaderSize, 0xEE, damaged.size() - AAX_kChunkHeaderSize);
    fresh.effect->UpdateParameterNormalizedValue ("Gain", 0.5, AAX_eUpdateSource_Unspecified);
    CHECK_EQ (fresh.effect->SetChunk (cControlsStateChunkID, asChunk (damaged)), AAX_SUCCESS);
    fresh.effect->GetParameterNormalizedValue ("Gain", &gain);
    CHECK_EQ (gain, 0.5);
}

TEST_CASE ("effect parameters: the preview notification sets the preview parameter from a 32-bit flag")
{
    Running r (true);
    REQUIRE (r.effect->preview != nullptr);
    // Each call below sends the preview event with a different payload, except the
    // processing-state event, which targets another notification.
    const AAX_CTypeID preview = AAX_eNotificationEvent_ASPreviewState;
    const int32_t on = 1, off = 0, high[2] = { 0x100, 0 };
    // A flag shorter than 4 bytes is refused: the plug-in reads nothing past what it was given.
    const std::unique_ptr<unsigned char[]> short3 (new unsigned char[3] { 1, 1, 1 });
    CHECK_EQ (r.effect->NotificationReceived (preview, &on, 4), AAX_SUCCESS);
    CHECK_EQ (r.effect->NotificationReceived (preview, &off, 4), AAX_SUCCESS);
    // Only the first 4 bytes are read as a 32-bit value. 0x100 is non-zero, so it counts as on,
    // and the trailing word is ignored.
    CHECK_EQ (r.effect->NotificationReceived (preview, high, 8), AAX_SUCCESS);
    // A 3-byte payload, a 0-byte size and a null pointer all return success without setting the
    // preview parameter.
    CHECK_EQ (r.effect->NotificationReceived (preview, short3.get(), 3), AAX_SUCCESS);
    CHECK_EQ (r.effect->NotificationReceived (preview, &on, 0), AAX_SUCCESS);
    CHECK_EQ (r.effect->NotificationReceived (preview, nullptr, 4), AAX_SUCCESS);
    CHECK_EQ (r.effect->NotificationReceived (AAX_eNotificationEvent_ASProcessingState, &on, 4), AAX_SUCCESS);
    // Only the three 4-byte-or-longer payloads reached the parameter: on, off and 0x100 (on).
    CHECK_EQ (str (r.effect->preview->flags), std::string ("1;0;1;"));

    Running without;  // no preview parameter: nothing to set
    CHECK_EQ (without.effect->NotificationReceived (preview, &on, 4), AAX_SUCCESS);
}

TEST_CASE ("effect parameters: a failing EffectInit is returned and leaves the filtered set alone")
{
    ControllerHost host;
    auto* effect = new Effect();
    effect->AddRef();
    effect->initResult = -1234;
    // The EffectInit result −1234 comes back unchanged from Initialize, and the bypass is not
    // added to the filtered set.
    CHECK_EQ (effect->Initialize (host.acf()), -1234);
    CHECK (effect->filtered().empty());
    // So the controls-state chunk keeps the bypass, which a successful Initialize leaves out.
    AAX_Result result = -1;
    const auto chunk = chunkOf (*effect, &result);
    CHECK_EQ (result, AAX_SUCCESS);
    const std::string data (reinterpret_cast<const char*> (chunk.data() + AAX_kChunkHeaderSize), chunk.size() - AAX_kChunkHeaderSize);
    CHECK (data.find (cDefaultMasterBypassID) != std::string::npos);
    effect->Uninitialize();
    CHECK (effect->filtered().empty());
    // After Uninitialize, the effect itself is the only live object counted. The last Release
    // brings the count to 0 and returns every host reference.
    CHECK_EQ (CACFUnknown::GetActiveObjectCount(), 1);
    effect->Release();
    CHECK_EQ (CACFUnknown::GetActiveObjectCount(), 0);
    CHECK_EQ (host.unknown.refs + host.controller.refs + host.automation.refs + host.transport.refs, 0);
}

TEST_CASE ("effect parameters: each wrapper and its host reference is released once, on every path")
{
    // Steps: i = Initialize, u = Uninitialize; every sequence ends with the last Release.
    for (const std::string steps : { "", "i", "iu", "iuu", "ii", "iiu", "iui", "iuiu" })
    {
        CHECK_CONTEXT ("steps '" << steps << "'");
        ControllerHost host;
        auto* effect = new Effect();
        effect->AddRef();
        char previous = 0;
        for (const char step : steps)
        {
            // Applies the step as one call and expects success for each, including a second
            // Initialize or Uninitialize in a row.
            CHECK_EQ (step == 'i' ? effect->Initialize (host.acf()) : effect->Uninitialize(), AAX_SUCCESS);
            // One wrapper of each kind at a time, each holding one host reference.
            const int held = step == 'i' ? 1 : 0;
            CHECK_EQ (host.controller.refs, held);
            CHECK_EQ (host.automation.refs, held);
            CHECK_EQ (host.transport.refs, held);
            if (previous == 'i' && step == 'i')
            {
                // The second Initialize built the parameters afresh, on its own automation delegate.
                int32_t count = 0;
                effect->GetNumberOfParameters (&count);
                CHECK_EQ (count, 3);
                host.log.clear();
                // Exactly one slot-7 call on "auto" shows that only one automation delegate is
                // attached after the repeated Initialize.
                CHECK_EQ (effect->TouchParameter ("Gain"), AAX_SUCCESS);
                CHECK_EQ (str (host.log.calls), str (std::vector<Call> { { "auto", 7, args ("Gain") } }));
            }
            previous = step;
        }
        host.log.clear();
        CHECK_EQ (effect->Release(), 0u);
        CHECK_EQ (CACFUnknown::GetActiveObjectCount(), 0);
        CHECK_EQ (host.unknown.refs + host.controller.refs + host.automation.refs + host.transport.refs, 0);
        // When the last step was Initialize, the final Release unregisters the parameters in
        // registration order. It then releases the controller, automation and transport in that
        // order.
        if (previous == 'i')
        {
            // Released without Uninitialize: the parameters unregister while the delegate is there.
            CHECK_EQ (str (host.log.calls), std::string ("auto#4(\"Gain\");auto#4(\"Tone\");auto#4(\"MasterBypassID\");"));
            CHECK_EQ (str (host.log.releases), std::string ("ctl.v1;auto;transport;"));
        }
    }
}

namespace
{
// A display that converts nothing, either way.
class RefusingDisplay : public AAX_IDisplayDelegate<float>
{
public:
    // The parameter is handed a temporary display delegate, so it keeps the copy made by Clone.
    // Every conversion in either direction returns false.
    AAX_IDisplayDelegate<float>* Clone() const override { return new RefusingDisplay(); }
    bool ValueToString (float, int32_t, AAX_CString*) const override { return false; }
    bool ValueToString (float, AAX_CString*) const override { return false; }
    bool StringToValue (const AAX_CString&, float*) const override { return false; }
};

// A single parameter, "Odd", whose display converts nothing. Any string lookup on it must
// therefore fail.
class RefusingEffect : public AAX_CEffectParameters
{
public:
    AAX_Result EffectInit() override
    {
        mParameterManager.AddParameter (new AAX_CParameter<float> ("Odd", AAX_CString ("Odd"), 0.5f, Taper (0.0f, 1.0f), RefusingDisplay()));
        return AAX_SUCCESS;
    }
};
} // namespace

TEST_CASE ("effect parameters: texts and values that do not convert give -20002 and leave the out value")
{
    Running r;
    double value = -1;
    CHECK_EQ (r.effect->GetParameterValueFromString ("Gain", &value, AAX_CString ("0.25")), AAX_SUCCESS);
    CHECK_EQ (value, 0.25);
    // Covers no number at all, an empty text, and two numbers outside the taper's 0 to 1 range.
    for (const char* text : { "abc", "", "5", "-0.5" })  // no number, or one outside the range
    {
        CHECK_CONTEXT ("text '" << text << "'");
        value = -1;
        CHECK_EQ (r.effect->GetParameterValueFromString ("Gain", &value, AAX_CString (text)), AAX_ERROR_INVALID_STRING_CONVERSION);
        CHECK_EQ (value, -1.0);
    }
    CHECK_EQ (r.effect->GetParameterValueFromString ("nope", &value, AAX_CString ("0.25")), AAX_ERROR_INVALID_PARAMETER_ID);

    ControllerHost host;
    auto* refusing = new RefusingEffect();
    refusing->AddRef();
    REQUIRE (refusing->Initialize (host.acf()) == AAX_SUCCESS);
    AAX_CString out ("kept");
    // The failed conversion leaves the output string as it was ("kept"), rather than clearing it.
    CHECK_EQ (refusing->GetParameterStringFromValue ("Odd", 0.5, &out, 8), AAX_ERROR_INVALID_STRING_CONVERSION);
    CHECK_EQ (out.StdString(), std::string ("kept"));
    // value is still −1 from the loop above, and the failed conversion must not change it.
    CHECK_EQ (refusing->GetParameterValueFromString ("Odd", &value, AAX_CString ("0.5")), AAX_ERROR_INVALID_STRING_CONVERSION);
    CHECK_EQ (value, -1.0);
    CHECK_EQ (refusing->GetParameterStringFromValue ("nope", 0.5, &out, 8), AAX_ERROR_INVALID_PARAMETER_ID);
    refusing->Uninitialize();
    refusing->Release();
}

TEST_CASE ("effect parameters: field data is zero-filled over the given size only")
{
    Running r;
    std::vector<unsigned char> field (16, 0xAB);
    // Only the first 12 bytes become zero. The last 4 keep 0xAB, so the write is bounded by the
    // given size, not the buffer.
    CHECK_EQ (r.effect->ResetFieldData (5, field.data(), 12), AAX_SUCCESS);
    CHECK (std::vector<unsigned char> (field.begin(), field.begin() + 12) == std::vector<unsigned char> (12, 0));
    CHECK (std::vector<unsigned char> (field.begin() + 12, field.end()) == std::vector<unsigned char> (4, 0xAB));
    field.assign (16, 0xAB);
    // A size of 0 writes nothing.
    CHECK_EQ (r.effect->ResetFieldData (5, field.data(), 0), AAX_SUCCESS);
    CHECK (field == std::vector<unsigned char> (16, 0xAB));
}

namespace
{
// Maps its page when the host hands over a page table.
class PagedEffect : public AAX_CEffectParameters
{
protected:
    // Records the table type and page size it was called with, then returns the result of
    // inserting page 2 into the host's table. It is const, hence the mutable `calls`.
    AAX_Result UpdatePageTable (uint32_t tableType, int32_t tablePageSize, AAX_IPageTable* table) const override
    {
        calls.push_back (std::to_string (tableType) + "," + std::to_string (tablePageSize));
        return table->InsertPage (2);
    }

public:
    mutable std::vector<std::string> calls;
};
} // namespace

TEST_CASE ("effect parameters: the active page table reaches the page-table hook only when the host gives one")
{
    Log log;
    PageTable table (log, "table");
    // Only `table` answers the page-table id; `other` answers nothing. This makes the two objects
    // the with-table and without-table cases.
    table.answer (ids::pageTable, &table);
    Object other (log, "other");  // answers no page-table interface
    auto acf = [] (Object& o) { return reinterpret_cast<IACFUnknown*> (&o); };

    auto* paged = new PagedEffect();
    paged->AddRef();
    CHECK_EQ (paged->UpdateActivePageTable (7, 8, 0, acf (table)), 1006);  // the hook's result: the host's slot 6
    CHECK_EQ (str (paged->calls), std::string ("7,8;"));
    CHECK_EQ (str (log.calls), str (std::vector<Call> { { "table", 6, args (2) } }));
    CHECK_EQ (table.refs, 0);  // the temporary wrapper gave its reference back
    // A host object with no page-table interface, or no object at all, returns success without
    // calling the hook. The hook's record stays at one entry.
    CHECK_EQ (paged->UpdateActivePageTable (7, 8, 0, acf (other)), AAX_SUCCESS);
    CHECK_EQ (paged->UpdateActivePageTable (7, 8, 0, nullptr), AAX_SUCCESS);
    CHECK_EQ (paged->calls.size(), size_t (1));
    CHECK_EQ (other.refs, 0);
    paged->Release();

    auto* plain = new AAX_CEffectParameters();  // the base hook maps nothing
    plain->AddRef();
    // The base class returns AAX_ERROR_UNIMPLEMENTED but still gives back the reference it took on
    // the table.
    CHECK_EQ (plain->UpdateActivePageTable (7, 8, 0, acf (table)), AAX_ERROR_UNIMPLEMENTED);
    CHECK_EQ (table.refs, 0);
    plain->Release();
}

namespace
{
class Gui : public AAX_CEffectGUI
{
public:
    void CreateViewContents() override { calls.push_back ("contents"); }
    // Records whether the container is already set when the hook runs. "attach" means
    // SetViewContainer stored it first.
    void CreateViewContainer() override { calls.push_back (GetViewContainer() != nullptr ? "attach" : "attach-without"); }
    // Records whether the container is already cleared when the hook runs. "detach" means it was
    // cleared first.
    void DeleteViewContainer() override { calls.push_back (GetViewContainer() == nullptr ? "detach" : "detach-with"); }
    AAX_Result ParameterUpdated (AAX_CParamID id) override
    {
        calls.push_back (std::string ("updated ") + id);
        return AAX_SUCCESS;
    }
    std::vector<std::string> calls;
};
} // namespace

TEST_CASE ("GUI base: initialise, view containers replaced and removed, parameters announced")
{
    Running r;
    Log viewLog;
    ViewContainer first (viewLog, "view1"), second (viewLog, "view2");
    first.answer (ids::viewContainerV1, &first);
    second.answer (ids::viewContainerV1, &second);

    auto* gui = new Gui();
    gui->AddRef();
    // Without a host unknown, Initialize fails before calling any hook, and the container stays
    // empty.
    CHECK_EQ (gui->Initialize (nullptr), AAX_ERROR_NOT_INITIALIZED);
    CHECK (gui->calls.empty());
    CHECK (gui->GetViewContainerPtr() == nullptr);
    CHECK_EQ (gui->GetViewContainerType(), 0);

    // A controller unknown that also answers the effect-parameters id with the effect itself.
    struct Unknown final : IACFUnknown
    {
        // Answers the effect-parameters id with the effect itself and forwards every other id to
        // the controller host's unknown. The Gui's Initialize can therefore find both through one
        // object.
        ACFRESULT QueryInterface (const acfIID& iid, void** out) override
        {
            if (iid == IID_IAAXEffectParametersV1)
                return effect->QueryInterface (iid, out);
            return controller->QueryInterface (reinterpret_cast<const Guid&> (iid), out);
        }
        // This object lives on the stack, so its reference count is fixed at 1 and never frees
        // anything.
        uint32_t AddRef() override { return 1; }
        uint32_t Release() override { return 1; }
        Object* controller = nullptr;
        AAX_CEffectParameters* effect = nullptr;
    } unknown;
    unknown.controller = &r.host.unknown;
    unknown.effect = r.effect;

    CHECK_EQ (gui->Initialize (&unknown), AAX_SUCCESS);
    CHECK (gui->GetEffectParameters() == r.effect);
    CHECK_EQ (gui->SetViewContainer (reinterpret_cast<IACFUnknown*> (&first)), AAX_SUCCESS);
    // Replacing a container calls CreateViewContainer again, with no DeleteViewContainer in
    // between, and gives back the first container's reference.
    CHECK_EQ (gui->SetViewContainer (reinterpret_cast<IACFUnknown*> (&second)), AAX_SUCCESS);
    CHECK_EQ (first.refs, 0);
    CHECK_EQ (gui->SetViewContainer (nullptr), AAX_SUCCESS);
    CHECK_EQ (second.refs, 0);
    // Each attach is followed by ParameterUpdated for all three parameters in registry order.
    // Setting null ends with detach after the container has been cleared.
    CHECK_EQ (str (gui->calls), std::string ("contents;attach;updated Gain;updated Tone;updated MasterBypassID;"
                                             "attach;updated Gain;updated Tone;updated MasterBypassID;detach;"));
    CHECK_EQ (gui->GetCustomLabel (AAX_EPlugInStrings (0), nullptr), AAX_ERROR_NULL_OBJECT);
    CHECK_EQ (gui->Uninitialize(), AAX_SUCCESS);
    CHECK (gui->GetEffectParameters() == nullptr);
    CHECK_EQ (gui->Release(), 0u);
}

// ---- registration ----

AAX_Result describeResult = AAX_SUCCESS;
// AAXRegisterPlugin calls this description function and returns its result. A test sets
// describeResult to make that step fail.
AAX_Result GetEffectDescriptions (AAX_ICollection*) { return describeResult; }
AAX_Result AAXRegisterPlugin (IACFUnknown* hostUnknown, IACFUnknown** pluginDefinition);

TEST_CASE ("registration: the description's failure, a host without a collection, and the definition")
{
    fakehost::InstalledHost traced;

    Log log;
    Object host (log, "host");
    Factory factory (log, "factory");
    Collection collection (log, "coll");
    Object definition (log, "definition");
    host.answer (ids::factory, &factory);
    // The collection answers this interface id with the definition object, which the routine hands
    // back through its output pointer.
    collection.answer (guid ("{00EEF015-7FD0-11D6-8485-00306542A024}"), &definition);

    IACFUnknown* out = reinterpret_cast<IACFUnknown*> (&log);
    // The factory has not been told to create anything yet, so no collection exists. The routine
    // fails before reaching the definition.
    CHECK_EQ (AAXRegisterPlugin (reinterpret_cast<IACFUnknown*> (&host), &out), AAX_ERROR_NULL_OBJECT);  // no collection made
    CHECK (out == reinterpret_cast<IACFUnknown*> (&log));  // untouched before the definition step

    // Lists one collection for each of the two calls that follow.
    factory.creates (ids::collectionClass, ids::collection, { &collection, &collection });
    describeResult = -20035;
    CHECK_EQ (AAXRegisterPlugin (reinterpret_cast<IACFUnknown*> (&host), &out), -20035);
    describeResult = AAX_SUCCESS;
    CHECK_EQ (AAXRegisterPlugin (reinterpret_cast<IACFUnknown*> (&host), &out), AAX_SUCCESS);
    CHECK (out == reinterpret_cast<IACFUnknown*> (&definition));
    // The definition comes back holding one reference, which belongs to the caller and is given
    // back here.
    CHECK_EQ (definition.refs, 1);
    definition.Release();
    CHECK_EQ (host.refs + factory.refs + collection.refs, 0);

    // At least one of the calls above must have left this trace with the installed host services.
    bool tracedFailure = false;
    for (const auto& t : traced.traces())
        tracedFailure = tracedFailure || t.text.find ("AAXRegisterPlugin exception caught") != std::string::npos;
    CHECK (tracedFailure);
}
