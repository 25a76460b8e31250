// The AAX deliverable loaded by the project's own AAX test host: exports, registration,
// instances driven as a host drives them, chunks, the GUI object, and the module's balance.
#include "tests/harness/check.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>

#include <juce_audio_processors/juce_audio_processors.h>

#include "tests/aax_host/aax_test_host.h"

#if defined(_WIN32)
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
 #undef near  // Windows macros that collide with the harness's names
 #undef far
#else
 #include <X11/Xlib.h>
 #undef None  // X11 macros that collide with JUCE names
 #undef Bool
 #undef Status
#endif

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

using namespace aaxhost;

namespace
{
const char* modulePath() { return REZIZ_AAX_DELIVERABLE; }

constexpr double sampleRate = 48000.0;
constexpr int hostBlock = 512;
constexpr char bypassID[] = "MasterBypassID";

uint32_t fourCC (const char (&t)[5]) { return uint32_t (t[0]) << 24 | uint32_t (t[1]) << 16 | uint32_t (t[2]) << 8 | uint32_t (t[3]); }

// A guitar-like test signal: two partials and a decaying burst, different on each channel.
std::vector<std::vector<float>> testSignal (int frames)
{
    std::vector<std::vector<float>> channels (2, std::vector<float> (size_t (frames)));
    for (int i = 0; i < frames; ++i)
    {
        const double t = i / sampleRate;
        const double envelope = std::exp (-3.0 * t);
        channels[0][size_t (i)] = float (0.4 * envelope * (std::sin (2 * M_PI * 110 * t) + 0.3 * std::sin (2 * M_PI * 330 * t)));
        channels[1][size_t (i)] = float (0.3 * envelope * (std::sin (2 * M_PI * 164.8 * t) + 0.2 * std::sin (2 * M_PI * 659 * t)));
    }
    return channels;
}

double maxDifference (const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b)
{
    double worst = 0;
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
            worst = std::max (worst, double (std::abs (a[c][i] - b[c][i])));
    return worst;
}

// A loaded module with startup done, a host, and the registration it recorded.
struct Loaded
{
    Loaded() : module (modulePath())
    {
        startup = module.startup (host.unknown());
        registration = host.registerWith (module);
    }
    ~Loaded() { module.shutdown (host.unknown()); }

    const RecordingComponent& component (int32_t in, int32_t out)
    {
        for (auto* c : registration.components)
            if (registration.propertyOf (*c, propertyInputStem) == in && registration.propertyOf (*c, propertyOutputStem) == out)
                return *c;
        throw std::runtime_error ("no component for the stem formats");
    }

    Host host;
    Module module;
    int32_t startup = -1;
    Registration registration;
};

// The processor may apply parameter changes on a thread of its own; restoring its own state
// is the host operation that waits for them. Done alike through the module and directly.
void settle (Instance& instance)
{
    int32_t result = -1;
    const auto own = instance.chunk (fourCC ("juce"), &result);
    CHECK_EQ (result, 0);
    CHECK_EQ (instance.setChunk (own), 0);
    instance.answerRequests();
    instance.deliverPackets();
}

void settle (juce::AudioProcessor& processor)
{
    juce::MemoryBlock own;
    processor.getStateInformation (own);
    processor.setStateInformation (own.getData(), int (own.getSize()));
}

// Normalised settings for every parameter but the bypass, each away from its default but the
// footswitch, which stays on: with the pedal off the output is the input, whatever the rest.
std::map<std::string, double> settings (Instance& instance)
{
    std::map<std::string, double> values;
    int i = 0;
    for (const auto& id : instance.parameterIDs())
    {
        if (id == bypassID)
            continue;
        if (instance.parameterName (id) == "VQ2 ON/OFF")
        {
            values[id] = 1.0;
            continue;
        }
        // Switches and choices at one of their ends, so that a value means the same everywhere.
        int32_t steps = 0;
        instance.parameters().GetParameterNumberOfSteps (id.c_str(), &steps);
        const double spread = std::fmod (0.23 + 0.37 * i++, 1.0);
        values[id] = steps >= 2 && steps <= 16 ? (spread < 0.5 ? 0.0 : 1.0) : spread;
    }
    return values;
}
} // namespace

TEST_CASE ("the module exports the seven entry points and nothing else, and balances startup and shutdown")
{
    Host host;
    {
        Module module (modulePath());
        const std::vector<std::string> expected { "ACFCanUnloadNow", "ACFGetClassFactory", "ACFGetSDKVersion", "ACFRegisterComponent",
                                                  "ACFRegisterPlugin", "ACFShutdown", "ACFStartup" };
        CHECK_EQ (rechost::str (module.exportedFunctions()), rechost::str (expected));

        uint64_t version = 0;
        CHECK_EQ (module.sdkVersion (&version), 0);
        CHECK_EQ (version, uint64_t (0x0000020300BF7318ull));
        void* out = &host;
        CHECK_EQ (module.registerComponent (host.unknown(), 0, &out), 0);
        CHECK (out == nullptr);
        out = &host;
        CHECK_EQ (module.getClassFactory (host.unknown(), &out), -20009);
        CHECK (out == nullptr);

        CHECK_EQ (module.canUnloadNow (host.unknown()), 0);
        CHECK_EQ (module.startup (host.unknown()), 0);
        CHECK (host.services != nullptr);
        CHECK_EQ (module.shutdown (host.unknown()), 0);
        CHECK_EQ (module.canUnloadNow (host.unknown()), 0);
        // A second cycle makes its host services afresh and gives them back again.
        CHECK_EQ (module.startup (host.unknown()), 0);
        CHECK_EQ (module.shutdown (host.unknown()), 0);
    }
    CHECK_EQ (host.stillHeld(), std::string());
}

TEST_CASE ("registration describes the effect's identity and one component per channel configuration")
{
    Loaded loaded;
    REQUIRE (loaded.startup == 0);
    auto& r = loaded.registration;
    REQUIRE (r.result == 0);
    REQUIRE (r.collection != nullptr);
    REQUIRE (r.effect != nullptr);

    CHECK_EQ (r.collection->effects.size(), size_t (1));
    CHECK (r.effectID.size() > 4 && r.effectID.substr (r.effectID.size() - 4) == ".RUR");
    CHECK_EQ (r.collection->manufacturer, std::string ("Vuravez"));
    CHECK_EQ (rechost::str (r.collection->packageNames), std::string ("VQ-2 pedal simulation;Reziz;"));
    CHECK_EQ (r.collection->packageVersion, uint32_t (0x10000));
    CHECK_EQ (rechost::str (r.effect->names), std::string ("Reziz;"));
    CHECK_EQ (rechost::str (r.effect->categories), std::string ("64;"));
    CHECK (r.effect->procs.count (procCreateEffectParameters) == 1 && r.effect->procs.count (procCreateEffectGUI) == 1);

    // The stem-format pairs of the other deliverables: stereo/stereo, mono/stereo, mono/mono.
    std::set<std::pair<int32_t, int32_t>> pairs;
    std::set<int32_t> nativeIDs;
    for (auto* c : r.components)
    {
        const int32_t in = r.propertyOf (*c, propertyInputStem), out = r.propertyOf (*c, propertyOutputStem);
        CHECK_CONTEXT ("component " << in << "/" << out);
        pairs.insert ({ in, out });
        const int32_t native = r.propertyOf (*c, propertyPlugInIDNative);
        nativeIDs.insert (native);
        // 'jcaa' / 'jyaa' plus the two formats' places in JUCE's list (mono 1, stereo 2), input first.
        const auto place = [] (int32_t stem) { return stem == stemMono ? 1u : stem == stemStereo ? 2u : 0xFFu; };
        const uint32_t formats = place (in) << 8 | place (out);
        CHECK_EQ (uint32_t (native), fourCC ("jcaa") + formats);
        CHECK_EQ (uint32_t (r.propertyOf (*c, propertyPlugInIDAudioSuite)), fourCC ("jyaa") + formats);
        CHECK_EQ (r.propertyOf (*c, propertyManufacturerID), int32_t (fourCC ("Dazi")));
        CHECK_EQ (r.propertyOf (*c, propertyProductID), int32_t (fourCC ("VUV1")));
        CHECK_EQ (r.propertyOf (*c, propertyCanBypass), 1);
        CHECK (c->processProc != nullptr);
    }
    const std::set<std::pair<int32_t, int32_t>> expected { { stemStereo, stemStereo }, { stemMono, stemStereo }, { stemMono, stemMono } };
    CHECK (pairs == expected);
    CHECK_EQ (r.components.size(), size_t (3));
    CHECK_EQ (nativeIDs.size(), r.components.size());
    CHECK_EQ (loaded.module.canUnloadNow (loaded.host.unknown()), 0);  // nothing of the registration stays alive
    CHECK_EQ (loaded.module.shutdown (loaded.host.unknown()), 0);
    CHECK_EQ (loaded.host.stillHeld(), std::string());
}

TEST_CASE ("registration without host services and with a host that hands out no collection")
{
    Module module (modulePath());
    {
        Host host;  // no ACFStartup: traces go nowhere, the registration still runs
        const auto r = host.registerWith (module);
        CHECK_EQ (r.result, 0);
        CHECK (r.effect != nullptr);
    }
    {
        rechost::Log log;
        rechost::Object bare (log, "bare");  // answers nothing: no factory, no collection
        void* definition = &log;
        const int32_t result = module.registerPlugin (&bare, &definition);
        CHECK_EQ (result, -20004);  // AAX_ERROR_NULL_OBJECT: the description finds no collection
        CHECK_EQ (bare.refs, 0);
    }
    CHECK_EQ (module.canUnloadNow (nullptr), 0);
}

TEST_CASE ("an instance registers the ten parameters and Master Bypass, and releases everything")
{
    Loaded loaded;
    REQUIRE (loaded.registration.result == 0);
    {
        Instance instance (loaded.host, loaded.registration, loaded.component (stemStereo, stemStereo), hostBlock);
        CHECK_EQ (instance.initializeResult(), 0);
        const auto ids = instance.parameterIDs();
        CHECK_EQ (ids.size(), size_t (11));
        CHECK_EQ (instance.parameterName (bypassID), std::string ("Master Bypass"));
        CHECK_EQ (instance.automation.registered.size(), size_t (11));
        HostString bypass;
        CHECK_EQ (instance.parameters().GetMasterBypassParameter (bypass.object()), 0);
        CHECK_EQ (bypass.text(), std::string (bypassID));
        CHECK (loaded.module.canUnloadNow (loaded.host.unknown()) > 0);
    }
    CHECK_EQ (loaded.module.canUnloadNow (loaded.host.unknown()), 0);
}

namespace
{
// The plug-in's own parameter of an id, from a processor made directly.
juce::RangedAudioParameter& parameterOf (juce::AudioProcessor& processor, const std::string& id)
{
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->getParameterID().toStdString() == id)
            return *ranged;
    throw std::runtime_error ("no parameter " + id);
}

using Slots = std::vector<int>;
constexpr int slotGet = 3, slotSet = 4;
} // namespace

TEST_CASE ("host-made texts: the plug-in writes and reads them through the text table's slots")
{
    juce::ScopedJuceInitialiser_GUI juce;
    Loaded loaded;
    REQUIRE (loaded.registration.result == 0);
    Instance instance (loaded.host, loaded.registration, loaded.component (stemStereo, stemStereo), hostBlock);
    std::unique_ptr<juce::AudioProcessor> direct (createPluginFilter());
    auto& plugin = instance.parameters();
    const std::string gain = instance.parameterIDs().at (3);
    auto& gainParameter = parameterOf (*direct, gain);

    // Written: JUCE's client and the library's own operations write names, ids and value texts
    // with Set (slot 4), each exactly there.
    struct Written
    {
        const char* what;
        std::function<int32_t (HostString::Object*)> call;
        std::string expected;
    };
    const Written written[] {
        { "parameter name", [&] (auto* s) { return plugin.GetParameterName (gain.c_str(), s); }, gainParameter.getName (31).toStdString() },
        { "name of 4 characters", [&] (auto* s) { return plugin.GetParameterNameOfLength (gain.c_str(), s, 4); }, gainParameter.getName (4).toStdString() },
        { "value text", [&] (auto* s) { return plugin.GetParameterStringFromValue (gain.c_str(), 0.75, s, 16); },
          gainParameter.getText (0.75f, 16).toStdString() },
        { "master bypass id", [&] (auto* s) { return plugin.GetMasterBypassParameter (s); }, bypassID },
        { "id of index 3", [&] (auto* s) { return plugin.GetParameterIDFromIndex (3, s); }, gain },
        { "bypass value text", [&] (auto* s) { return plugin.GetParameterValueString (bypassID, s, 16); }, "0.000" },
    };
    for (const auto& w : written)
    {
        CHECK_CONTEXT (w.what);
        HostString text ("unwritten");
        CHECK_EQ (w.call (text.object()), 0);
        CHECK_EQ (text.text(), w.expected);
        CHECK_EQ (rechost::str (text.slots()), rechost::str (Slots { slotSet }));
    }

    // Read: a value text the host hands over to be converted, read with Get (slot 3) only.
    const std::string valueText = gainParameter.getText (0.25f, 16).toStdString();
    HostString given (valueText, true);
    double value = -1;
    CHECK_EQ (plugin.GetParameterValueFromString (gain.c_str(), &value, *given.object()), 0);
    CHECK_EQ (rechost::str (given.slots()), rechost::str (Slots { slotGet }));
    CHECK_EQ (value, double (gainParameter.getValueForText (juce::String (valueText))));
    CHECK_EQ (given.text(), valueText);

    // Read: the track name the host announces.
    HostString trackName ("Guitar DI", true);
    CHECK_EQ (plugin.NotificationReceived (fourCC ("ATNc"), trackName.object(), uint32_t (sizeof (void*))), 0);
    CHECK_EQ (rechost::str (trackName.slots()), rechost::str (Slots { slotGet }));
}

TEST_CASE ("stereo audio through the process procedure equals the processor driven directly")
{
    juce::ScopedJuceInitialiser_GUI juce;
    Loaded loaded;
    REQUIRE (loaded.registration.result == 0);
    const auto input = testSignal (int (sampleRate / 4));

    auto through = input;
    std::map<std::string, double> values;
    {
        Instance instance (loaded.host, loaded.registration, loaded.component (stemStereo, stemStereo), hostBlock);
        values = settings (instance);
        for (const auto& v : values)
            CHECK_EQ (instance.setParameter (v.first, v.second), 0);
        CHECK (instance.automation.requests.empty());
        instance.deliverPackets();
        settle (instance);
        instance.process (through);
    }

    std::unique_ptr<juce::AudioProcessor> direct (createPluginFilter());
    auto layout = direct->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    REQUIRE (direct->setBusesLayout (layout));
    direct->setRateAndBufferSizeDetails (sampleRate, 1024);
    direct->prepareToPlay (sampleRate, 1024);
    for (auto* p : direct->getParameters())
    {
        const auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (p);
        REQUIRE (withID != nullptr);
        const auto found = values.find (withID->getParameterID().toStdString());
        REQUIRE (found != values.end());
        p->setValueNotifyingHost (float (found->second));
    }
    settle (*direct);
    direct->setRateAndBufferSizeDetails (sampleRate, hostBlock);
    auto expected = input;
    juce::MidiBuffer midi;
    for (size_t start = 0; start < expected[0].size(); start += hostBlock)
    {
        const int n = int (std::min (expected[0].size() - start, size_t (hostBlock)));
        float* channels[2] = { expected[0].data() + start, expected[1].data() + start };
        juce::AudioBuffer<float> buffer (channels, 2, n);
        direct->processBlock (buffer, midi);
    }
    direct->releaseResources();

    CHECK (maxDifference (through, input) > 1e-3);  // the pedal shaped the signal
    CHECK_EQ (maxDifference (through, expected), 0.0);
}

TEST_CASE ("the bypass packet makes the output equal the input; an automation round trip changes it")
{
    Loaded loaded;
    REQUIRE (loaded.registration.result == 0);
    Instance instance (loaded.host, loaded.registration, loaded.component (stemStereo, stemStereo), hostBlock);
    const auto input = testSignal (int (sampleRate / 8));

    // Settings away from the defaults, so that the effect is audible.
    for (const auto& v : settings (instance))
        instance.setParameter (v.first, v.second);
    instance.deliverPackets();
    settle (instance);
    auto first = input;
    instance.process (first);
    REQUIRE (maxDifference (first, input) > 1e-3);

    // Bypass: the set request is answered, the packet posted and delivered to its port.
    CHECK_EQ (instance.setParameter (bypassID, 1.0), 0);
    CHECK_EQ (instance.parameters().GenerateCoefficients(), 0);
    CHECK_EQ (instance.posted.size(), size_t (1));
    instance.deliverPackets();
    auto bypassed = input;
    instance.process (bypassed);
    CHECK_EQ (maxDifference (bypassed, input), 0.0);

    CHECK_EQ (instance.setParameter (bypassID, 0.0), 0);
    instance.deliverPackets();

    // A parameter set through the host's automation changes what the effect does.
    int32_t changesBefore = 0, changesAfter = 0;
    instance.parameters().GetNumberOfChanges (&changesBefore);
    const std::string gain = instance.parameterIDs().at (3);
    double before = -1, after = -1;
    instance.parameters().GetParameterNormalizedValue (gain.c_str(), &before);
    CHECK_EQ (instance.parameters().SetParameterNormalizedValue (gain.c_str(), before < 0.5 ? 0.95 : 0.05), 0);
    CHECK_EQ (instance.automation.requests.size(), size_t (1));  // the change goes to the host as a set request
    CHECK_EQ (instance.answerRequests(), 1);
    instance.parameters().GetParameterNormalizedValue (gain.c_str(), &after);
    CHECK (after != before);
    instance.parameters().GetNumberOfChanges (&changesAfter);
    CHECK (changesAfter > changesBefore);
    instance.deliverPackets();
    settle (instance);
    auto changed = input;
    instance.process (changed);
    CHECK (maxDifference (changed, first) > 1e-4);
}

TEST_CASE ("the plug-in's chunk and the controls-state chunk restore a fresh instance and compare equal")
{
    Loaded loaded;
    REQUIRE (loaded.registration.result == 0);
    const auto& component = loaded.component (stemStereo, stemStereo);

    Instance original (loaded.host, loaded.registration, component, hostBlock);
    const auto values = settings (original);
    for (const auto& v : values)
        original.setParameter (v.first, v.second);
    settle (original);  // values as the processor keeps them (steps, switches)

    int32_t count = 0;
    CHECK_EQ (original.parameters().GetNumberOfChunks (&count), 0);
    CHECK_EQ (count, 2);
    uint32_t id0 = 0, id1 = 0;
    original.parameters().GetChunkIDFromIndex (0, &id0);
    original.parameters().GetChunkIDFromIndex (1, &id1);
    CHECK_EQ (id0, fourCC ("elck"));
    CHECK_EQ (id1, fourCC ("juce"));

    for (const uint32_t id : { fourCC ("juce"), fourCC ("elck") })
    {
        CHECK_CONTEXT ("chunk " << std::hex << id);
        int32_t result = -1;
        const auto chunk = original.chunk (id, &result);
        REQUIRE (result == 0);
        CHECK_EQ (chunk.chunkID(), id);
        CHECK (chunk.size() > 0);
        if (id == fourCC ("elck"))
        {
            CHECK_EQ (chunk.name(), std::string ("Complete Controls State"));
            CHECK_EQ (chunk.version(), -1);
        }

        Instance fresh (loaded.host, loaded.registration, component, hostBlock);
        // The plug-in compares only its controls-state chunk (a fresh instance's differs);
        // any other chunk it reports equal.
        CHECK_EQ (fresh.compareChunk (chunk), id != fourCC ("elck"));
        CHECK_EQ (fresh.setChunk (chunk), 0);
        fresh.answerRequests();
        for (const auto& v : values)
        {
            CHECK_CONTEXT (v.first);
            double restored = -1, expected = -1;
            fresh.parameters().GetParameterNormalizedValue (v.first.c_str(), &restored);
            original.parameters().GetParameterNormalizedValue (v.first.c_str(), &expected);
            CHECK_NEAR (restored, expected, 1e-6);
        }
        bool equal = false;
        int32_t compared = -1;
        equal = fresh.compareChunk (chunk, &compared);
        CHECK_EQ (compared, 0);
        CHECK (equal);
        CHECK (original.compareChunk (chunk));
    }

    // After a change the active state no longer matches the stored one.
    const auto stored = original.chunk (fourCC ("elck"));
    original.setParameter (original.parameterIDs().at (1), 0.999);
    CHECK (! original.compareChunk (stored));
}

// A window of the host's own to embed the editor in, with the number of windows inside it.
#if defined(_WIN32)
struct HostWindow
{
    HostWindow()
        : window (CreateWindowExW (0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                                   GetModuleHandleW (nullptr), nullptr))
    {
    }
    ~HostWindow()
    {
        if (window != nullptr)
            DestroyWindow (window);
    }
    bool exists() const { return window != nullptr; }
    void* handle() const { return window; }
    unsigned int children() const
    {
        unsigned int count = 0;
        for (HWND child = GetWindow (window, GW_CHILD); child != nullptr; child = GetWindow (child, GW_HWNDNEXT))
            ++count;
        return count;
    }

    HWND window;
};
#else
// With a display, the host's own connection. Like an application it handles X errors for the
// process (a plug-in leaves that to its host): on a display without a window manager the
// plug-in's toolkit names properties that do not exist there.
struct HostWindow
{
    HostWindow() : display (std::getenv ("DISPLAY") != nullptr ? XOpenDisplay (nullptr) : nullptr)
    {
        if (display == nullptr)
            return;
        XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 800, 600, 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
    }
    ~HostWindow()
    {
        if (display == nullptr)
            return;
        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }
    bool exists() const { return display != nullptr; }
    void* handle() const { return reinterpret_cast<void*> (window); }
    unsigned int children() const
    {
        Window root = 0, parent = 0, *list = nullptr;
        unsigned int count = 0;
        XSync (display, False);
        XQueryTree (display, window, &root, &parent, &list, &count);
        if (list != nullptr)
            XFree (list);
        return count;
    }

    Display* display;
    Window window = 0;
};
#endif

TEST_CASE ("the GUI object attaches a view container and detaches")
{
    const HostWindow hostWindow;
    juce::ScopedJuceInitialiser_GUI juce;
    Loaded loaded;
    REQUIRE (loaded.registration.result == 0);
    {
        Instance instance (loaded.host, loaded.registration, loaded.component (stemStereo, stemStereo), hostBlock);

        // Headless: a container the editor is not embedded in.
        const auto headless = instance.runGui (viewContainerNull, nullptr);
        CHECK_EQ (headless.initialize, 0);
        CHECK_EQ (headless.attach, 0);
        CHECK_EQ (headless.viewSizeResult, 0);  // the editor's contents exist, with their size
        CHECK (headless.viewSize[0] > 0 && headless.viewSize[1] > 0);
        CHECK_EQ (headless.detach, 0);
        CHECK_EQ (headless.uninitialize, 0);
        CHECK_EQ (headless.lastRelease, 0u);

        // With a window system, the editor is embedded in a window of the host's own. Windows
        // always has one.
#if defined(_WIN32)
        CHECK (hostWindow.exists());
#else
        // A display named to the test must open (else the embedding below would go unchecked).
        if (std::getenv ("DISPLAY") != nullptr)
            CHECK (hostWindow.exists());
#endif
        if (hostWindow.exists())
        {
            unsigned int whileShown = 0;
            const auto embedded = instance.runGui (viewContainerHWND, hostWindow.handle(), [&] { whileShown = hostWindow.children(); });
            CHECK_EQ (whileShown, 1u);  // the editor's window, inside the host's
            CHECK_EQ (hostWindow.children(), 0u);
            CHECK_EQ (embedded.attach, 0);
            CHECK_EQ (embedded.viewSizeResult, 0);
            CHECK (embedded.viewSize[0] > 0 && embedded.viewSize[1] > 0);
            CHECK_EQ (embedded.detach, 0);
            CHECK_EQ (embedded.lastRelease, 0u);
        }
    }
    CHECK_EQ (loaded.module.canUnloadNow (loaded.host.unknown()), 0);
}
