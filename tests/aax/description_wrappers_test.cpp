// The description-side host wrappers against a recording host: slots, fallbacks, the
// stem-format rule, pointer properties kept locally, copied maps, process procedures
// registered one by one, feature infos, and the ownership cascade from the collection down.
#include "tests/harness/check.h"

#include <deque>
#include <utility>
#include <memory>

#include "AAX_Errors.h"
#include "AAX_VCollection.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VFeatureInfo.h"
#include "AAX_VPropertyMap.h"
#include "tests/aax/fake_host.h"
#include "tests/aax/wrapper_cases.h"

using namespace rechost;
using namespace std::string_literals;  // host objects appear in recorded arguments by their names, unquoted

namespace
{
// The raw result the cases expect when a wrapper has no host object behind a call. It is kept as a
// plain number so the expectations read as the test names do.
constexpr int64_t nullObject = -20004;
// The raw result the cases expect when the host object lacks the interface version a call needs.
constexpr int64_t unimplemented = -20009;

// A host whose factory makes collections, descriptors and property maps, each named after
// what it is and its version: "fx1.v2" is the second version of the first effect descriptor.
struct DescriptionHostSetup
{
    // Passing false leaves the host unknown without a component factory. The no-factory and
    // null-interface tests rely on this, because nothing can then be made through the factory.
    explicit DescriptionHostSetup (bool withFactory = true)
    {
        if (withFactory)
            host.answer (ids::factory, &factory);
    }

    // The wrappers see the host only through this pointer. Every host query, and the reference the
    // wrappers take on the host, is recorded by the host object under the name "host".
    IACFUnknown* unknown() { return reinterpret_cast<IACFUnknown*> (&host); }

    // Registers a single host collection with the factory under the collection class and
    // interface, so a later AAX_VCollection picks it up. It must be called before the collection
    // wrapper is constructed.
    Collection& offerCollection()
    {
        auto& c = make<Collection> ("coll.v1");
        factory.creates (ids::collectionClass, ids::collection, { &c });
        return c;
    }

    // The host unknown then answers both the description host and the definition interface. The
    // stem-format rule and DefinitionInterface() both depend on these answers.
    void offerDescriptionHost()
    {
        host.answer (ids::descriptionHost, &descriptionHost);
        host.answer (ids::definition, &definition);
    }

    // `count` objects of a kind, each offering versions 1 to `versions` (v1 made by the factory,
    // later versions queried from v1).
    template <typename HostClass>
    void offer (const char* prefix, const Guid& cls, const std::vector<Guid>& iids, int count, size_t versions)
    {
        // Only the v1 objects go to the factory. Later versions are reached by querying v1 for the
        // next interface id.
        std::vector<Object*> made;
        // When versions is 0 the loop makes nothing, but factory.creates is still called with an
        // empty list. A wrapper then finds a factory that yields no object, which is how the tests
        // exercise the fallbacks.
        for (int made_ = 0; made_ < count && versions > 0; ++made_)
        {
            // The counter starts at zero, so the first object of a kind is numbered 1. Numbering
            // carries on across calls within one setup, so offerMaps(2, 3) makes map1 and map2.
            const std::string name = prefix + std::to_string (++numbered[prefix]);
            auto& v1 = makeVersion<HostClass> (name + ".v1");
            // Version v answers iids[v - 1], so iids needs at least `versions` entries. Example:
            // offerEffects(1, 2) makes fx1.v1, which answers ids::effectV2 with fx1.v2. Later
            // versions are answered only by v1, not by each other.
            for (size_t v = 2; v <= versions; ++v)
                v1.answer (iids[v - 1], &makeVersion<HostClass> (name + ".v" + std::to_string (v)));
            made.push_back (&v1);
        }
        // The tests below expect these objects to be handed out in the order they were made. For
        // example, a component's NewPropertyMap gets map1 and the copy made after it gets map2.
        factory.creates (cls, iids[0], made);
    }
    void offerEffects (int count, size_t versions)
    {
        offer<EffectDescriptor> ("fx", ids::effectClass, { ids::effectV1, ids::effectV2 }, count, versions);
    }
    void offerComponents (int count, size_t versions)
    {
        offer<ComponentDescriptor> ("cd", ids::componentClass, { ids::componentV1, ids::componentV2, ids::componentV3 }, count, versions);
    }
    void offerMaps (int count, size_t versions)
    {
        offer<PropertyMap> ("map", ids::propertyMapClass, { ids::propertyMapV1, ids::propertyMapV2, ids::propertyMapV3 }, count, versions);
    }

    // Searches linearly by full name, version suffix included. It throws rather than returning a
    // stray object, so a misspelt name fails the test. The static_cast relies on the caller naming
    // the right T.
    template <typename T>
    T& find (const std::string& name)
    {
        for (auto& o : objects)
            if (o->name() == name)
                return *static_cast<T*> (o.get());
        throw std::runtime_error ("no host object " + name);
    }
    // Strips the version suffix, so "map1.v3" becomes "map1", and returns the store that all
    // versions of that map share. A value written through any version is therefore visible through
    // every other version. at() throws for a map that was never offered.
    PropertyStore& storeOf (const std::string& mapName) { return stores.at (storeIndex.at (mapName.substr (0, mapName.find ('.')))); }

    // Every reference the plug-in took has been given back.
    void checkAllReleased()
    {
        // Every reference the wrappers took on the host, the factory, the description host, the
        // definition and each made object must have been given back by now.
        CHECK_EQ (host.refs, 0);
        CHECK_EQ (factory.refs, 0);
        CHECK_EQ (descriptionHost.refs, 0);
        CHECK_EQ (definition.refs, 0);
        for (auto& o : objects)
        {
            // Labels any failing refs check with the object's name, such as "cd1.v2".
            CHECK_CONTEXT (o->name());
            CHECK_EQ (o->refs, 0);
        }
    }

    // The log is declared first so that it is constructed before the objects below, which take it
    // in their constructors. Members are built in declaration order.
    Log log;
    Object host { log, "host" };
    Factory factory { log, "factory" };
    DescriptionHost descriptionHost { log, "deschost" };
    Object definition { log, "definition" };

private:
    template <typename T>
    T& make (const std::string& name)
    {
        // The deque of shared pointers owns every host object for the setup's lifetime. The
        // returned reference points at the heap object, so it stays valid however many objects are
        // added later.
        objects.push_back (std::make_shared<T> (log, name));
        return static_cast<T&> (*objects.back());
    }
    template <typename HostClass>
    HostClass& makeVersion (const std::string& name)
    {
        // Property maps need a store, which is chosen per map name rather than per version. This
        // is what lets storeOf("map1") see the values set through map1.v3.
        if constexpr (std::is_same_v<HostClass, PropertyMap>)
        {
            const std::string map = name.substr (0, name.find ('.'));
            if (storeIndex.count (map) == 0)
            {
                // The index is taken before emplace_back, so it is the position of the new store.
                storeIndex[map] = stores.size();
                stores.emplace_back();
            }
            // Each PropertyMap keeps a reference into `stores`. A deque keeps references to its
            // elements valid on emplace_back, which a vector would not.
            objects.push_back (std::make_shared<PropertyMap> (log, name, stores[storeIndex[map]]));
            return static_cast<PropertyMap&> (*objects.back());
        }
        else
            return make<HostClass> (name);
    }

    // Shared pointers delete each object as what it is: host objects have no virtual destructor.
    std::deque<std::shared_ptr<Object>> objects;
    std::deque<PropertyStore> stores;
    std::map<std::string, size_t> storeIndex;
    // Holds a per-prefix counter that feeds the numbering of new objects, so "fx", "cd" and "map"
    // each count from 1.
    std::map<std::string, int> numbered;  // objects of a kind offered so far
};

// A descriptor's cases on hosts offering 0 to `versions` of its interface; deleting it gives
// back its versions newest first, then the host unknown.
template <typename Descriptor>
void runDescriptorCases (const std::vector<WrapperCase<Descriptor>>& cases, size_t versions,
                         void (DescriptionHostSetup::*offer) (int, size_t), const std::string& prefix)
{
    // The loop runs from zero versions up to all of them. Zero means the factory hands out
    // nothing, so every case must take its fallback.
    for (size_t offered = 0; offered <= versions; ++offered)
    {
        CHECK_CONTEXT (prefix << " with " << offered << " version(s)");
        DescriptionHostSetup setup;
        (setup.*offer) (1, offered);
        // Constructing the wrapper is what pulls fx1.v1 or cd1.v1 from the factory and queries it
        // for the newer versions.
        auto descriptor = std::make_unique<Descriptor> (setup.unknown());
        checkWrapperCases (cases, *descriptor, setup.log, offered, prefix);
        // Clearing the log here means the release check below sees only what deleting the
        // descriptor gives back.
        setup.log.clear();
        descriptor.reset();
        // For example, "cd1" with 3 versions must release cd1.v3, cd1.v2, cd1.v1 and then host, in
        // that order.
        CHECK_EQ (str (setup.log.releases), newestFirst (prefix, offered, { "host" }));
        setup.checkAllReleased();
    }
}
} // namespace

TEST_CASE ("collection operations reach slots 7 to 11, or answer -20004 without a host collection")
{
    // Effects and maps are offered in both runs, so NewDescriptor and MakePropertyMap return
    // wrappers even when the collection itself has no host object.
    for (bool withCollection : { false, true })
    {
        CHECK_CONTEXT ("host collection " << withCollection);
        DescriptionHostSetup setup;
        if (withCollection)
            setup.offerCollection();
        setup.offerEffects (1, 1);
        setup.offerMaps (1, 1);
        {
            AAX_VCollection collection (setup.unknown());
            AAX_IEffectDescriptor* effect = collection.NewDescriptor();
            AAX_IPropertyMap* map = collection.MakePropertyMap();
            REQUIRE (effect != nullptr);
            REQUIRE (map != nullptr);
            using C = WrapperCase<AAX_VCollection>;
            // Arguments record the effect and map as fx1.v1 and map1.v1, the host objects behind
            // the wrappers. The collection therefore passes each wrapper's host object to the
            // host, not the wrapper. The number after each name is the interface version the call
            // needs.
            const std::vector<C> cases {
                { "AddEffect", 1, [&] (auto& w) { return w.AddEffect ("com.reziz.fx", effect); }, 7, args ("com.reziz.fx", "fx1.v1"s), nullObject },
                { "SetManufacturerName", 1, [] (auto& w) { return w.SetManufacturerName ("Reziz"); }, 8, args ("Reziz"), nullObject },
                { "AddPackageName", 1, [] (auto& w) { return w.AddPackageName ("Reziz"); }, 9, args ("Reziz"), nullObject },
                { "SetPackageVersion", 1, [] (auto& w) { return w.SetPackageVersion (0x10002u); }, 10, args (0x10002u), nullObject },
                { "SetProperties", 1, [&] (auto& w) { return w.SetProperties (map); }, 11, args ("map1.v1"s), nullObject },
                { "SetProperties (null)", 1, [] (auto& w) { return w.SetProperties (nullptr); }, 11, args (nullptr), nullObject },
            };
            // The version count is 1 when the host collection exists and 0 without it, so each
            // case expects either its slot or the nullObject fallback.
            checkWrapperCases (cases, collection, setup.log, withCollection ? 1 : 0, "coll");

            setup.log.clear();
            // A null descriptor is refused before any host call is made, even when a host
            // collection exists.
            CHECK_EQ (collection.AddEffect ("x", nullptr), AAX_ERROR_NULL_OBJECT);  // never reaches the host
            CHECK (setup.log.calls.empty());
            CHECK_EQ (describe (collection.HostObject()), withCollection ? "coll.v1"s : "null"s);
        }
        // The test never deletes the effect or the map, yet every reference is back once the
        // collection goes out of scope. The collection therefore disposes of what it made.
        setup.checkAllReleased();
    }
}

TEST_CASE ("a host without a component factory: descriptors are still made and answer -20004")
{
    // Only the host unknown exists here. There is no factory, description host or definition.
    DescriptionHostSetup setup (false);
    {
        AAX_VCollection collection (setup.unknown());
        AAX_IEffectDescriptor* effect = collection.NewDescriptor();
        REQUIRE (effect != nullptr);
        CHECK_EQ (collection.AddEffect ("fx", effect), AAX_ERROR_NULL_OBJECT);
        CHECK_EQ (effect->AddName ("Reziz"), AAX_ERROR_NULL_OBJECT);
        // Without a factory no property map can be made, so both NewPropertyMap and
        // MakePropertyMap answer null instead of an empty wrapper.
        CHECK (effect->NewPropertyMap() == nullptr);
        CHECK (collection.MakePropertyMap() == nullptr);
        AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
        REQUIRE (component != nullptr);
        CHECK_EQ (component->AddAudioIn (1), AAX_ERROR_NULL_OBJECT);
        CHECK (component->NewPropertyMap() == nullptr);
        // A default-constructed map has no host object. Copying it still needs a factory to make
        // the destination, so the copy is null here.
        AAX_VPropertyMap source;
        CHECK (component->CopyPropertyMap (source) == nullptr);
        CHECK (collection.DescriptionHost() == nullptr);
    }
    setup.checkAllReleased();
    // No call at all reaches a host object, because every operation stopped at the missing object.
    CHECK (setup.log.calls.empty());
}

TEST_CASE ("constructors throw ACF_NULL_INTERFACE for a factory reported without an object, and keep no reference")
{
    using Make = std::function<void (IACFUnknown*)>;
    // Each maker builds a wrapper that goes out of scope straight away, so any exception comes
    // from its constructor.
    const std::pair<const char*, Make> cases[] {
        { "collection", [] (IACFUnknown* u) { AAX_VCollection c (u); } },
        { "effect descriptor", [] (IACFUnknown* u) { AAX_VEffectDescriptor d (u); } },
        { "component descriptor", [] (IACFUnknown* u) { AAX_VComponentDescriptor d (u); } },
    };
    for (const auto& c : cases)
    {
        CHECK_CONTEXT (c.first);
        DescriptionHostSetup setup (false);
        setup.offerDescriptionHost();
        // The factory query succeeds but yields no object. This differs from setup (false), where
        // the host does not answer the query at all.
        setup.host.answer (ids::factory, nullptr);
        // The value starts at 0, so a constructor that does not throw fails the check below.
        AAX_Result thrown = 0;
        try
        {
            c.second (setup.unknown());
        }
        catch (AAX_ThrownACFCode code)
        {
            thrown = code;
        }
        CHECK_EQ (thrown, ACF_NULL_INTERFACE);
        // References taken before the throw, on the host, the description host or the definition,
        // must have been given back.
        setup.checkAllReleased();
    }
    // A property map made on such a host is an empty map, not an exception.
    DescriptionHostSetup setup (false);
    setup.host.answer (ids::factory, nullptr);
    // Create does not throw on this host. It returns a wrapper whose operations all take the
    // null-object fallback.
    std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (setup.unknown()));
    REQUIRE (map != nullptr);
    CHECK (map->HostObject() == nullptr);
    CHECK_EQ (map->AddProperty (AAX_eProperty_CanBypass, 1), AAX_ERROR_NULL_OBJECT);
}

TEST_CASE ("effect descriptor operations reach their version's slot, or answer -20004 / -20009")
{
    // The address of procedure is passed to AddProcProcPtr and must appear unchanged among the
    // recorded arguments.
    int procedure = 0;
    using C = WrapperCase<AAX_VEffectDescriptor>;
    // Only AddControlMIDINode needs version 2, at slot 11. The other calls use version 1 at slots
    // 3 to 10. Enum arguments are recorded as plain integers, for example AAX_EResourceType (1) as
    // 1.
    const std::vector<C> cases {
        { "AddComponent (null)", 1, [] (auto& w) { return w.AddComponent (nullptr); }, 3, args (nullptr), nullObject },
        { "AddName", 1, [] (auto& w) { return w.AddName ("Reziz"); }, 4, args ("Reziz"), nullObject },
        { "AddCategory", 1, [] (auto& w) { return w.AddCategory (0x20u); }, 5, args (0x20u), nullObject },
        { "AddCategoryBypassParameter", 1, [] (auto& w) { return w.AddCategoryBypassParameter (0x20u, "Bypass"); }, 6, args (0x20u, "Bypass"), nullObject },
        { "AddProcPtr", 1, [&] (auto& w) { return w.AddProcPtr (&procedure, 1u); }, 7, args (&procedure, 1u), nullObject },
        { "SetProperties (null)", 1, [] (auto& w) { return w.SetProperties (nullptr); }, 8, args (nullptr), nullObject },
        { "AddResourceInfo", 1, [] (auto& w) { return w.AddResourceInfo (AAX_EResourceType (1), "page"); }, 9, args (1, "page"), nullObject },
        { "AddMeterDescription (null map)", 1, [] (auto& w) { return w.AddMeterDescription (0x696E7074u, "In", nullptr); }, 10, args (0x696E7074u, "In", nullptr), nullObject },
        { "AddControlMIDINode", 2, [] (auto& w) { return w.AddControlMIDINode (5u, AAX_EMIDINodeType (2), "midi", 0xFFFFu); }, 11, args (5u, 2, "midi", 0xFFFFu), unimplemented },
    };
    // The cases run with 0, 1 and 2 offered versions of the effect descriptor.
    runDescriptorCases (cases, 2, &DescriptionHostSetup::offerEffects, "fx1");
}

TEST_CASE ("component descriptor operations reach their version's slot, or answer -20004 / -20009")
{
    const AAX_CTypeID meters[2] = { 1, 2 };
    AAX_CSelector selector = 0;
    AAX_CSelector selectors[3] = {};
    int procedure = 0;
    // The cast only lets the address of procedure pass as a process procedure. The recorded
    // argument is expected to be that same address.
    const auto proc = reinterpret_cast<AAX_CProcessProc> (&procedure);
    using C = WrapperCase<AAX_VComponentDescriptor>;
    // Slots do not follow declaration order. AddReservedField uses slot 4, AddMeters 18,
    // AddTemporaryData 19 (version 2) and AddProcessProcsFromProperties 20 (version 3). The
    // selector output pointers are not among the recorded arguments.
    const std::vector<C> cases {
        { "Clear", 1, [] (auto& w) { return w.Clear(); }, 3, "", nullObject },
        { "AddAudioIn", 1, [] (auto& w) { return w.AddAudioIn (1); }, 5, args (1), nullObject },
        { "AddAudioOut", 1, [] (auto& w) { return w.AddAudioOut (2); }, 6, args (2), nullObject },
        { "AddAudioBufferLength", 1, [] (auto& w) { return w.AddAudioBufferLength (0); }, 7, args (0), nullObject },
        { "AddSampleRate", 1, [] (auto& w) { return w.AddSampleRate (8); }, 8, args (8), nullObject },
        { "AddClock", 1, [] (auto& w) { return w.AddClock (9); }, 9, args (9), nullObject },
        { "AddSideChainIn", 1, [] (auto& w) { return w.AddSideChainIn (4); }, 10, args (4), nullObject },
        { "AddDataInPort", 1, [] (auto& w) { return w.AddDataInPort (3, 4, AAX_eDataInPortType_Buffered); }, 11, args (3, 4u, 1), nullObject },
        { "AddAuxOutputStem", 1, [] (auto& w) { return w.AddAuxOutputStem (5, 0x20002, "Aux"); }, 12, args (5, 0x20002, "Aux"), nullObject },
        { "AddPrivateData", 1, [] (auto& w) { return w.AddPrivateData (6, 64, 0u); }, 13, args (6, 64, 0u), nullObject },
        { "AddTemporaryData", 2, [] (auto& w) { return w.AddTemporaryData (7, 128u); }, 19, args (7, 128u), unimplemented },
        { "AddDmaInstance", 1, [] (auto& w) { return w.AddDmaInstance (8, 2); }, 14, args (8, 2), nullObject },
        { "AddMeters", 1, [&] (auto& w) { return w.AddMeters (9, meters, 2u); }, 18, args (9, meters, 2u), nullObject },
        { "AddMIDINode", 1, [] (auto& w) { return w.AddMIDINode (10, AAX_EMIDINodeType (1), "in", 1u); }, 15, args (10, 1, "in", 1u), nullObject },
        { "AddReservedField", 1, [] (auto& w) { return w.AddReservedField (11, 3u); }, 4, args (11, 3u), nullObject },
        { "AddProcessProc_Native", 1, [&] (auto& w) { return w.AddProcessProc_Native (proc, nullptr, nullptr, nullptr, &selector); },
          16, args (&procedure, nullptr, nullptr, nullptr), nullObject, 0 },
        { "AddTIProcessProc", 1, [&] (auto& w) { return w.AddTIProcessProc ("ti.dll", "proc", nullptr, "init", "bg", &selector); },
          17, args ("ti.dll", "proc", nullptr, "init", "bg"), nullObject, 0 },
        { "AddProcessProcsFromProperties (null map)", 3, [&] (auto& w) { return w.AddProcessProcsFromProperties (nullptr, selectors, 3); },
          20, args (nullptr, selectors, 3), nullObject },
    };
    // The cases run with 0 to 3 offered versions of the component descriptor.
    runDescriptorCases (cases, 3, &DescriptionHostSetup::offerComponents, "cd1");
}

TEST_CASE ("property map operations reach their version's slot; pointer properties are kept locally before version 3")
{
    AAX_CPropertyValue value = 0;
    AAX_CPointerPropertyValue pointerValue = 0;
    const AAX_CTypeID idArray[2] = { 7, 8 };
    const AAX_CTypeID* idsOut = nullptr;
    uint32_t count = 0;
    using C = WrapperCase<AAX_VPropertyMap>;
    // Property ids are recorded as unsigned numbers: PlugInID_Native as 13, CanBypass as 20,
    // NativeProcessProc as 36 and NativeInstanceInitProc as 37. The Get calls convert their
    // boolean to int64_t so they can share the case type.
    const std::vector<C> cases {
        { "GetProperty", 1, [&] (auto& w) { return int64_t (w.GetProperty (AAX_eProperty_PlugInID_Native, &value)); }, 3, args (13u, &value), 0, 1 },
        { "AddProperty", 1, [] (auto& w) { return w.AddProperty (AAX_eProperty_CanBypass, 1); }, 4, args (20u, 1), nullObject },
        { "RemoveProperty", 1, [] (auto& w) { return w.RemoveProperty (AAX_eProperty_CanBypass); }, 5, args (20u), nullObject },
        { "AddPropertyWithIDArray", 2, [&] (auto& w) { return w.AddPropertyWithIDArray (AAX_EProperty (300), idArray, 2u); }, 6, args (300u, idArray, 2u), unimplemented },
        { "GetPropertyWithIDArray", 2, [&] (auto& w) { return int64_t (w.GetPropertyWithIDArray (AAX_EProperty (300), &idsOut, &count)); }, 7, args (300u, &idsOut, &count), 0, 1 },
        // Without version 3 these go to the local map: 36 is not there yet, 37 is pointer-valued.
        { "GetPointerProperty", 3, [&] (auto& w) { return int64_t (w.GetPointerProperty (AAX_eProperty_NativeProcessProc, &pointerValue)); }, 8, args (36u, &pointerValue), 0, 1 },
        { "AddPointerProperty", 3, [] (auto& w) { return w.AddPointerProperty (AAX_eProperty_NativeInstanceInitProc, AAX_CPointerPropertyValue (5)); }, 9, args (37u, int64_t (5)), 0 },
    };
    for (size_t offered = 0; offered <= 3; ++offered)
    {
        CHECK_CONTEXT ("property map with " << offered << " version(s)");
        DescriptionHostSetup setup;
        setup.offerMaps (1, offered);
        if (offered > 0)
        {
            // Seeding id 13 and pointer id 36 gives the Get calls that reach the host something to
            // find.
            setup.storeOf ("map1").values[13] = 5;
            setup.storeOf ("map1").pointers[36] = 77;
        }
        std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (setup.unknown()));
        REQUIRE (map != nullptr);
        // HostObject is the newest version offered, for example map1.v2 when two are offered. With
        // nothing offered it is null.
        CHECK_EQ (describe (map->HostObject()), offered == 0 ? std::string ("null") : "map1.v" + std::to_string (offered));
        checkWrapperCases (cases, *map, setup.log, offered, "map1");
        setup.log.clear();
        map.reset();
        // Unlike the descriptors, no "host" entry is expected at the end, so the map keeps no
        // reference on the host unknown.
        CHECK_EQ (str (setup.log.releases), newestFirst ("map1", offered));
        setup.checkAllReleased();
    }
}

TEST_CASE ("pointer properties without version 3: ids 36 to 42 stored and replaced, others -20009")
{
    DescriptionHostSetup setup;
    // With only two versions, pointer properties cannot reach the host and are held by the
    // wrapper.
    setup.offerMaps (1, 2);
    std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (setup.unknown()));
    int procedure = 0;
    CHECK_EQ (map->AddPointerProperty (AAX_eProperty_NativeProcessProc, AAX_CPointerPropertyValue (11)), AAX_SUCCESS);
    AAX_CPointerPropertyValue v = 0;
    CHECK (map->GetPointerProperty (AAX_eProperty_NativeProcessProc, &v));
    CHECK_EQ (v, 11);
    // Adding the same id again replaces the stored value. The new value is the pointer converted
    // through intptr_t, which is what the next check compares against.
    CHECK_EQ (map->AddPointerProperty (AAX_eProperty_NativeProcessProc, static_cast<const void*> (&procedure)), AAX_SUCCESS);
    CHECK (map->GetPointerProperty (AAX_eProperty_NativeProcessProc, &v));
    CHECK_EQ (v, AAX_CPointerPropertyValue (reinterpret_cast<intptr_t> (&procedure)));
    // Ids 43 and 35, just outside the accepted range, are refused. TIBackgroundProc is accepted,
    // so it falls inside that range.
    CHECK_EQ (map->AddPointerProperty (AAX_EProperty (43), AAX_CPointerPropertyValue (1)), AAX_ERROR_UNIMPLEMENTED);
    CHECK_EQ (map->AddPointerProperty (AAX_EProperty (35), AAX_CPointerPropertyValue (1)), AAX_ERROR_UNIMPLEMENTED);
    CHECK_EQ (map->AddPointerProperty (AAX_eProperty_TIBackgroundProc, AAX_CPointerPropertyValue (1)), AAX_SUCCESS);
    CHECK (! map->GetPointerProperty (AAX_EProperty (43), &v));
    // A null output pointer makes the lookup report false even for an id that is stored.
    CHECK (! map->GetPointerProperty (AAX_eProperty_NativeProcessProc, nullptr));
    // The host store stays empty, which shows that every pointer value above lives in the wrapper.
    CHECK (setup.storeOf ("map1").pointers.empty());  // nothing reached the host
}

TEST_CASE ("stem formats a host without a description host cannot know are refused with -20039")
{
    struct Case
    {
        uint32_t id;
        uint32_t value;
        bool refusedWithoutDescriptionHost;
    };
    // Only ids 51 and 52 with the first three values are refused, and only when no description
    // host exists. Ids 50 and 53 pass even with a value that id 51 would have refused.
    const Case cases[] {
        { 51, 13u << 16, true },        { 52, (13u << 16) | 2, true }, { 51, 0x7FFFu << 16, true },
        { 51, 12u << 16, false },       { 52, 0xFF9C0000u, false },    { 51, 0xFFFF0000u, false },
        { 50, 13u << 16, false },       { 53, 200u << 16, false },
    };
    for (bool withDescriptionHost : { false, true })
        for (const auto& c : cases)
        {
            CHECK_CONTEXT ("id " << c.id << " value " << c.value << " description host " << withDescriptionHost);
            DescriptionHostSetup setup;
            setup.offerMaps (1, 1);
            if (withDescriptionHost)
                setup.offerDescriptionHost();
            std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (setup.unknown()));
            // Clearing the log after Create means last() and calls.empty() below see only the
            // AddProperty call.
            setup.log.clear();
            const AAX_Result result = map->AddProperty (AAX_EProperty (c.id), AAX_CPropertyValue (c.value));
            if (c.refusedWithoutDescriptionHost && ! withDescriptionHost)
            {
                // The refusal comes from the wrapper itself, so no host call is logged.
                CHECK_EQ (result, AAX_ERROR_PROPERTY_UNDEFINED);
                CHECK (setup.log.calls.empty());
            }
            else
            {
                CHECK_EQ (result, 1004);
                // The value is recorded as int32_t, so 0xFF9C0000 appears as a negative number in
                // the expected arguments.
                CHECK_EQ (setup.log.last(), (Call { "map1.v1", 4, args (c.id, int32_t (c.value)) }));
            }
        }
}

TEST_CASE ("a property map finds the description host on the first object that has it")
{
    DescriptionHostSetup setup;
    setup.offerMaps (1, 3);
    // Only map1.v3 answers the description host query. The host unknown, which answered it in the
    // previous test, does not.
    setup.find<PropertyMap> ("map1.v3").answer (ids::descriptionHost, &setup.descriptionHost);  // not the host unknown
    std::unique_ptr<AAX_VPropertyMap> map (AAX_VPropertyMap::Create (setup.unknown()));
    // Id 51 with 13 << 16 was refused without a description host in the previous test. Its success
    // here shows the wrapper found the description host on map1.v3.
    CHECK_EQ (map->AddProperty (AAX_eProperty_InputStemFormat, 13 << 16), 1004);
    setup.log.clear();
    map.reset();
    // The description host is released first, so the map took its own reference on it when it
    // found it.
    CHECK_EQ (str (setup.log.releases), str (std::vector<std::string> { "deschost", "map1.v3", "map1.v2", "map1.v1" }));
    setup.checkAllReleased();
}

TEST_CASE ("CopyPropertyMap copies ids 10 to 401, values first, pointers where there is no value")
{
    DescriptionHostSetup setup;
    setup.offerComponents (1, 1);
    // Two maps are offered: map1 is the source made by NewPropertyMap and map2 receives the copy.
    // Each has three versions, so the copy is written through map2.v3.
    setup.offerMaps (2, 3);
    auto& source = setup.storeOf ("map1");
    // Ids 9 and 402 lie outside 10 to 401 and are dropped. Ids 10, 36 and 401 are copied as
    // values.
    source.values = { { 9, 1 }, { 10, 2 }, { 36, 3 }, { 401, 4 }, { 402, 5 } };
    // Pointer 36 is skipped because id 36 already has a value. Pointer 37 is copied. Pointer 403
    // is out of range.
    source.pointers = { { 36, 30 }, { 37, 31 }, { 403, 32 } };
    {
        AAX_VComponentDescriptor component (setup.unknown());
        AAX_IPropertyMap* sourceMap = component.NewPropertyMap();
        AAX_IPropertyMap* copy = component.CopyPropertyMap (*sourceMap);
        REQUIRE (copy != nullptr);
        CHECK_EQ (describe (copy->HostObject()), std::string ("map2.v3"));
        const auto& copied = setup.storeOf ("map2");
        CHECK ((copied.values == std::map<uint32_t, int32_t> { { 10, 2 }, { 36, 3 }, { 401, 4 } }));
        CHECK ((copied.pointers == std::map<uint32_t, int64_t> { { 37, 31 } }));
    }
    // The test never deletes sourceMap or copy, so the component owns both.
    setup.checkAllReleased();
}

namespace
{
// A component descriptor without version 3 and a map naming its procedures; pointer
// properties live in the map's host version 3 or, without it, in the wrapper.
struct ManualRegistration
{
    explicit ManualRegistration (size_t mapVersions = 3)
    {
        // The component has only version 1, so AddProcessProcsFromProperties cannot use slot 20.
        // It has to register each procedure itself through slots 16 and 17.
        setup.offerComponents (1, 1);
        // The second map exists for the copy that the native registration receives when the
        // AudioSuite mode is set.
        setup.offerMaps (2, mapVersions);
        component = std::make_unique<AAX_VComponentDescriptor> (setup.unknown());
        // The map is made through the component, so the component owns it and releases it.
        map = component->NewPropertyMap();
    }
    // The AddProperty result is ignored, so a refused property only shows up later as a missing
    // value.
    void set (AAX_EProperty id, AAX_CPropertyValue v) { map->AddProperty (id, v); }
    void setPointer (AAX_EProperty id, const void* p) { map->AddPointerProperty (id, p); }
    // Keeps only the native (slot 16) and TI (slot 17) registration calls on the component. Map
    // and trace traffic in the log is left out.
    std::vector<Call> registrations() const
    {
        std::vector<Call> r;
        for (const auto& c : setup.log.calls)
            if (c.object == "cd1.v1" && (c.slot == 16 || c.slot == 17))
                r.push_back (c);
        return r;
    }

    DescriptionHostSetup setup;
    std::unique_ptr<AAX_VComponentDescriptor> component;
    AAX_IPropertyMap* map = nullptr;
    // The addresses of these ints are the native procedure values. The strings below are passed as
    // pointer properties by address.
    int nativeProc = 0, nativeInit = 0, nativeBackground = 0;
    const char* dll = "reziz.dll";
    const char* tiProc = "tiProcess";
    const char* tiInit = "tiInit";
    const char* tiBackground = "tiBackground";
};
} // namespace

TEST_CASE ("process procedures registered one by one: selectors, capacity, failures, the AudioSuite mode")
{
    // With one map version, pointer properties live in the wrapper. With three, they live in the
    // host store. The registrations must come out the same either way.
    for (size_t mapVersions : { size_t (1), size_t (3) })
    {
        CHECK_CONTEXT ("map with " << mapVersions << " version(s)");
        ManualRegistration r (mapVersions);
        r.set (AAX_eProperty_PlugInID_Native, 1);
        r.set (AAX_eProperty_PlugInID_TI, 2);
        r.setPointer (AAX_eProperty_NativeProcessProc, &r.nativeProc);
        r.setPointer (AAX_eProperty_NativeInstanceInitProc, &r.nativeInit);
        r.setPointer (AAX_eProperty_NativeBackgroundProc, &r.nativeBackground);
        r.setPointer (AAX_eProperty_TIDLLFileName, r.dll);
        r.setPointer (AAX_eProperty_TIProcessProc, r.tiProc);
        r.setPointer (AAX_eProperty_TIInstanceInitProc, r.tiInit);
        r.setPointer (AAX_eProperty_TIBackgroundProc, r.tiBackground);
        // The map's host object name changes with its version: map1.v1 or map1.v3.
        const std::string mapName = describe (r.map->HostObject());

        AAX_CSelector selectors[3] = { 9, 9, 9 };
        CHECK_EQ (r.component->AddProcessProcsFromProperties (r.map, selectors, 3), AAX_SUCCESS);
        // No AudioSuite mode is set, so the native registration receives the map as given. Native
        // comes before TI.
        CHECK_EQ (str (r.registrations()),
                  str (std::vector<Call> {
                      { "cd1.v1", 16, args (&r.nativeProc, mapName, &r.nativeInit, &r.nativeBackground) },
                      { "cd1.v1", 17, args (r.dll, r.tiProc, mapName, r.tiInit, r.tiBackground) } }));
        // The selectors are filled from the two registration results, in order. The third entry,
        // unused, is set to 0.
        CHECK_EQ (selectors[0], 101u);
        CHECK_EQ (selectors[1], 102u);
        CHECK_EQ (selectors[2], 0u);

        r.setup.log.clear();
        AAX_CSelector tooFew[2] = { 9, 9 };
        // Two registrations need three entries, one more than the number of registrations, because
        // of the trailing 0. With only two the call reports overflow.
        CHECK_EQ (r.component->AddProcessProcsFromProperties (r.map, tooFew, 2), AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW);
        CHECK_EQ (r.registrations().size(), size_t (2));  // both registered before the overflow was found
        // Nothing is written into the too-small buffer, even though both registrations reached the
        // host.
        CHECK_EQ (tooFew[0], 9u);
        // A null buffer of size 0 is accepted, so the selectors are optional.
        CHECK_EQ (r.component->AddProcessProcsFromProperties (r.map, nullptr, 0), AAX_SUCCESS);
    }
}

TEST_CASE ("process procedures one by one: a failing registration ends it; a missing procedure is traced")
{
    // Traces from the wrappers are recorded by this installed host for the whole test, including
    // both ManualRegistration scopes.
    fakehost::InstalledHost services;
    {
        ManualRegistration r;
        r.set (AAX_eProperty_PlugInID_AudioSuite, 1);
        r.set (AAX_eProperty_PlugInID_TI, 2);
        // Makes every registration on cd1.v1 fail with -3.
        r.setup.find<ComponentDescriptor> ("cd1.v1").registerResult = -3;
        AAX_CSelector selectors[3] = { 9, 9, 9 };
        // The AudioSuite id calls for a native registration even though no native procedure is
        // set. The failure ends the call with that registration's result, so TI is never attempted
        // and the selectors are left as they were.
        CHECK_EQ (r.component->AddProcessProcsFromProperties (r.map, selectors, 3), -3);
        const auto registrations = r.registrations();
        REQUIRE (registrations.size() == 1);
        // The missing procedure and init and background entries are passed as null, together with
        // the map itself.
        CHECK_EQ (registrations[0].arguments, args (nullptr, "map1.v3"s, nullptr, nullptr));
        CHECK_EQ (selectors[0], 9u);
    }
    // A single trace is emitted, for the missing native procedure.
    REQUIRE (services.traces().size() == 1);
    CHECK_EQ (services.traces()[0].priority, 0x08000000u);
    CHECK_EQ (services.traces()[0].text,
              std::string ("AAX_VComponentDescriptor.cpp: ManuallyAddProcessProcs() - no value found for AAX_eProperty_NativeProcessProc"));

    ManualRegistration r;
    r.set (AAX_eProperty_PlugInID_TI, 2);
    r.setPointer (AAX_eProperty_TIProcessProc, r.tiProc);
    // A TI procedure without a DLL name is traced but still returns success.
    CHECK_EQ (r.component->AddProcessProcsFromProperties (r.map, nullptr, 0), AAX_SUCCESS);
    REQUIRE (services.traces().size() == 2);
    CHECK_EQ (services.traces()[1].text,
              std::string ("AAX_VComponentDescriptor.cpp: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIDLLFileName"));
}

TEST_CASE ("process procedures one by one: the native registration gets a copy without the AudioSuite mode")
{
    // Id 54 is AudioSuiteProcessingMode, as the store checks below show.
    ManualRegistration r;  // its second host map takes the copy
    r.set (AAX_eProperty_PlugInID_Native, 1);
    r.set (AAX_eProperty_PlugInID_TI, 2);
    r.set (AAX_eProperty_AudioSuiteProcessingMode, 4);
    r.setPointer (AAX_eProperty_NativeProcessProc, &r.nativeProc);
    CHECK_EQ (r.component->AddProcessProcsFromProperties (r.map, nullptr, 0), AAX_SUCCESS);
    const auto registrations = r.registrations();
    REQUIRE (registrations.size() == 2);
    // The native registration receives map2.v3, the copy, rather than map1.
    CHECK_EQ (registrations[0].arguments, args (&r.nativeProc, "map2.v3"s, nullptr, nullptr));
    // The TI procedure entries are null because only the native procedure was set.
    CHECK_EQ (registrations[1].arguments, args (nullptr, nullptr, "map1.v3"s, nullptr, nullptr));  // TI: the map as given
    // The copy lacks the mode (id 54) but keeps the native plug-in id (13). The original map1
    // still holds the mode.
    CHECK_EQ (r.setup.storeOf ("map2").values.count (54), size_t (0));
    CHECK_EQ (r.setup.storeOf ("map2").values.at (13), 1);
    CHECK_EQ (r.setup.storeOf ("map1").values.at (54), 4);
}

TEST_CASE ("process procedures from properties: version 3 gets the map; without version 1 or a map -20004")
{
    DescriptionHostSetup setup;
    // Two components are offered but only cd1 is used here. Maps have two versions, so the map is
    // passed as map1.v2.
    setup.offerComponents (2, 3);
    setup.offerMaps (1, 2);
    AAX_VComponentDescriptor withV3 (setup.unknown());
    AAX_IPropertyMap* map = withV3.NewPropertyMap();
    AAX_CSelector selectors[2] = {};
    // With version 3 the whole job goes to slot 20 together with the selector buffer, and the
    // host's result is returned unchanged.
    CHECK_EQ (withV3.AddProcessProcsFromProperties (map, selectors, 2), 1020);
    CHECK_EQ (setup.log.last(), (Call { "cd1.v3", 20, args ("map1.v2"s, selectors, 2) }));

    // Without a factory the descriptor has no version 1 at all, so even a valid map gets the
    // null-object result.
    DescriptionHostSetup bare (false);
    AAX_VComponentDescriptor withoutV1 (bare.unknown());
    AAX_VPropertyMap emptyMap;
    CHECK_EQ (withoutV1.AddProcessProcsFromProperties (&emptyMap, selectors, 2), AAX_ERROR_NULL_OBJECT);
}

TEST_CASE ("description host and feature info: the stem-format feature as JUCE's client asks for it")
{
    DescriptionHostSetup setup;
    setup.offerCollection();
    setup.offerDescriptionHost();
    FeatureInfo feature (setup.log, "feature");
    PropertyStore featureStore;
    PropertyMap featureMap (setup.log, "featuremap", featureStore);
    // Id 51 is InputStemFormat, which the feature map later reports as supported with value 2.
    featureStore.values[51] = 2;
    // The feature and its map answer their own interface queries with themselves, standing as
    // version 1 of each.
    feature.answer (ids::featureInfo, &feature);
    featureMap.answer (ids::propertyMapV1, &featureMap);
    feature.properties = &featureMap;
    setup.descriptionHost.feature = &feature;
    {
        AAX_VCollection collection (setup.unknown());
        // DefinitionInterface returns the definition object offered on the host unknown.
        CHECK (collection.DefinitionInterface() == reinterpret_cast<IACFUnknown*> (&setup.definition));
        const AAX_IDescriptionHost* descriptionHost = static_cast<const AAX_VCollection&> (collection).DescriptionHost();
        REQUIRE (descriptionHost != nullptr);
        // Deleting the info through the unique_ptr gives back its reference on the feature.
        std::unique_ptr<const AAX_IFeatureInfo> info (descriptionHost->AcquireFeatureProperties (AAXATTR_ClientFeature_StemFormat));
        REQUIRE (info != nullptr);
        CHECK_EQ (setup.log.last(), (Call { "deschost", 3, "stem-format" }));
        CHECK (info->FeatureUid() == AAXATTR_ClientFeature_StemFormat);
        AAX_ESupportLevel level = AAX_eSupportLevel_Uninitialized;
        CHECK_EQ (info->SupportLevel (level), AAX_SUCCESS);
        CHECK_EQ (level, AAX_eSupportLevel_ByProperty);
        // The properties wrapper is owned here too. Its deletion returns the reference on
        // featureMap.
        std::unique_ptr<const AAX_IPropertyMap> properties (info->AcquireProperties());
        REQUIRE (properties != nullptr);
        AAX_CPropertyValue supported = 0;
        CHECK (properties->GetProperty (AAX_eProperty_InputStemFormat, &supported));
        CHECK_EQ (supported, 2);

        // A failing host result makes AcquireFeatureProperties return null instead of an info
        // object.
        setup.descriptionHost.result = -1;  // the host knows nothing of the feature
        CHECK (descriptionHost->AcquireFeatureProperties (AAXATTR_ClientFeature_StemFormat) == nullptr);
        setup.descriptionHost.result = 0;
        // A feature without properties makes AcquireProperties return null. The info's support
        // level is left alone.
        feature.properties = nullptr;
        CHECK (info->AcquireProperties() == nullptr);
    }
    setup.checkAllReleased();
    // The feature and its map are not among the setup's objects, so their references are checked
    // separately.
    CHECK_EQ (feature.refs, 0);
    CHECK_EQ (featureMap.refs, 0);

    // A feature info built on no object answers the null-object result and yields no properties.
    AAX_VFeatureInfo onNothing (AAXATTR_ClientFeature_StemFormat, nullptr);
    AAX_ESupportLevel level = AAX_eSupportLevel_Uninitialized;
    CHECK_EQ (onNothing.SupportLevel (level), AAX_ERROR_NULL_OBJECT);
    CHECK (onNothing.AcquireProperties() == nullptr);
}

TEST_CASE ("the collection's ownership cascade: descriptors, components and maps all go with it")
{
    DescriptionHostSetup setup;
    setup.offerCollection();
    // Two effects with two components each use 7 maps: one meter map per effect, one map per
    // component, and the collection's own map (2 + 4 + 1).
    setup.offerEffects (2, 2);
    setup.offerComponents (4, 3);
    setup.offerMaps (7, 3);
    {
        AAX_VCollection collection (setup.unknown());
        for (int e = 1; e <= 2; ++e)
        {
            AAX_IEffectDescriptor* effect = collection.NewDescriptor();
            // The meter map is made by the effect before the call, so the effect owns it. The
            // first effect's meter map is map1.
            effect->AddMeterDescription (1, "In", effect->NewPropertyMap());
            for (int c = 0; c < 2; ++c)
            {
                AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
                // Each component's map comes next in the order they were made, so the first
                // component of the first effect gets map2.
                component->AddProcessProc_Native (nullptr, component->NewPropertyMap(), nullptr, nullptr, nullptr);
                // 1003 and 1007 are the results the recording host returns for AddComponent and
                // AddEffect.
                CHECK_EQ (effect->AddComponent (component), 1003);
            }
            CHECK_EQ (collection.AddEffect ("fx", effect), 1007);
        }
        collection.MakePropertyMap();
        // The last call shows MakePropertyMap went to the factory with a null argument and
        // received map7.v1.
        CHECK_EQ (setup.log.last(), (Call { "factory", 3, args (nullptr) + "->map7.v1" }));
        setup.log.clear();
    }
    setup.checkAllReleased();
    // A component's maps go before the component, an effect's components before its maps and
    // itself, the effects before the collection's own map; the host collection and unknown last.
    const auto& releases = setup.log.releases;
    // Only the first six and the last five releases are pinned. The order in between is not
    // checked.
    REQUIRE (releases.size() >= 11);
    CHECK_EQ (str (std::vector<std::string> (releases.begin(), releases.begin() + 6)),
              str (std::vector<std::string> { "map2.v3", "map2.v2", "map2.v1", "cd1.v3", "cd1.v2", "cd1.v1" }));
    CHECK_EQ (str (std::vector<std::string> (releases.end() - 5, releases.end())),
              str (std::vector<std::string> { "map7.v3", "map7.v2", "map7.v1", "coll.v1", "host" }));
}
