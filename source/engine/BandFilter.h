#pragma once

#include <juce_dsp/juce_dsp.h>

// One equaliser band of one channel: a cut of 6 to 24 dB per octave, a shelf or a bell,
// built from up to two of its four biquad stages.
class BandFilter
{
public:
    enum BandType
    {
        lowCut,
        lowBand,
        lowMid,
        highMid,
        highBand,
        highCut
    };

    explicit BandFilter (int bandType);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // slope 0 to 3 is 6, 12, 18 or 24 dB per octave; any other value changes nothing.
    void setCut (float frequency, int slope);

    // bell nonzero makes the low and high bands bells; the mid bands are always bells.
    void setBand (float frequency, float gainDb, float q, int bell);

    void process (float* samples, int numSamples) noexcept;

    const int bandType;
    bool enabled = true;

private:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;

    // Copies new values into the stage's own coefficient object; its storage is reused,
    // so configuring never allocates. The stage clears its state by itself at its next
    // sample when the order changed.
    template <size_t Num>
    void setStageCoefficients (int index, const std::array<float, Num>& newCoefficients)
    {
        *stages[(size_t) index].coefficients = newCoefficients;
    }

    double sampleRate = 44100.0;
    std::array<juce::dsp::IIR::Filter<float>, 4> stages;
    int numStages = 1;
};
