// The host's per-instance controller interfaces. Slot tables: each version extends the one
// before it; versions 4 and 5 are a second chain that makes page tables.
#pragma once

#include "AAX_Enums.h"
#include "AAX_IMIDINode.h"
#include "AAX_IString.h"
#include "acfunknown.h"

// Versions 2 and 3 derive from this class and keep its slots 3 to 19, so changing the order or a
// signature here breaks the layout of all three tables at once.
class AAX_IACFController : public IACFUnknown
{
public:
    virtual AAX_Result GetEffectID (AAX_IString* effectID) = 0;                                   // 3
    virtual AAX_Result GetSampleRate (AAX_CSampleRate* sampleRate) = 0;                           // 4
    virtual AAX_Result GetInputStemFormat (AAX_EStemFormat* format) = 0;                          // 5
    virtual AAX_Result GetOutputStemFormat (AAX_EStemFormat* format) = 0;                         // 6
    virtual AAX_Result GetSignalLatency (int32_t* samples) = 0;                                   // 7
    // Reads one cycle-count property per call, while SetCycleCount writes several in a single
    // call.
    virtual AAX_Result GetCycleCount (AAX_EProperty which, AAX_CPropertyValue* count) = 0;        // 8
    virtual AAX_Result GetTODLocation (AAX_CTimestamp* location) = 0;                             // 9
    virtual AAX_Result SetSignalLatency (int32_t samples) = 0;                                    // 10
    // Takes count entries from which and from values, paired by position: with count 2, values[0]
    // goes with which[0] and values[1] with which[1].
    virtual AAX_Result SetCycleCount (AAX_EProperty* which, AAX_CPropertyValue* values, int32_t count) = 0; // 11
    virtual AAX_Result PostPacket (AAX_CFieldIndex field, const void* data, uint32_t size) = 0;   // 12
    virtual AAX_Result GetCurrentMeterValue (AAX_CTypeID meter, float* value) = 0;                // 13
    virtual AAX_Result GetMeterPeakValue (AAX_CTypeID meter, float* value) = 0;                   // 14
    virtual AAX_Result ClearMeterPeakValue (AAX_CTypeID meter) = 0;                               // 15
    virtual AAX_Result GetMeterClipped (AAX_CTypeID meter, AAX_CBoolean* clipped) = 0;            // 16
    virtual AAX_Result ClearMeterClipped (AAX_CTypeID meter) = 0;                                 // 17
    virtual AAX_Result GetMeterCount (uint32_t* count) = 0;                                       // 18
    // Both arguments are out pointers, so one call yields one packet together with its port.
    virtual AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* port, AAX_CMidiPacket* packet) = 0;    // 19
};

// Derives from version 1, so its first method follows on at slot 20, and an object reached through
// this type answers slots 3 to 19 exactly as version 1 does.
class AAX_IACFController_V2 : public AAX_IACFController
{
public:
    virtual AAX_Result SendNotification (AAX_CTypeID type, const void* data, uint32_t size) = 0;  // 20
    virtual AAX_Result GetHybridSignalLatency (int32_t* samples) = 0;                             // 21
    virtual AAX_Result GetCurrentAutomationTimestamp (AAX_CTimestamp* timestamp) = 0;             // 22
    virtual AAX_Result GetHostName (AAX_IString* name) = 0;                                       // 23
};

// Continues the same chain after version 2's last slot, 23, so its two methods take slots 24 and
// 25.
class AAX_IACFController_V3 : public AAX_IACFController_V2
{
public:
    virtual AAX_Result GetPlugInTargetPlatform (int32_t* platform) = 0;                           // 24
    virtual AAX_Result GetIsAudioSuite (AAX_CBoolean* isAudioSuite) = 0;                          // 25
};

// Fills a page table that the plug-in created through the host's factory.
class AAX_IACFController_V4 : public IACFUnknown
{
public:
    // Derives from IACFUnknown rather than from version 3, so its slots start again at 3 and the
    // two chains cannot be cast into each other; this method picks the effect by three property
    // values, where CopyTableForLayout picks it by effect ID and layout name.
    virtual AAX_Result CopyTableForEffect (AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID,
                                           AAX_CPropertyValue plugInID, uint32_t tableType, int32_t pageSize,
                                           IACFUnknown* table) = 0;                               // 3
    // Takes the same tableType, pageSize and table arguments as CopyTableForEffect, in the same
    // order after its two string selectors.
    virtual AAX_Result CopyTableForLayout (const char* effectID, const char* layoutName, uint32_t tableType,
                                           int32_t pageSize, IACFUnknown* table) = 0;             // 4
};

// Adds slots 5 and 6, file-based counterparts of the two version 4 methods that take a path and a
// textEncoding ahead of the same selectors.
class AAX_IACFController_V5 : public AAX_IACFController_V4
{
public:
    virtual AAX_Result CopyTableForEffectFromFile (const char* path, int32_t textEncoding, AAX_CPropertyValue manufacturerID,
                                                   AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                   uint32_t tableType, int32_t pageSize, IACFUnknown* table) = 0; // 5
    virtual AAX_Result CopyTableForLayoutFromFile (const char* path, int32_t textEncoding, const char* layoutName,
                                                   uint32_t tableType, int32_t pageSize, IACFUnknown* table) = 0; // 6
};
