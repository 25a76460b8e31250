/*
 * Base for a plug-in editor object that the host reaches through the component model. Initialize
 * wraps the host controller, takes the effect-parameters interface from it and builds a transport,
 * then calls CreateViewContents. SetViewContainer wraps the host window and calls the create or
 * delete hook, and Uninitialize drops what Initialize set up. Most host callbacks here do nothing
 * and return success.
 */
#include "AAX_CEffectGUI.h"

#include <cstring>

#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VController.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"

AAX_CEffectGUI::AAX_CEffectGUI() = default;

AAX_CEffectGUI::~AAX_CEffectGUI()
{
    if (mEffectParameters != nullptr)
        mEffectParameters->Release();
    delete mController;
    delete mTransport;
    delete mViewContainer;
}

// Answers the editor interface itself with a reference added; every other id goes to the base
// class.
ACFRESULT AAX_CEffectGUI::InternalQueryInterface (const acfIID& iid, void** out)
{
    if (std::memcmp (&iid, &IID_IAAXEffectGUIV1, sizeof (acfIID)) == 0)
    {
        *out = static_cast<AAX_IEffectGUI*> (this);
        static_cast<AAX_IACFEffectGUI*> (this)->AddRef();
        return 0;
    }
    return CACFUnknown::InternalQueryInterface (iid, out);
}

AAX_Result AAX_CEffectGUI::Initialize (IACFUnknown* controller)
{
    delete mController;  // a second Initialize replaces the first one's wrapper instead of leaking it
    mController = new AAX_VController (controller);
    if (controller == nullptr || mController == nullptr)
        return AAX_ERROR_NOT_INITIALIZED;

    if (mEffectParameters != nullptr)
    {
        mEffectParameters->Release();
        mEffectParameters = nullptr;
    }
    void* parameters = nullptr;
    // A successful query hands back a referenced pointer, which Uninitialize, the next Initialize
    // or the destructor releases.
    if (controller->QueryInterface (IID_IAAXEffectParametersV1, &parameters) == 0)
        mEffectParameters = static_cast<AAX_IACFEffectParameters*> (parameters);

    delete mTransport;
    mTransport = new AAX_VTransport (controller);
    // Runs last, so the hook already sees the parameters and transport of this controller.
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
    if (mEffectParameters != nullptr)
    {
        mEffectParameters->Release();
        mEffectParameters = nullptr;
    }
    // The view container is kept; only SetViewContainer(nullptr) or the destructor removes it.
    delete mController;
    mController = nullptr;
    delete mTransport;
    mTransport = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::NotificationReceived (AAX_CTypeID, const void*, uint32_t) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::SetViewContainer (IACFUnknown* viewContainer)
{
    delete mViewContainer;
    mViewContainer = nullptr;
    if (viewContainer != nullptr)
    {
        mViewContainer = new AAX_VViewContainer (viewContainer);
        CreateViewContainer();
        // Pushes every parameter once to the fresh view through ParameterUpdated.
        UpdateAllParameters();
    }
    else
    {
        // The wrapper is already gone here, so GetViewContainer returns null inside this hook.
        DeleteViewContainer();
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize (AAX_Point*) const { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::Draw (AAX_Point*, AAX_Point*) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::TimerWakeup() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::ParameterUpdated (AAX_CParamID) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::GetCustomLabel (AAX_EPlugInStrings, AAX_IString*) const { return AAX_ERROR_NULL_OBJECT; }

AAX_Result AAX_CEffectGUI::SetControlHighlightInfo (AAX_CParamID, AAX_CBoolean, AAX_EHighlightColor) { return AAX_SUCCESS; }

void AAX_CEffectGUI::UpdateAllParameters()
{
    if (mEffectParameters == nullptr)
        return;
    int32_t count = 0;
    // A failed or negative count updates nothing; an id that can't be read is skipped.
    if (mEffectParameters->GetNumberOfParameters (&count) != AAX_SUCCESS || count < 0)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        AAX_CString id;
        if (mEffectParameters->GetParameterIDFromIndex (i, &id) == AAX_SUCCESS)
            ParameterUpdated (id.Get());
    }
}

AAX_IEffectParameters* AAX_CEffectGUI::GetEffectParameters()
{
    // Null when the controller gave no parameters interface, since a static cast of null stays
    // null.
    return static_cast<AAX_IEffectParameters*> (static_cast<AAX_IACFEffectParameters_V4*> (mEffectParameters));
}

const AAX_IEffectParameters* AAX_CEffectGUI::GetEffectParameters() const
{
    return const_cast<AAX_CEffectGUI*> (this)->GetEffectParameters();
}

AAX_IViewContainer* AAX_CEffectGUI::GetViewContainer() { return mViewContainer; }

const AAX_IViewContainer* AAX_CEffectGUI::GetViewContainer() const { return mViewContainer; }

void* AAX_CEffectGUI::GetViewContainerPtr() { return mViewContainer != nullptr ? mViewContainer->GetPtr() : nullptr; }

// 0 stands for no view container.
int32_t AAX_CEffectGUI::GetViewContainerType() { return mViewContainer != nullptr ? mViewContainer->GetType() : 0; }
