// The host's description-time services and its feature-info objects. Slot tables.
#pragma once

#include "AAX_Enums.h"
#include "acfunknown.h"

class AAX_IACFDescriptionHost : public IACFUnknown
{
public:
    // On success *out holds an object to query for the feature-info interface.
    virtual AAX_Result AcquireFeatureProperties (const acfUID& feature, IACFUnknown** out) = 0;  // 3
};

class AAX_IACFFeatureInfo : public IACFUnknown
{
public:
    virtual AAX_Result SupportLevel (AAX_ESupportLevel& level) = 0;   // 3
    // On success *out holds an object to query for the property-map interfaces.
    virtual AAX_Result AcquireProperties (IACFUnknown** out) = 0;     // 4
};
