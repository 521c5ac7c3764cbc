#include "engine/FilterStage.h"
#include "engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using engine_test::noise;
using Shape = FilterStage::Shape;

// A filter of one precision, designed by the framework's maker and started from silence.
template <typename Sample>
struct FromSilence
{
    FromSilence (double sampleRate, float frequency, float q)
        : filter (juce::dsp::IIR::Coefficients<Sample>::makeHighPass (sampleRate, (Sample) frequency, (Sample) q))
    {
    }

    std::vector<float> run (std::vector<float> samples)
    {
        for (auto& sample : samples)
            sample = (float) filter.processSample ((Sample) sample);
        return samples;
    }

    juce::dsp::IIR::Filter<Sample> filter;
};

std::vector<float> run (FilterStage& stage, std::vector<float> samples)
{
    stage.process (samples.data(), (int) samples.size());
    return samples;
}
} // namespace

// At the highest rates the lowest cuts round to unstable float designs, and the stage hands them to
// its double-precision filter. Single, double, single, double: from the second hand-over on, the
// filter taking over still holds the state of its last run, and must start from silence all the same.
TEST (FilterStage, TheFilterThatTakesOverStartsFromSilence)
{
    struct Case
    {
        const char* name;
        double sampleRate;
        float q;
        float singleFrequency, doubleFrequency;
    };

    const Case cases[] = {
        { "12 dB cut", 384000.0, 0.7071f, 100.0f, 20.0f },
        { "second stage of the 24 dB cut", 384000.0, 1.3066f, 30.0f, 21.0f },
    };

    for (const auto& c : cases)
    {
        FilterStage stage;
        juce::Random random (50);

        for (int round = 0; round < 4; ++round)
        {
            const bool precise = round % 2 == 1;
            const auto frequency = precise ? c.doubleFrequency : c.singleFrequency;
            stage.setResponse (c.sampleRate, { Shape::highPass, frequency, c.q, 0.0f });

            FromSilence<float> single (c.sampleRate, frequency, c.q);
            FromSilence<double> twin (c.sampleRate, frequency, c.q);

            // The second block builds up the state that the next hand-over has to leave behind.
            for (int block = 0; block < 2; ++block)
            {
                const auto input = noise (random, 256, 0.5f);
                const auto expected = precise ? twin.run (input) : single.run (input);
                ASSERT_EQ (run (stage, input), expected) << c.name << ", " << (precise ? "double" : "single") << " precision, round " << round << ", block " << block;
            }
        }
    }
}
