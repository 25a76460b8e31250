// A host of the AAX format for tests: loads a built plug-in module with dlopen, calls its entry
// points, records what the registration describes, and runs effect instances the way a host
// does (parameters, coefficient packets, the process procedure, chunks, the GUI object).
//
// Every interface table here is written from the host's side on its own, sharing no
// declaration with the library in aax/: the host objects come from tests/aax/recording_host.h,
// the plug-in's tables (effect parameters, GUI, text) are declared below.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/aax/recording_host.h"

namespace aaxhost
{
using rechost::Guid;
using rechost::guid;

namespace ids
{
inline const Guid hostServicesClass = guid ("{88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}");
inline const Guid hostServicesV1 = guid ("{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}");
inline const Guid pluginDefinition = guid ("{00EEF015-7FD0-11D6-8485-00306542A024}");
inline const Guid effectParametersV1 = guid ("{964E333D-334C-533F-C2C7-3834C3C23E3E}");
inline const Guid effectParametersV4 = guid ("{2E485536-31A3-4697-9C16-E59BF6B28A41}");
inline const Guid effectGUI = guid ("{964E323D-424C-5E1A-2227-282423222E1E}");
} // namespace ids

// Numbers of the format, as the host knows them.
constexpr int32_t stemMono = (0 << 16) | 1;
constexpr int32_t stemStereo = (1 << 16) | 2;
constexpr uint32_t propertyManufacturerID = 10, propertyProductID = 11, propertyPlugInIDNative = 13,
                   propertyPlugInIDAudioSuite = 14, propertyCanBypass = 20, propertyInputStem = 51, propertyOutputStem = 52;
constexpr uint32_t procCreateEffectParameters = 0, procCreateEffectGUI = 1;
constexpr int32_t viewContainerNull = 0, viewContainerHWND = 3;

// A text the host makes and hands to the plug-in, to be written (a name, an id, a value text)
// or read (a value text to convert, a track name). The plug-in reaches it through the text
// table the host publishes, built here by hand entry by entry so that it has exactly that
// layout: 0 the destructor's place (one entry), 1 Length, 2 MaxLength, 3 Get, 4 Set,
// 5 assignment of a C string, 6 assignment of another text. Each entry takes the object as its
// first argument, which is how both platforms' calling conventions pass a member function's
// object. The string records every slot the plug-in reaches.
class HostString
{
public:
    // What the plug-in is handed: an object whose first word is the table.
    struct Table;
    struct Object
    {
        const Table* table;
        HostString* owner;
    };

    HostString();
    // A text for the plug-in to read only: its writing entries record the call and change nothing.
    explicit HostString (std::string text, bool readOnly = false);
    HostString (const HostString&) = delete;
    HostString& operator= (const HostString&) = delete;

    Object* object() { return &mObject; }
    const std::string& text() const { return mText; }
    const std::vector<int>& slots() const { return mSlots; }  // the slots the plug-in reached, in order

private:
    Object mObject;
    std::string mText;
    bool mReadOnly = false;
    std::vector<int> mSlots;

    friend struct HostStringEntries;
};

// The record a chunk travels in: a 56-byte header and the data.
struct ChunkRecord
{
    std::vector<unsigned char> bytes;
    int32_t size() const;
    int32_t version() const;
    uint32_t chunkID() const;
    std::string name() const;
    void* raw() { return bytes.data(); }
    const void* raw() const { return bytes.data(); }
};
constexpr size_t chunkHeaderSize = 56;

// The plug-in's three first slots, as every interface of the component model starts.
class Unknown
{
public:
    virtual int32_t QueryInterface (const Guid& iid, void** out) = 0;  // 0
    virtual uint32_t AddRef() = 0;                                     // 1
    virtual uint32_t Release() = 0;                                    // 2
};

// The plug-in's effect-parameters interface (versions 1 to 4), host side.
class EffectParameters : public Unknown
{
public:
    virtual int32_t Initialize (void* controller) = 0;                                             // 3
    virtual int32_t Uninitialize() = 0;                                                            // 4
    virtual int32_t NotificationReceived (uint32_t type, const void* data, uint32_t size) = 0;     // 5
    virtual int32_t GetNumberOfParameters (int32_t* count) = 0;                                    // 6
    virtual int32_t GetMasterBypassParameter (HostString::Object* id) = 0;                         // 7
    virtual int32_t GetParameterIsAutomatable (const char* id, bool* out) = 0;                     // 8
    virtual int32_t GetParameterNumberOfSteps (const char* id, int32_t* out) = 0;                  // 9
    virtual int32_t GetParameterName (const char* id, HostString::Object* out) = 0;                // 10
    virtual int32_t GetParameterNameOfLength (const char* id, HostString::Object* out, int32_t length) = 0;  // 11
    virtual int32_t GetParameterDefaultNormalizedValue (const char* id, double* out) = 0;          // 12
    virtual int32_t SetParameterDefaultNormalizedValue (const char* id, double value) = 0;         // 13
    virtual int32_t GetParameterType (const char* id, int32_t* out) = 0;                           // 14
    virtual int32_t GetParameterOrientation (const char* id, int32_t* out) = 0;                    // 15
    virtual int32_t GetParameter (const char* id, void** out) = 0;                                 // 16
    virtual int32_t GetParameterIndex (const char* id, int32_t* out) = 0;                          // 17
    virtual int32_t GetParameterIDFromIndex (int32_t index, HostString::Object* out) = 0;          // 18
    virtual int32_t GetParameterValueInfo (const char* id, int32_t selector, int32_t* out) = 0;    // 19
    virtual int32_t GetParameterValueFromString (const char* id, double* out, const HostString::Object& text) = 0;  // 20
    virtual int32_t GetParameterStringFromValue (const char* id, double value, HostString::Object* out, int32_t max) = 0;  // 21
    virtual int32_t GetParameterValueString (const char* id, HostString::Object* out, int32_t max) = 0;  // 22
    virtual int32_t GetParameterNormalizedValue (const char* id, double* out) = 0;                 // 23
    virtual int32_t SetParameterNormalizedValue (const char* id, double value) = 0;                // 24
    virtual int32_t SetParameterNormalizedRelative (const char* id, double delta) = 0;             // 25
    virtual int32_t TouchParameter (const char* id) = 0;                                           // 26
    virtual int32_t ReleaseParameter (const char* id) = 0;                                         // 27
    virtual int32_t UpdateParameterTouch (const char* id, uint8_t touched) = 0;                    // 28
    virtual int32_t UpdateParameterNormalizedValue (const char* id, double value, int32_t source) = 0;  // 29
    virtual int32_t UpdateParameterNormalizedRelative (const char* id, double delta) = 0;          // 30
    virtual int32_t GenerateCoefficients() = 0;                                                    // 31
    virtual int32_t ResetFieldData (int32_t field, void* data, uint32_t size) = 0;                 // 32
    virtual int32_t GetNumberOfChunks (int32_t* count) = 0;                                        // 33
    virtual int32_t GetChunkIDFromIndex (int32_t index, uint32_t* id) = 0;                         // 34
    virtual int32_t GetChunkSize (uint32_t id, uint32_t* size) = 0;                                // 35
    virtual int32_t GetChunk (uint32_t id, void* chunk) = 0;                                       // 36
    virtual int32_t SetChunk (uint32_t id, const void* chunk) = 0;                                 // 37
    virtual int32_t CompareActiveChunk (const void* chunk, bool* isEqual) = 0;                     // 38
    virtual int32_t GetNumberOfChanges (int32_t* changes) = 0;                                     // 39
    virtual int32_t TimerWakeup() = 0;                                                             // 40
};

// The plug-in's GUI interface, host side.
class EffectGUI : public Unknown
{
public:
    virtual int32_t Initialize (void* controller) = 0;                                         // 3
    virtual int32_t Uninitialize() = 0;                                                        // 4
    virtual int32_t NotificationReceived (uint32_t type, const void* data, uint32_t size) = 0; // 5
    virtual int32_t SetViewContainer (void* container) = 0;                                    // 6
    virtual int32_t GetViewSize (float* size) = 0;                                             // 7
    virtual int32_t Draw (float* topLeft, float* bottomRight) = 0;                             // 8
    virtual int32_t TimerWakeup() = 0;                                                         // 9
    virtual int32_t ParameterUpdated (const char* id) = 0;                                     // 10
};

// ---- host objects with behaviour ----

class HostServices : public rechost::Object
{
public:
    using Object::Object;
    virtual int32_t HandleAssertFailure (const char* file, int32_t line, const char* note)  // 3
    {
        asserts.push_back (std::string (file != nullptr ? file : "") + ":" + std::to_string (line) + " " + (note != nullptr ? note : ""));
        return 0;
    }
    virtual int32_t Trace (uint32_t, const char* message)  // 4
    {
        traces.push_back (message != nullptr ? message : "");
        return 0;
    }
    virtual int32_t StackTrace (uint32_t, uint32_t, const char* message) { return Trace (0, message); }  // 5
    std::vector<std::string> asserts, traces;
};

struct ComponentRecord;

class RecordingCollection : public rechost::Collection
{
public:
    using Collection::Collection;
    int32_t AddEffect (const char* id, void* effect) override;
    int32_t SetManufacturerName (const char* n) override { manufacturer = n; return 0; }
    int32_t AddPackageName (const char* n) override { packageNames.push_back (n); return 0; }
    int32_t SetPackageVersion (uint32_t v) override { packageVersion = v; return 0; }
    std::vector<std::pair<std::string, void*>> effects;
    std::string manufacturer;
    std::vector<std::string> packageNames;
    uint32_t packageVersion = 0;
};

class RecordingEffect : public rechost::EffectDescriptor
{
public:
    using EffectDescriptor::EffectDescriptor;
    int32_t AddComponent (void* c) override { components.push_back (c); return 0; }
    int32_t AddName (const char* n) override { names.push_back (n); return 0; }
    int32_t AddCategory (uint32_t c) override { categories.push_back (c); return 0; }
    int32_t AddCategoryBypassParameter (uint32_t, const char*) override { return 0; }
    int32_t AddProcPtr (void* p, uint32_t id) override { procs[id] = p; return 0; }
    int32_t SetProperties (void*) override { return 0; }
    int32_t AddMeterDescription (uint32_t, const char*, void*) override { return 0; }
    std::vector<void*> components;
    std::vector<std::string> names;
    std::vector<uint32_t> categories;
    std::map<uint32_t, void*> procs;
};

// One field of the process context as a component described it.
struct Field
{
    enum Kind { audioIn, audioOut, bufferLength, dataInPort, privateData, meters, sideChainIn } kind;
    int32_t index;
    uint32_t size;  // bytes of a data port or private block
};

class RecordingComponent : public rechost::ComponentDescriptor
{
public:
    using ComponentDescriptor::ComponentDescriptor;
    int32_t AddAudioIn (int32_t f) override { return add (Field::audioIn, f, 0); }
    int32_t AddAudioOut (int32_t f) override { return add (Field::audioOut, f, 0); }
    int32_t AddAudioBufferLength (int32_t f) override { return add (Field::bufferLength, f, 0); }
    int32_t AddSideChainIn (int32_t f) override { return add (Field::sideChainIn, f, 0); }
    int32_t AddDataInPort (int32_t f, uint32_t size, int32_t) override { return add (Field::dataInPort, f, size); }
    int32_t AddPrivateData (int32_t f, int32_t size, uint32_t) override { return add (Field::privateData, f, uint32_t (size)); }
    int32_t AddMeters (int32_t f, const uint32_t*, uint32_t) override { return add (Field::meters, f, 0); }
    int32_t AddProcessProc_Native (void* proc, void* map, void*, void*, uint32_t* selector) override
    {
        processProc = proc;
        properties = map;
        if (selector != nullptr)
            *selector = 1;
        return 0;
    }
    std::vector<Field> fields;
    void* processProc = nullptr;
    void* properties = nullptr;

private:
    int32_t add (Field::Kind kind, int32_t index, uint32_t size)
    {
        fields.push_back ({ kind, index, size });
        return 0;
    }
};

// The property map of a component, as the host keeps it.
struct RecordedMap
{
    rechost::PropertyStore store;
    std::shared_ptr<rechost::PropertyMap> object;
};

class Host;
class Instance;

// The controller of one effect instance: stem formats, sample rate, packets the plug-in posts,
// and the plug-in's own effect-parameters object for the GUI.
class InstanceController : public rechost::Controller
{
public:
    InstanceController (rechost::Log& log, Instance& instance) : Controller (log, "controller"), mInstance (instance) {}
    int32_t QueryInterface (const Guid& iid, void** out) override;
    int32_t GetEffectID (void*) override { return 0; }
    int32_t GetSampleRate (float* r) override { *r = sampleRate; return 0; }
    int32_t GetInputStemFormat (int32_t* f) override { *f = inputStem; return 0; }
    int32_t GetOutputStemFormat (int32_t* f) override { *f = outputStem; return 0; }
    int32_t GetSignalLatency (int32_t* n) override { *n = latency; return 0; }
    int32_t SetSignalLatency (int32_t n) override { latency = n; return 0; }
    int32_t GetCycleCount (uint32_t, int32_t* n) override { *n = 0; return 0; }
    int32_t GetTODLocation (int64_t* t) override { *t = 0; return 0; }
    int32_t SetCycleCount (void*, void*, int32_t) override { return 0; }
    int32_t PostPacket (int32_t field, const void* data, uint32_t size) override;
    int32_t SendNotification (uint32_t, const void*, uint32_t) override { return 0; }
    int32_t GetHybridSignalLatency (int32_t* n) override { *n = 0; return 0; }
    int32_t GetCurrentAutomationTimestamp (int64_t* t) override { *t = 0; return 0; }
    int32_t GetHostName (void*) override { return 0; }
    int32_t GetPlugInTargetPlatform (int32_t* p) override { *p = 0; return 0; }
    int32_t GetIsAudioSuite (uint8_t* b) override { *b = 0; return 0; }

    float sampleRate = 48000.0f;
    int32_t inputStem = stemStereo, outputStem = stemStereo, latency = 0;

private:
    Instance& mInstance;
};

// Set requests are queued and answered by Instance::answerRequests, as a host answers them later.
class InstanceAutomation : public rechost::Automation
{
public:
    InstanceAutomation (rechost::Log& log) : Automation (log, "automation") {}
    int32_t RegisterParameter (const char* id) override { registered.push_back (id); return 0; }
    int32_t UnregisterParameter (const char* id) override { unregistered.push_back (id); return 0; }
    int32_t PostSetValueRequest (const char* id, double v) override { requests.push_back ({ id, v }); return 0; }
    int32_t PostCurrentValue (const char*, double) override { return 0; }
    int32_t PostTouchRequest (const char*) override { return 0; }
    int32_t PostReleaseRequest (const char*) override { return 0; }
    int32_t GetTouchState (const char*, uint8_t* t) override { *t = 0; return 0; }
    std::vector<std::string> registered, unregistered;
    std::deque<std::pair<std::string, double>> requests;
};

// Versions 1 and 2 of the transport, in one object.
class InstanceTransport : public rechost::Transport
{
public:
    InstanceTransport (rechost::Log& log) : Transport (log, "transport") {}
    int32_t GetCurrentTempo (double* bpm) override { *bpm = 120.0; return 0; }
    int32_t GetCurrentMeter (int32_t* n, int32_t* d) override { *n = 4; *d = 4; return 0; }
    int32_t IsTransportPlaying (bool* p) override { *p = false; return 0; }
    int32_t GetCurrentTickPosition (int64_t* t) override { *t = 0; return 0; }
    int32_t GetCurrentLoopPosition (bool* l, int64_t* s, int64_t* e) override { *l = false; *s = *e = 0; return 0; }
    int32_t GetCurrentNativeSampleLocation (int64_t* s) override { *s = 0; return 0; }
    int32_t GetCustomTickPosition (int64_t* t, int64_t) override { *t = 0; return 0; }
    int32_t GetBarBeatPosition (int32_t* bars, int32_t* beats, int64_t* ticks, int64_t) override { *bars = *beats = 1; *ticks = 0; return 0; }
    int32_t GetTicksPerQuarter (uint32_t* t) override { *t = 960000; return 0; }
    int32_t GetCurrentTicksPerBeat (uint32_t* t) override { *t = 960000; return 0; }
    int32_t GetTimelineSelectionStartPosition (int64_t* s) override { *s = 0; return 0; }
    int32_t GetTimeCodeInfo (int32_t* rate, int64_t* offset) override { *rate = 0; *offset = timeCodeOffset; return 0; }
    int32_t GetFeetFramesInfo (int32_t* rate, int64_t* offset) override { *rate = 0; *offset = 0; return 0; }
    int32_t IsMetronomeEnabled (int32_t* on) override { *on = 0; return 0; }
    int64_t timeCodeOffset = (int64_t (1) << 40) + 5;  // beyond 32 bits
};

class HostViewContainer : public rechost::ViewContainer
{
public:
    HostViewContainer (rechost::Log& log, int32_t type, void* window) : ViewContainer (log, "view"), mType (type), mWindow (window)
    {
        answer (rechost::ids::viewContainerV1, this);
    }
    int32_t GetType() override { return mType; }
    void* GetPtr() override { return mWindow; }
    int32_t GetModifiers (uint32_t* m) override { *m = 0; return 0; }
    int32_t SetViewSize (float* size) override
    {
        lastSize[0] = size[0];
        lastSize[1] = size[1];
        return 0;
    }
    float lastSize[2] = { 0, 0 };

private:
    int32_t mType;
    void* mWindow;
};

// What ACFRegisterPlugin described.
struct Registration
{
    int32_t result = -1;
    std::string effectID;
    RecordingEffect* effect = nullptr;
    std::vector<RecordingComponent*> components;
    RecordingCollection* collection = nullptr;
    const Host* host = nullptr;
    int32_t propertyOf (const RecordingComponent& c, uint32_t id) const;  // -1 when absent
};

// The plug-in module, loaded for the lifetime of this object.
class Module
{
public:
    explicit Module (const std::string& path);
    ~Module();
    Module (const Module&) = delete;
    Module& operator= (const Module&) = delete;

    void* symbol (const char* name) const;
    std::vector<std::string> exportedFunctions() const;  // every defined function symbol the module exports

    int32_t startup (void* host);
    int32_t shutdown (void* host);
    int32_t canUnloadNow (void* host);
    int32_t registerPlugin (void* host, void** definition);
    int32_t registerComponent (void* host, uint32_t index, void** component);
    int32_t getClassFactory (void* host, void** factory);
    int32_t sdkVersion (uint64_t* version);

private:
    std::string mPath;
    void* mHandle = nullptr;
};

// The host: its own objects, a factory that makes description objects on demand, and the
// registration it recorded.
class Host
{
public:
    Host();
    ~Host();
    Host (const Host&) = delete;
    Host& operator= (const Host&) = delete;

    void* unknown() { return &mHost; }
    Registration registerWith (Module& module);  // ACFRegisterPlugin, then the definition released
    bool allReleased() const;                    // every reference the plug-in took is back
    std::string stillHeld() const;               // names of the objects with references out

    rechost::Log log;
    HostServices* services = nullptr;  // made when the plug-in asks for host services

    // Feature info of the stem formats: supported formats and a level (4: by property).
    rechost::PropertyStore stemSupport;

private:
    std::shared_ptr<rechost::Object> make (const Guid& cls, const Guid& iid);

    class Factory : public rechost::Object
    {
    public:
        Factory (rechost::Log& log, Host& owner) : Object (log, "factory"), mOwner (owner) {}
        virtual int32_t CreateInstance (const Guid& cls, void* outer, const Guid& iid, void** out);  // 3

    private:
        Host& mOwner;
    };

    rechost::Object mHost { log, "host" };
    Factory mFactory { log, *this };
    rechost::DescriptionHost mDescriptionHost { log, "deschost" };
    rechost::FeatureInfo mFeatureInfo { log, "stemfeature" };
    rechost::Object mDefinition { log, "definition" };
    std::shared_ptr<rechost::PropertyMap> mStemSupportMap;
    std::vector<std::shared_ptr<rechost::Object>> mObjects;
    std::map<const void*, RecordedMap*> mMaps;
    std::vector<std::unique_ptr<RecordedMap>> mMapStores;

    friend struct Registration;
    friend class Instance;
    friend class InstanceController;
};

// One effect instance: its effect-parameters object, controller-side host objects, the
// process context laid out from a component of the registration, and a GUI object on demand.
class Instance
{
public:
    Instance (Host& host, const Registration& registration, const RecordingComponent& component, int32_t maxBlock);
    ~Instance();  // Uninitialize and the last release
    Instance (const Instance&) = delete;
    Instance& operator= (const Instance&) = delete;

    EffectParameters& parameters() { return *mParameters; }
    int32_t initializeResult() const { return mInitializeResult; }

    // Answers the queued set requests through UpdateParameterNormalizedValue; how many.
    int answerRequests();
    // A host's set request for one parameter: the plug-in's SetParameterNormalizedValue, then
    // the request answered.
    int32_t setParameter (const std::string& id, double normalized);
    // GenerateCoefficients, then every posted packet delivered into its data port.
    int32_t deliverPackets();
    // The process procedure over `channels` (in place: inputs copied to the outputs' buffers first).
    void process (std::vector<std::vector<float>>& channels);

    std::vector<std::string> parameterIDs();
    std::string parameterName (const std::string& id);
    ChunkRecord chunk (uint32_t id, int32_t* result = nullptr);
    int32_t setChunk (const ChunkRecord& chunk);
    bool compareChunk (const ChunkRecord& chunk, int32_t* result = nullptr);

    // The GUI object of this instance: created, initialised with the controller, shown in a
    // view container of `type` on `window`, closed, uninitialised and released.
    struct GuiRun
    {
        int32_t initialize = -1, attach = -1, detach = -1, uninitialize = -1;
        float viewSize[2] = { 0, 0 };
        int32_t viewSizeResult = -1;
        uint32_t lastRelease = 99;
    };
    GuiRun runGui (int32_t type, void* window, const std::function<void()>& whileShown = {});

    InstanceController controller;
    InstanceAutomation automation;
    InstanceTransport transport;
    std::map<int32_t, std::vector<unsigned char>> posted;  // packets waiting for delivery, by field

private:
    Host& mHost;
    const Registration& mRegistration;
    const RecordingComponent& mComponent;
    EffectParameters* mParameters = nullptr;
    int32_t mInitializeResult = -1;
    int32_t mMaxBlock;
    std::vector<void*> mContext;
    std::vector<std::vector<unsigned char>> mBlocks;  // data ports and private data
    std::map<int32_t, unsigned char*> mDataPorts;
    std::vector<float*> mInputs, mOutputs;
    int32_t mBufferSize = 0;

    friend class InstanceController;
};
} // namespace aaxhost
