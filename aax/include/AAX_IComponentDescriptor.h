// One processing component of an effect: the fields of its processing context and its
// procedures.
#pragma once

#include "AAX_Enums.h"
#include "AAX_IPropertyMap.h"

// A process procedure gets the contexts to run as a run of pointers that starts at instancesBegin
// and ends at instancesEnd. The typed AddProcessProc_Native below views each entry as a pointer to
// the plug-in's own context type.
typedef void (AAX_CALLBACK* AAX_CProcessProc) (void* const instancesBegin[], const void* instancesEnd);
// Gets one context instance, read-only, plus the action the host is taking on it, and answers with
// an int32_t result.
typedef int32_t (AAX_CALLBACK* AAX_CInstanceInitProc) (const void* instance, AAX_EComponentInstanceInitAction action);
// Takes no arguments at all, so any state it needs has to be reached some other way than through a
// context.
typedef int32_t (AAX_CALLBACK* AAX_CBackgroundProc)();

class AAX_IComponentDescriptor
{
public:
    virtual ~AAX_IComponentDescriptor() {}
    // Resets the description so its fields and procedures can be declared again from the start.
    virtual AAX_Result Clear() = 0;
    // Each Add call binds one field index of the processing context to one kind of data. Here the
    // field is bound to the audio input.
    virtual AAX_Result AddAudioIn (AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut (AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioBufferLength (AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddSampleRate (AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddClock (AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddSideChainIn (AAX_CFieldIndex field) = 0;
    // packetSize is the byte size of one packet on this port. A caller that leaves out type gets a
    // buffered port.
    virtual AAX_Result AddDataInPort (AAX_CFieldIndex field, uint32_t packetSize,
                                      AAX_EDataInPortType type = AAX_eDataInPortType_Buffered) = 0;
    virtual AAX_Result AddAuxOutputStem (AAX_CFieldIndex field, int32_t stemFormat, const char* name) = 0;
    // size is the byte size of the private block. A caller that leaves out options gets the
    // default options.
    virtual AAX_Result AddPrivateData (AAX_CFieldIndex field, int32_t size,
                                       uint32_t options = AAX_ePrivateDataOptions_DefaultOptions) = 0;
    virtual AAX_Result AddTemporaryData (AAX_CFieldIndex field, uint32_t size) = 0;
    virtual AAX_Result AddDmaInstance (AAX_CFieldIndex field, int32_t mode) = 0;
    // meterIDs points to an array of count meter ids, all bound to the one field.
    virtual AAX_Result AddMeters (AAX_CFieldIndex field, const AAX_CTypeID* meterIDs, uint32_t count) = 0;
    virtual AAX_Result AddMIDINode (AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name, uint32_t channelMask) = 0;
    virtual AAX_Result AddReservedField (AAX_CFieldIndex field, uint32_t fieldType) = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;                                  // owned by the descriptor
    virtual AAX_IPropertyMap* CopyPropertyMap (const AAX_IPropertyMap& source) = 0;  // owned by the descriptor
    // The untyped form that the host-facing implementation overrides. Every pointer argument
    // except processProc may be null, as the typed overload's defaults show.
    virtual AAX_Result AddProcessProc_Native (AAX_CProcessProc processProc, AAX_IPropertyMap* properties,
                                              AAX_CInstanceInitProc instanceInitProc, AAX_CBackgroundProc backgroundProc,
                                              AAX_CSelector* selector) = 0;
    virtual AAX_Result AddTIProcessProc (const char* dllFileName, const char* processProcSymbol, AAX_IPropertyMap* properties,
                                         const char* instanceInitProcSymbol, const char* backgroundProcSymbol,
                                         AAX_CSelector* selector) = 0;
    // selectors is an array that can hold capacity entries.
    virtual AAX_Result AddProcessProcsFromProperties (AAX_IPropertyMap* properties, AAX_CSelector* selectors, int32_t capacity) = 0;

    // A typed audio procedure over the plug-in's own processing context.
    template <typename Context>
    AAX_Result AddProcessProc_Native (void (AAX_CALLBACK* processProc) (Context* const instancesBegin[], const void* instancesEnd),
                                      AAX_IPropertyMap* properties = nullptr,
                                      int32_t (AAX_CALLBACK* instanceInitProc) (const Context*, AAX_EComponentInstanceInitAction) = nullptr,
                                      int32_t (AAX_CALLBACK* backgroundProc)() = nullptr,
                                      AAX_CSelector* selector = nullptr)
    {
        // Only the process and init procedures need a cast to the untyped pointer types.
        // backgroundProc already has the AAX_CBackgroundProc signature, so it is passed as it is.
        return AddProcessProc_Native (reinterpret_cast<AAX_CProcessProc> (processProc), properties,
                                      reinterpret_cast<AAX_CInstanceInitProc> (instanceInitProc), backgroundProc, selector);
    }
};
