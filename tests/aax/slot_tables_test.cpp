// Host-visible interfaces are slot tables: the host calls operation N through entry N of the
// object's table. These checks read each operation's entry from its member pointer (Itanium
// C++ ABI, which g++ uses on Linux and with mingw-w64 alike: a virtual member pointer holds
// 1 + the entry's byte offset) and call through raw entries, so a reordered or inserted
// declaration fails here. The Windows build runs them with the cross compiler's layout.
#include "tests/harness/check.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "AAX_CEffectParameters.h"
#include "AAX_CString.h"
#include "AAX_IACFEffectGUI.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_IACFHostServices.h"
#include "AAX_IACFTransport.h"
#include "tests/aax/fake_host.h"
#include "tests/aax/recording_host.h"

namespace
{
// Words of a member pointer are pointer-sized (on 64-bit Windows `long` is not).
template <typename MemberPointer>
std::intptr_t slotOf (MemberPointer member)
{
    // With the two-word layout, the first word holds either a function address or, for a virtual
    // member, one plus the entry's byte offset in the table. The second word holds the this
    // adjustment, which is not used here.
    static_assert (sizeof (MemberPointer) == 2 * sizeof (std::intptr_t), "Itanium member pointers are two words");
    std::intptr_t words[2];
    std::memcpy (words, &member, sizeof words);
    // A non-virtual member's first word is a function address, and the ABI takes such an address
    // to have its low bit clear. This check stops a declaration that has lost its virtual from
    // passing as some slot.
    REQUIRE ((words[0] & 1) == 1);  // virtual
    // Turns the byte offset into an entry index. On a 64-bit build, entry 3 is stored as 1 + 24 =
    // 25, and (25 - 1) / 8 gives 3.
    return (words[0] - 1) / std::intptr_t (sizeof (void*));
}

// One expectation: the slot the compiler gave an operation, the slot the host calls, and the text
// that names it in a failure.
struct Slot
{
    std::intptr_t actual;
    std::intptr_t expected;
    const char* name;
};

// Checks every entry rather than stopping at the first mismatch, so one run shows every shifted
// operation.
void checkSlots (std::initializer_list<Slot> slots)
{
    for (const auto& s : slots)
    {
        CHECK_CONTEXT (s.name);
        CHECK_EQ (s.actual, s.expected);
    }
}

// Turns the operation's name into the failure context. The class must declare fn as virtual, or
// the REQUIRE in slotOf fails.
#define SLOT(cls, fn, n) Slot { slotOf (&cls::fn), n, #fn }
} // namespace

// A virtual destructor would take two entries and shift every operation after it.
static_assert (! std::has_virtual_destructor<IACFUnknown>::value, "slot table");
static_assert (! std::has_virtual_destructor<IACFComponentFactory>::value, "slot table");
static_assert (! std::has_virtual_destructor<AAX_IACFHostServices_V2>::value, "slot table");
static_assert (! std::has_virtual_destructor<AAX_IACFEffectParameters_V4>::value, "slot table");
static_assert (! std::has_virtual_destructor<AAX_IACFEffectGUI>::value, "slot table");
static_assert (! std::has_virtual_destructor<AAX_IString>::value, "slot table");
static_assert (! std::has_virtual_destructor<AAX_IACFTransport_V2>::value, "slot table");
// The host writes a 64-bit time-code offset.
static_assert (std::is_same<decltype (&AAX_IACFTransport_V2::GetTimeCodeInfo),
                            AAX_Result (AAX_IACFTransport_V2::*) (AAX_EFrameRate*, int64_t*)>::value,
               "time-code offset is 64 bits");
// Nothing deletes a text through the interface.
static_assert (! std::is_destructible<AAX_IString>::value, "the interface's destructor is not public");

// Host services and the factory both follow the unknown's first three entries, so their own
// operations start at slot 3.
TEST_CASE ("component-model and host-services operations sit in their slots")
{
    checkSlots ({
        SLOT (IACFUnknown, QueryInterface, 0),
        SLOT (IACFUnknown, AddRef, 1),
        SLOT (IACFUnknown, Release, 2),
        SLOT (IACFComponentFactory, CreateInstance, 3),
        SLOT (AAX_IACFHostServices_V2, HandleAssertFailure, 3),
        SLOT (AAX_IACFHostServices_V2, Trace, 4),
        SLOT (AAX_IACFHostServices_V2, StackTrace, 5),
    });
}

// Version 4 carries the earlier versions' operations at the front of one table, so checking it
// through slot 50 covers all four layouts at once.
TEST_CASE ("effect-parameters operations sit in their slots, across all four versions")
{
    using P = AAX_IACFEffectParameters_V4;
    checkSlots ({
        SLOT (P, QueryInterface, 0), SLOT (P, AddRef, 1), SLOT (P, Release, 2),
        SLOT (P, Initialize, 3), SLOT (P, Uninitialize, 4), SLOT (P, NotificationReceived, 5),
        SLOT (P, GetNumberOfParameters, 6), SLOT (P, GetMasterBypassParameter, 7),
        SLOT (P, GetParameterIsAutomatable, 8), SLOT (P, GetParameterNumberOfSteps, 9),
        SLOT (P, GetParameterName, 10), SLOT (P, GetParameterNameOfLength, 11),
        SLOT (P, GetParameterDefaultNormalizedValue, 12), SLOT (P, SetParameterDefaultNormalizedValue, 13),
        SLOT (P, GetParameterType, 14), SLOT (P, GetParameterOrientation, 15), SLOT (P, GetParameter, 16),
        SLOT (P, GetParameterIndex, 17), SLOT (P, GetParameterIDFromIndex, 18), SLOT (P, GetParameterValueInfo, 19),
        SLOT (P, GetParameterValueFromString, 20), SLOT (P, GetParameterStringFromValue, 21),
        SLOT (P, GetParameterValueString, 22), SLOT (P, GetParameterNormalizedValue, 23),
        SLOT (P, SetParameterNormalizedValue, 24), SLOT (P, SetParameterNormalizedRelative, 25),
        SLOT (P, TouchParameter, 26), SLOT (P, ReleaseParameter, 27), SLOT (P, UpdateParameterTouch, 28),
        SLOT (P, UpdateParameterNormalizedValue, 29), SLOT (P, UpdateParameterNormalizedRelative, 30),
        SLOT (P, GenerateCoefficients, 31), SLOT (P, ResetFieldData, 32), SLOT (P, GetNumberOfChunks, 33),
        SLOT (P, GetChunkIDFromIndex, 34), SLOT (P, GetChunkSize, 35), SLOT (P, GetChunk, 36),
        SLOT (P, SetChunk, 37), SLOT (P, CompareActiveChunk, 38), SLOT (P, GetNumberOfChanges, 39),
        SLOT (P, TimerWakeup, 40), SLOT (P, GetCurveData, 41), SLOT (P, GetCustomData, 42),
        SLOT (P, SetCustomData, 43), SLOT (P, DoMIDITransfers, 44), SLOT (P, RenderAudio_Hybrid, 45),
        SLOT (P, UpdateMIDINodes, 46), SLOT (P, UpdateControlMIDINodes, 47), SLOT (P, GetCurveDataMeterIds, 48),
        SLOT (P, GetCurveDataDisplayRange, 49), SLOT (P, UpdateActivePageTable, 50),
    });
}

// Slots 0 to 2 are not checked here; the GUI's own operations start at 3.
TEST_CASE ("effect-GUI operations sit in their slots")
{
    using G = AAX_IACFEffectGUI;
    checkSlots ({
        SLOT (G, Initialize, 3), SLOT (G, Uninitialize, 4), SLOT (G, NotificationReceived, 5),
        SLOT (G, SetViewContainer, 6), SLOT (G, GetViewSize, 7), SLOT (G, Draw, 8), SLOT (G, TimerWakeup, 9),
        SLOT (G, ParameterUpdated, 10), SLOT (G, GetCustomLabel, 11), SLOT (G, SetControlHighlightInfo, 12),
    });
}

TEST_CASE ("transport operations sit in their slots, across both versions")
{
    using T = AAX_IACFTransport_V2;
    checkSlots ({
        SLOT (T, GetCurrentTempo, 3), SLOT (T, GetCurrentMeter, 4), SLOT (T, IsTransportPlaying, 5),
        SLOT (T, GetCurrentTickPosition, 6), SLOT (T, GetCurrentLoopPosition, 7), SLOT (T, GetCurrentNativeSampleLocation, 8),
        SLOT (T, GetCustomTickPosition, 9), SLOT (T, GetBarBeatPosition, 10), SLOT (T, GetTicksPerQuarter, 11),
        SLOT (T, GetCurrentTicksPerBeat, 12), SLOT (T, GetTimelineSelectionStartPosition, 13), SLOT (T, GetTimeCodeInfo, 14),
        SLOT (T, GetFeetFramesInfo, 15), SLOT (T, IsMetronomeEnabled, 16),
    });
}

TEST_CASE ("text operations sit in their slots, after one entry at slot 0")
{
    using S = AAX_IString;
    // Each operator= overload is chosen by a cast to its exact member-pointer type, because taking
    // the address of an overloaded name does not pick one by itself.
    checkSlots ({
        SLOT (S, DestructorSlot, 0), SLOT (S, Length, 1), SLOT (S, MaxLength, 2), SLOT (S, Get, 3), SLOT (S, Set, 4),
        Slot { slotOf (static_cast<S& (S::*) (const char*)> (&S::operator=)), 5, "operator= (const char*)" },
        Slot { slotOf (static_cast<S& (S::*) (const S&)> (&S::operator=)), 6, "operator= (const AAX_IString&)" },
    });
}

TEST_CASE ("calls through raw table entries 1, 3 and 4 of the library's text reach Length, Get and Set")
{
    AAX_CString text ("plug-in text");
    AAX_IString* object = &text;
    // Reads the table pointer kept in the object's first word. The calls below use entries as
    // plain functions with the object as first argument, without going through the compiler's
    // virtual dispatch.
    void** table = *reinterpret_cast<void***> (object);
    using LengthEntry = uint32_t (*) (const void*);
    using GetEntry = const char* (*) (const void*);
    using SetEntry = void (*) (void*, const char*);
    // "plug-in text" has 12 characters, so entry 1 answering 12 shows that it reaches Length.
    CHECK_EQ (reinterpret_cast<LengthEntry> (table[1]) (object), 12u);
    CHECK_EQ (std::string (reinterpret_cast<GetEntry> (table[3]) (object)), std::string ("plug-in text"));
    // Entry 4 must change the object's contents, which the library's own StdString accessor then
    // reads back.
    reinterpret_cast<SetEntry> (table[4]) (object, "set by the host");
    CHECK_EQ (text.StdString(), std::string ("set by the host"));
}

TEST_CASE ("a call through raw table entry 4 of the host services reaches Trace")
{
    fakehost::HostServices services;
    // The table is read through the same base-interface pointer a host would hold.
    AAX_IACFHostServices* iface = &services;
    using TraceEntry = AAX_Result (*) (AAX_IACFHostServices*, uint32_t, const char*);
    void** table = *reinterpret_cast<void***> (iface);
    const AAX_Result result = reinterpret_cast<TraceEntry> (table[4]) (iface, 0x10, "through the table");
    // A result of 0 and exactly one recorded trace carrying the passed text show that the call
    // landed in Trace and not in a neighbouring entry.
    CHECK_EQ (result, 0);
    REQUIRE (services.traces.size() == 1u);
    CHECK_EQ (services.traces[0].text, std::string ("through the table"));
}

namespace
{
// A version-2 host transport that answers the time code with an offset of its own choosing,
// written as the 64-bit value the host's table declares.
class TimeCodeTransport : public rechost::Transport
{
public:
    using Transport::Transport;
    // Always answers rate 7, together with whatever offset the test stored in hostOffset before
    // the call.
    int32_t GetTimeCodeInfo (int32_t* rate, int64_t* offset) override
    {
        *rate = 7;  // a frame-rate code
        *offset = hostOffset;
        return 0;
    }
    // Set before each call, and read again by every GetTimeCodeInfo.
    int64_t hostOffset = 0;
};
} // namespace

TEST_CASE ("the time-code offset comes from the host as 64 bits and reaches a 32-bit reader saturated")
{
    // The controller answers the two transport ids with separate recording objects, so the effect
    // can take both transport versions from one unknown.
    rechost::Log log;
    rechost::Object controller (log, "controller");
    rechost::Transport v1 (log, "tp.v1");
    TimeCodeTransport v2 (log, "tp.v2");
    controller.answer (rechost::ids::transportV1, &v1);
    controller.answer (rechost::ids::transportV2, &v2);

    auto* effect = new AAX_CEffectParameters();
    // The test's one reference; the Release at the end must bring the count back to 0.
    effect->AddRef();
    REQUIRE (effect->Initialize (reinterpret_cast<IACFUnknown*> (&controller)) == AAX_SUCCESS);

    // Each pair is the offset the host writes and what a 32-bit reader must see. 2^40 + 5 is above
    // INT32_MAX, so it reads as INT32_MAX, and -2^40 reads as INT32_MIN. INT32_MAX + 1 =
    // 2147483648 is the smallest value that must clamp, and the last two values fit unchanged.
    constexpr int64_t int32Max = std::numeric_limits<int32_t>::max(), int32Min = std::numeric_limits<int32_t>::min();
    const std::pair<int64_t, int64_t> cases[] {
        { (int64_t (1) << 40) + 5, int32Max },
        { -(int64_t (1) << 40), int32Min },
        { int32Max + 1, int32Max },
        { 123456, 123456 },
        { -5, -5 },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("host offset " << c.first);
        v2.hostOffset = c.first;
        // As JUCE's client reads it while it fills its play-head position: a 32-bit local, here
        // with a guard word right behind it.
        struct alignas (8)
        {
            // alignas(8) with two 32-bit members puts guard in the four bytes right after offset,
            // so a full 64-bit store through &read.offset would overwrite it.
            int32_t offset = 0;
            uint32_t guard = 0xA5A5A5A5u;
        } read;
        AAX_EFrameRate rate = AAX_eFrameRate_Undeclared;
        // The transport the effect built from the controller's answers during Initialize.
        const AAX_ITransport& transport = *static_cast<const AAX_CEffectParameters*> (effect)->Transport();
        // Passing an int32_t pointer selects the wrapper's 32-bit form, which must store a
        // saturated value and write only four bytes.
        CHECK_EQ (transport.GetTimeCodeInfo (&rate, &read.offset), AAX_SUCCESS);
        CHECK_EQ (read.guard, 0xA5A5A5A5u);
        // Widening back to int64_t lets one comparison cover both the saturated and the
        // passed-through cases.
        CHECK_EQ (int64_t (read.offset), c.second);
        CHECK_EQ (int (rate), 7);
        int64_t full = 0;
        CHECK_EQ (transport.GetTimeCodeInfo (&rate, &full), AAX_SUCCESS);  // the wrapper's own operation: all 64 bits
        CHECK_EQ (full, c.first);
    }

    effect->Uninitialize();
    CHECK_EQ (effect->Release(), 0u);
    // Uninitialize and the final Release must give back every reference the effect took on the
    // controller or on either transport.
    CHECK_EQ (v1.refs + v2.refs + controller.refs, 0);
}
