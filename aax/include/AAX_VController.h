// The host's per-instance controller, reached through the controller interfaces the host
// answers on the unknown it passes to Initialize.
#pragma once

#include "AAX_HostInterfacePtr.h"
#include "AAX_IACFController.h"
#include "AAX_IController.h"

// Each override passes its call on to one version of the host's controller interface. Queries
// added in later versions can only be reached through the matching newer pointer.
class AAX_VController : public AAX_IController
{
public:
    explicit AAX_VController (IACFUnknown* controllerUnknown);  // may be null; takes no reference on it
    ~AAX_VController() override;
    // Copying is removed because the object holds host interface pointers that a copy would share.
    AAX_VController (const AAX_VController&) = delete;
    AAX_VController& operator= (const AAX_VController&) = delete;

    // The getters fill the caller's out argument from the host's answer and return the host's
    // result code.
    AAX_Result GetEffectID (AAX_IString* effectID) const override;
    AAX_Result GetSampleRate (AAX_CSampleRate* sampleRate) const override;
    AAX_Result GetInputStemFormat (AAX_EStemFormat* format) const override;
    AAX_Result GetOutputStemFormat (AAX_EStemFormat* format) const override;
    AAX_Result GetSignalLatency (int32_t* samples) const override;
    AAX_Result GetCycleCount (AAX_EProperty which, AAX_CPropertyValue* count) const override;
    AAX_Result GetTODLocation (AAX_CTimestamp* location) const override;
    AAX_Result SetSignalLatency (int32_t samples) override;
    // which and values are parallel arrays of count entries, handed on to the host.
    AAX_Result SetCycleCount (AAX_EProperty* which, AAX_CPropertyValue* values, int32_t count) override;
    AAX_Result PostPacket (AAX_CFieldIndex field, const void* data, uint32_t size) override;
    AAX_Result SendNotification (AAX_CTypeID type) override;
    AAX_Result SendNotification (AAX_CTypeID type, const void* data, uint32_t size) override;
    AAX_Result GetCurrentMeterValue (AAX_CTypeID meter, float* value) const override;
    AAX_Result GetMeterPeakValue (AAX_CTypeID meter, float* value) const override;
    AAX_Result ClearMeterPeakValue (AAX_CTypeID meter) const override;
    AAX_Result GetMeterCount (uint32_t* count) const override;
    AAX_Result GetMeterClipped (AAX_CTypeID meter, AAX_CBoolean* clipped) const override;
    AAX_Result ClearMeterClipped (AAX_CTypeID meter) const override;
    // Non-const because each call takes the next packet from the host's queue.
    AAX_Result GetNextMIDIPacket (AAX_CFieldIndex* port, AAX_CMidiPacket* packet) override;
    AAX_Result GetHybridSignalLatency (int32_t* samples) const override;
    AAX_Result GetCurrentAutomationTimestamp (AAX_CTimestamp* timestamp) const override;
    AAX_Result GetHostName (AAX_IString* name) const override;
    AAX_Result GetPlugInTargetPlatform (int32_t* platform) const override;
    AAX_Result GetIsAudioSuite (AAX_CBoolean* isAudioSuite) const override;
    // Each CreateTableCopy function returns a new table that the caller owns, or null when the
    // host cannot make one.
    AAX_IPageTable* CreateTableCopyForEffect (AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID,
                                              AAX_CPropertyValue plugInID, uint32_t tableType, int32_t pageSize) const override;
    AAX_IPageTable* CreateTableCopyForLayout (const char* effectID, const char* layoutName,
                                              uint32_t tableType, int32_t pageSize) const override;
    AAX_IPageTable* CreateTableCopyForEffectFromFile (const char* path, int32_t textEncoding, AAX_CPropertyValue manufacturerID,
                                                      AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                      uint32_t tableType, int32_t pageSize) const override;
    AAX_IPageTable* CreateTableCopyForLayoutFromFile (const char* path, int32_t textEncoding, const char* layoutName,
                                                      uint32_t tableType, int32_t pageSize) const override;

private:
    // Makes a host page table, lets `fill` copy into it and wraps what is left.
    template <typename Fill>
    AAX_IPageTable* MakePageTable (Fill fill) const;

    // Each controller pointer is set only when the host answers that version on the unknown given
    // to the constructor.
    AAX_HostInterfacePtr<AAX_IACFController> mIController;
    AAX_HostInterfacePtr<AAX_IACFController_V2> mIControllerV2;
    AAX_HostInterfacePtr<AAX_IACFController_V3> mIControllerV3;
    AAX_HostInterfacePtr<AAX_IACFController_V4> mIControllerV4;
    AAX_HostInterfacePtr<AAX_IACFController_V5> mIControllerV5;
    // The host's component factory, kept next to the controller interfaces.
    AAX_HostInterfacePtr<IACFComponentFactory> mComponentFactory;
};
