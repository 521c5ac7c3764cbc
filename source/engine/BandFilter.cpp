#include "BandFilter.h"

namespace
{
// Butterworth Q values of the cut stages, to four decimals.
constexpr float secondOrderCutQ = 0.7071f;
constexpr float thirdOrderCutQ = 1.0f;
constexpr float fourthOrderCutQ1 = 0.5412f;
constexpr float fourthOrderCutQ2 = 1.3066f;

constexpr float defaultBellQ = 0.707f;
} // namespace

BandFilter::BandFilter (int type) : bandType (type)
{
}

void BandFilter::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    for (auto& stage : stages)
        stage.reset();

    numStages = 1;

    switch (bandType)
    {
        case lowCut:   setStageCoefficients (0, ArrayCoefficients::makeHighPass (sampleRate, 30.0f, secondOrderCutQ)); break;
        case lowBand:  setStageCoefficients (0, ArrayCoefficients::makePeakFilter (sampleRate, 80.0f, defaultBellQ, 1.0f)); break;
        case lowMid:   setStageCoefficients (0, ArrayCoefficients::makePeakFilter (sampleRate, 300.0f, defaultBellQ, 1.0f)); break;
        case highMid:  setStageCoefficients (0, ArrayCoefficients::makePeakFilter (sampleRate, 2500.0f, defaultBellQ, 1.0f)); break;
        case highBand: setStageCoefficients (0, ArrayCoefficients::makePeakFilter (sampleRate, 10000.0f, defaultBellQ, 1.0f)); break;
        case highCut:  setStageCoefficients (0, ArrayCoefficients::makeLowPass (sampleRate, 20000.0f, secondOrderCutQ)); break;
        default: break;
    }

    reset();
}

void BandFilter::reset()
{
    for (auto& stage : stages)
        stage.reset();
}

void BandFilter::setCut (float frequency, int slope)
{
    if (slope < 0 || slope > 3)
        return;

    const bool highPass = bandType == lowCut;

    const auto firstOrder = [&] {
        return highPass ? ArrayCoefficients::makeFirstOrderHighPass (sampleRate, frequency)
                        : ArrayCoefficients::makeFirstOrderLowPass (sampleRate, frequency);
    };
    const auto secondOrder = [&] (float q) {
        return highPass ? ArrayCoefficients::makeHighPass (sampleRate, frequency, q)
                        : ArrayCoefficients::makeLowPass (sampleRate, frequency, q);
    };

    numStages = slope < 2 ? 1 : 2;

    switch (slope)
    {
        case 0:
            setStageCoefficients (0, firstOrder());
            break;
        case 1:
            setStageCoefficients (0, secondOrder (secondOrderCutQ));
            break;
        case 2:
            setStageCoefficients (0, secondOrder (thirdOrderCutQ));
            setStageCoefficients (1, firstOrder());
            break;
        default:
            setStageCoefficients (0, secondOrder (fourthOrderCutQ1));
            setStageCoefficients (1, secondOrder (fourthOrderCutQ2));
            break;
    }
}

void BandFilter::setBand (float frequency, float gainDb, float q, int bell)
{
    numStages = 1;

    const auto gainFactor = juce::Decibels::decibelsToGain (gainDb);

    switch (bandType)
    {
        case lowBand:
            if (bell != 0)
                setStageCoefficients (0, ArrayCoefficients::makePeakFilter (sampleRate, frequency, q, gainFactor));
            else
                setStageCoefficients (0, ArrayCoefficients::makeLowShelf (sampleRate, frequency, q, gainFactor));
            break;
        case lowMid:
        case highMid:
            setStageCoefficients (0, ArrayCoefficients::makePeakFilter (sampleRate, frequency, q, gainFactor));
            break;
        case highBand:
            if (bell != 0)
                setStageCoefficients (0, ArrayCoefficients::makePeakFilter (sampleRate, frequency, q, gainFactor));
            else
                setStageCoefficients (0, ArrayCoefficients::makeHighShelf (sampleRate, frequency, q, gainFactor));
            break;
        default:
            break;
    }
}

void BandFilter::process (float* samples, int numSamples) noexcept
{
    if (! enabled)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        auto sample = samples[i];

        for (int s = 0; s < numStages; ++s)
            sample = stages[(size_t) s].processSample (sample);

        samples[i] = sample;
    }
}
