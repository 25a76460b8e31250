// All parameters of one effect instance, owned, in the order they were added and by id.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "AAX_IParameter.h"

class AAX_IAutomationDelegate;

class AAX_CParameterRegistry
{
public:
    AAX_CParameterRegistry() = default;
    ~AAX_CParameterRegistry();
    AAX_CParameterRegistry (const AAX_CParameterRegistry&) = delete;
    AAX_CParameterRegistry& operator= (const AAX_CParameterRegistry&) = delete;

    // Takes ownership; a null parameter or a duplicate id is ignored (and not deleted).
    void AddParameter (AAX_IParameter* parameter);
    void RemoveAllParameters();
    int32_t NumParameters() const;
    AAX_IParameter* GetParameter (int32_t index) const;
    AAX_IParameter* GetParameterByID (AAX_CParamID id) const;
    int32_t GetParameterIndex (AAX_CParamID id) const;
    void SetAutomationDelegate (AAX_IAutomationDelegate* delegate);  // for parameters added later

private:
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    std::vector<AAX_IParameter*> mParameters;
    std::map<std::string, AAX_IParameter*> mParametersByID;
};
