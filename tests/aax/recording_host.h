// Host objects for the wrapper tests, written from the host's slot tables on their own: they
// share no declaration with the library's headers, so a slot-order mistake in the library
// sends a call to the wrong recorded slot instead of cancelling out. Each object records the
// slot number every call reaches (as the table says, not as a compiler counts), the call's
// arguments, and its releases; host results are distinct per slot (1000 + slot) so that a
// test can see them pass back unchanged.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace rechost
{
// A 16-byte id in the component model's layout, read from its usual text form.
struct Guid
{
    // Fields are declared in the component model's order and sizes, 4 + 2 + 2 + 8 bytes, so an id
    // passed by reference from the code under test lines up field by field.
    uint32_t d1;
    uint16_t d2, d3;
    uint8_t d4[8];
};

// Reads the braced text form: the first three groups fill d1 to d3, and the last eight two-digit
// pairs fill d4 in text order. The text must follow that form exactly.
inline Guid guid (const char* text)
{
    unsigned a, b, c, e[8];
    // Every group is read into an unsigned int because %x writes one; the narrowing to 16-bit and
    // 8-bit fields happens only afterwards.
    std::sscanf (text, "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &a, &b, &c, &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6], &e[7]);
    Guid g { a, uint16_t (b), uint16_t (c), {} };
    for (int i = 0; i < 8; ++i)
        g.d4[i] = uint8_t (e[i]);
    return g;
}

// Compares raw bytes, which matches field-by-field equality only because the fields pack into 16
// bytes with no padding.
inline bool operator== (const Guid& x, const Guid& y) { return std::memcmp (&x, &y, sizeof (Guid)) == 0; }

// The ids of the host objects, as the host publishes them.
namespace ids
{
// Inline variables, so every test file sees one instance of each id, parsed once during static
// initialization.
inline const Guid factory = guid ("{382B6A96-7FD0-11D6-BCFE-00306542A024}");
inline const Guid controllerV1 = guid ("{9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}");
inline const Guid controllerV2 = guid ("{4C59AA0E-D7C0-4205-8B6C-32468D42D202}");
inline const Guid controllerV3 = guid ("{DD6F168C-DA86-44F8-B864-D6CD221926E7}");
inline const Guid controllerV4 = guid ("{2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD}");
inline const Guid controllerV5 = guid ("{06C6B83E-9D87-4938-8A38-F8E45B10A24A}");
inline const Guid automation = guid ("{9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}");
inline const Guid transportV1 = guid ("{5CEE4EF4-6337-4359-B63B-FE58DC36543A}");
inline const Guid transportV2 = guid ("{203CBD9F-982C-4FE6-A827-07480257AEC3}");
inline const Guid viewContainerV1 = guid ("{22DA0BBC-D550-4D5E-8CC6-734483B8837F}");
inline const Guid viewContainerV2 = guid ("{9143A0BE-7A79-4D02-AE25-AADBA76A50B2}");
inline const Guid pageTableClass = guid ("{DBC22879-A24E-4AC6-9721-938B72D8E81B}");
inline const Guid pageTable = guid ("{33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64}");
inline const Guid collectionClass = guid ("{89882C2D-77BC-42EF-707B-7981B7BD0CCA}");
inline const Guid collection = guid ("{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}");
inline const Guid effectClass = guid ("{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}");
inline const Guid effectV1 = guid ("{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}");
inline const Guid effectV2 = guid ("{41ECCC52-416B-4072-84BD-40B05210A74C}");
inline const Guid componentClass = guid ("{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}");
inline const Guid componentV1 = guid ("{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}");
inline const Guid componentV2 = guid ("{1895259E-AAA9-4F0F-A985-149837B76F89}");
inline const Guid componentV3 = guid ("{979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}");
inline const Guid propertyMapClass = guid ("{A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}");
inline const Guid propertyMapV1 = guid ("{96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}");
inline const Guid propertyMapV2 = guid ("{7177DF80-7C9C-11E2-B92A-0800200C9A66}");
inline const Guid propertyMapV3 = guid ("{6D4AB208-D34B-4368-B4F1-58BC243F45C9}");
inline const Guid descriptionHost = guid ("{E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5}");
inline const Guid definition = guid ("{E51741F1-7FCF-11D6-AAC3-00306542A024}");
inline const Guid featureInfo = guid ("{24545609-A7C4-44D4-ABB8-CF13EA9D0BDF}");
inline const Guid stemFormatFeature = guid ("{729DD3E6-D3DC-484C-9169-F064A012601D}");
} // namespace ids

// Returned by QueryInterface and CreateInstance when nothing matches, so a test can tell a refusal
// apart from the 1000-based slot results.
constexpr int32_t notSupported = int32_t (0x80000004u);

// Names of live host objects, so that recorded pointer arguments read as the object they are.
inline std::map<const void*, std::string>& names()
{
    // A function-local static, created on first use, so it exists before any Object registers
    // itself, even one with static storage.
    static std::map<const void*, std::string> n;
    return n;
}

// Strings show in quotes, so args("Gain") records "Gain" with its quotes, and a null id records
// null.
inline std::string describe (const char* text) { return text != nullptr ? "\"" + std::string (text) + "\"" : "null"; }

// Known objects read as their names, others as a %p address; addresses differ from run to run, so
// tests that compare whole texts pass named objects or null.
inline std::string describe (const void* p)
{
    if (p == nullptr)
        return "null";
    const auto found = names().find (p);
    if (found != names().end())
        return found->second;
    char buffer[32];
    std::snprintf (buffer, sizeof buffer, "%p", p);
    return buffer;
}

// An explicit nullptr argument reads as null, the same as a null pointer.
inline std::string describe (std::nullptr_t) { return "null"; }

inline std::string describe (bool v) { return v ? "true" : "false"; }

template <typename T>
std::string describe (const T& v)
{
    // Other pointer types go through the const void* overload and are named like host objects.
    // uint8_t is printed as a number because a stream would print it as a character, and 17
    // significant digits keep slightly different doubles apart in the text: args("Gain", 0.25)
    // gives the quoted "Gain", a comma and 0.25.
    if constexpr (std::is_pointer_v<T>)
        return describe (static_cast<const void*> (v));
    else if constexpr (std::is_same_v<T, uint8_t>)
        return std::to_string (int (v));
    else
    {
        std::ostringstream s;
        s.precision (17);
        s << v;
        return s.str();
    }
}

inline std::string args() { return ""; }

// Descriptions are joined by commas without spaces, left to right through the fold; with no
// arguments the text is empty.
template <typename First, typename... Rest>
std::string args (const First& first, const Rest&... rest)
{
    std::string text = describe (first);
    ((text += "," + describe (rest)), ...);
    return text;
}

// One recorded call; two calls are equal only when object name, slot and argument text all match.
struct Call
{
    std::string object;
    int slot;
    std::string arguments;
    bool operator== (const Call& o) const { return object == o.object && slot == o.slot && arguments == o.arguments; }
};

// Prints as name#slot(arguments), for example auto#5("Gain",0.25).
inline std::ostream& operator<< (std::ostream& s, const Call& c) { return s << c.object << "#" << c.slot << "(" << c.arguments << ")"; }

// A list as one text, so that a failed comparison shows both lists.
template <typename T>
std::string str (const std::vector<T>& v)
{
    // Each element is followed by a semicolon, so an empty list gives an empty text and two texts
    // are equal only when the lists match element for element.
    std::ostringstream s;
    for (const auto& x : v)
        s << x << ";";
    return s.str();
}

// One log may be shared by several objects; calls are appended in the order they arrive, whichever
// object takes them.
struct Log
{
    std::vector<Call> calls;
    std::vector<std::string> releases;  // names, in the order their references went back to 0
    // An empty log yields a "none" call with slot -1, which no recorded call equals, so comparing
    // against last() on an empty log fails instead of reading past the end.
    Call last() const { return calls.empty() ? Call { "none", -1, "" } : calls.back(); }
    void clear() { calls.clear(); releases.clear(); }
};

// Slots 0 to 2 of every host object. No virtual destructor: it would take slots.
class Object
{
public:
    // Registers the name under this object's address for describe(); the destructor removes it so
    // that a later object at the same address is not misnamed. Copying is deleted because the name
    // is tied to the address.
    Object (Log& log, std::string name) : mLog (log), mName (std::move (name)) { names()[this] = mName; }
    Object (const Object&) = delete;
    Object& operator= (const Object&) = delete;
    ~Object() { names().erase (this); }

    // The first answer whose id matches wins; a non-null target gets a reference added before it
    // is handed out, so the caller holds one reference to release. An unknown id returns
    // notSupported with the output set to null.
    virtual int32_t QueryInterface (const Guid& iid, void** out)      // 0
    {
        *out = nullptr;
        for (auto& a : mAnswers)
            if (a.first == iid)
            {
                if (a.second != nullptr)
                {
                    a.second->AddRef();
                    *out = a.second;
                }
                return 0;  // a null answer is the broken host that reports success with nothing
            }
        return notSupported;
    }
    virtual uint32_t AddRef() { return uint32_t (++refs); }           // 1
    // Each time the count drops to exactly 0 the name is appended to the log's releases, so an
    // object released, re-acquired and released again appears twice.
    virtual uint32_t Release()                                        // 2
    {
        if (--refs == 0)
            mLog.releases.push_back (mName);
        return uint32_t (refs);
    }

    // Answers are appended, never replaced; for a repeated id only the first one added is ever
    // returned.
    void answer (const Guid& iid, Object* target) { mAnswers.push_back ({ iid, target }); }

    // Public so a test can read the balance of references the code under test left behind.
    int refs = 0;
    const std::string& name() const { return mName; }

protected:
    // Logs the call under this object's name, then returns a result fixed per slot: nothing for
    // void, the address 0x5000 + slot for pointers, 1 for bool and uint8_t, else 1000 + slot. For
    // example slot 5 of Automation returns 1005, and slot 4 of ViewContainer returns the pointer
    // 0x5004.
    template <typename R, typename... A>
    R record (int slot, const A&... a)
    {
        mLog.calls.push_back ({ mName, slot, args (a...) });
        if constexpr (std::is_void_v<R>)
            return;
        else if constexpr (std::is_pointer_v<R>)
            return reinterpret_cast<R> (uintptr_t (0x5000 + slot));
        else if constexpr (std::is_same_v<R, bool> || std::is_same_v<R, uint8_t>)
            return R (1);
        else
            return R (1000 + slot);
    }

    // Protected so the hand-written slots in subclasses can log too.
    Log& mLog;

private:
    std::string mName;
    std::vector<std::pair<Guid, Object*>> mAnswers;
};

// n is only the number recorded: the real table position comes from declaration order, so each
// class declares its slots in numbered order after Object's three. ##__VA_ARGS__ drops the comma
// when a slot has no arguments, as for GetType().
#define RH_SLOT(n, Ret, fn, params, ...) \
    virtual Ret fn params { return record<Ret> (n, ##__VA_ARGS__); }

// The host's component factory: slot 3 makes the objects it was told to make.
class Factory : public Object
{
public:
    using Object::Object;
    // Takes the first entry matching both class and iid that still has objects, hands out its
    // front object with a reference added, and logs the outer pointer and what was made. After
    // creates(c, i, {a, b}), three creations give a, b, and then null with notSupported.
    virtual int32_t CreateInstance (const Guid& cls, void* outer, const Guid& iid, void** out)  // 3
    {
        std::string made = "null";
        *out = nullptr;
        for (auto& c : mCreatable)
            if (c.cls == cls && c.iid == iid && ! c.objects.empty())
            {
                Object* next = c.objects.front();
                c.objects.erase (c.objects.begin());
                next->AddRef();
                *out = next;
                made = next->name();
                break;
            }
        mLog.calls.push_back ({ name(), 3, args (outer) + "->" + made });
        return *out != nullptr ? 0 : notSupported;
    }

    // Each creation of (cls, iid) hands out the next of `objects`.
    void creates (const Guid& cls, const Guid& iid, std::vector<Object*> objects) { mCreatable.push_back ({ cls, iid, std::move (objects) }); }

private:
    struct Creatable
    {
        Guid cls, iid;
        std::vector<Object*> objects;
    };
    std::vector<Creatable> mCreatable;
};

// ---- run time ----

// Controller versions 1 to 3 (each version's object answers the slots up to its last one).
class Controller : public Object
{
public:
    using Object::Object;
    // Output pointers are only logged, never written, so the caller reads back whatever its
    // variables held before the call.
    RH_SLOT (3, int32_t, GetEffectID, (void* s), s)
    RH_SLOT (4, int32_t, GetSampleRate, (float* r), r)
    RH_SLOT (5, int32_t, GetInputStemFormat, (int32_t* f), f)
    RH_SLOT (6, int32_t, GetOutputStemFormat, (int32_t* f), f)
    RH_SLOT (7, int32_t, GetSignalLatency, (int32_t* n), n)
    RH_SLOT (8, int32_t, GetCycleCount, (uint32_t which, int32_t* n), which, n)
    RH_SLOT (9, int32_t, GetTODLocation, (int64_t* t), t)
    RH_SLOT (10, int32_t, SetSignalLatency, (int32_t n), n)
    RH_SLOT (11, int32_t, SetCycleCount, (void* which, void* values, int32_t n), which, values, n)
    RH_SLOT (12, int32_t, PostPacket, (int32_t field, const void* data, uint32_t size), field, data, size)
    RH_SLOT (13, int32_t, GetCurrentMeterValue, (uint32_t meter, float* v), meter, v)
    RH_SLOT (14, int32_t, GetMeterPeakValue, (uint32_t meter, float* v), meter, v)
    RH_SLOT (15, int32_t, ClearMeterPeakValue, (uint32_t meter), meter)
    RH_SLOT (16, int32_t, GetMeterClipped, (uint32_t meter, uint8_t* c), meter, c)
    RH_SLOT (17, int32_t, ClearMeterClipped, (uint32_t meter), meter)
    RH_SLOT (18, int32_t, GetMeterCount, (uint32_t* n), n)
    RH_SLOT (19, int32_t, GetNextMIDIPacket, (int32_t* port, void* packet), port, packet)
    RH_SLOT (20, int32_t, SendNotification, (uint32_t type, const void* data, uint32_t size), type, data, size)
    RH_SLOT (21, int32_t, GetHybridSignalLatency, (int32_t* n), n)
    RH_SLOT (22, int32_t, GetCurrentAutomationTimestamp, (int64_t* t), t)
    RH_SLOT (23, int32_t, GetHostName, (void* s), s)
    RH_SLOT (24, int32_t, GetPlugInTargetPlatform, (int32_t* p), p)
    RH_SLOT (25, int32_t, GetIsAudioSuite, (uint8_t* b), b)
};

// Controller versions 4 and 5: copy a page table into the table the plug-in made.
class PageTableCopier : public Object
{
public:
    using Object::Object;
    // Each copy only logs its arguments and returns copyResult; the table is never written.
    virtual int32_t CopyForEffect (int32_t m, int32_t p, int32_t i, uint32_t type, int32_t size, void* table)  // 3
    { return done (3, args (m, p, i, type, size, table)); }
    virtual int32_t CopyForLayout (const char* effect, const char* layout, uint32_t type, int32_t size, void* table)  // 4
    { return done (4, args (effect, layout, type, size, table)); }
    virtual int32_t CopyForEffectFromFile (const char* path, int32_t enc, int32_t m, int32_t p, int32_t i, uint32_t type,
                                           int32_t size, void* table)  // 5
    { return done (5, args (path, enc, m, p, i, type, size, table)); }
    virtual int32_t CopyFromFileForLayout (const char* path, int32_t enc, const char* layout, uint32_t type, int32_t size,
                                           void* table)  // 6
    { return done (6, args (path, enc, layout, type, size, table)); }

    // 0 by default; a test sets it to make every copy report that result.
    int32_t copyResult = 0;

private:
    int32_t done (int slot, std::string a)
    {
        mLog.calls.push_back ({ name(), slot, std::move (a) });
        return copyResult;
    }
};

class Automation : public Object
{
public:
    using Object::Object;
    // Results pass back unchanged from record: RegisterParameter returns 1003, PostCurrentValue
    // 1006.
    RH_SLOT (3, int32_t, RegisterParameter, (const char* id), id)
    RH_SLOT (4, int32_t, UnregisterParameter, (const char* id), id)
    RH_SLOT (5, int32_t, PostSetValueRequest, (const char* id, double v), id, v)
    RH_SLOT (6, int32_t, PostCurrentValue, (const char* id, double v), id, v)
    RH_SLOT (7, int32_t, PostTouchRequest, (const char* id), id)
    RH_SLOT (8, int32_t, PostReleaseRequest, (const char* id), id)
    RH_SLOT (9, int32_t, GetTouchState, (const char* id, uint8_t* t), id, t)
};

class Transport : public Object
{
public:
    using Object::Object;
    RH_SLOT (3, int32_t, GetCurrentTempo, (double* bpm), bpm)
    RH_SLOT (4, int32_t, GetCurrentMeter, (int32_t* n, int32_t* d), n, d)
    RH_SLOT (5, int32_t, IsTransportPlaying, (bool* p), p)
    RH_SLOT (6, int32_t, GetCurrentTickPosition, (int64_t* t), t)
    RH_SLOT (7, int32_t, GetCurrentLoopPosition, (bool* l, int64_t* s, int64_t* e), l, s, e)
    RH_SLOT (8, int32_t, GetCurrentNativeSampleLocation, (int64_t* s), s)
    RH_SLOT (9, int32_t, GetCustomTickPosition, (int64_t* t, int64_t s), t, s)
    RH_SLOT (10, int32_t, GetBarBeatPosition, (int32_t* bars, int32_t* beats, int64_t* ticks, int64_t s), bars, beats, ticks, s)
    RH_SLOT (11, int32_t, GetTicksPerQuarter, (uint32_t* t), t)
    RH_SLOT (12, int32_t, GetCurrentTicksPerBeat, (uint32_t* t), t)
    RH_SLOT (13, int32_t, GetTimelineSelectionStartPosition, (int64_t* s), s)
    // The offset is 64 bits wide: the host writes all eight bytes.
    RH_SLOT (14, int32_t, GetTimeCodeInfo, (int32_t* rate, int64_t* offset), rate, offset)
    RH_SLOT (15, int32_t, GetFeetFramesInfo, (int32_t* rate, int64_t* offset), rate, offset)
    RH_SLOT (16, int32_t, IsMetronomeEnabled, (int32_t* on), on)
};

class ViewContainer : public Object
{
public:
    using Object::Object;
    // GetType takes no arguments, so its call is recorded with an empty argument text.
    RH_SLOT (3, int32_t, GetType, ())
    RH_SLOT (4, void*, GetPtr, ())
    RH_SLOT (5, int32_t, GetModifiers, (uint32_t* m), m)
    RH_SLOT (6, int32_t, SetViewSize, (float* size), size)
    RH_SLOT (7, int32_t, MouseDown, (const char* id, uint32_t m), id, m)
    RH_SLOT (8, int32_t, MouseDrag, (const char* id, uint32_t m), id, m)
    RH_SLOT (9, int32_t, MouseUp, (const char* id, uint32_t m), id, m)
    RH_SLOT (10, int32_t, MultipleMouseDown, (const void* ids, uint32_t n, uint32_t m), ids, n, m)
    RH_SLOT (11, int32_t, MultipleMouseDrag, (const void* ids, uint32_t n, uint32_t m), ids, n, m)
    RH_SLOT (12, int32_t, MultipleMouseUp, (const void* ids, uint32_t n, uint32_t m), ids, n, m)
};

class PageTable : public Object
{
public:
    using Object::Object;
    // Empty returns uint8_t, so record answers 1 for it, while the other slots answer 1000 + slot.
    RH_SLOT (3, int32_t, Clear, ())
    RH_SLOT (4, int32_t, Empty, (uint8_t* e), e)
    RH_SLOT (5, int32_t, GetNumPages, (int32_t* n), n)
    RH_SLOT (6, int32_t, InsertPage, (int32_t p), p)
    RH_SLOT (7, int32_t, RemovePage, (int32_t p), p)
    RH_SLOT (8, int32_t, GetNumMappedParameterIDs, (int32_t p, int32_t* n), p, n)
    RH_SLOT (9, int32_t, ClearMappedParameter, (int32_t p, int32_t i), p, i)
    RH_SLOT (10, int32_t, GetMappedParameterID, (int32_t p, int32_t i, void* s), p, i, s)
    RH_SLOT (11, int32_t, MapParameterID, (const char* id, int32_t p, int32_t i), id, p, i)
};

// ---- description ----

class Collection : public Object
{
public:
    using Object::Object;
    // Slots 3 to 6 take nothing and only hold their places, so AddEffect lands at 7.
    RH_SLOT (3, int32_t, Host3, ())
    RH_SLOT (4, int32_t, Host4, ())
    RH_SLOT (5, int32_t, Host5, ())
    RH_SLOT (6, int32_t, Host6, ())
    RH_SLOT (7, int32_t, AddEffect, (const char* id, void* effect), id, effect)
    RH_SLOT (8, int32_t, SetManufacturerName, (const char* n), n)
    RH_SLOT (9, int32_t, AddPackageName, (const char* n), n)
    RH_SLOT (10, int32_t, SetPackageVersion, (uint32_t v), v)
    RH_SLOT (11, int32_t, SetProperties, (void* map), map)
};

class EffectDescriptor : public Object
{
public:
    using Object::Object;
    RH_SLOT (3, int32_t, AddComponent, (void* c), c)
    RH_SLOT (4, int32_t, AddName, (const char* n), n)
    RH_SLOT (5, int32_t, AddCategory, (uint32_t c), c)
    RH_SLOT (6, int32_t, AddCategoryBypassParameter, (uint32_t c, const char* id), c, id)
    RH_SLOT (7, int32_t, AddProcPtr, (void* p, uint32_t id), p, id)
    RH_SLOT (8, int32_t, SetProperties, (void* map), map)
    RH_SLOT (9, int32_t, AddResourceInfo, (int32_t type, const char* info), type, info)
    RH_SLOT (10, int32_t, AddMeterDescription, (uint32_t id, const char* n, void* map), id, n, map)
    RH_SLOT (11, int32_t, AddControlMIDINode, (uint32_t id, int32_t type, const char* n, uint32_t mask), id, type, n, mask)
};

class ComponentDescriptor : public Object
{
public:
    using Object::Object;
    // Slots 16 and 17 go through registered() so that they can hand back a selector; the rest
    // return 1000 + slot.
    RH_SLOT (3, int32_t, Clear, ())
    RH_SLOT (4, int32_t, AddReservedField, (int32_t f, uint32_t type), f, type)
    RH_SLOT (5, int32_t, AddAudioIn, (int32_t f), f)
    RH_SLOT (6, int32_t, AddAudioOut, (int32_t f), f)
    RH_SLOT (7, int32_t, AddAudioBufferLength, (int32_t f), f)
    RH_SLOT (8, int32_t, AddSampleRate, (int32_t f), f)
    RH_SLOT (9, int32_t, AddClock, (int32_t f), f)
    RH_SLOT (10, int32_t, AddSideChainIn, (int32_t f), f)
    RH_SLOT (11, int32_t, AddDataInPort, (int32_t f, uint32_t size, int32_t type), f, size, type)
    RH_SLOT (12, int32_t, AddAuxOutputStem, (int32_t f, int32_t stem, const char* n), f, stem, n)
    RH_SLOT (13, int32_t, AddPrivateData, (int32_t f, int32_t size, uint32_t options), f, size, options)
    RH_SLOT (14, int32_t, AddDmaInstance, (int32_t f, int32_t mode), f, mode)
    RH_SLOT (15, int32_t, AddMIDINode, (int32_t f, int32_t type, const char* n, uint32_t mask), f, type, n, mask)
    virtual int32_t AddProcessProc_Native (void* proc, void* map, void* init, void* background, uint32_t* selector)  // 16
    { return registered (16, args (proc, map, init, background), selector); }
    virtual int32_t AddTIProcessProc (const char* dll, const char* proc, void* map, const char* init, const char* background,
                                      uint32_t* selector)  // 17
    { return registered (17, args (dll, proc, map, init, background), selector); }
    RH_SLOT (18, int32_t, AddMeters, (int32_t f, const uint32_t* meters, uint32_t n), f, meters, n)
    RH_SLOT (19, int32_t, AddTemporaryData, (int32_t f, uint32_t size), f, size)
    RH_SLOT (20, int32_t, AddProcessProcsFromProperties, (void* map, uint32_t* selectors, int32_t capacity), map, selectors, capacity)

    int32_t registerResult = 0;
    // Handed out and advanced by each registration that passes a selector pointer: the first gets
    // 101, the next 102.
    uint32_t nextSelector = 101;

private:
    // A null selector is skipped without taking a number, and registerResult comes back in every
    // case, 0 unless a test sets it.
    int32_t registered (int slot, std::string a, uint32_t* selector)
    {
        mLog.calls.push_back ({ name(), slot, std::move (a) });
        if (selector != nullptr)
            *selector = nextSelector++;
        return registerResult;
    }
};

// Properties shared by the objects of one host map's versions.
struct PropertyStore
{
    // Shared by the PropertyMap objects of one host map, so a property added through one version's
    // object reads back through another. Integer and pointer properties sit in separate maps, so
    // one id can hold one of each.
    std::map<uint32_t, int32_t> values;
    std::map<uint32_t, int64_t> pointers;
};

class PropertyMap : public Object
{
public:
    // Holds the store by reference, so the store must outlive the map.
    PropertyMap (Log& log, std::string name, PropertyStore& store) : Object (log, std::move (name)), mStore (store) {}
    // Returns 1 and writes the value when the id is present, and 0 without writing otherwise.
    virtual uint8_t GetProperty (uint32_t id, int32_t* value) { return get (3, mStore.values, id, value); }   // 3
    virtual int32_t AddProperty (uint32_t id, int32_t value) { return add (4, mStore.values, id, value); }     // 4
    // Erases without checking, and returns 1005 whether or not the id was present.
    virtual int32_t RemoveProperty (uint32_t id)  // 5
    {
        mLog.calls.push_back ({ name(), 5, args (id) });
        mStore.values.erase (id);
        return 1005;
    }
    // Slots 6 and 7 only record: the id array is neither stored nor written back, and slot 7 still
    // answers 1.
    RH_SLOT (6, int32_t, AddPropertyWithIDArray, (uint32_t id, const uint32_t* ids, uint32_t n), id, ids, n)
    RH_SLOT (7, uint8_t, GetPropertyWithIDArray, (uint32_t id, const uint32_t** ids, uint32_t* n), id, ids, n)
    virtual uint8_t GetPointerProperty (uint32_t id, int64_t* value) { return get (8, mStore.pointers, id, value); }  // 8
    virtual int32_t AddPointerProperty (uint32_t id, int64_t value) { return add (9, mStore.pointers, id, value); }    // 9

private:
    template <typename Value>
    uint8_t get (int slot, const std::map<uint32_t, Value>& values, uint32_t id, Value* out)
    {
        // The out pointer is logged as an address or name, not as the value it receives.
        mLog.calls.push_back ({ name(), slot, args (id, out) });
        const auto found = values.find (id);
        if (found == values.end())
            return 0;
        *out = found->second;
        return 1;
    }
    template <typename Value>
    int32_t add (int slot, std::map<uint32_t, Value>& values, uint32_t id, Value value)
    {
        mLog.calls.push_back ({ name(), slot, args (id, value) });
        // A repeated id overwrites the earlier value; the result is 1000 + slot, for example 1004
        // for AddProperty.
        values[id] = value;
        return 1000 + slot;
    }

    PropertyStore& mStore;
};

class DescriptionHost : public Object
{
public:
    using Object::Object;
    // Hands out `feature` without a reference of its own, as the host's convention for it is.
    virtual int32_t AcquireFeatureProperties (const Guid& id, void** out)  // 3
    {
        // Only whether the id is the stem-format feature is logged; any id gets the same feature
        // and result.
        mLog.calls.push_back ({ name(), 3, id == ids::stemFormatFeature ? "stem-format" : "other" });
        *out = feature;
        return result;
    }
    // Null and 0 by default; tests set them to choose what the next acquisition returns.
    Object* feature = nullptr;
    int32_t result = 0;
};

class FeatureInfo : public Object
{
public:
    using Object::Object;
    // Reports level through a reference and always returns 0.
    virtual int32_t SupportLevel (int32_t& out)  // 3
    {
        mLog.calls.push_back ({ name(), 3, "" });
        out = level;
        return 0;
    }
    virtual int32_t AcquireProperties (void** out)  // 4
    {
        // Hands out properties as stored, null by default, without adding a reference.
        mLog.calls.push_back ({ name(), 4, "" });
        *out = properties;
        return 0;
    }
    // Returned as is by SupportLevel; tests overwrite it to choose the level.
    int32_t level = 4;
    Object* properties = nullptr;
};

#undef RH_SLOT
} // namespace rechost
