#pragma once

#include "Choices.h"
#include "FilterStage.h"

#include <array>

// One equaliser band of one channel: a cut of 6 to 24 dB per octave, a shelf or a bell,
// built from up to two of its four stages.
class BandFilter
{
public:
    explicit BandFilter (BandType bandType);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // slope is a Slope index; one outside the four changes nothing.
    void setCut (float frequency, int slope);

    // shape is a BandShape index: any but the shelf's makes the low and high bands bells; the mid bands are
    // always bells.
    void setBand (float frequency, float gainDb, float q, int shape);

    void process (float* samples, int numSamples) noexcept;

    const BandType bandType;
    bool enabled = true;

private:
    double sampleRate = 44100.0;
    std::array<FilterStage, 4> stages;
    int numStages = 1;
};
