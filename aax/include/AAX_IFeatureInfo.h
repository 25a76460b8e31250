// What a host says about one optional feature.
#pragma once

#include "AAX_Enums.h"
#include "acfunknown.h"

class AAX_IPropertyMap;
typedef acfUID AAX_Feature_UID;

class AAX_IFeatureInfo
{
public:
    virtual ~AAX_IFeatureInfo() {}
    virtual AAX_Result SupportLevel (AAX_ESupportLevel& level) const = 0;
    virtual const AAX_IPropertyMap* AcquireProperties() const = 0;  // owned by the caller, may be null
    virtual const AAX_Feature_UID& FeatureUid() const = 0;
};
