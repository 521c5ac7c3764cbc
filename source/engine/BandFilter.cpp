#include "BandFilter.h"

#include <iterator>

namespace
{
using Shape = FilterStage::Shape;
using Response = FilterStage::Response;

// One stage of a cut: its order and, for second order, its Q.
struct CutStage
{
    int order;
    float q;
};

// Butterworth responses of order 1 to 4, the Q values to four decimals.
struct CutSlope
{
    int numStages;
    CutStage stages[2];
};

constexpr CutSlope cutSlopes[] = {
    { 1, { { 1, 0.0f }, {} } }, // 6 dB per octave
    { 1, { { 2, 0.7071f }, {} } }, // 12
    { 2, { { 2, 1.0f }, { 1, 0.0f } } }, // 18
    { 2, { { 2, 0.5412f }, { 2, 1.3066f } } }, // 24
};

constexpr float defaultBellQ = 0.707f;

Response cutResponse (bool highPass, const CutStage& stage, float frequency)
{
    if (stage.order == 1)
        return { highPass ? Shape::firstOrderHighPass : Shape::firstOrderLowPass, frequency, 0.0f, 0.0f };

    return { highPass ? Shape::highPass : Shape::lowPass, frequency, stage.q, 0.0f };
}

// What prepare installs: the parameters' defaults, cuts at 12 dB per octave, bands flat.
bool defaultResponse (BandType bandType, Response& response)
{
    switch (bandType)
    {
        case BandType::lowCut: response = { Shape::highPass, 30.0f, 0.7071f, 0.0f }; return true;
        case BandType::lowBand: response = { Shape::bell, 80.0f, defaultBellQ, 0.0f }; return true;
        case BandType::lowMid: response = { Shape::bell, 300.0f, defaultBellQ, 0.0f }; return true;
        case BandType::highMid: response = { Shape::bell, 2500.0f, defaultBellQ, 0.0f }; return true;
        case BandType::highBand: response = { Shape::bell, 10000.0f, defaultBellQ, 0.0f }; return true;
        case BandType::highCut: response = { Shape::lowPass, 20000.0f, 0.7071f, 0.0f }; return true;
    }

    return false;
}

// The shelf or bell a band type makes; the cuts make none.
bool bandShape (BandType bandType, int chosen, Shape& shape)
{
    switch (bandType)
    {
        case BandType::lowBand: shape = chosen == indexOf (BandShape::shelf) ? Shape::lowShelf : Shape::bell; return true;
        case BandType::lowMid:
        case BandType::highMid: shape = Shape::bell; return true;
        case BandType::highBand: shape = chosen == indexOf (BandShape::shelf) ? Shape::highShelf : Shape::bell; return true;
        case BandType::lowCut:
        case BandType::highCut: break;
    }

    return false;
}
} // namespace

BandFilter::BandFilter (BandType type) : bandType (type)
{
}

void BandFilter::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    for (auto& stage : stages)
        stage.reset();

    numStages = 1;

    // 0 dB is a gain factor of 1: the default bells are flat.
    if (Response response; defaultResponse (bandType, response))
        stages[0].setResponse (sampleRate, response);

    reset();
}

void BandFilter::reset()
{
    for (auto& stage : stages)
        stage.reset();
}

void BandFilter::setCut (float frequency, int slope)
{
    if (slope < 0 || slope >= (int) std::size (cutSlopes))
        return;

    const auto& cut = cutSlopes[slope];
    numStages = cut.numStages;

    for (int i = 0; i < cut.numStages; ++i)
        stages[(size_t) i].setResponse (sampleRate, cutResponse (bandType == BandType::lowCut, cut.stages[i], frequency));
}

void BandFilter::setBand (float frequency, float gainDb, float q, int chosen)
{
    numStages = 1;

    if (Shape shape; bandShape (bandType, chosen, shape))
        stages[0].setResponse (sampleRate, { shape, frequency, q, gainDb });
}

void BandFilter::process (float* samples, int numSamples) noexcept
{
    if (! enabled)
        return;

    // Each stage is independent of the ones after it, so running the whole block through one
    // stage before the next gives the same samples as passing each sample through all of them.
    for (int i = 0; i < numStages; ++i)
        stages[(size_t) i].process (samples, numSamples);
}
