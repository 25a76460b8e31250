// reziz-vst2-host: a minimal VST2 host for the Windows VST2 under wine. JUCE's own VST2 hosting
// overflows with the fst interface header (its speaker arrangement is a flexible array), so this
// host talks to the plug-in through the header's declarations only: LoadLibrary, VSTPluginMain,
// the dispatcher, setParameter/getParameter and processReplacing.
//
//   reziz-vst2-host PLUGIN.dll [options], run in this order:
//     --rate HZ            sample rate (default 48000)
//     --block N            block size (default 512)
//     --load-chunk FILE    restore a chunk saved with --save-chunk
//     --program K          select factory program K
//     --set INDEX=VALUE    set parameter INDEX to the normalised VALUE (0..1)
//     --list               print identity, parameters and programs
//     --signal SIGNAL      render a generated signal (as reziz-host: riff, sine:F:A, ...)
//     --seconds S          its length (default 4)
//     --output FILE.wav    write what the plug-in returns (32-bit float WAV)
//     --save-chunk FILE    save the plug-in's chunk
//     --editor             open the plug-in's editor inside a window of the host's, then close it
// Exit code 0 on success, 1 on any failure.
#include "TestSignals.h"
#include "WavFiles.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <windows.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace
{
[[noreturn]] void fail (const std::string& why)
{
    std::cerr << "reziz-vst2-host: " << why << "\n";
    std::exit (1);
}

// The host answers only the version query; everything else a plug-in may ask is declined.
VstIntPtr hostCallback (AEffect*, int opcode, int, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? kVstVersion : 0;
}

using PluginMain = AEffect* (*) (AEffectDispatcherProc);

struct Plugin
{
    AEffect* effect = nullptr;

    VstIntPtr call (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    std::string text (int opcode, int index = 0)
    {
        char buffer[256] = {};
        call (opcode, index, 0, buffer);
        return buffer;
    }
};

std::string fourCC (VstInt32 id)
{
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8)
        s += (char) ((id >> shift) & 0xff);
    return s;
}

std::string quoted (const std::string& s) { return "\"" + s + "\""; }

void list (Plugin& p)
{
    auto& e = *p.effect;
    std::cout << "plugin magic=" << fourCC (e.magic) << " uid=" << fourCC (e.uniqueID) << " version=" << e.version
              << " name=" << quoted (p.text (effGetEffectName)) << " vendor=" << quoted (p.text (effGetVendorString))
              << " product=" << quoted (p.text (effGetProductString)) << " category=" << p.call (effGetPlugCategory)
              << "\n";
    std::cout << "buses in=" << e.numInputs << " out=" << e.numOutputs
              << " editor=" << ((e.flags & effFlagsHasEditor) != 0 ? "yes" : "no")
              << " replacing=" << ((e.flags & effFlagsCanReplacing) != 0 ? "yes" : "no")
              << " chunks=" << ((e.flags & effFlagsProgramChunks) != 0 ? "yes" : "no") << "\n";
    for (int i = 0; i < e.numParams; ++i)
        std::cout << "param " << i << " name=" << quoted (p.text (effGetParamName, i))
                  << " value=" << e.getParameter (p.effect, i) << " display=" << quoted (p.text (effGetParamDisplay, i))
                  << " label=" << quoted (p.text (effGetParamLabel, i)) << "\n";
    std::cout << "programs " << e.numPrograms << " current=" << p.call (effGetProgram) << "\n";
    for (int i = 0; i < e.numPrograms; ++i)
    {
        char name[256] = {};
        p.call (effGetProgramNameIndexed, i, 0, name);
        std::cout << "program " << i << " name=" << quoted (name) << "\n";
    }
}

unsigned int childWindows (HWND window)
{
    unsigned int count = 0;
    for (HWND child = GetWindow (window, GW_CHILD); child != nullptr; child = GetWindow (child, GW_HWNDNEXT))
        ++count;
    return count;
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage (&message);
        DispatchMessageW (&message);
    }
}

// Opens the editor in a window of the host's own, as a VST2 host does, and closes it again.
// Prints its size and how many windows the host's window holds while it is open and after.
bool showEditor (Plugin& p)
{
    HWND window = CreateWindowExW (0, L"STATIC", L"reziz-vst2-host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                                   nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
    if (window == nullptr)
        return false;
    ERect* rect = nullptr;
    p.call (effEditGetRect, 0, 0, &rect);
    p.call (effEditOpen, 0, 0, window);
    pumpMessages();
    const unsigned int whileOpen = childWindows (window);
    if (rect == nullptr)
        p.call (effEditGetRect, 0, 0, &rect);
    std::cout << "editor " << (rect != nullptr ? rect->right - rect->left : 0) << "x"
              << (rect != nullptr ? rect->bottom - rect->top : 0) << " windows=" << whileOpen;
    p.call (effEditClose);
    pumpMessages();
    std::cout << " after=" << childWindows (window) << std::endl;
    DestroyWindow (window);
    return whileOpen > 0;
}

juce::AudioBuffer<float> render (Plugin& p, const juce::AudioBuffer<float>& input, int block)
{
    auto& e = *p.effect;
    juce::AudioBuffer<float> in (std::max (1, e.numInputs), block), out (std::max (1, e.numOutputs), block);
    juce::AudioBuffer<float> result (e.numOutputs, input.getNumSamples());
    std::vector<float*> ins, outs;
    for (int c = 0; c < in.getNumChannels(); ++c)
        ins.push_back (in.getWritePointer (c));
    for (int c = 0; c < out.getNumChannels(); ++c)
        outs.push_back (out.getWritePointer (c));

    for (int start = 0; start < input.getNumSamples(); start += block)
    {
        const int n = std::min (block, input.getNumSamples() - start);
        for (int c = 0; c < e.numInputs; ++c)
            in.copyFrom (c, 0, input, std::min (c, input.getNumChannels() - 1), start, n);
        // Through the raw pointers only: the plug-in writes behind the buffer's back, so the
        // buffer's own "is clear" flag must not decide what is copied.
        for (auto* channel : outs)
            std::fill (channel, channel + n, 0.0f);
        e.processReplacing (p.effect, ins.data(), outs.data(), n);
        for (int c = 0; c < e.numOutputs; ++c)
            result.copyFrom (c, start, outs[(size_t) c], n);
    }
    return result;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
        fail ("no plug-in file given");
    const auto cwd = juce::File::getCurrentWorkingDirectory();

    double rate = 48000.0, seconds = 4.0;
    int block = 512, program = -1;
    std::vector<std::pair<int, float>> sets;
    juce::File loadChunk, saveChunk, output;
    juce::String signal;
    bool doList = false, editor = false;
    for (int i = 2; i < argc; ++i)
    {
        const juce::String a (argv[i]);
        auto next = [&] {
            if (i + 1 >= argc)
                fail ((a + " needs a value").toStdString());
            return juce::String (argv[++i]);
        };
        if (a == "--rate") rate = next().getDoubleValue();
        else if (a == "--block") block = next().getIntValue();
        else if (a == "--load-chunk") loadChunk = cwd.getChildFile (next());
        else if (a == "--program") program = next().getIntValue();
        else if (a == "--set")
        {
            auto v = next();
            sets.push_back ({ v.upToFirstOccurrenceOf ("=", false, false).getIntValue(),
                              v.fromFirstOccurrenceOf ("=", false, false).getFloatValue() });
        }
        else if (a == "--list") doList = true;
        else if (a == "--signal") signal = next();
        else if (a == "--seconds") seconds = next().getDoubleValue();
        else if (a == "--output") output = cwd.getChildFile (next());
        else if (a == "--save-chunk") saveChunk = cwd.getChildFile (next());
        else if (a == "--editor") editor = true;
        else fail (("unknown option " + a).toStdString());
    }
    if (rate <= 0 || block <= 0)
        fail ("rate and block size must be positive");

    const auto path = cwd.getChildFile (argv[1]).getFullPathName();
    HMODULE module = LoadLibraryW (path.toWideCharPointer());
    if (module == nullptr)
        fail ("cannot load " + path.toStdString());
    auto pluginMain = reinterpret_cast<PluginMain> (reinterpret_cast<void*> (GetProcAddress (module, "VSTPluginMain")));
    if (pluginMain == nullptr)
        fail ("no VSTPluginMain in " + path.toStdString());

    Plugin p { pluginMain (hostCallback) };
    if (p.effect == nullptr || p.effect->magic != kEffectMagic)
        fail ("VSTPluginMain returned no effect");

    p.call (effOpen);
    p.call (effSetSampleRate, 0, 0, nullptr, (float) rate);
    p.call (effSetBlockSize, 0, block);

    if (loadChunk != juce::File())
    {
        juce::MemoryBlock chunk;
        if (! loadChunk.loadFileAsData (chunk))
            fail ("cannot read " + loadChunk.getFullPathName().toStdString());
        p.call (effSetChunk, 0, (VstIntPtr) chunk.getSize(), chunk.getData());
    }
    if (program >= 0)
        p.call (effSetProgram, 0, program);
    for (auto [index, value] : sets)
    {
        if (index < 0 || index >= p.effect->numParams)
            fail ("no parameter " + std::to_string (index));
        p.effect->setParameter (p.effect, index, value);
    }

    if (doList)
        list (p);

    if (output != juce::File())
    {
        juce::AudioBuffer<float> input;
        if (! reziz::host::makeTestSignal (signal.isEmpty() ? "riff" : signal, rate, seconds, 2, input))
            fail (("unknown signal " + signal).toStdString());
        p.call (effMainsChanged, 0, 1);
        p.call (effStartProcess);
        const auto result = render (p, input, block);
        p.call (effStopProcess);
        p.call (effMainsChanged, 0, 0);
        if (! reziz::host::writeWav (output, result, rate))
            fail ("cannot write " + output.getFullPathName().toStdString());
        std::cout << "rendered " << result.getNumSamples() << " samples x " << result.getNumChannels() << " channels\n";
    }

    if (saveChunk != juce::File())
    {
        void* data = nullptr;
        const auto size = p.call (effGetChunk, 0, 0, &data);
        if (size <= 0 || data == nullptr || ! saveChunk.replaceWithData (data, (size_t) size))
            fail ("cannot save the chunk to " + saveChunk.getFullPathName().toStdString());
    }

    if (editor && ! showEditor (p))
        fail ("the editor did not open in the host's window");

    p.call (effClose);
    FreeLibrary (module);
    return 0;
}
