/*
 * Wraps the host's automation delegate interface, which is queried once from the controller's
 * unknown at construction. Each method forwards its arguments to that interface and returns its
 * result, or returns AAX_ERROR_NULL_OBJECT when the query found nothing, so callers need no
 * separate check.
 */
#include "AAX_VAutomationDelegate.h"

#include "AAX_UIDs.h"

AAX_VAutomationDelegate::AAX_VAutomationDelegate (IACFUnknown* controllerUnknown)
{
    mIAutomationDelegate.query (controllerUnknown, IID_IAAXAutomationDelegateV1);
}

AAX_VAutomationDelegate::~AAX_VAutomationDelegate() = default;

AAX_Result AAX_VAutomationDelegate::RegisterParameter (AAX_CParamID id)
{
    return mIAutomationDelegate ? mIAutomationDelegate->RegisterParameter (id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::UnregisterParameter (AAX_CParamID id)
{
    return mIAutomationDelegate ? mIAutomationDelegate->UnregisterParameter (id) : AAX_ERROR_NULL_OBJECT;
}

// Values pass through unchanged, and no range check on normalizedValue is made here.
AAX_Result AAX_VAutomationDelegate::PostSetValueRequest (AAX_CParamID id, double normalizedValue) const
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostSetValueRequest (id, normalizedValue) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostCurrentValue (AAX_CParamID id, double normalizedValue) const
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostCurrentValue (id, normalizedValue) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostTouchRequest (AAX_CParamID id)
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostTouchRequest (id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::PostReleaseRequest (AAX_CParamID id)
{
    return mIAutomationDelegate ? mIAutomationDelegate->PostReleaseRequest (id) : AAX_ERROR_NULL_OBJECT;
}

// When no interface was found, touched is left unwritten, so the result must be checked before it
// is read.
AAX_Result AAX_VAutomationDelegate::GetTouchState (AAX_CParamID id, AAX_CBoolean* touched)
{
    return mIAutomationDelegate ? mIAutomationDelegate->GetTouchState (id, touched) : AAX_ERROR_NULL_OBJECT;
}
