/*
 * Reads any WAV JUCE can decode into a float buffer and writes buffers out as 32-bit WAV files;
 * each returns false on failure.
 */
#include "WavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace reziz::host
{
bool readWav (const juce::File& file, juce::AudioBuffer<float>& out, double& sampleRate)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
    if (reader == nullptr)
        return false;
    // Sized to the file's channels and full length before reading.
    out.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&out, 0, (int) reader->lengthInSamples, 0, true, true);
    sampleRate = reader->sampleRate;
    return true;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    // Removed first because JUCE's file output stream appends to an existing file.
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
        file.createOutputStream().release(), sampleRate, (unsigned int) buffer.getNumChannels(), 32, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}
} // namespace reziz::host
