/*
 * Runs the plug-in's audio processor: it builds the parameter tree, the pedal model and the
 * parameter engine, and keeps the model matched to the host's playback settings and the current
 * parameter values. prepareToPlay rebuilds only when channel totals, sample rate or block size
 * change, with the engine's intake stopped and processing held. Program changes and restores share
 * one order: stop intake, replace the tree from a sanitised copy, wait for pending changes,
 * re-initialise, resume, then mark a host report due.
 */
#include "processor/Processor.h"

#include "editor/Editor.h"
#include "processor/FactoryPrograms.h"
#include "processor/ParameterLayout.h"
#include "processor/StateDocument.h"
#include "processor/TraceLine.h"

namespace reziz
{
Processor::Processor()
    : valueTreeState (*this, nullptr, "DOZOR", createParameterLayout())
{
    // Both arrays take one entry per factory program in the same order, so index i names and holds
    // the same program.
    for (auto& p : factoryPrograms)
        programNames.add (p.name);
    for (auto& p : factoryPrograms)
        programStates.add (p.state);
    mainInputChannels.store (getMainBusNumInputChannels());
    modelHolder = std::make_unique<PedalModel>();
    engine = std::make_unique<ParameterListenerEngine> (*this, &playbackConfig);
    // Each parameter keeps its own listeners, so the order of registration has no effect.
    for (const auto& p : parameterTable)
        valueTreeState.addParameterListener (p.id, engine.get());
}

// The reporter closes first, and the engine is removed from every parameter before shutdown, so no
// parameter callback reaches it while it is torn down.
Processor::~Processor()
{
    hostValueReporter.close();
    for (const auto& p : parameterTable)
        valueTreeState.removeParameterListener (p.id, engine.get());
    engine->shutdown();
    engine.reset();
    modelHolder.reset();
}

juce::AudioProcessorEditor* Processor::createEditor() { return new Editor (*this); }

//==============================================================================
void Processor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // Set before the early return, so a repeated prepare with unchanged settings still counts as
    // prepared for setStateInformation.
    isPrepared.store (true);
    const int totalOuts = getTotalNumOutputChannels();
    const int totalIns = getTotalNumInputChannels();
    // lastSampleRate is 0 until the first rebuild, so the first real prepare always rebuilds; a
    // negative block size compares as 0.
    if (totalOuts == lastTotalOuts && totalIns == lastTotalIns && sampleRate == lastSampleRate.load()
        && (std::uint32_t) std::max (maximumBlockSize, 0) == playbackConfig.blockSize)
        return;

    // The engine reads the playback configuration while it rebuilds: stop it first.
    engine->stopAccepting();
    engine->waitForPendingChanges();
    {
        // Held until the model is rebuilt for the new configuration, so no block runs the
        // old oversampler with a longer block.
        ProcessingHold hold (suspension);
        playbackConfig.sampleRate = sampleRate;
        // A negative size becomes 0, and processBlock then rejects every block.
        playbackConfig.blockSize = (std::uint32_t) std::max (maximumBlockSize, 0);
        playbackConfig.numChannels = (std::uint32_t) std::max (getMainBusNumOutputChannels(), 0);
        lastTotalIns = totalIns;
        lastTotalOuts = totalOuts;
        lastSampleRate.store (sampleRate);
        mainInputChannels.store (getMainBusNumInputChannels());
        modelHolder->rates.hostSampleRate = sampleRate;
        // A raw value of 1 selects stereo; any other value stores 0, which makes processBlock copy
        // channel 0 into channel 1.
        modelHolder->stereo.store ((int) valueTreeState.getRawParameterValue (paramId::stereo)->load() == 1 ? 1 : 0);
        engine->prepare();
        engine->setAllReady();
        applyAllSettings();
    }
    engine->resumeAccepting();
}

void Processor::applyAllSettings()
{
    traceLine ("!!ApplyAllSettings --- start");
    {
        // Nested inside prepareToPlay's hold there; called alone it suspends processing itself, so
        // draining the commit queue here does not race the audio thread, the queue's other
        // consumer.
        ProcessingHold hold (suspension);
        // Before the first prepare there is no rate to build for, so queue and model are left
        // alone.
        if (playbackConfig.sampleRate > 0.0)
        {
            int commit = 0;
            while (engine->commitQueue.tryDequeue (commit))
                traceLine ("\tflushed commit=" + std::to_string (commit));
            engine->initState();
        }
    }
    traceLine ("!!ApplyAllSettings --- end");
}

//==============================================================================
void Processor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    engine->processCommits();
    // Takes JUCE's listener lock of each parameter, in the one block after a program change or
    // restore that reports; in every other block it reads one flag.
    hostValueReporter.reportIfDue();

    const int numSamples = buffer.getNumSamples();
    const int totalIns = getTotalNumInputChannels();
    // Rejects empty blocks, blocks longer than the prepared size (every block while blockSize is
    // 0), and layouts with no input or no output.
    if (numSamples <= 0 || (std::uint32_t) numSamples > playbackConfig.blockSize || totalIns * getTotalNumOutputChannels() == 0)
        return;

    // Mono mode: the model sees channel 0 on both channels.
    if (modelHolder->stereo.load (std::memory_order_relaxed) == 0 && totalIns > 1 && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    activityDetector.run (buffer);
    if (! activityDetector.isSilent())
        modelHolder->process (buffer);
}

void Processor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // As in processBlock: each parameter's listener lock, in the reporting block only.
    hostValueReporter.reportIfDue();
    if (buffer.getNumSamples() < 1 || buffer.hasBeenCleared())
        return;
    // Fills each output past the inputs from channel 0: with 1 input and 2 outputs, channel 1 gets
    // a copy of channel 0.
    const int last = std::min (getTotalNumOutputChannels(), buffer.getNumChannels());
    for (int c = getTotalNumInputChannels(); c < last; ++c)
        buffer.copyFrom (c, 0, buffer, 0, 0, buffer.getNumSamples());
}

//==============================================================================
int Processor::getNumPrograms() { return programNames.size(); }

int Processor::getCurrentProgram() { return currentProgram; }

const juce::String Processor::getProgramName (int index) { return programNames[index]; }

void Processor::changeProgramName (int index, const juce::String& newName)
{
    if (index >= 0)
        programNames.set (index, newName);
}

void Processor::setCurrentProgram (int index)
{
    traceLine ("!!setCurrentProgram: " + std::to_string (index) + " last program was: " + std::to_string (currentProgram));
    // Choosing the current program again reloads nothing, so edits made since it was chosen are
    // kept.
    if (index == currentProgram)
    {
        traceLine ("SKIP PROGRAMM APPLY");
        return;
    }
    // A name added by changeProgramName has no program text.
    if (index < 0 || index >= programNames.size() || index >= programStates.size())
        return;
    // The index changes even when the program text fails to parse; the model is then re-applied
    // from the unchanged tree.
    currentProgram = index;
    const auto document = juce::parseXML (programStates[index]);

    engine->stopAccepting();
    if (document != nullptr)
        replaceStateFrom (*document);
    waitForEngineAndApply();
    engine->resumeAccepting();
    hostValueReporter.valuesReplaced (HostValueReporter::Replacement::programChange);
}

void Processor::getStateInformation (juce::MemoryBlock& destination)
{
    valueTreeState.state.setProperty ("last_program_id", currentProgram, nullptr);
    if (auto xml = valueTreeState.copyState().createXml())
        copyXmlToBinary (*xml, destination);
}

void Processor::setStateInformation (const void* data, int sizeInBytes)
{
    engine->stopAccepting();
    if (auto document = readStateDocument (data, sizeInBytes, valueTreeState.state.getType()))
        replaceStateFrom (*document);
    // Read after any replacement; a tree without the property gives program 0.
    currentProgram = (int) valueTreeState.state.getProperty ("last_program_id", 0);
    // Before the first prepare only the tree changes; the first prepareToPlay builds the model
    // from it.
    if (isPrepared.load())
        waitForEngineAndApply();
    engine->resumeAccepting();
    hostValueReporter.valuesReplaced (HostValueReporter::Replacement::stateRestore);
}

void Processor::replaceStateFrom (const juce::XmlElement& document)
{
    // The copy is sanitised, so the caller's document stays as given.
    juce::XmlElement sanitised (document);
    sanitiseStateDocument (sanitised, valueTreeState);
    valueTreeState.replaceState (juce::ValueTree::fromXml (sanitised));
}

void Processor::waitForEngineAndApply()
{
    engine->waitForPendingChanges();
    engine->setAllReady();
    applyAllSettings();
}
} // namespace reziz
