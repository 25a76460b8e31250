// Base of the plug-in's GUI object: owns the controller, transport and view-container wrappers
// an editor needs, and holds the effect-parameters object of the same instance.
#pragma once

#include "AAX_IController.h"
#include "AAX_IEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_ITransport.h"
#include "AAX_IViewContainer.h"

// Not copyable: a copy would hold the same raw pointers as the original, including the counted
// effect-parameters reference, without taking a reference of its own.
class AAX_CEffectGUI : public AAX_IEffectGUI
{
public:
    AAX_CEffectGUI();
    ~AAX_CEffectGUI() override;
    AAX_CEffectGUI (const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator= (const AAX_CEffectGUI&) = delete;

    ACFRESULT InternalQueryInterface (const acfIID& iid, void** out) override;

    AAX_Result Initialize (IACFUnknown* controller) override;
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived (AAX_CTypeID type, const void* data, uint32_t size) override;
    AAX_Result SetViewContainer (IACFUnknown* viewContainer) override;
    AAX_Result GetViewSize (AAX_Point* size) const override;
    AAX_Result Draw (AAX_Point* topLeft, AAX_Point* bottomRight) override;
    AAX_Result TimerWakeup() override;
    AAX_Result ParameterUpdated (AAX_CParamID id) override;
    AAX_Result GetCustomLabel (AAX_EPlugInStrings selector, AAX_IString* label) const override;
    AAX_Result SetControlHighlightInfo (AAX_CParamID id, AAX_CBoolean highlighted, AAX_EHighlightColor colour) override;

protected:
    // Pure virtual: every concrete GUI must supply its view contents and the creation and deletion
    // of its view container.
    virtual void CreateViewContents() = 0;
    virtual void CreateViewContainer() = 0;
    virtual void DeleteViewContainer() = 0;
    // Virtual with a base version, so a derived GUI may override it or keep the inherited
    // behaviour.
    virtual void UpdateAllParameters();

public:
    AAX_IEffectParameters* GetEffectParameters();
    const AAX_IEffectParameters* GetEffectParameters() const;
    AAX_IViewContainer* GetViewContainer();
    const AAX_IViewContainer* GetViewContainer() const;
    void* GetViewContainerPtr();
    int32_t GetViewContainerType();
    // Plain accessors: the pointers start as nullptr and are returned as stored, so callers get
    // null until the GUI has set them.
    AAX_IController* GetController() { return mController; }
    AAX_ITransport* GetTransport() { return mTransport; }

private:
    AAX_IController* mController = nullptr;
    AAX_IACFEffectParameters* mEffectParameters = nullptr;  // one counted reference
    AAX_IViewContainer* mViewContainer = nullptr;
    AAX_ITransport* mTransport = nullptr;
};
