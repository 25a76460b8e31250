// One effect of the plug-in package: names, category, procedures, components and meters.
#pragma once

#include "AAX_Enums.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IPropertyMap.h"

class AAX_IEffectDescriptor
{
public:
    virtual ~AAX_IEffectDescriptor() {}
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;  // owned by the descriptor
    virtual AAX_Result AddComponent (AAX_IComponentDescriptor* component) = 0;
    virtual AAX_Result AddName (const char* name) = 0;
    virtual AAX_Result AddCategory (uint32_t category) = 0;  // AAX_EPlugInCategory bits
    virtual AAX_Result AddCategoryBypassParameter (uint32_t category, AAX_CParamID id) = 0;
    virtual AAX_Result AddProcPtr (void* procedure, AAX_CProcPtrID id) = 0;
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;  // owned by the descriptor, may be null
    virtual AAX_Result SetProperties (AAX_IPropertyMap* properties) = 0;
    virtual AAX_Result AddResourceInfo (AAX_EResourceType type, const char* info) = 0;
    virtual AAX_Result AddMeterDescription (AAX_CTypeID meterID, const char* name, AAX_IPropertyMap* properties) = 0;
    virtual AAX_Result AddControlMIDINode (AAX_CTypeID nodeID, AAX_EMIDINodeType type, const char* name, uint32_t channelMask) = 0;
};
