// The run-time host wrappers against recording host objects: every operation's slot,
// arguments, result and fallback, and the page tables the controller makes.
#include "tests/harness/check.h"

#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VPageTable.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"
#include "tests/aax/wrapper_cases.h"

using namespace rechost;

namespace
{
// These are the two results expected when the wrapped host lacks an interface: nullObject for
// version-1 operations and unimplemented for later ones, as chosen case by case below.
constexpr int64_t nullObject = -20004;
constexpr int64_t unimplemented = -20009;

// Out-arguments the cases pass; only their addresses are recorded.
struct Outs
{
    // One Outs lives for the whole test, so the addresses captured by reference in the lambdas
    // stay fixed and can be matched against the addresses the host records.
    AAX_CString text;
    float f = 0;
    AAX_EStemFormat stem {};
    int32_t i = 0, j = 0;
    uint32_t u = 0;
    int64_t t = 0, t2 = 0;
    AAX_CBoolean b = 0;
    bool flag = false;
    AAX_CFieldIndex port = 0;
    AAX_CMidiPacket midi;
    AAX_EProperty property = AAX_eProperty_NoID;
    AAX_CPropertyValue value = 0;
    AAX_EFrameRate rate {};
    AAX_Point size;
    // bytes has four elements to match the length 4 that PostPacket and SendNotification pass
    // along with data.
    const uint8_t bytes[4] = { 1, 2, 3, 4 };
    const void* data = bytes;
    // paramIDs holds two IDs, which matches the count 2u passed to the multiple-parameter mouse
    // handlers.
    AAX_CParamID paramIDs[2] = { "a", "b" };
};
} // namespace

TEST_CASE ("controller operations reach their version's slot, or answer -20004 / -20009")
{
    Outs o;
    using C = WrapperCase<AAX_VController>;
    // Each case lists the operation, the interface version it needs, the call, the slot and
    // argument text the recording object should log, and the result expected when that version is
    // missing. GetCycleCount logs the property as its number, 20u.
    const std::vector<C> cases {
        { "GetEffectID", 1, [&] (auto& w) { return w.GetEffectID (&o.text); }, 3, args (&o.text), nullObject },
        { "GetSampleRate", 1, [&] (auto& w) { return w.GetSampleRate (&o.f); }, 4, args (&o.f), nullObject },
        { "GetInputStemFormat", 1, [&] (auto& w) { return w.GetInputStemFormat (&o.stem); }, 5, args (&o.stem), nullObject },
        { "GetOutputStemFormat", 1, [&] (auto& w) { return w.GetOutputStemFormat (&o.stem); }, 6, args (&o.stem), nullObject },
        { "GetSignalLatency", 1, [&] (auto& w) { return w.GetSignalLatency (&o.i); }, 7, args (&o.i), nullObject },
        { "GetCycleCount", 1, [&] (auto& w) { return w.GetCycleCount (AAX_eProperty_CanBypass, &o.i); }, 8, args (20u, &o.i), nullObject },
        { "GetTODLocation", 1, [&] (auto& w) { return w.GetTODLocation (&o.t); }, 9, args (&o.t), nullObject },
        { "SetSignalLatency", 1, [&] (auto& w) { return w.SetSignalLatency (512); }, 10, args (512), nullObject },
        { "SetCycleCount", 1, [&] (auto& w) { return w.SetCycleCount (&o.property, &o.value, 3); }, 11, args (&o.property, &o.value, 3), nullObject },
        { "PostPacket", 1, [&] (auto& w) { return w.PostPacket (3, o.data, 4); }, 12, args (3, o.data, 4u), nullObject },
        { "SendNotification (type)", 2, [&] (auto& w) { return w.SendNotification (7u); }, 20, args (7u, nullptr, 0u), unimplemented },
        { "SendNotification (type, data)", 2, [&] (auto& w) { return w.SendNotification (7u, o.data, 4); }, 20, args (7u, o.data, 4u), unimplemented },
        { "GetCurrentMeterValue", 1, [&] (auto& w) { return w.GetCurrentMeterValue (9u, &o.f); }, 13, args (9u, &o.f), nullObject },
        { "GetMeterPeakValue", 1, [&] (auto& w) { return w.GetMeterPeakValue (9u, &o.f); }, 14, args (9u, &o.f), nullObject },
        { "ClearMeterPeakValue", 1, [&] (auto& w) { return w.ClearMeterPeakValue (9u); }, 15, args (9u), nullObject },
        { "GetMeterCount", 1, [&] (auto& w) { return w.GetMeterCount (&o.u); }, 18, args (&o.u), nullObject },
        { "GetMeterClipped", 1, [&] (auto& w) { return w.GetMeterClipped (9u, &o.b); }, 16, args (9u, &o.b), nullObject },
        { "ClearMeterClipped", 1, [&] (auto& w) { return w.ClearMeterClipped (9u); }, 17, args (9u), nullObject },
        { "GetNextMIDIPacket", 1, [&] (auto& w) { return w.GetNextMIDIPacket (&o.port, &o.midi); }, 19, args (&o.port, &o.midi), nullObject },
        { "GetHybridSignalLatency", 2, [&] (auto& w) { return w.GetHybridSignalLatency (&o.i); }, 21, args (&o.i), unimplemented },
        { "GetCurrentAutomationTimestamp", 2, [&] (auto& w) { return w.GetCurrentAutomationTimestamp (&o.t); }, 22, args (&o.t), unimplemented },
        { "GetHostName", 2, [&] (auto& w) { return w.GetHostName (&o.text); }, 23, args (&o.text), unimplemented },
        { "GetPlugInTargetPlatform", 3, [&] (auto& w) { return w.GetPlugInTargetPlatform (&o.i); }, 24, args (&o.i), unimplemented },
        { "GetIsAudioSuite", 3, [&] (auto& w) { return w.GetIsAudioSuite (&o.b); }, 25, args (&o.b), unimplemented },
    };
    // The three interface IDs are given in order for versions 1 to 3, which the version field of
    // each case refers to.
    runWrapperCases<AAX_VController, Controller> (cases, { ids::controllerV1, ids::controllerV2, ids::controllerV3 }, "ctl");
}

TEST_CASE ("controller without version 2 or 3: out values as the fallbacks leave them")
{
    // Only version 1 of the controller is answered, so every later-version call takes its fallback
    // path.
    Log log;
    Object unknown (log, "unknown");
    Controller v1 (log, "ctl.v1");
    unknown.answer (ids::controllerV1, &v1);
    {
        AAX_VController controller (reinterpret_cast<IACFUnknown*> (&unknown));
        // Starting at 77 shows that this fallback writes the out value.
        AAX_CTimestamp timestamp = 77;
        CHECK_EQ (controller.GetCurrentAutomationTimestamp (&timestamp), AAX_ERROR_UNIMPLEMENTED);
        CHECK_EQ (timestamp, 0);  // written even though the host could not answer
        // Starting at 5 shows that this fallback leaves the out value untouched, unlike the
        // timestamp one.
        AAX_CBoolean audioSuite = 5;
        CHECK_EQ (controller.GetIsAudioSuite (&audioSuite), AAX_ERROR_UNIMPLEMENTED);
        CHECK_EQ (int (audioSuite), 5);
        float rate = 0;
        // Version 1 is present, so the host's own answer comes back rather than either fallback
        // code.
        CHECK_EQ (controller.GetSampleRate (&rate), 1004);
        CHECK (controller.CreateTableCopyForEffect (1, 2, 3, 4, 5) == nullptr);  // no version 4
        CHECK (controller.CreateTableCopyForLayoutFromFile ("p", 0, "l", 4, 5) == nullptr);  // no version 5
    }
    // Once the wrapper is gone, both reference counts are back to zero, so every interface it
    // acquired was released.
    CHECK_EQ (v1.refs, 0);
    CHECK_EQ (unknown.refs, 0);
}

TEST_CASE ("automation delegate operations reach slots 3 to 9")
{
    AAX_CBoolean touched = 0;
    using C = WrapperCase<AAX_VAutomationDelegate>;
    // The automation delegate has a single version, so every case expects nullObject when it is
    // missing.
    const std::vector<C> cases {
        { "RegisterParameter", 1, [] (auto& w) { return w.RegisterParameter ("Gain"); }, 3, args ("Gain"), nullObject },
        { "UnregisterParameter", 1, [] (auto& w) { return w.UnregisterParameter ("Gain"); }, 4, args ("Gain"), nullObject },
        { "PostSetValueRequest", 1, [] (auto& w) { return w.PostSetValueRequest ("Gain", 0.25); }, 5, args ("Gain", 0.25), nullObject },
        { "PostCurrentValue", 1, [] (auto& w) { return w.PostCurrentValue ("Gain", 0.75); }, 6, args ("Gain", 0.75), nullObject },
        { "PostTouchRequest", 1, [] (auto& w) { return w.PostTouchRequest ("Gain"); }, 7, args ("Gain"), nullObject },
        { "PostReleaseRequest", 1, [] (auto& w) { return w.PostReleaseRequest ("Gain"); }, 8, args ("Gain"), nullObject },
        { "GetTouchState", 1, [&] (auto& w) { return w.GetTouchState ("Gain", &touched); }, 9, args ("Gain", &touched), nullObject },
    };
    runWrapperCases<AAX_VAutomationDelegate, Automation> (cases, { ids::automation }, "auto");
}

TEST_CASE ("transport operations reach their version's slot, or answer -20004 / -20009")
{
    Outs o;
    using C = WrapperCase<AAX_VTransport>;
    const std::vector<C> cases {
        { "GetCurrentTempo", 1, [&] (auto& w) { double bpm; return w.GetCurrentTempo (o.t ? &bpm : reinterpret_cast<double*> (&o.t2)); }, 3, args (&o.t2), nullObject },
        { "GetCurrentMeter", 1, [&] (auto& w) { return w.GetCurrentMeter (&o.i, &o.j); }, 4, args (&o.i, &o.j), nullObject },
        { "IsTransportPlaying", 1, [&] (auto& w) { return w.IsTransportPlaying (&o.flag); }, 5, args (&o.flag), nullObject },
        { "GetCurrentTickPosition", 1, [&] (auto& w) { return w.GetCurrentTickPosition (&o.t); }, 6, args (&o.t), nullObject },
        { "GetCurrentLoopPosition", 1, [&] (auto& w) { return w.GetCurrentLoopPosition (&o.flag, &o.t, &o.t2); }, 7, args (&o.flag, &o.t, &o.t2), nullObject },
        { "GetCurrentNativeSampleLocation", 1, [&] (auto& w) { return w.GetCurrentNativeSampleLocation (&o.t); }, 8, args (&o.t), nullObject },
        { "GetCustomTickPosition", 1, [&] (auto& w) { return w.GetCustomTickPosition (&o.t, 4800); }, 9, args (&o.t, 4800), nullObject },
        { "GetBarBeatPosition", 1, [&] (auto& w) { return w.GetBarBeatPosition (&o.i, &o.j, &o.t, 96000); }, 10, args (&o.i, &o.j, &o.t, 96000), nullObject },
        { "GetTicksPerQuarter", 1, [&] (auto& w) { return w.GetTicksPerQuarter (&o.u); }, 11, args (&o.u), nullObject },
        { "GetCurrentTicksPerBeat", 1, [&] (auto& w) { return w.GetCurrentTicksPerBeat (&o.u); }, 12, args (&o.u), nullObject },
        { "GetTimelineSelectionStartPosition", 2, [&] (auto& w) { return w.GetTimelineSelectionStartPosition (&o.t); }, 13, args (&o.t), unimplemented },
        { "GetTimeCodeInfo", 2, [&] (auto& w) { return w.GetTimeCodeInfo (&o.rate, &o.t); }, 14, args (&o.rate, &o.t), unimplemented },
        { "GetFeetFramesInfo", 2, [&] (auto& w) { return w.GetFeetFramesInfo (&o.i, &o.t); }, 15, args (&o.i, &o.t), unimplemented },
        { "IsMetronomeEnabled", 2, [&] (auto& w) { return w.IsMetronomeEnabled (&o.i); }, 16, args (&o.i), unimplemented },
    };
    runWrapperCases<AAX_VTransport, Transport> (cases, { ids::transportV1, ids::transportV2 }, "tp");
}

TEST_CASE ("view container operations reach their slots; its own fallbacks without a host window")
{
    Outs o;
    using C = WrapperCase<AAX_VViewContainer>;
    const std::vector<C> cases {
        { "GetType", 1, [] (auto& w) { return int64_t (w.GetType()); }, 3, "", 0 },
        { "GetPtr", 1, [] (auto& w) { return int64_t (reinterpret_cast<intptr_t> (w.GetPtr())); }, 4, "", 0, 0x5004 },
        { "GetModifiers", 1, [&] (auto& w) { return w.GetModifiers (&o.u); }, 5, args (&o.u), unimplemented },
        { "SetViewSize", 1, [&] (auto& w) { return w.SetViewSize (o.size); }, 6, args (&o.size), 0 },
        { "HandleParameterMouseDown", 1, [] (auto& w) { return w.HandleParameterMouseDown ("Gain", 2u); }, 7, args ("Gain", 2u), unimplemented },
        { "HandleParameterMouseDrag", 1, [] (auto& w) { return w.HandleParameterMouseDrag ("Gain", 2u); }, 8, args ("Gain", 2u), unimplemented },
        { "HandleParameterMouseUp", 1, [] (auto& w) { return w.HandleParameterMouseUp ("Gain", 2u); }, 9, args ("Gain", 2u), unimplemented },
        { "HandleMultipleParametersMouseDown", 2, [&] (auto& w) { return w.HandleMultipleParametersMouseDown (o.paramIDs, 2u, 1u); }, 10, args (o.paramIDs, 2u, 1u), unimplemented },
        { "HandleMultipleParametersMouseDrag", 2, [&] (auto& w) { return w.HandleMultipleParametersMouseDrag (o.paramIDs, 2u, 1u); }, 11, args (o.paramIDs, 2u, 1u), unimplemented },
        { "HandleMultipleParametersMouseUp", 2, [&] (auto& w) { return w.HandleMultipleParametersMouseUp (o.paramIDs, 2u, 1u); }, 12, args (o.paramIDs, 2u, 1u), unimplemented },
    };
    runWrapperCases<AAX_VViewContainer, ViewContainer> (cases, { ids::viewContainerV1, ids::viewContainerV2 }, "view");

    // A view container with no host object answers with its own defaults: type 0, a null pointer,
    // success for SetViewSize and unimplemented for GetModifiers.
    AAX_VViewContainer onNothing (nullptr);
    AAX_Point size (10, 20);
    CHECK_EQ (onNothing.GetType(), 0);
    CHECK (onNothing.GetPtr() == nullptr);
    CHECK_EQ (onNothing.SetViewSize (size), AAX_SUCCESS);
    CHECK_EQ (onNothing.GetModifiers (&o.u), AAX_ERROR_UNIMPLEMENTED);
}

TEST_CASE ("page-table operations reach slots 3 to 11, and answer -20009 without a table")
{
    Outs o;
    using C = WrapperCase<AAX_VPageTable>;
    // Page-table operations all fall back to -20009, even at version 1, unlike the controller's
    // -20004.
    const std::vector<C> cases {
        { "Clear", 1, [] (auto& w) { return w.Clear(); }, 3, "", unimplemented },
        { "Empty", 1, [&] (auto& w) { return w.Empty (o.b); }, 4, args (&o.b), unimplemented },
        { "GetNumPages", 1, [&] (auto& w) { return w.GetNumPages (o.i); }, 5, args (&o.i), unimplemented },
        { "InsertPage", 1, [] (auto& w) { return w.InsertPage (2); }, 6, args (2), unimplemented },
        { "RemovePage", 1, [] (auto& w) { return w.RemovePage (2); }, 7, args (2), unimplemented },
        { "GetNumMappedParameterIDs", 1, [&] (auto& w) { return w.GetNumMappedParameterIDs (2, o.i); }, 8, args (2, &o.i), unimplemented },
        { "ClearMappedParameter", 1, [] (auto& w) { return w.ClearMappedParameter (2, 3); }, 9, args (2, 3), unimplemented },
        { "GetMappedParameterID", 1, [&] (auto& w) { return w.GetMappedParameterID (2, 3, o.text); }, 10, args (2, 3, &o.text), unimplemented },
        { "MapParameterID", 1, [] (auto& w) { return w.MapParameterID ("Gain", 2, 3); }, 11, args ("Gain", 2, 3), unimplemented },
    };
    runWrapperCases<AAX_VPageTable, PageTable> (cases, { ids::pageTable }, "pt");
}

namespace
{
// A controller whose versions 4 and 5 copy into page tables made by its factory.
struct PageTableHost
{
    // The same copier answers both version-4 and version-5 queries, so whichever version the
    // wrapper asks for reaches v5. The factory hands out table when asked for the page-table
    // class.
    PageTableHost()
    {
        unknown.answer (ids::controllerV4, &v5);
        unknown.answer (ids::controllerV5, &v5);
        unknown.answer (ids::factory, &factory);
        // The table must answer its own interface query for a wrapper around it to reach its
        // slots.
        table.answer (ids::pageTable, &table);
        factory.creates (ids::pageTableClass, ids::pageTable, { &table });
    }
    // The recording object is passed where the wrapper expects a component-model unknown.
    IACFUnknown* controllerUnknown() { return reinterpret_cast<IACFUnknown*> (&unknown); }

    Log log;
    Object unknown { log, "unknown" };
    PageTableCopier v5 { log, "ctl.v5" };
    Factory factory { log, "factory" };
    PageTable table { log, "table" };
};
} // namespace

TEST_CASE ("page tables made by the controller: copied, refused, or made without a factory")
{
    using Make = std::function<AAX_IPageTable* (AAX_VController&)>;
    // Each case gives the controller operation, the copier slot it must reach and the argument
    // text logged before the destination table.
    struct Case
    {
        const char* op;
        Make make;
        int slot;
        std::string arguments;
    };
    const std::vector<Case> cases {
        { "for effect", [] (auto& c) { return c.CreateTableCopyForEffect (1, 2, 3, 4, 5); }, 3, args (1, 2, 3, 4u, 5) },
        { "for layout", [] (auto& c) { return c.CreateTableCopyForLayout ("fx", "lay", 4, 5); }, 4, args ("fx", "lay", 4u, 5) },
        { "for effect from file", [] (auto& c) { return c.CreateTableCopyForEffectFromFile ("f", 1, 2, 3, 4, 5, 6); }, 5, args ("f", 1, 2, 3, 4, 5u, 6) },
        { "for layout from file", [] (auto& c) { return c.CreateTableCopyForLayoutFromFile ("f", 1, "lay", 5, 6); }, 6, args ("f", 1, "lay", 5u, 6) },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.op);
        {
            PageTableHost host;
            AAX_VController controller (host.controllerUnknown());
            std::unique_ptr<AAX_IPageTable> table (c.make (controller));
            REQUIRE (table != nullptr);
            // The copy is the last logged call, and its final argument is the factory-made table,
            // the destination the copier fills.
            CHECK_EQ (host.log.calls.back(), (Call { "ctl.v5", c.slot, c.arguments + ",table" }));
            CHECK_EQ (host.table.refs, 1);  // only the wrapper's own reference is left
            // The host's answer comes back, so the returned wrapper talks to the factory-made
            // table.
            CHECK_EQ (table->InsertPage (1), 1006);
            // Dropping the wrapper must release that last reference.
            table.reset();
            CHECK_EQ (host.table.refs, 0);
        }
        {
            PageTableHost host;
            host.v5.copyResult = -7;  // the host could not copy: the new table is given back
            AAX_VController controller (host.controllerUnknown());
            std::unique_ptr<AAX_IPageTable> table (c.make (controller));
            REQUIRE (table != nullptr);
            // After a failed copy the wrapper holds no table reference, so its operations fall
            // back to unimplemented.
            CHECK_EQ (host.table.refs, 0);
            CHECK_EQ (table->InsertPage (1), AAX_ERROR_UNIMPLEMENTED);
        }
        {
            PageTableHost host;
            host.unknown.answer (ids::factory, nullptr);  // never reached: the real factory answers first
            // With no unknown at all, there is no controller interface, and every make call
            // returns nullptr.
            AAX_VController controller (nullptr);
            CHECK (c.make (controller) == nullptr);
        }
    }

    // A controller unknown that reports a factory but hands back none: no throw, tables made of nothing.
    Log log;
    // Only version 4 is answered here, and the factory query yields null.
    Object unknown (log, "unknown");
    PageTableCopier v4 (log, "ctl.v4");
    unknown.answer (ids::controllerV4, &v4);
    unknown.answer (ids::factory, nullptr);
    {
        AAX_VController controller (reinterpret_cast<IACFUnknown*> (&unknown));
        std::unique_ptr<AAX_IPageTable> table (controller.CreateTableCopyForEffect (1, 2, 3, 4, 5));
        REQUIRE (table != nullptr);
        // The copy is still requested, with a null destination logged in place of a table.
        CHECK_EQ (log.calls.back(), (Call { "ctl.v4", 3, args (1, 2, 3, 4u, 5) + ",null" }));
        // The returned wrapper wraps nothing, so its operations answer unimplemented.
        CHECK_EQ (table->Clear(), AAX_ERROR_UNIMPLEMENTED);
    }
    // The wrapper released the version-4 interface when it went out of scope.
    CHECK_EQ (v4.refs, 0);
}
