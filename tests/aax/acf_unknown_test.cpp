// The component base (reference counts, self-deletion, live-object count, interface queries)
// and the host services with the trace to the host.
#include "tests/harness/check.h"

#include <cstring>
#include <thread>

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VHostServices.h"
#include "CACFUnknown.h"
#include "tests/aax/fake_host.h"

namespace
{
// An interface id only TestThing answers to.
constexpr acfIID IID_TestThing = { 0x12345678, 0x1234, 0x5678, { 1, 2, 3, 4, 5, 6, 7, 8 } };

class ITestThing : public IACFUnknown
{
public:
    virtual int32_t Value() const = 0;  // slot 3
};

// Records the teardown steps in order, so a test can check that the final-release hook runs before
// the destructor.
std::vector<std::string> lifeLog;

// A plug-in object as the effect parameters and the GUI are built: an interface whose
// IACFUnknown slots forward to the outer unknown, plus the component base.
class TestThing : public ITestThing, public CACFUnknown
{
public:
    // With no outer object, the outer unknown is the base's own inner unknown, as the
    // QueryInterface test checks.
    AAX_FORWARD_ACF_UNKNOWN_TO_OUTER
    ~TestThing() override { lifeLog.push_back ("destroyed"); }
    int32_t Value() const override { return 7; }

    // Answers its own id with the ITestThing pointer plus a reference and passes every other id to
    // the base.
    ACFRESULT InternalQueryInterface (const acfIID& iid, void** out) override
    {
        if (iid == IID_TestThing)
        {
            *out = static_cast<ITestThing*> (this);
            static_cast<ITestThing*> (this)->AddRef();
            return AAX_SUCCESS;
        }
        return CACFUnknown::InternalQueryInterface (iid, out);
    }

protected:
    // Runs on the release that reaches 0, before the destructor.
    void FinalReleaseHook() override { lifeLog.push_back ("final release"); }
};
} // namespace

TEST_CASE ("references count atomically from 0 and the last release deletes the object")
{
    lifeLog.clear();
    // Counts are compared with the value before the test, so objects left alive elsewhere do not
    // matter.
    const int32_t before = CACFUnknown::GetActiveObjectCount();
    auto* thing = new TestThing;
    ITestThing* iface = thing;
    CHECK_EQ (CACFUnknown::GetActiveObjectCount(), before + 1);
    // A new object starts at 0 references, so the first AddRef returns 1.
    CHECK_EQ (iface->AddRef(), 1u);
    CHECK_EQ (iface->AddRef(), 2u);
    CHECK_EQ (iface->Release(), 1u);
    CHECK (lifeLog.empty());
    // Reaching 0 runs the hook and deletes the object, so iface is not used after this line.
    CHECK_EQ (iface->Release(), 0u);
    CHECK (lifeLog == (std::vector<std::string> { "final release", "destroyed" }));
    CHECK_EQ (CACFUnknown::GetActiveObjectCount(), before);
}

TEST_CASE ("the live-object count follows every object of the module")
{
    const int32_t before = CACFUnknown::GetActiveObjectCount();
    std::vector<ITestThing*> things;
    for (int i = 0; i < 3; ++i)
    {
        things.push_back (new TestThing);
        things.back()->AddRef();
        // The count rises at construction, before or regardless of references, one per object.
        CHECK_EQ (CACFUnknown::GetActiveObjectCount(), before + i + 1);
    }
    for (auto* t : things)
        t->Release();
    CHECK_EQ (CACFUnknown::GetActiveObjectCount(), before);
}

TEST_CASE ("references taken and dropped on many threads at once leave an exact count (stress)")
{
    lifeLog.clear();
    const int32_t before = CACFUnknown::GetActiveObjectCount();
    auto* thing = new TestThing;
    ITestThing* iface = thing;
    iface->AddRef();  // the test's own reference keeps it alive throughout

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([iface] {
            for (int i = 0; i < 20000; ++i)
            {
                iface->AddRef();
                void* out = nullptr;
                // The base id yields the inner unknown with its own reference, released at once.
                if (iface->QueryInterface (IID_IACFUnknown, &out) == AAX_SUCCESS)
                    static_cast<IACFUnknown*> (out)->Release();
                iface->Release();
            }
        });
    for (auto& t : threads)
        t.join();

    CHECK (lifeLog.empty());
    CHECK_EQ (iface->AddRef(), 2u);  // only the test's reference is left
    iface->Release();
    // Dropping the last two references deletes the object and logs both teardown steps.
    CHECK_EQ (iface->Release(), 0u);
    CHECK_EQ (lifeLog.size(), 2u);
    CHECK_EQ (CACFUnknown::GetActiveObjectCount(), before);
}

TEST_CASE ("QueryInterface answers the base id with the inner unknown and refuses unknown ids")
{
    auto* thing = new TestThing;
    ITestThing* iface = thing;
    iface->AddRef();

    // The base id, asked through the plug-in's interface, gives the inner unknown plus a reference.
    void* out = reinterpret_cast<void*> (0x1);
    CHECK_EQ (iface->QueryInterface (IID_IACFUnknown, &out), AAX_SUCCESS);
    REQUIRE (out != nullptr);
    auto* inner = static_cast<IACFUnknown*> (out);
    CHECK (inner == thing->GetOuterIUnknown());
    // The inner unknown is a different sub-object from the ITestThing interface.
    CHECK (static_cast<void*> (inner) != static_cast<void*> (iface));
    CHECK_EQ (inner->AddRef(), 3u);  // 1 held + 1 from the query + this one
    inner->Release();

    // The inner unknown answers the same ids as the object (the override applies through it).
    void* again = nullptr;
    CHECK_EQ (inner->QueryInterface (IID_TestThing, &again), AAX_SUCCESS);
    // The same pointer as iface, since InternalQueryInterface hands out the ITestThing sub-object.
    CHECK (again == static_cast<void*> (iface));
    CHECK_EQ (static_cast<ITestThing*> (again)->Value(), 7);
    static_cast<ITestThing*> (again)->Release();

    // Each id must be refused; the two near-misses show that the whole id is compared.
    const acfIID unknownIds[] = {
        IID_IAAXEffectParametersV1,
        { 0x00000000, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x47 } },  // differs in the last byte
        { 0x00000001, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } },  // differs in the first byte
    };
    for (const auto& id : unknownIds)
    {
        CHECK_CONTEXT ("id " << std::hex << id.Data1);
        // Preset to non-null, so the check shows that a refusal writes null.
        void* none = reinterpret_cast<void*> (0x1);
        CHECK_EQ (iface->QueryInterface (id, &none), ACF_INTERFACE_NOT_SUPPORTED);
        CHECK (none == nullptr);
    }

    CHECK_EQ (inner->Release(), 1u);  // the query's reference
    // Cleared here, so only this object's teardown is counted.
    lifeLog.clear();
    CHECK_EQ (iface->Release(), 0u);
    CHECK_EQ (lifeLog.size(), 2u);
}

TEST_CASE ("host services exist once, from the first non-null host to the shutdown")
{
    // Expects no services installed when the test starts; a null host changes nothing.
    CHECK (AAX_VHostServices::Get() == nullptr);
    AAX_VHostServices::SetHost (nullptr);  // nothing to create
    CHECK (AAX_VHostServices::Get() == nullptr);

    fakehost::Host first, second;
    // Startup uses the host's factory to get the services in two versions, one reference each,
    // then releases the factory.
    AAX_VHostServices::SetHost (&first);
    AAX_VHostServices* services = AAX_VHostServices::Get();
    REQUIRE (services != nullptr);
    CHECK_EQ (first.factory.refs, 0);          // the factory was released after use
    CHECK_EQ (first.factory.services.refs, 2); // one reference per version

    AAX_VHostServices::SetHost (&second);      // a second startup keeps the first instance
    CHECK (AAX_VHostServices::Get() == services);
    // The second host was never asked, so its services hold no references.
    CHECK_EQ (second.factory.services.refs, 0);

    // A null host shuts down: the instance goes and both references to the first host's services
    // are dropped.
    AAX_VHostServices::SetHost (nullptr);
    CHECK (AAX_VHostServices::Get() == nullptr);
    CHECK_EQ (first.factory.services.refs, 0);

    AAX_VHostServices::SetHost (&second);      // a later startup creates them afresh
    CHECK (AAX_VHostServices::Get() != nullptr);
    CHECK_EQ (second.factory.services.refs, 2);
    AAX_VHostServices::SetHost (nullptr);
    CHECK_EQ (second.factory.services.refs, 0);
}

TEST_CASE ("host services without the host's factory or versions fall back")
{
    {
        fakehost::Host host;
        // The host refuses the factory, so Trace and HandleAssertFailure report a null object.
        host.factoryAnswer = fakehost::Host::FactoryAnswer::refuse;
        AAX_VHostServices services (&host);
        CHECK_EQ (services.Trace (1, "x"), AAX_ERROR_NULL_OBJECT);
        CHECK_EQ (services.HandleAssertFailure ("f", 1, "n"), AAX_ERROR_NULL_OBJECT);
        CHECK_EQ (services.StackTrace (1, 1, "x"), AAX_ERROR_UNIMPLEMENTED);
    }
    {
        fakehost::Host host;
        // Only the first version is offered: Trace reaches the host, StackTrace does not, and a
        // single reference is held.
        host.factory.offerV2 = false;
        AAX_VHostServices services (&host);
        CHECK_EQ (services.Trace (5, "reached"), AAX_SUCCESS);
        CHECK_EQ (services.StackTrace (1, 1, "x"), AAX_ERROR_UNIMPLEMENTED);
        CHECK_EQ (host.factory.services.traces.size(), 1u);
        CHECK_EQ (host.factory.services.refs, 1);
    }
    {
        // A null host gives the same null-object result as a refused factory.
        AAX_VHostServices services (nullptr);
        CHECK_EQ (services.Trace (1, "x"), AAX_ERROR_NULL_OBJECT);
    }
}

TEST_CASE ("a host that reports a factory but hands back none makes startup throw ACF_NULL_INTERFACE")
{
    fakehost::Host host;
    // The factory query reports success but hands back a null pointer.
    host.factoryAnswer = fakehost::Host::FactoryAnswer::successWithNull;
    bool thrown = false;
    try
    {
        // The failure is thrown as an int32_t code, not returned.
        AAX_VHostServices::SetHost (&host);
    }
    catch (int32_t code)
    {
        thrown = true;
        CHECK_EQ (code, ACF_NULL_INTERFACE);
    }
    CHECK (thrown);
    // A failed startup leaves no services installed.
    CHECK (AAX_VHostServices::Get() == nullptr);
}

TEST_CASE ("traces reach the host formatted, with the host's result")
{
    fakehost::InstalledHost host;
    // A nonzero result shows that AAX_HostTrace returns the host's result rather than its own.
    host.host.factory.services.traceResult = -5;
    // Formatting is printf-style: gain, -3 and 1.5 give "gain=-3 (1.50)", and the priority passes
    // through unchanged.
    CHECK_EQ (AAX_HostTrace (0x08000000, "%s=%d (%.2f)", "gain", -3, 1.5), -5);
    REQUIRE (host.traces().size() == 1);
    CHECK_EQ (host.traces()[0].priority, 0x08000000u);
    CHECK_EQ (host.traces()[0].text, std::string ("gain=-3 (1.50)"));
}

TEST_CASE ("traces are cut at 511 characters")
{
    fakehost::InstalledHost host;
    const struct
    {
        size_t length;
        size_t kept;
    } cases[] = { { 510, 510 }, { 511, 511 }, { 512, 511 }, { 2000, 511 } };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("text of " << c.length);
        host.host.factory.services.traces.clear();
        std::string text (c.length, 'x');
        // A distinct last character makes a cut visible: a 512-long text loses its 'y'.
        text[c.length - 1] = 'y';
        AAX_HostTrace (1, "%s", text.c_str());
        REQUIRE (host.traces().size() == 1);
        CHECK_EQ (host.traces()[0].text, text.substr (0, c.kept));
    }
}

TEST_CASE ("traces without host services are silent and succeed")
{
    REQUIRE (AAX_VHostServices::Get() == nullptr);
    // With no host services the trace is dropped and still reports success.
    CHECK_EQ (AAX_HostTrace (0x08000000, "%s", "nobody listens"), AAX_SUCCESS);
}
