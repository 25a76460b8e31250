// The host's description-time services, reached from the host unknown of a registration.
#pragma once

#include "AAX_HostInterfacePtr.h"
#include "AAX_IACFDescriptionHost.h"
#include "AAX_IDescriptionHost.h"

class AAX_VDescriptionHost : public AAX_IDescriptionHost
{
public:
    explicit AAX_VDescriptionHost (IACFUnknown* hostUnknown);  // may be null; takes no reference on it
    ~AAX_VDescriptionHost() override;
    AAX_VDescriptionHost (const AAX_VDescriptionHost&) = delete;
    AAX_VDescriptionHost& operator= (const AAX_VDescriptionHost&) = delete;

    const AAX_IFeatureInfo* AcquireFeatureProperties (const AAX_Feature_UID& feature) const override;

    bool Supported() const { return static_cast<bool> (mDescriptionHost); }
    IACFUnknown* DefinitionInterface() const { return mHostDefinition.get(); }  // no reference added

private:
    AAX_HostInterfacePtr<AAX_IACFDescriptionHost> mDescriptionHost;
    AAX_HostInterfacePtr<IACFUnknown> mHostDefinition;
};
