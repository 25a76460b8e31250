// reziz-host: loads a built plug-in file and drives it as a host would. Its options are
// helpText below, which `reziz-host --help` prints.
#include "HostSession.h"
#include "TestSignals.h"
#include "WavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#if JUCE_LINUX
 #include <dlfcn.h>
#endif
#include <map>

using namespace reziz::host;

namespace
{
// The order stated at the end is the order runHost follows, not the order on the command line:
// --save-state, for example, always sees the state after rendering.
const char* const helpText = R"(usage: reziz-host PLUGIN.vst3 [options]
  --rate HZ            sample rate (default 48000; fractional rates allowed)
  --block N            maximum block size announced at prepare (default 512)
  --blocks A,B,...     block sizes to cycle through while rendering (default: N)
  --layout IN:OUT      channel layout, e.g. 2:2, 1:2, 1:1 (default 2:2)
  --load-state FILE    restore a state saved with --save-state
  --program K          select factory program K
  --set ID=VALUE       set a parameter (id, name or index; the value as its text)
  --list               print identity, layouts, parameters and programs
  --signal SIGNAL      render a generated signal: riff, sine:F:A, silence, impulse
  --input FILE.wav     ... or render a WAV file
  --seconds S          length of a generated signal (default 4)
  --automate ID=VALUE@SECONDS   change a parameter while rendering
  --output FILE.wav    write what the plug-in returns (32-bit float WAV)
  --save-state FILE    save the plug-in's state after everything else
  --editor             open the plug-in's editor (needs a display), show it, close it
  --editor-until FILE  ... keeping it open until FILE exists (at most ten minutes), so that
                       a test can take a screenshot of it
  --help               print this and exit
Everything runs in the order listed above. Exit code 0 on success, 1 on any failure.
)";

// The parsed command line, with the defaults helpText lists; an empty File means its option was
// not given.
struct Options
{
    juce::File plugin;
    double rate = 48000.0;
    int block = 512;
    std::vector<int> blocks;
    int ins = 2, outs = 2;
    juce::File loadState, saveState, input, output, editorUntil;
    // -1 means no program is selected; runHost calls setCurrentProgram only for 0 or more.
    int program = -1;
    std::vector<std::pair<juce::String, juce::String>> sets;
    // One --automate entry: the parameter key and value text as --set takes them, and the time in
    // seconds at which rendering applies it.
    struct Automation { juce::String id, value; double seconds; };
    std::vector<Automation> automation;
    bool list = false, editor = false;
    juce::String signal;
    double seconds = 4.0;
};

// Every argument error ends here with exit code 1, before JUCE is initialised.
[[noreturn]] void usage (const juce::String& why)
{
    std::cerr << "reziz-host: " << why << "\n(reziz-host --help lists the options)\n";
    std::exit (1);
}

Options parse (int argc, char** argv)
{
    Options o;
    // --help is looked for anywhere first, so it wins over any other argument, even a malformed
    // one.
    for (int i = 1; i < argc; ++i)
        if (juce::String (argv[i]) == "--help" || juce::String (argv[i]) == "-h")
        {
            std::cout << helpText;
            std::exit (0);
        }
    if (argc < 2)
        usage ("no plug-in file given");
    // The plug-in file is always the first argument, resolved against the working directory when
    // relative.
    o.plugin = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    for (int i = 2; i < argc; ++i)
    {
        const juce::String a (argv[i]);
        // Consumes the following argument; advancing i makes the loop skip it. A missing value
        // ends the program through usage.
        auto next = [&]() -> juce::String {
            if (i + 1 >= argc)
                usage (a + " needs a value");
            return juce::String (argv[++i]);
        };
        auto file = [&] { return juce::File::getCurrentWorkingDirectory().getChildFile (next()); };

        // Non-numeric text reads as 0, which the checks after the loop reject for the rate and
        // block size.
        if (a == "--rate") o.rate = next().getDoubleValue();
        else if (a == "--block") o.block = next().getIntValue();
        else if (a == "--blocks")
            for (auto& b : juce::StringArray::fromTokens (next(), ",", ""))
                o.blocks.push_back (b.getIntValue());
        else if (a == "--layout")
        {
            auto v = next();
            // "1:2" gives 1 input and 2 outputs; a value without ':' gives that number of inputs
            // and 0 outputs.
            o.ins = v.upToFirstOccurrenceOf (":", false, false).getIntValue();
            o.outs = v.fromFirstOccurrenceOf (":", false, false).getIntValue();
        }
        else if (a == "--load-state") o.loadState = file();
        else if (a == "--save-state") o.saveState = file();
        else if (a == "--program") o.program = next().getIntValue();
        else if (a == "--set")
        {
            auto v = next();
            o.sets.push_back ({ v.upToFirstOccurrenceOf ("=", false, false), v.fromFirstOccurrenceOf ("=", false, false) });
        }
        else if (a == "--automate")
        {
            auto v = next();
            // "gain=7.5@2" gives id gain, value 7.5 and time 2. Without '@' the time is 0, so the
            // change lands before the first block.
            auto valueAndTime = v.fromFirstOccurrenceOf ("=", false, false);
            o.automation.push_back ({ v.upToFirstOccurrenceOf ("=", false, false),
                                      valueAndTime.upToFirstOccurrenceOf ("@", false, false),
                                      valueAndTime.fromFirstOccurrenceOf ("@", false, false).getDoubleValue() });
        }
        else if (a == "--list") o.list = true;
        else if (a == "--signal") o.signal = next();
        else if (a == "--input") o.input = file();
        else if (a == "--seconds") o.seconds = next().getDoubleValue();
        else if (a == "--output") o.output = file();
        else if (a == "--editor") o.editor = true;
        else if (a == "--editor-until")
        {
            // --editor-until implies --editor.
            o.editor = true;
            o.editorUntil = file();
        }
        else usage ("unknown option " + a);
    }
    if (o.rate <= 0 || o.block <= 0)
        usage ("rate and block size must be positive");
    for (int b : o.blocks)
        if (b <= 0)
            usage ("block sizes must be positive");
    return o;
}

// Without a window manager (a bare Xvfb) window properties can name atoms that do not exist, and
// Xlib's default error handler ends the process over it. Report such errors and go on. Xlib is
// reached through the loader, as JUCE itself does, so the host does not link it.
void tolerateXErrors()
{
#if JUCE_LINUX
    using Handler = int (*) (void*, void*);
    // RTLD_NOLOAD returns a handle only if libX11 is already loaded by the process, so nothing is
    // loaded here. When it is not loaded, the function does nothing.
    if (auto* xlib = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD))
        if (auto* setHandler = reinterpret_cast<Handler (*) (Handler)> (dlsym (xlib, "XSetErrorHandler")))
            setHandler ([] (void*, void*) {
                std::cerr << "note: X error ignored\n";
                return 0;
            });
#endif
}

juce::String quoted (const juce::String& s) { return "\"" + s + "\""; }

void list (HostSession& session)
{
    auto& p = session.instance();
    auto& d = session.description();
    std::cout << "plugin name=" << quoted (d.name) << " manufacturer=" << quoted (d.manufacturerName)
              << " version=" << quoted (d.version) << " category=" << quoted (d.category)
              << " format=" << d.pluginFormatName << " uid=" << juce::String::toHexString (d.uniqueId) << "\n";

    std::cout << "buses in=" << p.getTotalNumInputChannels() << " out=" << p.getTotalNumOutputChannels() << "\n";
    // Each trial layout has one input bus and one output bus. checkBusesLayoutSupported only asks,
    // so the layout set by setLayout stays in place.
    for (auto [ins, outs] : { std::pair { 2, 2 }, { 1, 2 }, { 1, 1 }, { 2, 1 } })
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (ins));
        layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outs));
        std::cout << "layout " << ins << ":" << outs << " " << (p.checkBusesLayoutSupported (layout) ? "yes" : "no") << "\n";
    }

    auto& params = p.getParameters();
    for (int i = 0; i < params.size(); ++i)
    {
        auto* param = params[i];
        juce::String id;
        // Only hosted parameters carry a string id; for any other parameter the id field prints
        // empty.
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (param))
            id = hosted->getParameterID();
        // The text at normalised 0 and 1 shows the ends of each parameter's range in the plug-in's
        // own units.
        std::cout << "param " << i << " id=" << id << " name=" << quoted (param->getName (256))
                  << " default=" << quoted (param->getText (param->getDefaultValue(), 256))
                  << " min=" << quoted (param->getText (0.0f, 256)) << " max=" << quoted (param->getText (1.0f, 256))
                  << " steps=" << param->getNumSteps() << " value=" << quoted (param->getCurrentValueAsText()) << "\n";
    }

    std::cout << "programs " << p.getNumPrograms() << " current=" << p.getCurrentProgram() << "\n";
    for (int i = 0; i < p.getNumPrograms(); ++i)
        std::cout << "program " << i << " name=" << quoted (p.getProgramName (i)) << "\n";
}

int runHost (const Options& o)
{
    // A plug-in that cannot be loaded throws here; main reports it and exits with 1.
    HostSession session (o.plugin, o.rate, o.block);
    auto& plugin = session.instance();

    if (! session.setLayout (o.ins, o.outs))
    {
        std::cerr << "the plug-in refuses the layout " << o.ins << ":" << o.outs << "\n";
        return 1;
    }

    // A default-constructed File means the option was not given.
    if (o.loadState != juce::File())
    {
        juce::MemoryBlock state;
        if (! o.loadState.loadFileAsData (state))
        {
            std::cerr << "cannot read " << o.loadState.getFullPathName() << "\n";
            return 1;
        }
        // Loaded before --program and --set, so those override what the saved state holds.
        session.loadState (state);
    }

    if (o.program >= 0)
        plugin.setCurrentProgram (o.program);

    // The first --set that setParameter refuses fails the whole run.
    for (auto& [id, value] : o.sets)
        if (! session.setParameter (id, value))
        {
            std::cerr << "no parameter " << id << "\n";
            return 1;
        }

    // A host's message loop runs between user actions: let the plug-in's deferred work happen.
    HostSession::pumpMessages (100);

    if (o.list)
        list (session);

    if (o.output != juce::File())
    {
        // The input is the WAV file if one is given, otherwise a generated signal: the riff when
        // --signal is absent, with at least one channel even for a 0-input layout.
        juce::AudioBuffer<float> input;
        double rate = o.rate;
        if (o.input != juce::File())
        {
            if (! readWav (o.input, input, rate))
            {
                std::cerr << "cannot read " << o.input.getFullPathName() << "\n";
                return 1;
            }
            // The file is not resampled: a 44100 Hz file rendered and written at 48000 comes out
            // faster.
            if (rate != o.rate)
                std::cerr << "note: the input's rate " << rate << " differs from --rate; rendering at " << o.rate << "\n";
        }
        else if (! makeTestSignal (o.signal.isEmpty() ? "riff" : o.signal, o.rate, o.seconds, juce::jmax (1, o.ins), input))
        {
            std::cerr << "unknown signal " << o.signal << "\n";
            return 1;
        }

        // Prepared again after layout, state, program and parameters have changed, just before
        // rendering.
        session.prepare (o.rate, o.block);

        // A copy, so each automation entry is applied once and then removed.
        auto pending = o.automation;
        auto output = session.render (input, o.blocks, [&] (int start) {
            // Changes land only at block starts: 2 s at 48000 Hz with 512-sample blocks is applied
            // at the block starting at sample 96256, about 2.005 s.
            const double now = start / o.rate;
            for (auto it = pending.begin(); it != pending.end();)
            {
                if (it->seconds <= now)
                {
                    session.setParameter (it->id, it->value);
                    it = pending.erase (it);
                }
                else
                    ++it;
            }
        });

        // Written at the render rate, not at the input file's rate.
        if (! writeWav (o.output, output, o.rate))
        {
            std::cerr << "cannot write " << o.output.getFullPathName() << "\n";
            return 1;
        }
        std::cout << "rendered " << output.getNumSamples() << " samples x " << output.getNumChannels()
                  << " channels to " << o.output.getFullPathName() << "\n";
    }

    if (o.saveState != juce::File())
    {
        // Taken after rendering, so it holds the values the automation left.
        auto state = session.saveState();
        if (! o.saveState.replaceWithData (state.getData(), state.getSize()))
        {
            std::cerr << "cannot write " << o.saveState.getFullPathName() << "\n";
            return 1;
        }
    }

    if (o.editor)
    {
        // The unique_ptr owns the editor; the processor is told of its deletion below, before it
        // is destroyed.
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
        if (editor == nullptr)
        {
            std::cerr << "the plug-in has no editor\n";
            return 1;
        }
        // Installed before the window is created, so X errors from showing it are reported rather
        // than ending the process.
        tolerateXErrors();
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        // Half a second of message processing lets the window appear and lay out before its size
        // and position are printed.
        HostSession::pumpMessages (500);
        const auto at = editor->getScreenPosition();
        std::cout << "editor " << editor->getWidth() << "x" << editor->getHeight() << " shown at " << at.x << ","
                  << at.y << std::endl;
        // Polls every 50 ms until the file exists, for at most 600000 ms (ten minutes); without
        // --editor-until the loop does not run.
        for (int waited = 0; o.editorUntil != juce::File() && ! o.editorUntil.exists() && waited < 600000; waited += 50)
            HostSession::pumpMessages (50);
        editor->setVisible (false);
        editor->removeFromDesktop();
        // Tells the processor before the editor is deleted, so it no longer refers to it.
        plugin.editorBeingDeleted (editor.get());
        editor.reset();
        // Lets deferred work from the teardown run before the session is destroyed.
        HostSession::pumpMessages (100);
    }
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Parsed before JUCE starts, so --help and argument errors exit without starting JUCE.
    const auto options = parse (argc, argv);
    // Starts JUCE's GUI support for the whole run; it shuts down only after the session, local to
    // runHost, has been destroyed.
    juce::ScopedJuceInitialiser_GUI juce;
    try
    {
        return runHost (options);
    }
    catch (const std::exception& e)
    {
        // Load failures from HostSession and any other standard exception end the run with code 1.
        std::cerr << "reziz-host: " << e.what() << "\n";
        return 1;
    }
}
