// The plug-in package the description callback fills.
#pragma once

#include "AAX_IDescriptionHost.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"

class AAX_ICollection
{
public:
    virtual ~AAX_ICollection() {}
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;  // owned by the collection
    virtual AAX_Result AddEffect (const char* effectID, AAX_IEffectDescriptor* descriptor) = 0;
    virtual AAX_Result SetManufacturerName (const char* name) = 0;
    virtual AAX_Result AddPackageName (const char* name) = 0;
    virtual AAX_Result SetPackageVersion (uint32_t version) = 0;
    virtual AAX_IPropertyMap* MakePropertyMap() = 0;  // owned by the collection
    virtual AAX_Result SetProperties (AAX_IPropertyMap* properties) = 0;
    virtual const AAX_IDescriptionHost* DescriptionHost() const = 0;  // null when the host has none
    virtual AAX_IDescriptionHost* DescriptionHost() = 0;
    virtual IACFUnknown* DefinitionInterface() const = 0;
};
