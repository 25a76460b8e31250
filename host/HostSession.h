#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace reziz::host
{
// One plug-in instance loaded from a plug-in file, driven the way a host drives it: everything
// here runs on the calling thread, which is also the message thread.
class HostSession
{
public:
    // Loads the first plug-in in a .vst3 bundle (on Windows also its module file inside).
    // Throws std::runtime_error on failure.
    HostSession (const juce::File& bundleOrModule, double sampleRate, int blockSize);
    ~HostSession();

    juce::AudioPluginInstance& instance() { return *plugin; }
    const juce::PluginDescription& description() const { return pluginDescription; }

    // A parameter by its string id (as the plug-in declares it: the VST3 parameter id is the
    // id's hash), by its host-visible name, or by its index. Null when there is none.
    juce::AudioProcessorParameter* findParameter (const juce::String& key) const;

    // Sets a parameter from the text a user would type: the plug-in's own value text
    // ("7.5", "X4", "Stereo", "1"), or a step index for a stepped parameter.
    bool setParameter (const juce::String& key, const juce::String& valueText);

    // Channel layout {inputs, outputs}; false when the plug-in refuses it.
    bool setLayout (int inputs, int outputs);

    void prepare (double sampleRate, int blockSize);
    void release();

    // Runs `input` through the plug-in in blocks whose sizes cycle through `blockSizes` (the
    // prepared block size when empty) and returns the plug-in's output channels. `beforeBlock`
    // (may be empty) is called with the start sample of every block.
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, const std::vector<int>& blockSizes,
                                     const std::function<void (int)>& beforeBlock = {});

    juce::MemoryBlock saveState();
    void loadState (const juce::MemoryBlock& state);

    // Lets the plug-in's and JUCE's message-thread work run for a while.
    static void pumpMessages (int milliseconds);

private:
    juce::AudioPluginFormatManager formats;
    juce::PluginDescription pluginDescription;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    int preparedBlockSize = 0;
};

// The VST3 parameter id JUCE's VST3 client gives a parameter with this string id.
juce::String vst3ParameterIdFor (const juce::String& parameterId);
} // namespace reziz::host
