/*
 * Wraps one host feature-info object together with the feature UID it answers for. The UID is kept
 * locally, while the support level and properties come from the host on each call.
 */
#include "AAX_VFeatureInfo.h"

#include "AAX_UIDs.h"
#include "AAX_VPropertyMap.h"

AAX_VFeatureInfo::AAX_VFeatureInfo (const AAX_Feature_UID& feature, IACFUnknown* hostObject)
    : mFeatureID (feature)
{
    mIFeatureInfo.query (hostObject, IID_IAAXFeatureInfoV1);
}

AAX_VFeatureInfo::~AAX_VFeatureInfo() = default;

AAX_Result AAX_VFeatureInfo::SupportLevel (AAX_ESupportLevel& level) const
{
    return mIFeatureInfo ? mIFeatureInfo->SupportLevel (level) : AAX_ERROR_NULL_OBJECT;
}

const AAX_IPropertyMap* AAX_VFeatureInfo::AcquireProperties() const
{
    if (! mIFeatureInfo)
        return nullptr;
    IACFUnknown* properties = nullptr;
    // Success with a null object counts as having no properties. Otherwise Acquire wraps the host
    // map in a newly allocated AAX_VPropertyMap.
    if (mIFeatureInfo->AcquireProperties (&properties) != AAX_SUCCESS || properties == nullptr)
        return nullptr;
    return AAX_VPropertyMap::Acquire (properties);
}

const AAX_Feature_UID& AAX_VFeatureInfo::FeatureUid() const
{
    return mFeatureID;
}
