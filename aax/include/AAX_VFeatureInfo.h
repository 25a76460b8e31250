// What the host says about one optional feature, through its feature-info interface.
#pragma once

#include "AAX_HostInterfacePtr.h"
#include "AAX_IACFDescriptionHost.h"
#include "AAX_IFeatureInfo.h"

class AAX_VFeatureInfo : public AAX_IFeatureInfo
{
public:
    // Takes no reference on `hostObject`.
    AAX_VFeatureInfo (const AAX_Feature_UID& feature, IACFUnknown* hostObject);
    ~AAX_VFeatureInfo() override;  // releases the host interfaces, newest version first
    AAX_VFeatureInfo (const AAX_VFeatureInfo&) = delete;
    AAX_VFeatureInfo& operator= (const AAX_VFeatureInfo&) = delete;

    AAX_Result SupportLevel (AAX_ESupportLevel& level) const override;
    const AAX_IPropertyMap* AcquireProperties() const override;  // owned by the caller, may be null
    const AAX_Feature_UID& FeatureUid() const override;

private:
    AAX_Feature_UID mFeatureID;
    AAX_HostInterfacePtr<AAX_IACFFeatureInfo> mIFeatureInfo;
};
