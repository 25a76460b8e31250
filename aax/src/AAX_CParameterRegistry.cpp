/*
 * Keeps an owned list of parameters in insertion order plus a lookup keyed by identifier, so a
 * parameter can be found by position or by identifier. AddParameter hands each new parameter the
 * current automation delegate. RemoveAllParameters, which the destructor also runs, deletes every
 * stored parameter and empties both containers.
 */
#include "AAX_CParameterRegistry.h"

#include <cstring>

AAX_CParameterRegistry::~AAX_CParameterRegistry()
{
    RemoveAllParameters();
}

// A null parameter, a parameter with no identifier, or one whose identifier is already in the
// lookup is ignored and stays with the caller. Only parameters added after SetAutomationDelegate
// receive that delegate.
void AAX_CParameterRegistry::AddParameter (AAX_IParameter* parameter)
{
    if (parameter == nullptr || parameter->Identifier() == nullptr)
        return;
    if (mParametersByID.count (parameter->Identifier()) != 0)
        return;
    parameter->SetAutomationDelegate (mAutomationDelegate);
    mParameters.push_back (parameter);
    mParametersByID.emplace (parameter->Identifier(), parameter);
}

void AAX_CParameterRegistry::RemoveAllParameters()
{
    for (auto* parameter : mParameters)
        delete parameter;
    mParameters.clear();
    mParametersByID.clear();
}

int32_t AAX_CParameterRegistry::NumParameters() const
{
    return static_cast<int32_t> (mParameters.size());
}

AAX_IParameter* AAX_CParameterRegistry::GetParameter (int32_t index) const
{
    if (index < 0 || index >= NumParameters())
        return nullptr;
    return mParameters[static_cast<size_t> (index)];
}

AAX_IParameter* AAX_CParameterRegistry::GetParameterByID (AAX_CParamID id) const
{
    if (id == nullptr)
        return nullptr;
    const auto found = mParametersByID.find (id);
    return found != mParametersByID.end() ? found->second : nullptr;
}

// A linear search that compares identifier text and returns the first matching position, or -1
// when nothing matches.
int32_t AAX_CParameterRegistry::GetParameterIndex (AAX_CParamID id) const
{
    if (id == nullptr)
        return -1;
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (std::strcmp (mParameters[i]->Identifier(), id) == 0)
            return static_cast<int32_t> (i);
    return -1;
}

void AAX_CParameterRegistry::SetAutomationDelegate (AAX_IAutomationDelegate* delegate)
{
    mAutomationDelegate = delegate;
}
