// The host's description-time services.
#pragma once

#include "AAX_IFeatureInfo.h"

class AAX_IDescriptionHost
{
public:
    virtual ~AAX_IDescriptionHost() {}
    // Owned by the caller; null when the host says nothing about the feature.
    virtual const AAX_IFeatureInfo* AcquireFeatureProperties (const AAX_Feature_UID& feature) const = 0;
};
