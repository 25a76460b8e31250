/*
 * Wraps the host view container in two versions, queried from the container object. The fallbacks
 * differ by call: GetType returns 0, GetPtr returns null and SetViewSize reports success. The
 * other calls return AAX_ERROR_UNIMPLEMENTED. The multi-parameter mouse calls need version 2,
 * while the single-parameter ones need only version 1.
 */
#include "AAX_VViewContainer.h"

#include "AAX_UIDs.h"

AAX_VViewContainer::AAX_VViewContainer (IACFUnknown* viewContainerUnknown)
{
    // With a null container every call takes its fallback. Because SetViewSize still succeeds, an
    // editor can open without a host window.
    if (viewContainerUnknown == nullptr)
        return;
    mIViewContainer.query (viewContainerUnknown, IID_IAAXViewContainerV1);
    mIViewContainerV2.query (viewContainerUnknown, IID_IAAXViewContainerV2);
}

AAX_VViewContainer::~AAX_VViewContainer() = default;

int32_t AAX_VViewContainer::GetType()
{
    // A missing container yields 0 here, the same value a host might return for a real type. The
    // result alone does not show whether a container is present.
    return mIViewContainer ? mIViewContainer->GetType() : 0;
}

void* AAX_VViewContainer::GetPtr()
{
    return mIViewContainer ? mIViewContainer->GetPtr() : nullptr;
}

// The modifiers output is written only by the host, so on UNIMPLEMENTED it keeps whatever the
// caller put there.
AAX_Result AAX_VViewContainer::GetModifiers (uint32_t* modifiers)
{
    return mIViewContainer ? mIViewContainer->GetModifiers (modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

// Without a host window there is nothing to resize, and the editor must still open.
AAX_Result AAX_VViewContainer::SetViewSize (AAX_Point& size)
{
    return mIViewContainer ? mIViewContainer->SetViewSize (size) : AAX_SUCCESS;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseDown (AAX_CParamID id, uint32_t modifiers)
{
    return mIViewContainer ? mIViewContainer->HandleParameterMouseDown (id, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseDrag (AAX_CParamID id, uint32_t modifiers)
{
    return mIViewContainer ? mIViewContainer->HandleParameterMouseDrag (id, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleParameterMouseUp (AAX_CParamID id, uint32_t modifiers)
{
    return mIViewContainer ? mIViewContainer->HandleParameterMouseUp (id, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

// The ids array and its count go to the host unchecked. The caller must supply count valid
// entries.
AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDown (const AAX_CParamID* ids, uint32_t count, uint32_t modifiers)
{
    return mIViewContainerV2 ? mIViewContainerV2->HandleMultipleParametersMouseDown (ids, count, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDrag (const AAX_CParamID* ids, uint32_t count, uint32_t modifiers)
{
    return mIViewContainerV2 ? mIViewContainerV2->HandleMultipleParametersMouseDrag (ids, count, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseUp (const AAX_CParamID* ids, uint32_t count, uint32_t modifiers)
{
    return mIViewContainerV2 ? mIViewContainerV2->HandleMultipleParametersMouseUp (ids, count, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}
