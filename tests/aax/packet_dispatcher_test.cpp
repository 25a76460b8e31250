// The packet dispatcher and its owner mutex: dirty tracking, shared buffers, duplicate ids,
// failing handlers, the returned result, re-entrant calls from a handler, and two threads.
#include "tests/harness/check.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameter.h"
#include "AAX_VController.h"
#include "tests/aax/parameter_lookup.h"
#include "tests/aax/recording_host.h"

using namespace rechost;

namespace
{
// One packet as the controller received it: the field it was posted to and a copy of its bytes.
struct Posted
{
    int32_t port;
    std::vector<uint8_t> bytes;
};

// The host controller's slot 12 keeps what it is given; its results come from a list.
class PacketSink : public Controller
{
public:
    using Controller::Controller;
    // Copies the packet's bytes and returns results in rotation by post number. With {−1, 0, 23}
    // the first, second and third posts get −1, 0 and 23. An empty list gives 0.
    int32_t PostPacket (int32_t field, const void* data, uint32_t size) override
    {
        const auto* b = static_cast<const uint8_t*> (data);
        posted.push_back ({ field, std::vector<uint8_t> (b, b + size) });
        return results.empty() ? 0 : results[(posted.size() - 1) % results.size()];
    }
    std::vector<Posted> posted;
    std::vector<int32_t> results;
};

// Packet handlers: each call is noted and writes its own marker into the packet.
struct Handlers
{
    // Writes the 1-based call count into the packet as an int32. Each post can then be matched to
    // the handler call that produced it.
    AAX_Result fill (AAX_CParamID id, AAX_CPacketBuffer& packet)
    {
        calls.push_back (id);
        *packet.GetPtr<int32_t>() = int32_t (calls.size());
        return AAX_SUCCESS;
    }
    // Returns −5 without writing anything into the packet.
    AAX_Result fail (AAX_CParamID id, AAX_CPacketBuffer&)
    {
        calls.push_back (std::string ("fail:") + id);
        return -5;
    }
    // Re-enters the dispatcher from inside a handler. When probeLock is set, it starts a SetDirty
    // on another thread and waits 200 ms. A timeout shows that the other thread is blocked on the
    // dispatcher's lock.
    AAX_Result fillAndMarkOther (AAX_CParamID id, AAX_CPacketBuffer& packet)
    {
        dispatcher->SetDirty ("z");  // the lock is held by this thread: no wait, no early release
        if (probeLock)
        {
            // Still held after the nested call: another thread has to wait for the outer one.
            stranger = std::async (std::launch::async, [this] { return dispatcher->SetDirty ("a"); });
            strangerWaited = stranger.wait_for (std::chrono::milliseconds (200)) == std::future_status::timeout;
        }
        return fill (id, packet);
    }
    std::vector<std::string> calls;
    AAX_CPacketDispatcher* dispatcher = nullptr;
    bool probeLock = false;
    std::future<AAX_Result> stranger;
    bool strangerWaited = false;
};

using Handler = AAX_CPacketHandler<Handlers>;

// The dispatcher is declared last, so it is destroyed before the controller, lookup and handlers
// it points to. `handlers` gets the dispatcher so that a handler can call back into it.
struct Fixture
{
    Fixture()
    {
        unknown.answer (ids::controllerV1, &sink);
        controller = std::make_unique<AAX_VController> (reinterpret_cast<IACFUnknown*> (&unknown));
        dispatcher.Initialize (controller.get(), &lookup);
        handlers.dispatcher = &dispatcher;
    }
    // The handler is cloned by the dispatcher; this one goes out of scope at once.
    template <typename Function>
    AAX_Result registerWith (AAX_CParamID id, AAX_CFieldIndex port, Function function)
    {
        const Handler handler (&handlers, function);
        return dispatcher.RegisterPacket (id, port, &handler);
    }

    Log log;
    Object unknown { log, "unknown" };
    PacketSink sink { log, "ctl" };
    std::unique_ptr<AAX_VController> controller;
    ParameterLookup lookup;
    Handlers handlers;
    AAX_CPacketDispatcher dispatcher;
};

// Reads the first 4 bytes of a post with memcpy rather than a pointer cast. The post must hold at
// least 4 bytes.
int32_t int32At (const Posted& p)
{
    int32_t v = 0;
    std::memcpy (&v, p.bytes.data(), sizeof v);
    return v;
}
} // namespace

TEST_CASE ("a packet is posted once after registration, again only after SetDirty (true)")
{
    Fixture f;
    // Registration leaves the packet dirty, so the first Dispatch posts it with the value 1 from
    // the first handler call.
    CHECK_EQ (f.registerWith ("Gain", 3, &Handlers::fill), AAX_SUCCESS);
    CHECK_EQ (f.dispatcher.Dispatch(), AAX_SUCCESS);
    REQUIRE (f.sink.posted.size() == 1);
    CHECK_EQ (f.sink.posted[0].port, 3);
    CHECK_EQ (f.sink.posted[0].bytes.size(), size_t (4));
    CHECK_EQ (int32At (f.sink.posted[0]), 1);

    f.dispatcher.Dispatch();
    CHECK_EQ (f.sink.posted.size(), size_t (1));
    CHECK_EQ (f.dispatcher.SetDirty ("Level"), AAX_SUCCESS);  // never registered
    f.dispatcher.Dispatch();
    CHECK_EQ (f.sink.posted.size(), size_t (1));
    // Setting and then clearing the flag before a Dispatch leaves the packet clean, so nothing is
    // posted.
    f.dispatcher.SetDirty ("Gain", true);
    f.dispatcher.SetDirty ("Gain", false);
    f.dispatcher.Dispatch();
    CHECK_EQ (f.sink.posted.size(), size_t (1));
    f.dispatcher.SetDirty ("Gain");
    f.dispatcher.Dispatch();
    CHECK_EQ (f.sink.posted.size(), size_t (2));
}

TEST_CASE ("registrations run in id order; ids on one port share one buffer and its dirty flag")
{
    Fixture f;
    const Handler fill (&f.handlers, &Handlers::fill);
    f.dispatcher.RegisterPacket ("b", 4, &fill);
    // The walk goes by byte order of the id, not registration order: "B" (0x42), then "a" (0x61),
    // then "b" (0x62).
    f.dispatcher.RegisterPacket ("a", 3, &fill);
    f.dispatcher.RegisterPacket ("B", 4, &fill);  // 'B' < 'a' < 'b' by byte
    f.dispatcher.Dispatch();
    // "B" fills port 4's buffer and clears its flag, so "b" is not called in this dispatch.
    CHECK_EQ (str (f.handlers.calls), std::string ("B;a;"));
    REQUIRE (f.sink.posted.size() == 2);
    // Posts follow the same walk: port 4 for "B", then port 3 for "a".
    CHECK_EQ (f.sink.posted[0].port, 4);
    CHECK_EQ (f.sink.posted[1].port, 3);

    f.handlers.calls.clear();
    f.dispatcher.SetDirty ("b");  // marks the shared buffer: "B" comes first again
    f.dispatcher.Dispatch();
    CHECK_EQ (str (f.handlers.calls), std::string ("B;"));
}

TEST_CASE ("the same id registered twice: one buffer, the first registration serves it")
{
    Fixture f;
    f.registerWith ("Gain", 5, &Handlers::fill);
    // The second registration under the same id neither replaces the first nor adds a second
    // buffer, so "fail" is never called.
    f.registerWith ("Gain", 5, &Handlers::fail);
    f.dispatcher.Dispatch();
    f.dispatcher.SetDirty ("Gain");
    f.dispatcher.Dispatch();
    CHECK_EQ (str (f.handlers.calls), std::string ("Gain;Gain;"));
    CHECK_EQ (f.sink.posted.size(), size_t (2));
}

TEST_CASE ("a failing handler posts nothing, keeps the result, and leaves its packet clean")
{
    Fixture f;
    f.sink.results = { 17 };
    f.registerWith ("a", 1, &Handlers::fill);
    f.registerWith ("b", 2, &Handlers::fail);
    // A registration with a null member function is accepted. Its packet is skipped on Dispatch
    // without a post.
    f.registerWith ("c", 3, static_cast<Handler::IdPacketFunction> (nullptr));
    // Only "a" posts. The failing "b" and the empty "c" add no post and do not change the returned
    // result.
    CHECK_EQ (f.dispatcher.Dispatch(), 17);  // the post of "a"; "b" and "c" change nothing
    CHECK_EQ (f.sink.posted.size(), size_t (1));
    CHECK_EQ (str (f.handlers.calls), std::string ("a;fail:b;"));
    f.handlers.calls.clear();
    CHECK_EQ (f.dispatcher.Dispatch(), AAX_SUCCESS);  // nothing dirty any more
    CHECK (f.handlers.calls.empty());

    AAX_CPacketBuffer packet (0);
    // Calling a handler whose function pointer is null returns AAX_ERROR_NULL_OBJECT.
    CHECK_EQ (Handler (&f.handlers, static_cast<Handler::PacketFunction> (nullptr)).Call ("x", packet), AAX_ERROR_NULL_OBJECT);
}

TEST_CASE ("Dispatch returns the result of the last post")
{
    Fixture f;
    f.sink.results = { -1, 0, 23 };
    const Handler fill (&f.handlers, &Handlers::fill);
    for (const char* id : { "a", "b", "c" })
        f.dispatcher.RegisterPacket (id, id[0], &fill);
    CHECK_EQ (f.dispatcher.Dispatch(), 23);
    f.sink.results = { 23, -1 };
    f.sink.posted.clear();
    f.dispatcher.SetDirty ("a");
    f.dispatcher.SetDirty ("b");
    // "a" posts and gets 23, then "b" gets −1. Dispatch returns the last post's result, not the
    // first non-zero one.
    CHECK_EQ (f.dispatcher.Dispatch(), -1);
}

TEST_CASE ("registrations without a port or handler are refused; no controller gives -20004")
{
    Fixture f;
    // A negative port is refused at registration, as is a null handler. Neither leaves anything to
    // dispatch.
    CHECK_EQ (f.registerWith ("Gain", -1, &Handlers::fill), AAX_ERROR_INVALID_ARGUMENT);
    CHECK_EQ (f.dispatcher.RegisterPacket ("Gain", 3, nullptr), AAX_ERROR_INVALID_ARGUMENT);
    CHECK_EQ (f.dispatcher.Dispatch(), AAX_SUCCESS);
    CHECK (f.handlers.calls.empty());

    AAX_CPacketDispatcher uninitialized;
    const Handler fill (&f.handlers, &Handlers::fill);
    uninitialized.RegisterPacket ("Gain", 3, &fill);
    // A dispatcher never given a controller still accepts a registration, but Dispatch returns
    // AAX_ERROR_NULL_OBJECT.
    CHECK_EQ (uninitialized.Dispatch(), AAX_ERROR_NULL_OBJECT);
}

TEST_CASE ("a handler may call back into the dispatcher on the dispatching thread")
{
    Fixture f;
    f.registerWith ("a", 1, &Handlers::fillAndMarkOther);
    f.registerWith ("z", 2, &Handlers::fill);
    f.dispatcher.Dispatch();
    f.dispatcher.SetDirty ("a");
    f.handlers.probeLock = true;
    // The first Dispatch gave "a;z;". Here "a" marks "z" again and "z" is still reached in the
    // same walk, which adds "a;z;".
    f.dispatcher.Dispatch();  // "a" marks "z" again, which comes later in the same walk
    CHECK_EQ (str (f.handlers.calls), std::string ("a;z;a;z;"));
    CHECK (f.handlers.strangerWaited);

    // The outer call released the lock: the other thread's SetDirty went through, and "a" is
    // dirty again. (Should the lock still be held, the program stops here instead of hanging.)
    const bool released = f.handlers.stranger.wait_for (std::chrono::seconds (20)) == std::future_status::ready;
    CHECK (released);
    if (! released)
    {
        std::fprintf (stderr, "the dispatcher's lock is still held after Dispatch\n");
        // std::_Exit ends the process without running destructors, including the future's, whose
        // wait on a blocked thread would never return.
        std::_Exit (1);
    }
    CHECK_EQ (f.handlers.stranger.get(), AAX_SUCCESS);
    f.handlers.probeLock = false;
    f.dispatcher.Dispatch();
    // The stranger's SetDirty("a") went through after the previous Dispatch. With probeLock off,
    // "a" marks "z" again, so both post once more.
    CHECK_EQ (str (f.handlers.calls), std::string ("a;z;a;z;a;z;"));
}

namespace
{
// A parameter reporting its value through one typed getter only.
class TypedParameter : public AAX_CParameter<float>
{
public:
    enum Kind { asBool, asFloat, asInt32, asDouble, asNothing };
    TypedParameter (Kind k, float value)
        : AAX_CParameter<float> ("p", AAX_CString ("p"), value, AAX_CLinearTaperDelegate<float, 0> (-10, 10),
                                 AAX_CNumberDisplayDelegate<float, 3, 0>()),
          kind (k)
    {
    }
    // Each getter answers only for its own kind. The comma expression stores the value and then
    // yields true.
    bool GetValueAsBool (bool* out) const override { return kind == asBool && (*out = GetValue() != 0, true); }
    bool GetValueAsFloat (float* out) const override { return kind == asFloat && AAX_CParameter<float>::GetValueAsFloat (out); }
    bool GetValueAsInt32 (int32_t* out) const override { return kind == asInt32 && (*out = int32_t (GetValue()), true); }
    bool GetValueAsDouble (double* out) const override { return kind == asDouble && (*out = GetValue(), true); }
    Kind kind;
};
} // namespace

TEST_CASE ("single-value packets: the first typed getter that answers fills the packet")
{
    struct Case
    {
        TypedParameter::Kind kind;
        float value;
        std::vector<uint8_t> bytes;
    };
    // Returns the raw bytes of a value, so that expected packets can be compared byte for byte.
    auto bytesOf = [] (auto v) {
        std::vector<uint8_t> b (sizeof v);
        std::memcpy (b.data(), &v, sizeof v);
        return b;
    };
    // A bool answer is posted as a 4-byte int32 (1 or 0). Float and int32 answers take 4 bytes,
    // and a double takes 8.
    const Case cases[] {
        { TypedParameter::asBool, 1.0f, bytesOf (int32_t (1)) },
        { TypedParameter::asBool, 0.0f, bytesOf (int32_t (0)) },
        { TypedParameter::asFloat, 0.25f, bytesOf (0.25f) },
        { TypedParameter::asInt32, -7.0f, bytesOf (int32_t (-7)) },
        { TypedParameter::asDouble, 2.5f, bytesOf (2.5) },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT ("kind " << int (c.kind) << " value " << c.value);
        Fixture f;
        TypedParameter parameter (c.kind, c.value);
        f.lookup.parameters["MasterBypassID"] = &parameter;
        // With no handler given, the packet is built from the parameter's typed getters.
        f.dispatcher.RegisterPacket ("MasterBypassID", 3);
        CHECK_EQ (f.dispatcher.Dispatch(), AAX_SUCCESS);
        REQUIRE (f.sink.posted.size() == 1);
        CHECK_EQ (f.sink.posted[0].port, 3);
        CHECK (f.sink.posted[0].bytes == c.bytes);
    }

    Fixture f;
    TypedParameter silent (TypedParameter::asNothing, 1.0f);
    f.lookup.parameters["silent"] = &silent;
    AAX_CPacketBuffer packet (3);
    // A parameter that answers no typed getter, and an id the lookup does not know, both give
    // AAX_ERROR_NULL_OBJECT. The packet reports size 0 afterwards.
    CHECK_EQ (f.dispatcher.GenerateSingleValuePacket ("silent", packet), AAX_ERROR_NULL_OBJECT);
    CHECK_EQ (f.dispatcher.GenerateSingleValuePacket ("unknown", packet), AAX_ERROR_NULL_OBJECT);
    CHECK_EQ (packet.GetSize(), 0);
    // An unknown id can still be registered, but its Dispatch posts nothing.
    f.dispatcher.RegisterPacket ("unknown", 3);
    f.dispatcher.Dispatch();
    CHECK (f.sink.posted.empty());
}

TEST_CASE ("owner mutex: the holder's second Lock does not wait; only the holder's Unlock releases")
{
    AAX_COwnerMutex mutex;
    // Lock returns true when it takes the mutex and false when the calling thread already holds
    // it.
    CHECK (mutex.Lock());
    CHECK (! mutex.Lock());
    std::thread stranger ([&] { mutex.Unlock(); });  // not the holder: nothing happens
    stranger.join();
    // The holder has locked three times but Unlocked none. A single Unlock below is enough to
    // release it, because repeat locks are not counted.
    CHECK (! mutex.Lock());  // still held by this thread

    bool taken = false;
    // The waiter's Lock blocks until the holder's Unlock, then returns true.
    std::thread waiter ([&] { taken = mutex.Lock(); mutex.Unlock(); });
    mutex.Unlock();  // the waiter gets it only now
    waiter.join();
    CHECK (taken);
    CHECK (mutex.Lock());
    mutex.Unlock();
}

TEST_CASE ("parameter updates and coefficient generation on two threads")
{
    Fixture f;
    const Handler fill (&f.handlers, &Handlers::fill);
    const char* ids[] = { "a", "b", "c", "d" };
    for (int i = 0; i < 4; ++i)
        f.dispatcher.RegisterPacket (ids[i], i, &fill);

    // One thread marks packets dirty while this thread dispatches, 3000 times each. The final
    // Dispatch posts whatever was still dirty when the updates ended.
    constexpr int rounds = 3000;
    std::thread updates ([&] {
        for (int i = 0; i < rounds; ++i)
            f.dispatcher.SetDirty (ids[i % 4]);
    });
    for (int i = 0; i < rounds; ++i)
        f.dispatcher.Dispatch();
    updates.join();
    f.dispatcher.Dispatch();

    // Every post carries what its handler wrote; handler calls and posts match one to one.
    CHECK_EQ (f.sink.posted.size(), f.handlers.calls.size());
    for (size_t i = 0; i < f.sink.posted.size(); ++i)
        CHECK_EQ (int32At (f.sink.posted[i]), int32_t (i + 1));
}
