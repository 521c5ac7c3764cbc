#pragma once

#include "FilterStage.h"

#include <array>

// One equaliser band of one channel: a cut of 6 to 24 dB per octave, a shelf or a bell,
// built from up to two of its four stages.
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
    double sampleRate = 44100.0;
    std::array<FilterStage, 4> stages;
    int numStages = 1;
};
