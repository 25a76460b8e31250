// Base of every plug-in object the host reaches through the component model: atomic reference
// counting from 0, self-deletion on the last release, and the module's live-object count.
#pragma once

#include <atomic>

#include "acfunknown.h"

class CACFUnknown
{
public:
    CACFUnknown();
    CACFUnknown (const CACFUnknown&) = delete;
    CACFUnknown& operator= (const CACFUnknown&) = delete;

    // The unknown every interface of the object forwards QueryInterface, AddRef and Release to.
    IACFUnknown* GetOuterIUnknown() const { return m_UnknownOuter; }

    // Number of CACFUnknown objects alive in this module (0 when the host may unload it).  // any thread
    static int32_t GetActiveObjectCount();

    virtual ~CACFUnknown();                                                     // slot 0

protected:
    virtual ACFRESULT InitializeHook() { return 0; }                            // slot 1
    virtual void FinalReleaseHook() {}                                          // slot 2
    virtual void DeleteSelf();                                                  // slot 3

public:
    virtual ACFRESULT InternalQueryInterface (const acfIID& iid, void** out);  // slot 4, any thread
    virtual uint32_t InternalAddRef();                                          // slot 5, any thread
    virtual uint32_t InternalRelease();                                         // slot 6, any thread

    // The object's own IACFUnknown: its three slots call the owner's slots 4 to 6.
    class PrivateUnknown final : public IACFUnknown
    {
    public:
        explicit PrivateUnknown (CACFUnknown* owner) : m_This (owner) {}
        ACFRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override { return m_This->InternalQueryInterface (iid, out); }
        uint32_t ACFMETHODCALLTYPE AddRef() override { return m_This->InternalAddRef(); }
        uint32_t ACFMETHODCALLTYPE Release() override { return m_This->InternalRelease(); }

    private:
        CACFUnknown* m_This;
    };

private:
    std::atomic<int32_t> m_cRef { 0 };
    IACFUnknown* m_UnknownOuter;
    PrivateUnknown m_UnknownPrivate;
};

// The three IACFUnknown slots of a plug-in interface, forwarded to the object's outer unknown.
// Used inside a class that derives from both an IACFUnknown-based interface and CACFUnknown.
#define AAX_FORWARD_ACF_UNKNOWN_TO_OUTER                                                                        \
    ACFRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) override                        \
    { return GetOuterIUnknown()->QueryInterface (iid, out); }                                                  \
    uint32_t ACFMETHODCALLTYPE AddRef() override { return GetOuterIUnknown()->AddRef(); }                      \
    uint32_t ACFMETHODCALLTYPE Release() override { return GetOuterIUnknown()->Release(); }
