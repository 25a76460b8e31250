/*
 * Wraps a host controller object by querying it once, at construction, for up to five interface
 * versions plus a component factory, and then forwards each call to the lowest version that offers
 * it. Calls on version 1 return AAX_ERROR_NULL_OBJECT when that interface is missing. Calls on
 * version 2 and later return AAX_ERROR_UNIMPLEMENTED, so a caller can tell a missing controller
 * from an older host. The page-table copy methods share MakePageTable, which creates a host table,
 * lets the host fill it and wraps the result in a new AAX_VPageTable.
 */
#include "AAX_VController.h"

#include "AAX_UIDs.h"
#include "AAX_VPageTable.h"

AAX_VController::AAX_VController (IACFUnknown* controllerUnknown)
{
    // With a null controller every interface stays empty, so every method takes its fallback
    // result instead of reaching the host.
    if (controllerUnknown == nullptr)
        return;
    // Each version is queried on its own, so a host may offer version 1 without version 3. Every
    // method therefore checks the exact version it calls, rather than assuming later versions from
    // earlier ones.
    mIController.query (controllerUnknown, IID_IAAXControllerV1);
    mIControllerV2.query (controllerUnknown, IID_IAAXControllerV2);
    mIControllerV3.query (controllerUnknown, IID_IAAXControllerV3);
    mIControllerV4.query (controllerUnknown, IID_IAAXControllerV4);
    mIControllerV5.query (controllerUnknown, IID_IAAXControllerV5);
    // Only page tables need the factory; a controller without one still serves everything else.
    mComponentFactory.query (controllerUnknown, IID_IACFComponentFactory);
}

AAX_VController::~AAX_VController()
{
    // Releases in the reverse order of the queries in the constructor, starting with the factory.
    mComponentFactory.reset();
    mIControllerV5.reset();
    mIControllerV4.reset();
    mIControllerV3.reset();
    mIControllerV2.reset();
    mIController.reset();
}

AAX_Result AAX_VController::GetEffectID (AAX_IString* effectID) const
{
    return mIController ? mIController->GetEffectID (effectID) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetSampleRate (AAX_CSampleRate* sampleRate) const
{
    return mIController ? mIController->GetSampleRate (sampleRate) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetInputStemFormat (AAX_EStemFormat* format) const
{
    return mIController ? mIController->GetInputStemFormat (format) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetOutputStemFormat (AAX_EStemFormat* format) const
{
    return mIController ? mIController->GetOutputStemFormat (format) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetSignalLatency (int32_t* samples) const
{
    return mIController ? mIController->GetSignalLatency (samples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetCycleCount (AAX_EProperty which, AAX_CPropertyValue* count) const
{
    return mIController ? mIController->GetCycleCount (which, count) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetTODLocation (AAX_CTimestamp* location) const
{
    return mIController ? mIController->GetTODLocation (location) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::SetSignalLatency (int32_t samples)
{
    return mIController ? mIController->SetSignalLatency (samples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::SetCycleCount (AAX_EProperty* which, AAX_CPropertyValue* values, int32_t count)
{
    return mIController ? mIController->SetCycleCount (which, values, count) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::PostPacket (AAX_CFieldIndex field, const void* data, uint32_t size)
{
    return mIController ? mIController->PostPacket (field, data, size) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::SendNotification (AAX_CTypeID type)
{
    // The payload-free overload sends a null pointer and a size of 0 through the same version-2
    // call.
    return mIControllerV2 ? mIControllerV2->SendNotification (type, nullptr, 0) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::SendNotification (AAX_CTypeID type, const void* data, uint32_t size)
{
    return mIControllerV2 ? mIControllerV2->SendNotification (type, data, size) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetCurrentMeterValue (AAX_CTypeID meter, float* value) const
{
    return mIController ? mIController->GetCurrentMeterValue (meter, value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetMeterPeakValue (AAX_CTypeID meter, float* value) const
{
    return mIController ? mIController->GetMeterPeakValue (meter, value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ClearMeterPeakValue (AAX_CTypeID meter) const
{
    return mIController ? mIController->ClearMeterPeakValue (meter) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetMeterCount (uint32_t* count) const
{
    return mIController ? mIController->GetMeterCount (count) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetMeterClipped (AAX_CTypeID meter, AAX_CBoolean* clipped) const
{
    return mIController ? mIController->GetMeterClipped (meter, clipped) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::ClearMeterClipped (AAX_CTypeID meter) const
{
    return mIController ? mIController->ClearMeterClipped (meter) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetNextMIDIPacket (AAX_CFieldIndex* port, AAX_CMidiPacket* packet)
{
    return mIController ? mIController->GetNextMIDIPacket (port, packet) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetHybridSignalLatency (int32_t* samples) const
{
    return mIControllerV2 ? mIControllerV2->GetHybridSignalLatency (samples) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetCurrentAutomationTimestamp (AAX_CTimestamp* timestamp) const
{
    // Unlike the other fallbacks, this one writes 0 into the output, so a caller that reads it
    // without checking the result still sees a defined value. The pointer must therefore be
    // non-null.
    if (mIControllerV2)
        return mIControllerV2->GetCurrentAutomationTimestamp (timestamp);
    *timestamp = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetHostName (AAX_IString* name) const
{
    return mIControllerV2 ? mIControllerV2->GetHostName (name) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetPlugInTargetPlatform (int32_t* platform) const
{
    return mIControllerV3 ? mIControllerV3->GetPlugInTargetPlatform (platform) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VController::GetIsAudioSuite (AAX_CBoolean* isAudioSuite) const
{
    return mIControllerV3 ? mIControllerV3->GetIsAudioSuite (isAudioSuite) : AAX_ERROR_UNIMPLEMENTED;
}

// Creates an empty host page table through the component factory and passes it to fill, which asks
// the host to copy a table into it. If fill does not return AAX_SUCCESS, the table is released and
// the wrapper is built around null. The caller then still gets a new AAX_VPageTable, but every
// call on it returns AAX_ERROR_UNIMPLEMENTED. The returned object is allocated with new and handed
// to the caller.
template <typename Fill>
AAX_IPageTable* AAX_VController::MakePageTable (Fill fill) const
{
    AAX_HostInterfacePtr<IACFUnknown> table;
    table.create (mComponentFactory.get(), AAXCompatibleClassID_AAX_PageTable, IID_IAAXPageTableV1);
    if (fill (table.get()) != AAX_SUCCESS)
        table.reset();
    // The wrapper takes a reference of its own; the creation reference goes with `table`.
    return new AAX_VPageTable (table.get());
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffect (AAX_CPropertyValue manufacturerID, AAX_CPropertyValue productID,
                                                           AAX_CPropertyValue plugInID, uint32_t tableType, int32_t pageSize) const
{
    // Without version 4 the result is null, not an empty wrapper. Callers therefore see two
    // different outcomes: an old host gives null, and a failed copy gives an inert table.
    if (! mIControllerV4)
        return nullptr;
    // The lambda captures by reference, which holds only because MakePageTable calls it before
    // returning.
    return MakePageTable ([&] (IACFUnknown* table)
                          { return mIControllerV4->CopyTableForEffect (manufacturerID, productID, plugInID, tableType, pageSize, table); });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayout (const char* effectID, const char* layoutName,
                                                           uint32_t tableType, int32_t pageSize) const
{
    if (! mIControllerV4)
        return nullptr;
    return MakePageTable ([&] (IACFUnknown* table)
                          { return mIControllerV4->CopyTableForLayout (effectID, layoutName, tableType, pageSize, table); });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForEffectFromFile (const char* path, int32_t textEncoding, AAX_CPropertyValue manufacturerID,
                                                                   AAX_CPropertyValue productID, AAX_CPropertyValue plugInID,
                                                                   uint32_t tableType, int32_t pageSize) const
{
    // The file-based copies need version 5. A host with only version 4 returns null here, even
    // though it can copy tables for effects and layouts.
    if (! mIControllerV5)
        return nullptr;
    return MakePageTable ([&] (IACFUnknown* table)
                          { return mIControllerV5->CopyTableForEffectFromFile (path, textEncoding, manufacturerID, productID,
                                                                               plugInID, tableType, pageSize, table); });
}

AAX_IPageTable* AAX_VController::CreateTableCopyForLayoutFromFile (const char* path, int32_t textEncoding, const char* layoutName,
                                                                   uint32_t tableType, int32_t pageSize) const
{
    if (! mIControllerV5)
        return nullptr;
    return MakePageTable ([&] (IACFUnknown* table)
                          { return mIControllerV5->CopyTableForLayoutFromFile (path, textEncoding, layoutName, tableType, pageSize, table); });
}
