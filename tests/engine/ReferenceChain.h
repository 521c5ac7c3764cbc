#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

// The signal path written out the plainest way, step by step: parameters looked up by string ID
// at every read, a new heap coefficient object for every configured stage, every sample passed
// through the running stages in turn, a fresh dry buffer for delta. The engine has to give the
// same samples and meter levels, bit for bit, wherever its designs are stable.
namespace reference
{
class BandFilter
{
public:
    explicit BandFilter (int type) : bandType (type) {}

    void prepare (double rate);
    void reset();
    void setCut (float frequency, int slope);
    void setBand (float frequency, float gainDb, float q, int bell);
    void process (float* samples, int numSamples);

    const int bandType;
    bool enabled = true;

private:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    void setStageCoefficients (int index, Coefficients::Ptr newCoefficients);

    double sampleRate = 44100.0;
    juce::dsp::IIR::Filter<float> stages[4];
    int numStages = 1;
};

class Chain
{
public:
    explicit Chain (juce::AudioProcessorValueTreeState& parameters);

    void prepareToPlay (double sampleRate);
    void processBlock (juce::AudioBuffer<float>& buffer);

    float meterLevelA = 0.0f;
    float meterLevelB = 0.0f;

private:
    float raw (const juce::String& id) const;
    void updateBand (BandFilter& filter, const juce::String& prefix, int bandNumber);
    void advance (float& accumulator, float sample) const;
    void updateMeters (const float* first, const float* second, int numSamples);
    void publish();

    juce::AudioProcessorValueTreeState& parameters;
    float meterAccA = 0.0f;
    float meterAccB = 0.0f;
    float meterCoeff = 0.0f;
    BandFilter filtersA[6] { BandFilter (0), BandFilter (1), BandFilter (2), BandFilter (3), BandFilter (4), BandFilter (5) };
    BandFilter filtersB[6] { BandFilter (0), BandFilter (1), BandFilter (2), BandFilter (3), BandFilter (4), BandFilter (5) };
};
} // namespace reference
