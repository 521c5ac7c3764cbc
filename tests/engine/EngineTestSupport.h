/*
 * Helpers shared by the engine's signal tests: setting a parameter in its real units, filling
 * vectors and buffers with uniform noise, and comparing or checking buffers. The noise helpers
 * draw from a juce::Random the caller passes in, so one seed fixes every sample and a test can
 * rebuild the same input.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <vector>

// Small helpers shared by the engine's signal tests.
namespace engine_test
{
// Sets a parameter to a value in its own units (dB, Hz, choice index, 0 or 1) the way a host or the
// editor would: through its normalised value.
inline void setParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id, float value)
{
    // The id must name a parameter of this state, because the returned pointer is used without a
    // check.
    auto* parameter = state.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Each sample lies in [-amplitude, amplitude): nextFloat gives [0, 1), and 2x − 1 maps that onto
// [−1, 1). For example, a draw of 0.25 gives −0.5 × amplitude.
inline std::vector<float> noise (juce::Random& random, int numSamples, float amplitude)
{
    std::vector<float> samples ((size_t) numSamples);
    for (auto& sample : samples)
        sample = amplitude * (2.0f * random.nextFloat() - 1.0f);
    return samples;
}

// Channels are filled one after another, so with a given seed channel 0 takes the first numSamples
// draws and channel 1 the next numSamples.
inline juce::AudioBuffer<float> noiseBuffer (juce::Random& random, int numChannels, int numSamples, float amplitude)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

// Bit patterns are compared rather than values, so +0 and −0 count as different, and a NaN matches
// an identical NaN even though == would say they differ.
inline bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

// Buffers of different shape are never equal. Otherwise each channel's samples are compared byte
// for byte.
inline bool sameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;
    return true;
}
} // namespace engine_test
