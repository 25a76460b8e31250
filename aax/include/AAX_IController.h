// The host's per-instance controller as the plug-in sees it.
#pragma once

#include "AAX_Enums.h"
#include "AAX_IMIDINode.h"
#include "AAX_IString.h"

// Declared ahead only; this header never uses a page table except as a returned pointer.
class AAX_IPageTable;

// Every query writes its answer through the pointer argument and reports success or failure in the
// returned AAX_Result. The caller should read the out value only after a success.
class AAX_IController
{
public:
    virtual ~AAX_IController() {}
    // Fills the caller's string with this instance's effect id.
    virtual AAX_Result GetEffectID (AAX_IString* effectID) const = 0;
    virtual AAX_Result GetSampleRate (AAX_CSampleRate* sampleRate) const = 0;
    virtual AAX_Result GetInputStemFormat (AAX_EStemFormat* format) const = 0;
    virtual AAX_Result GetOutputStemFormat (AAX_EStemFormat* format) const = 0;
    // Reads the latency in samples. SetSignalLatency below reports a new one.
    virtual AAX_Result GetSignalLatency (int32_t* samples) const = 0;
    // Reads the cycle count for the one property given.
    virtual AAX_Result GetCycleCount (AAX_EProperty which, AAX_CPropertyValue* count) const = 0;
    virtual AAX_Result GetTODLocation (AAX_CTimestamp* location) const = 0;
    // Reports the plug-in's latency in samples to the host.
    virtual AAX_Result SetSignalLatency (int32_t samples) = 0;
    // which and values are parallel arrays with count entries each. Entry i of values belongs to
    // entry i of which.
    virtual AAX_Result SetCycleCount (AAX_EProperty* which, AAX_CPropertyValue* values, int32_t count) = 0;
    // Sends size bytes, starting at data, to the given field of the processing context.
    virtual AAX_Result PostPacket (AAX_CFieldIndex field, const void* data, uint32_t size) = 0;
    virtual AAX_Result SendNotification (AAX_CTypeID type) = 0;
    // The same as the overload above, but it carries size bytes of payload with the notification.
    virtual AAX_Result SendNotification (AAX_CTypeID type, const void* data, uint32_t size) = 0;
    // Each meter call names a meter by the id it was registered with.
    virtual AAX_Result GetCurrentMeterValue (AAX_CTypeID meter, float* value) const = 0;
    virtual AAX_Result GetMeterPeakValue (AAX_CTypeID meter, float* value) const = 0;
    // Declared const, so the clear is done on the host's side and not in this object.
    virtual AAX_Result ClearMeterPeakValue (AAX_CTypeID meter) const = 0;
    virtual AAX_Result GetMeterCount (uint32_t* count) const = 0;
    virtual AAX_Result GetMeterClipped (AAX_CTypeID meter, AAX_CBoolean* clipped) const = 0;
    virtual AAX_Result ClearMeterClipped (AAX_CTypeID meter) const = 0;
    // Writes one packet and the port it came from. It is called again until the result stops
    // reporting success.
    virtual AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* port, AAX_CMidiPacket* packet) = 0;
    virtual AAX_Result GetHybridSignalLatency (int32_t* samples) const = 0;
    virtual AAX_Result GetCurrentAutomationTimestamp (AAX_CTimestamp* timestamp) const = 0;
    virtual AAX_Result GetHostName (AAX_IString* name) const = 0;
    virtual AAX_Result GetPlugInTargetPlatform (int32_t* platform) const = 0;
    // Writes a boolean flag rather than returning a bool, so the result code stays free for
    // errors.
    virtual AAX_Result GetIsAudioSuite (AAX_CBoolean* isAudioSuite) const = 0;
    // Page tables made by the host, owned by the caller (null when the host cannot make them).
    virtual AAX_IPageTable* CreateTableCopyForEffect (AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID,
                                                      AAX_CPropertyValue plugInID, uint32_t tableType, int32_t pageSize) const = 0;
    // Picks the table by effect id and layout name, both given as strings.
    virtual AAX_IPageTable* CreateTableCopyForLayout (const char* effectID, const char* layoutName,
                                                      uint32_t tableType, int32_t pageSize) const = 0;
    // Reads the table from the file at path, with textEncoding telling how its text is encoded.
    virtual AAX_IPageTable* CreateTableCopyForEffectFromFile (const char* path, int32_t textEncoding, AAX_CPropertyValue manufacturerID,
                                                              AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                              uint32_t tableType, int32_t pageSize) const = 0;
    virtual AAX_IPageTable* CreateTableCopyForLayoutFromFile (const char* path, int32_t textEncoding, const char* layoutName,
                                                              uint32_t tableType, int32_t pageSize) const = 0;
};
