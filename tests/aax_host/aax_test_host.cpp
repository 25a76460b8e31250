/*
 * Drives a plug-in module through a recording host for tests. Module loads the shared library,
 * lists its exported names by parsing the file on disk, and calls its ACF entry points. Host hands
 * the module a factory that builds recording objects and keeps each one it makes, so allReleased
 * and stillHeld can check reference counts afterwards. registerWith runs ACFRegisterPlugin and
 * takes the collection, first effect and its components from the answer. Instance then creates the
 * effect-parameters object from the effect's procs, lays out the processing context from the
 * component's fields, and drives parameters, packets, chunks, audio and the GUI through it.
 */
#include "tests/aax_host/aax_test_host.h"

#if defined(_WIN32)
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <dlfcn.h>
 #include <elf.h>
 #include <link.h>
#endif

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace aaxhost
{
namespace
{
// Looks the name up in the module and casts it to the wanted signature; a missing symbol throws a
// runtime_error naming it, so no Module call below ever jumps through a null pointer.
template <typename Fn>
Fn entry (const Module& module, const char* name)
{
    void* s = module.symbol (name);
    if (s == nullptr)
        throw std::runtime_error (std::string ("entry point missing: ") + name);
    return reinterpret_cast<Fn> (s);
}

// Copies four bytes with memcpy, so the offset needs no alignment; the value is in native byte
// order, and callers must keep at + 4 within bytes.
int32_t readInt32 (const std::vector<unsigned char>& bytes, size_t at)
{
    int32_t v = 0;
    std::memcpy (&v, bytes.data() + at, sizeof v);
    return v;
}
} // namespace

// ---- host string ----

// The text table, entry by entry.
struct HostString::Table
{
    void (*destructor) (Object*);
    uint32_t (*length) (const Object*);
    uint32_t (*maxLength) (const Object*);
    const char* (*get) (const Object*);
    const char* (*set) (Object*, const char*);  // returns nothing the plug-in reads; see below
    Object* (*assign) (Object*, const char*);
    Object* (*assignText) (Object*, const void* other);  // any text: the host's or the plug-in's
};
// The plug-in indexes this table by position, so the field order is the slot numbering passed to
// reached below: 0 destructor, 1 length, 2 maxLength, 3 get, 4 set, 5 assign, 6 assignText.
static_assert (sizeof (HostString::Table) == 7 * sizeof (void*), "one entry per slot");

struct HostStringEntries
{
    // Every entry goes through here first, appending its slot number to the owner's mSlots in call
    // order, repeats included, so a test can see which entries the plug-in used and in what
    // sequence.
    static HostString& reached (const HostString::Object* o, int slot)
    {
        o->owner->mSlots.push_back (slot);
        return *o->owner;
    }
    // Writing entries of a read-only text change nothing. A writing entry that answers a pointer
    // answers an empty text, so that a plug-in calling it in place of Get reads nothing stray.
    static const char* write (HostString::Object* o, int slot, const char* text)
    {
        HostString& s = reached (o, slot);
        if (! s.mReadOnly)
            s.mText = text != nullptr ? text : "";
        return "";
    }

    static void destructor (HostString::Object* o) { reached (o, 0); }
    static uint32_t length (const HostString::Object* o) { return uint32_t (reached (o, 1).mText.size()); }
    // The comma expression records slot 2 before answering 0x7FFFFFFF, the largest positive int32,
    // so the plug-in never sees a length limit.
    static uint32_t maxLength (const HostString::Object* o) { return reached (o, 2), 0x7FFFFFFFu; }
    // The pointer points into mText and stays valid only until the text is written again or the
    // HostString goes away.
    static const char* get (const HostString::Object* o) { return reached (o, 3).mText.c_str(); }
    static const char* set (HostString::Object* o, const char* text) { return write (o, 4, text); }
    static HostString::Object* assign (HostString::Object* o, const char* text)
    {
        write (o, 5, text);
        return o;
    }
    // The other text is read through entry 3 (Get) of its own table.
    static HostString::Object* assignText (HostString::Object* o, const void* other)
    {
        // The first word of any text object is its table pointer; host objects qualify because
        // mObject starts with the table, as the constructor below sets it.
        void* const* otherTable = *static_cast<void* const* const*> (other);
        write (o, 6, reinterpret_cast<const char* (*) (const void*)> (otherTable[3]) (other));
        return o;
    }

    static const HostString::Table table;
};

const HostString::Table HostStringEntries::table { &destructor, &length, &maxLength, &get, &set, &assign, &assignText };

HostString::HostString() : HostString (std::string()) {}

// mObject pairs the shared table with this object's own address, which is how each entry's reached
// finds the HostString whose text to read or write.
HostString::HostString (std::string text, bool readOnly)
    : mObject { &HostStringEntries::table, this }, mText (std::move (text)), mReadOnly (readOnly)
{
}

// ---- chunk record ----

int32_t ChunkRecord::size() const { return readInt32 (bytes, 0); }
int32_t ChunkRecord::version() const { return readInt32 (bytes, 4); }
// Offset 20 is where chunk() writes the id before asking the plug-in to fill the rest.
uint32_t ChunkRecord::chunkID() const { return uint32_t (readInt32 (bytes, 20)); }
// The name field is up to 32 bytes and need not be terminated: strnlen stops at the first zero or
// after 32 bytes, whichever comes first.
std::string ChunkRecord::name() const { return std::string (reinterpret_cast<const char*> (bytes.data() + 24), strnlen (reinterpret_cast<const char*> (bytes.data() + 24), 32)); }

// ---- module ----

static std::vector<char> readFile (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, since the stream iterator starts at
    // end; the extra parentheses keep the declaration from parsing as a function.
    return std::vector<char> ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
}

#if defined(_WIN32)
Module::Module (const std::string& path) : mPath (path)
{
    // The Windows error code is read right after a failure, before any other call can replace it.
    mHandle = reinterpret_cast<void*> (LoadLibraryA (path.c_str()));
    if (mHandle == nullptr)
        throw std::runtime_error ("LoadLibrary failed with error " + std::to_string (GetLastError()));
}

Module::~Module()
{
    if (mHandle != nullptr)
        FreeLibrary (reinterpret_cast<HMODULE> (mHandle));
}

void* Module::symbol (const char* name) const
{
    return reinterpret_cast<void*> (GetProcAddress (reinterpret_cast<HMODULE> (mHandle), name));
}

// Reads the module's export directory from the file: every name it exports.
std::vector<std::string> Module::exportedFunctions() const
{
    const auto image = readFile (mPath);
    std::vector<std::string> names;
    // Each header read goes through this check: a pointer only when offset plus size lies within
    // the file, otherwise nullptr.
    auto at = [&] (size_t offset, size_t size) { return offset + size <= image.size() ? image.data() + offset : nullptr; };
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*> (at (0, sizeof (IMAGE_DOS_HEADER)));
    if (dos == nullptr || dos->e_magic != IMAGE_DOS_SIGNATURE)
        return names;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*> (at ((size_t) dos->e_lfanew, sizeof (IMAGE_NT_HEADERS64)));
    // Only 64-bit images are read; anything else yields an empty list.
    if (nt == nullptr || nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return names;
    const auto* sections = IMAGE_FIRST_SECTION (nt);
    // File offset of an address in the loaded image.
    auto fileOffset = [&] (DWORD rva) -> size_t {
        for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i)
            if (rva >= sections[i].VirtualAddress && rva < sections[i].VirtualAddress + sections[i].Misc.VirtualSize)
                return rva - sections[i].VirtualAddress + sections[i].PointerToRawData;
        return image.size();
    };
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*> (at (fileOffset (directory.VirtualAddress), sizeof (IMAGE_EXPORT_DIRECTORY)));
    // A zero-size export directory means the module exports nothing.
    if (directory.Size == 0 || exports == nullptr)
        return names;
    // The whole array of name addresses is range-checked at once; each name is then checked for at
    // least its first byte.
    const auto* nameAddresses = reinterpret_cast<const DWORD*> (at (fileOffset (exports->AddressOfNames), exports->NumberOfNames * sizeof (DWORD)));
    for (DWORD i = 0; nameAddresses != nullptr && i < exports->NumberOfNames; ++i)
        if (const char* name = at (fileOffset (nameAddresses[i]), 1))
            names.push_back (std::string (name, strnlen (name, size_t (image.data() + image.size() - name))));
    std::sort (names.begin(), names.end());
    return names;
}
#else
Module::Module (const std::string& path) : mPath (path)
{
    // RTLD_NOW resolves every symbol at load, so unresolved dependencies fail here rather than at
    // first call; RTLD_LOCAL keeps the module's symbols out of later lookups by other libraries.
    mHandle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mHandle == nullptr)
        throw std::runtime_error (std::string ("dlopen failed: ") + dlerror());
}

Module::~Module()
{
    if (mHandle != nullptr)
        dlclose (mHandle);
}

void* Module::symbol (const char* name) const { return dlsym (mHandle, name); }

// Reads the module's dynamic symbol table from the file: every defined, exported function.
std::vector<std::string> Module::exportedFunctions() const
{
    const auto image = readFile (mPath);
    std::vector<std::string> names;
    if (image.size() < sizeof (Elf64_Ehdr))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*> (image.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*> (image.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i)
    {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // A dynamic symbol table's sh_link names the section holding its string table; st_name
        // below is an offset into it.
        const auto& strings = sections[sections[i].sh_link];
        const auto* symbols = reinterpret_cast<const Elf64_Sym*> (image.data() + sections[i].sh_offset);
        const size_t count = sections[i].sh_size / sizeof (Elf64_Sym);
        for (size_t s = 0; s < count; ++s)
        {
            const auto& sym = symbols[s];
            const bool defined = sym.st_shndx != SHN_UNDEF;
            const bool global = ELF64_ST_BIND (sym.st_info) == STB_GLOBAL || ELF64_ST_BIND (sym.st_info) == STB_WEAK;
            const bool visible = ELF64_ST_VISIBILITY (sym.st_other) == STV_DEFAULT;
            const int type = ELF64_ST_TYPE (sym.st_info);
            // A name is kept only if defined in this module, global or weak, of default
            // visibility, and typed as a function, data object or indirect function; hidden and
            // local symbols are dropped.
            if (defined && global && visible && (type == STT_FUNC || type == STT_OBJECT || type == STT_GNU_IFUNC))
                names.push_back (image.data() + strings.sh_offset + sym.st_name);
        }
    }
    std::sort (names.begin(), names.end());
    return names;
}
#endif

// Every call looks the entry point up again through entry, so a module lacking it throws on the
// call, not at load.
int32_t Module::startup (void* host) { return entry<int32_t (*) (void*)> (*this, "ACFStartup") (host); }
int32_t Module::shutdown (void* host) { return entry<int32_t (*) (void*)> (*this, "ACFShutdown") (host); }
int32_t Module::canUnloadNow (void* host) { return entry<int32_t (*) (void*)> (*this, "ACFCanUnloadNow") (host); }
int32_t Module::registerPlugin (void* host, void** definition)
{
    return entry<int32_t (*) (void*, void**)> (*this, "ACFRegisterPlugin") (host, definition);
}
int32_t Module::registerComponent (void* host, uint32_t index, void** component)
{
    return entry<int32_t (*) (void*, uint32_t, void**)> (*this, "ACFRegisterComponent") (host, index, component);
}
int32_t Module::getClassFactory (void* host, void** factory)
{
    const Guid none {};
    return entry<int32_t (*) (void*, const Guid&, const Guid&, void**)> (*this, "ACFGetClassFactory") (host, none, none, factory);
}
int32_t Module::sdkVersion (uint64_t* version) { return entry<int32_t (*) (uint64_t*)> (*this, "ACFGetSDKVersion") (version); }

// ---- host ----

int32_t RecordingCollection::AddEffect (const char* id, void* effect)
{
    // Effects are kept in the order added; the AddRef keeps each alive until registerWith releases
    // it.
    effects.push_back ({ id, effect });
    static_cast<rechost::Object*> (effect)->AddRef();  // the host keeps what it was given
    return 0;
}

Host::Host()
{
    // The host object answers these three interface ids with its own member objects, so the
    // plug-in reaches the factory and description host by querying the host.
    mHost.answer (rechost::ids::factory, &mFactory);
    mHost.answer (rechost::ids::descriptionHost, &mDescriptionHost);
    mHost.answer (rechost::ids::definition, &mDefinition);
    // The stem-support map is built over stemSupport, whose values are set at the end of the
    // constructor.
    mStemSupportMap = std::make_shared<rechost::PropertyMap> (log, "stemsupport", stemSupport);
    mStemSupportMap->answer (rechost::ids::propertyMapV1, mStemSupportMap.get());
    mDescriptionHost.feature = &mFeatureInfo;
    mFeatureInfo.answer (rechost::ids::featureInfo, &mFeatureInfo);
    mFeatureInfo.level = 4;  // by property
    mFeatureInfo.properties = mStemSupportMap.get();
    stemSupport.values[uint32_t (stemMono)] = 2;    // supported
    stemSupport.values[uint32_t (stemStereo)] = 2;
}

Host::~Host() = default;

std::shared_ptr<rechost::Object> Host::make (const Guid& cls, const Guid& iid)
{
    namespace id = rechost::ids;
    // The suffix is the count of objects made so far, so names are unique and ordered: the fourth
    // object made, if a map, is named map3.
    const std::string n = std::to_string (mObjects.size());
    std::shared_ptr<rechost::Object> made;
    // Only these class and interface pairs are built; any other pair returns null, which
    // CreateInstance turns into notSupported.
    if (cls == ids::hostServicesClass && iid == ids::hostServicesV1)
    {
        auto s = std::make_shared<HostServices> (log, "services" + n);
        services = s.get();
        made = s;
    }
    else if (cls == id::collectionClass && iid == id::collection)
    {
        auto c = std::make_shared<RecordingCollection> (log, "collection" + n);
        c->answer (ids::pluginDefinition, c.get());
        made = c;
    }
    else if (cls == id::effectClass && iid == id::effectV1)
        made = std::make_shared<RecordingEffect> (log, "effect" + n);
    else if (cls == id::componentClass && iid == id::componentV1)
        made = std::make_shared<RecordingComponent> (log, "component" + n);
    else if (cls == id::propertyMapClass && iid == id::propertyMapV1)
    {
        // Each RecordedMap is held by unique_ptr so its address stays fixed as the vector grows;
        // mMaps and the map object both rely on that address.
        mMapStores.push_back (std::make_unique<RecordedMap>());
        auto& recorded = *mMapStores.back();
        recorded.object = std::make_shared<rechost::PropertyMap> (log, "map" + n, recorded.store);
        // Keyed by the map object's address, so propertyOf can find a component's store from its
        // properties pointer.
        mMaps[recorded.object.get()] = &recorded;
        made = recorded.object;
    }
    else if (cls == id::pageTableClass && iid == id::pageTable)
        made = std::make_shared<rechost::PageTable> (log, "pagetable" + n);
    // mObjects holds a shared_ptr to each object made, keeping it alive past the plug-in's last
    // Release so its count can still be read.
    if (made != nullptr)
        mObjects.push_back (made);
    return made;
}

int32_t Host::Factory::CreateInstance (const Guid& cls, void*, const Guid& iid, void** out)
{
    *out = nullptr;
    auto made = mOwner.make (cls, iid);
    if (made == nullptr)
        return rechost::notSupported;
    // This AddRef is the caller's reference; mObjects keeps its own separately.
    made->AddRef();
    *out = made.get();
    return 0;
}

// The definition handed back is taken to be a collection this host's factory made; only its first
// effect and that effect's components are recorded.
Registration Host::registerWith (Module& module)
{
    Registration r;
    r.host = this;
    void* definition = nullptr;
    r.result = module.registerPlugin (unknown(), &definition);
    if (definition != nullptr)
    {
        r.collection = static_cast<RecordingCollection*> (static_cast<rechost::Object*> (definition));
        if (! r.collection->effects.empty())
        {
            r.effectID = r.collection->effects.front().first;
            r.effect = static_cast<RecordingEffect*> (static_cast<rechost::Object*> (r.collection->effects.front().second));
            for (void* c : r.effect->components)
                r.components.push_back (static_cast<RecordingComponent*> (static_cast<rechost::Object*> (c)));
            r.effect->Release();  // the reference AddEffect took
        }
        // Releases the reference the plug-in handed back; the collection stays alive in mObjects,
        // so r.collection remains usable.
        r.collection->Release();
    }
    return r;
}

int32_t Registration::propertyOf (const RecordingComponent& c, uint32_t id) const
{
    // Answers -1 when the component's map was not made by this host or the id was never set.
    const auto map = host->mMaps.find (c.properties);
    if (map == host->mMaps.end())
        return -1;
    const auto value = map->second->store.values.find (id);
    return value != map->second->store.values.end() ? value->second : -1;
}

bool Host::allReleased() const
{
    // The stem-support map may keep one count; every other object, host-owned or made, must be at
    // zero.
    bool all = mHost.refs == 0 && mFactory.refs == 0 && mDescriptionHost.refs == 0 && mDefinition.refs == 0
               && mFeatureInfo.refs == 0 && mStemSupportMap->refs <= 1;
    for (auto& o : mObjects)
        all = all && o->refs == 0;
    return all;
}

std::string Host::stillHeld() const
{
    std::string held;
    // Lists each object still referenced as name=count; for example, effect2=1;collection1=2;.
    for (const rechost::Object* o : std::initializer_list<const rechost::Object*> { &mHost, &mFactory, &mDescriptionHost, &mDefinition,
                                      &mFeatureInfo, mStemSupportMap.get() })
        if (o->refs != 0)
            held += o->name() + "=" + std::to_string (o->refs) + ";";
    for (auto& o : mObjects)
        if (o->refs != 0)
            held += o->name() + "=" + std::to_string (o->refs) + ";";
    return held;
}

// ---- instance ----

int32_t InstanceController::QueryInterface (const Guid& iid, void** out)
{
    namespace id = rechost::ids;
    *out = nullptr;
    rechost::Object* target = nullptr;
    if (iid == id::controllerV1 || iid == id::controllerV2 || iid == id::controllerV3)
        target = this;
    else if (iid == id::automation)
        target = &mInstance.automation;
    else if (iid == id::transportV1 || iid == id::transportV2)
        target = &mInstance.transport;
    else if (iid == id::factory)
        target = &mInstance.mHost.mFactory;
    else if (iid == ids::effectParametersV1 && mInstance.mParameters != nullptr)
    {
        mInstance.mParameters->AddRef();
        *out = mInstance.mParameters;
        return 0;
    }
    if (target == nullptr)
        return rechost::notSupported;
    target->AddRef();
    *out = target;
    return 0;
}

int32_t InstanceController::PostPacket (int32_t field, const void* data, uint32_t size)
{
    const auto* bytes = static_cast<const unsigned char*> (data);
    // A later packet for the same field replaces an earlier one; packets wait here until
    // deliverPackets copies them.
    mInstance.posted[field] = std::vector<unsigned char> (bytes, bytes + size);
    return 0;
}

Instance::Instance (Host& host, const Registration& registration, const RecordingComponent& component, int32_t maxBlock)
    : controller (host.log, *this), automation (host.log), transport (host.log), mHost (host), mRegistration (registration),
      mComponent (component), mMaxBlock (maxBlock)
{
    // Construction order matters: the parameters object is made and initialised, then the context
    // is laid out, then private data is reset, and only then are packets delivered.
    auto* create = reinterpret_cast<void* (*) ()> (registration.effect->procs.at (procCreateEffectParameters));
    auto* made = static_cast<Unknown*> (create());
    void* parameters = nullptr;
    if (made->QueryInterface (ids::effectParametersV4, &parameters) != 0 || parameters == nullptr)
        throw std::runtime_error ("the effect-parameters object does not answer its interface");
    mParameters = static_cast<EffectParameters*> (parameters);

    controller.inputStem = registration.propertyOf (component, propertyInputStem);
    controller.outputStem = registration.propertyOf (component, propertyOutputStem);
    controller.AddRef();  // the host's own reference, for the instance's lifetime
    mInitializeResult = mParameters->Initialize (&controller);

    // The context: one pointer per field, laid out as the component described it.
    int32_t last = -1;
    // The context spans up to the highest field index; indices no field uses stay null, and a
    // component with no fields gets an empty context.
    for (const auto& f : component.fields)
        last = std::max (last, f.index);
    mContext.assign (size_t (last + 1), nullptr);
    // The low 16 bits of each stem property are used as the channel count: 0x00010002 gives 2.
    const int inputs = controller.inputStem & 0xFFFF, outputs = controller.outputStem & 0xFFFF;
    // Context slots point at these arrays' storage, so they must keep their size after this;
    // process only rewrites their elements.
    mInputs.assign (size_t (inputs), nullptr);
    mOutputs.assign (size_t (outputs), nullptr);
    for (const auto& f : component.fields)
    {
        void*& slot = mContext[size_t (f.index)];
        switch (f.kind)
        {
            case Field::audioIn: slot = mInputs.data(); break;
            case Field::audioOut: slot = mOutputs.data(); break;
            case Field::bufferLength: slot = &mBufferSize; break;
            case Field::dataInPort:
                // Each block is zeroed and at least 8 bytes, matching the 8-byte packet copy in
                // deliverPackets.
                mBlocks.emplace_back (std::max<uint32_t> (f.size, 8), 0);
                // Keyed by field index, the same number PostPacket receives as its field.
                mDataPorts[f.index] = mBlocks.back().data();
                slot = mBlocks.back().data();
                break;
            case Field::privateData:
                mBlocks.emplace_back (std::max<uint32_t> (f.size, 8), 0);
                slot = mBlocks.back().data();
                break;
            case Field::meters:
            // Meters and side-chain input get no storage; their slots stay null.
            case Field::sideChainIn: slot = nullptr; break;
        }
    }
    // Private data is initialised by the plug-in once the context exists.
    for (const auto& f : component.fields)
        if (f.kind == Field::privateData)
            mParameters->ResetFieldData (f.index, mContext[size_t (f.index)], f.size);
    // Delivers any packets the plug-in posted while initialising.
    deliverPackets();
}

Instance::~Instance()
{
    // Uninitialize runs before the last Release of the parameters object; the controller's own
    // reference, taken in the constructor, is released last.
    mParameters->Uninitialize();
    mParameters->Release();
    controller.Release();
}

int Instance::answerRequests()
{
    int answered = 0;
    // The queue is checked afresh each pass, so requests queued while an update is being answered
    // are answered too, oldest first.
    while (! automation.requests.empty())
    {
        const auto request = automation.requests.front();
        automation.requests.pop_front();
        mParameters->UpdateParameterNormalizedValue (request.first.c_str(), request.second, 0);
        ++answered;
    }
    return answered;
}

int32_t Instance::setParameter (const std::string& id, double normalized)
{
    // Requests the plug-in queued in reaction are answered before returning, but the result is the
    // one from the set call itself.
    const int32_t result = mParameters->SetParameterNormalizedValue (id.c_str(), normalized);
    answerRequests();
    return result;
}

int32_t Instance::deliverPackets()
{
    // Generating coefficients is what makes the plug-in post packets; they are copied afterwards,
    // at most 8 bytes each, and packets for fields with no data port are dropped.
    const int32_t result = mParameters->GenerateCoefficients();
    for (auto& p : posted)
    {
        const auto port = mDataPorts.find (p.first);
        if (port != mDataPorts.end())
            std::memcpy (port->second, p.second.data(), std::min<size_t> (p.second.size(), 8));
    }
    posted.clear();
    return result;
}

void Instance::process (std::vector<std::vector<float>>& channels)
{
    // Processing is in place: channels supplies the input and receives the output.
    const size_t frames = channels.empty() ? 0 : channels.front().size();
    // The inputs read this copy, so outputs written into channels never change input still to be
    // read.
    std::vector<std::vector<float>> in (channels);
    // Audio goes in blocks of at most mMaxBlock frames: 1000 frames with a maximum of 256 run as
    // 256, 256, 256 and 232; no frames means no call.
    for (size_t start = 0; start < frames; start += size_t (mMaxBlock))
    {
        const size_t n = std::min (frames - start, size_t (mMaxBlock));
        for (size_t c = 0; c < mInputs.size(); ++c)
            mInputs[c] = in[std::min (c, in.size() - 1)].data() + start;
        for (size_t c = 0; c < mOutputs.size(); ++c)
            mOutputs[c] = channels[c].data() + start;
        mBufferSize = int32_t (n);
        void* instances[1] = { mContext.data() };
        auto* proc = reinterpret_cast<void (*) (void* const*, const void*)> (mComponent.processProc);
        // The process proc receives a range of context pointers, here exactly one instance.
        proc (instances, instances + 1);
    }
}

std::vector<std::string> Instance::parameterIDs()
{
    int32_t count = 0;
    mParameters->GetNumberOfParameters (&count);
    std::vector<std::string> result;
    // Each id gets a fresh HostString; an index whose call fails is skipped, so the result can be
    // shorter than count.
    for (int32_t i = 0; i < count; ++i)
    {
        HostString id;
        if (mParameters->GetParameterIDFromIndex (i, id.object()) == 0)
            result.push_back (id.text());
    }
    return result;
}

std::string Instance::parameterName (const std::string& id)
{
    HostString name;
    mParameters->GetParameterName (id.c_str(), name.object());
    // The call's result is not checked; if the plug-in writes nothing, the name is empty.
    return name.text();
}

ChunkRecord Instance::chunk (uint32_t id, int32_t* result)
{
    uint32_t size = 0;
    int32_t r = mParameters->GetChunkSize (id, &size);
    ChunkRecord record;
    // The buffer is zeroed and sized for the header plus the reported size; when GetChunkSize
    // fails the record is header-only zeros and that failure is what result reports.
    record.bytes.assign (chunkHeaderSize + size, 0);
    if (r == 0)
    {
        std::memcpy (record.bytes.data() + 20, &id, sizeof id);
        r = mParameters->GetChunk (id, record.raw());
    }
    if (result != nullptr)
        *result = r;
    return record;
}

int32_t Instance::setChunk (const ChunkRecord& chunk) { return mParameters->SetChunk (chunk.chunkID(), chunk.raw()); }

// equal stays false unless the plug-in writes it, and the comparison's result code is passed out
// through result when asked for.
bool Instance::compareChunk (const ChunkRecord& chunk, int32_t* result)
{
    bool equal = false;
    const int32_t r = mParameters->CompareActiveChunk (chunk.raw(), &equal);
    if (result != nullptr)
        *result = r;
    return equal;
}

Instance::GuiRun Instance::runGui (int32_t type, void* window, const std::function<void()>& whileShown)
{
    GuiRun run;
    auto* create = reinterpret_cast<void* (*) ()> (mRegistration.effect->procs.at (procCreateEffectGUI));
    auto* made = static_cast<Unknown*> (create());
    void* gui = nullptr;
    // The GUI object comes from the effect's own create proc, just as the parameters object does.
    if (made->QueryInterface (ids::effectGUI, &gui) != 0 || gui == nullptr)
        throw std::runtime_error ("the GUI object does not answer its interface");
    auto* g = static_cast<EffectGUI*> (gui);
    run.initialize = g->Initialize (&controller);
    {
        // The view container lives only in this scope; after it is detached, the GUI must have
        // released every reference to it, or the run throws.
        HostViewContainer view (mHost.log, type, window);
        run.attach = g->SetViewContainer (&view);
        run.viewSizeResult = g->GetViewSize (run.viewSize);
        if (whileShown)
            whileShown();
        run.detach = g->SetViewContainer (nullptr);
        if (view.refs != 0)
            throw std::runtime_error ("the GUI object kept the view container");
    }
    run.uninitialize = g->Uninitialize();
    // lastRelease records what the GUI object's final Release returned.
    run.lastRelease = g->Release();
    return run;
}
} // namespace aaxhost
