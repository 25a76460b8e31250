/*
 * Hosts one plug-in for offline runs: the constructor scans a file with the default formats and
 * creates the first plug-in found, throwing std::runtime_error when none is found or creation
 * fails. A caller can then set the bus layout, prepare, and render audio through the plug-in in
 * blocks, setting parameters between blocks by id, VST3 hashed id, name or index. render uses the
 * block size passed to prepare, so prepare comes before it. State goes in and out as a memory
 * block, and pumpMessages runs the message loop so the plug-in's queued work is delivered.
 */
#include "HostSession.h"

#include <algorithm>
#include <stdexcept>

namespace reziz::host
{
juce::String vst3ParameterIdFor (const juce::String& parameterId)
{
    // The client hashes the id and clears the sign bit (for hosts that dislike negative ids).
    return juce::String ((juce::uint32) parameterId.hashCode() & 0x7fffffffu);
}

namespace
{
// JUCE's Windows VST3 hosting opens the module inside a bundle, never the bundle folder: a
// bundle given by its folder is opened through its 64-bit Windows module.
juce::File moduleToOpen (const juce::File& file)
{
#if JUCE_WINDOWS
    // Only a folder with the .vst3 extension whose inner module exists is replaced; anything else
    // is opened as given.
    if (file.isDirectory() && file.hasFileExtension ("vst3"))
        if (auto inner = file.getChildFile ("Contents/x86_64-win").getChildFile (file.getFileName()); inner.existsAsFile())
            return inner;
#endif
    return file;
}
} // namespace

HostSession::HostSession (const juce::File& bundleOrModule, double sampleRate, int blockSize)
{
    const auto file = moduleToOpen (bundleOrModule);
    formats.addDefaultFormats();

    juce::OwnedArray<juce::PluginDescription> found;
    // fileMightContainThisPluginType is a cheap filter; only formats that accept the path scan it,
    // and each may add several descriptions.
    for (auto* format : formats.getFormats())
        if (format->fileMightContainThisPluginType (file.getFullPathName()))
            format->findAllTypesForFile (found, file.getFullPathName());

    if (found.isEmpty())
        throw std::runtime_error ("no plug-in found in " + file.getFullPathName().toStdString());

    // Only the first description is used, so a file holding several plug-ins always opens the
    // first of them.
    pluginDescription = *found[0];
    juce::String error;
    plugin = formats.createPluginInstance (pluginDescription, sampleRate, blockSize, error);
    if (plugin == nullptr)
        throw std::runtime_error ("cannot create the plug-in: " + error.toStdString());
}

HostSession::~HostSession()
{
    // Resources are released while the instance still exists, then the instance is freed.
    if (plugin != nullptr)
        plugin->releaseResources();
    plugin.reset();
}

// For each parameter in turn: its id as given or as the VST3 hash, then its name; a plain digit
// string is taken as an index only after every parameter fails. Example: key "2" with five
// parameters returns the third, unless one has id or name "2".
juce::AudioProcessorParameter* HostSession::findParameter (const juce::String& key) const
{
    const auto hashed = vst3ParameterIdFor (key);
    auto& params = plugin->getParameters();
    for (auto* p : params)
    {
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (withId->getParameterID() == key || withId->getParameterID() == hashed)
                return p;
        if (p->getName (256) == key)
            return p;
    }
    if (key.containsOnly ("0123456789") && key.isNotEmpty() && key.getIntValue() < params.size())
        return params[key.getIntValue()];
    return nullptr;
}

bool HostSession::setParameter (const juce::String& key, const juce::String& valueText)
{
    auto* p = findParameter (key);
    if (p == nullptr)
        return false;

    // getValueForText parses the text the way the parameter itself prints values.
    float normalised = p->getValueForText (valueText);
    // A stepped parameter also takes its step index ("1" for the second choice).
    const bool textRoundTrips = p->getText (normalised, 256) == valueText
                                || std::abs (p->getText (normalised, 256).getDoubleValue() - valueText.getDoubleValue()) < 1e-6;
    // Example: a parameter with 3 steps given "1" that does not round-trip gets 1 / (3 - 1) = 0.5.
    if (! textRoundTrips && p->getNumSteps() > 1 && p->getNumSteps() < 1000 && valueText.containsOnly ("0123456789"))
        normalised = (float) valueText.getIntValue() / (float) (p->getNumSteps() - 1);

    // Wrapped in a gesture so the change reads as one edit; clamping keeps an index past the last
    // step at 1.
    p->beginChangeGesture();
    p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
    p->endChangeGesture();
    return true;
}

bool HostSession::setLayout (int inputs, int outputs)
{
    // One input and one output bus with the canonical set for each count (1 is mono, 2 stereo);
    // returns false when the plug-in refuses the layout.
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (inputs));
    layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outputs));
    return plugin->setBusesLayout (layout);
}

void HostSession::prepare (double sampleRate, int blockSize)
{
    // Rate and block size are set before prepareToPlay, as a host does; the block size is kept for
    // render.
    plugin->setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);
    preparedBlockSize = blockSize;
}

void HostSession::release() { plugin->releaseResources(); }

// Cuts the input into blocks, cycling through blockSizes or using the prepared size when it is
// empty, calls beforeBlock with each block's start sample, and copies each processed block into
// the output. Example: 1000 samples with sizes {256, 100} run as 256, 100, 256, 100, 256 and a
// last block of 32.
juce::AudioBuffer<float> HostSession::render (const juce::AudioBuffer<float>& input, const std::vector<int>& blockSizes,
                                              const std::function<void (int)>& beforeBlock)
{
    const int ins = plugin->getTotalNumInputChannels();
    const int outs = plugin->getTotalNumOutputChannels();
    // The scratch buffer is allocated once for the largest block and the wider channel count;
    // later resizes shrink it without reallocating.
    const int maxBlock = juce::jmax (1, preparedBlockSize, blockSizes.empty() ? 1 : *std::max_element (blockSizes.begin(), blockSizes.end()));
    juce::AudioBuffer<float> block (juce::jmax (ins, outs), maxBlock);
    juce::AudioBuffer<float> output (outs, input.getNumSamples());
    juce::MidiBuffer midi;

    size_t which = 0;
    for (int start = 0; start < input.getNumSamples();)
    {
        const int wanted = blockSizes.empty() ? preparedBlockSize : blockSizes[which++ % blockSizes.size()];
        // A zero or negative size counts as 1, and the last block is cut to the samples left.
        const int size = juce::jmin (juce::jmax (1, wanted), input.getNumSamples() - start);
        if (beforeBlock)
            beforeBlock (start);

        block.setSize (block.getNumChannels(), size, false, false, true);
        block.clear();
        // Input channels past the input's last one repeat that last channel, so a mono input feeds
        // both inputs of a stereo plug-in.
        for (int c = 0; c < ins; ++c)
            block.copyFrom (c, 0, input, juce::jmin (c, input.getNumChannels() - 1), start, size);

        // The MIDI buffer stays empty for every block.
        plugin->processBlock (block, midi);

        for (int c = 0; c < outs; ++c)
            output.copyFrom (c, start, block, c, 0, size);
        start += size;
    }
    return output;
}

juce::MemoryBlock HostSession::saveState()
{
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    return state;
}

// Hands the whole block to the plug-in, which restores whatever state it recognises.
void HostSession::loadState (const juce::MemoryBlock& state) { plugin->setStateInformation (state.getData(), (int) state.getSize()); }

void HostSession::pumpMessages (int milliseconds)
{
    // Runs the message loop on the calling thread for the given time, so updates the plug-in
    // queued there get delivered.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace reziz::host
