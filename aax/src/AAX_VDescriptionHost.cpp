/*
 * Wraps the host's description and definition interfaces, both queried once from the host unknown.
 * AcquireFeatureProperties asks the host about one feature and wraps its answer in a new
 * AAX_VFeatureInfo.
 */
#include "AAX_VDescriptionHost.h"

#include "AAX_UIDs.h"
#include "AAX_VFeatureInfo.h"

AAX_VDescriptionHost::AAX_VDescriptionHost (IACFUnknown* hostUnknown)
{
    if (hostUnknown == nullptr)
        return;
    mDescriptionHost.query (hostUnknown, IID_IAAXDescriptionHostV1);
    mHostDefinition.query (hostUnknown, IID_IAAXDefinitionV1);
}

AAX_VDescriptionHost::~AAX_VDescriptionHost()
{
    mHostDefinition.reset();
    mDescriptionHost.reset();
}

const AAX_IFeatureInfo* AAX_VDescriptionHost::AcquireFeatureProperties (const AAX_Feature_UID& feature) const
{
    if (! mDescriptionHost)
        return nullptr;
    IACFUnknown* featureObject = nullptr;
    // A success result that still leaves the object null counts as no answer, so callers never get
    // a wrapper holding no interface.
    if (mDescriptionHost->AcquireFeatureProperties (feature, &featureObject) != AAX_SUCCESS || featureObject == nullptr)
        return nullptr;
    return new AAX_VFeatureInfo (feature, featureObject);
}
