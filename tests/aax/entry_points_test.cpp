// The module's entry points as the host calls them; the registration routine behind
// ACFRegisterPlugin is stood in for here.
#include "tests/harness/check.h"

#include <stdexcept>

#include "AAX_Exports.cpp"
#include "tests/aax/fake_host.h"

namespace
{
// Counts calls into the registration routine, and lets a test make the routine throw instead of
// returning.
int registrations = 0;
bool registrationThrows = false;

// A minimal object whose lifetime is tracked in CACFUnknown's active-object count. ACFCanUnloadNow
// reports that count.
class Counted : public IACFUnknown, public CACFUnknown
{
public:
    AAX_FORWARD_ACF_UNKNOWN_TO_OUTER
};
} // namespace

// The exported ACFRegisterPlugin calls this routine. It either throws or returns
// AAX_ERROR_NULL_OBJECT with a null output, so both paths through the entry point can be checked.
AAX_Result AAXRegisterPlugin (IACFUnknown*, IACFUnknown** out)
{
    ++registrations;
    if (registrationThrows)
        throw std::runtime_error ("escapes the routine");
    *out = nullptr;
    return AAX_ERROR_NULL_OBJECT;
}

TEST_CASE ("the SDK version, class factory and component registration answer fixed values")
{
    uint64_t version = 0;
    CHECK_EQ (ACFGetSDKVersion (&version), AAX_SUCCESS);
    CHECK_EQ (version, uint64_t (0x0000020300BF7318ULL));

    void* factory = reinterpret_cast<void*> (0x1);
    // An unsupported request still clears the output pointer, which started non-null.
    CHECK_EQ (ACFGetClassFactory (nullptr, IID_IACFUnknown, IID_IACFUnknown, &factory), AAX_ERROR_UNIMPLEMENTED);
    CHECK (factory == nullptr);

    IACFUnknown* component = reinterpret_cast<IACFUnknown*> (0x1);
    CHECK_EQ (ACFRegisterComponent (nullptr, 0, &component), AAX_SUCCESS);
    CHECK (component == nullptr);
}

TEST_CASE ("the module may unload only when no object of it is alive")
{
    // ACFCanUnloadNow returns the number of live objects: 0, then 2 while both are held, then 0
    // again.
    REQUIRE (ACFCanUnloadNow (nullptr) == 0);
    auto* a = new Counted;
    auto* b = new Counted;
    a->AddRef();
    b->AddRef();
    CHECK_EQ (ACFCanUnloadNow (nullptr), 2);
    a->Release();
    b->Release();
    CHECK_EQ (ACFCanUnloadNow (nullptr), 0);
}

TEST_CASE ("startup and shutdown create and remove the host services")
{
    CHECK_EQ (ACFShutdown (nullptr), AAX_SUCCESS);  // nothing to remove
    CHECK_EQ (ACFStartup (nullptr), AAX_SUCCESS);
    CHECK (AAX_VHostServices::Get() == nullptr);

    fakehost::Host first, second;
    CHECK_EQ (ACFStartup (&first), AAX_SUCCESS);
    AAX_VHostServices* services = AAX_VHostServices::Get();
    CHECK (services != nullptr);
    // A second startup keeps the services made for the first host. The shutdown call then removes
    // them whichever host it is given, and the first factory's reference is returned.
    CHECK_EQ (ACFStartup (&second), AAX_SUCCESS);
    CHECK (AAX_VHostServices::Get() == services);
    CHECK_EQ (ACFShutdown (&second), AAX_SUCCESS);
    CHECK (AAX_VHostServices::Get() == nullptr);
    CHECK_EQ (first.factory.services.refs, 0);
}

TEST_CASE ("exceptions never leave an entry point")
{
    fakehost::Host broken;
    // The factory query reports success but hands back null. Startup must turn this into
    // ACF_UNHANDLED_EXCEPTION and install no services.
    broken.factoryAnswer = fakehost::Host::FactoryAnswer::successWithNull;
    CHECK_EQ (ACFStartup (&broken), ACF_UNHANDLED_EXCEPTION);
    CHECK (AAX_VHostServices::Get() == nullptr);

    IACFUnknown* definition = nullptr;
    registrationThrows = false;
    CHECK_EQ (ACFRegisterPlugin (nullptr, &definition), AAX_ERROR_NULL_OBJECT);  // codes pass through
    registrationThrows = true;
    CHECK_EQ (ACFRegisterPlugin (nullptr, &definition), ACF_UNHANDLED_EXCEPTION);
    // Both calls reached the routine: the returned code was passed through, and the thrown
    // exception was caught by the entry point.
    CHECK_EQ (registrations, 2);
}
