/*
 * Times the processor's processBlock in two modes against a bare chain of framework IIR filters
 * set to the same frequencies, gains and Qs, at four block sizes. Both benchmarks copy one fixed
 * noise buffer into a working buffer before each pass, so every iteration filters identical
 * samples and the copy costs both sides equally. The processor is set up once, through its
 * parameter tree, before timing starts. RatioReporter later divides each processBlock time by the
 * floor time at the same block size.
 */
#include "engine/TarnwickProcessor.h"

#include <benchmark/benchmark.h>

#include <array>

// processBlock with every band on and both cuts at 24 dB per octave: eight filter stages per
// channel. Beside it the floor it cannot beat: the same sixteen stages, with fixed coefficients,
// run over the same samples by the framework's own filter loop.
namespace
{
// Shared by prepareToPlay and every coefficient of the floor, so both chains filter at the same
// frequencies.
constexpr double sampleRate = 48000.0;

struct Band
{
    const char* suffix;
    float value;
};

// Plain values, not normalised ones, applied under both the a_ and b_ prefixes; the floor's eight
// stages repeat these frequencies, gains and Qs.
constexpr Band bandSettings[] = {
    { "b1_freq", 60.0f },
    { "b1_slope", 3.0f },
    { "b2_freq", 120.0f },
    { "b2_gain", 3.0f },
    { "b2_q", 0.8f },
    { "b2_type", 0.0f },
    { "b3_freq", 500.0f },
    { "b3_gain", -2.5f },
    { "b3_q", 1.4f },
    { "b4_freq", 3000.0f },
    { "b4_gain", 2.0f },
    { "b4_q", 2.0f },
    { "b5_freq", 9000.0f },
    { "b5_gain", -1.5f },
    { "b5_q", 0.7f },
    { "b5_type", 1.0f },
    { "b6_freq", 15000.0f },
    { "b6_slope", 3.0f },
};

juce::AudioBuffer<float> noise (int numSamples)
{
    // A fixed seed gives every benchmark and every run the same samples; nextFloat lies in [0, 1),
    // so each sample lies in [-0.5, 0.5).
    juce::Random random (1);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

void setParameter (TarnwickProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    // convertTo0to1 maps the plain value through the parameter's own range, such as a frequency in
    // hertz, into the normalised value that setValueNotifyingHost takes.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

void processBlock (benchmark::State& state, int mode)
{
    const auto numSamples = (int) state.range (0);
    TarnwickProcessor processor;
    processor.prepareToPlay (sampleRate, numSamples);

    setParameter (processor, "mode", (float) mode);
    setParameter (processor, "a_in", 1.5f);
    setParameter (processor, "b_out", -1.0f);

    for (auto prefix : { "a_", "b_" })
        for (const auto& band : bandSettings)
            setParameter (processor, juce::String (prefix) + band.suffix, band.value);

    const auto input = noise (numSamples);
    juce::AudioBuffer<float> buffer (2, numSamples);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // Restoring the input each pass keeps the filters from running on their own output.
        buffer.makeCopyOf (input, true);
        processor.processBlock (buffer, midi);
        // Marking the output as used and memory as clobbered keeps the compiler from dropping the
        // writes being timed.
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    // Counts one item per sample frame, so processBlock and the floor report comparable rates.
    state.SetItemsProcessed (state.iterations() * numSamples);
}

void filterFloor (benchmark::State& state)
{
    using Makers = juce::dsp::IIR::ArrayCoefficients<float>;
    const auto numSamples = (int) state.range (0);
    const auto gain = [] (float db) { return juce::Decibels::decibelsToGain (db); };

    // One cascade of eight stages per channel, so each side keeps its own filter state.
    std::array<juce::dsp::IIR::Filter<float>, 8> channels[2];

    for (auto& stages : channels)
    {
        *stages[0].coefficients = Makers::makeHighPass (sampleRate, 60.0f, 0.5412f);
        *stages[1].coefficients = Makers::makeHighPass (sampleRate, 60.0f, 1.3066f);
        *stages[2].coefficients = Makers::makeLowShelf (sampleRate, 120.0f, 0.8f, gain (3.0f));
        *stages[3].coefficients = Makers::makePeakFilter (sampleRate, 500.0f, 1.4f, gain (-2.5f));
        *stages[4].coefficients = Makers::makePeakFilter (sampleRate, 3000.0f, 2.0f, gain (2.0f));
        *stages[5].coefficients = Makers::makePeakFilter (sampleRate, 9000.0f, 0.7f, gain (-1.5f));
        *stages[6].coefficients = Makers::makeLowPass (sampleRate, 15000.0f, 0.5412f);
        *stages[7].coefficients = Makers::makeLowPass (sampleRate, 15000.0f, 1.3066f);

        for (auto& stage : stages)
            stage.reset();
    }

    const auto input = noise (numSamples);
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (auto _ : state)
    {
        // Denormals stay disabled for the whole pass, the copy and all sixteen stages included.
        juce::ScopedNoDenormals noDenormals;
        buffer.makeCopyOf (input, true);

        for (int channel = 0; channel < 2; ++channel)
        {
            auto* samples = buffer.getWritePointer (channel);
            // A one-channel block over that channel's pointer; each stage runs through the whole
            // block before the next one starts.
            juce::dsp::AudioBlock<float> block (&samples, 1, (size_t) numSamples);

            for (auto& stage : channels[channel])
                stage.process (juce::dsp::ProcessContextReplacing<float> (block));
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::ClobberMemory();
    }

    state.SetItemsProcessed (state.iterations() * numSamples);
}

void blockSizes (benchmark::internal::Benchmark* benchmark)
{
    for (int numSamples : { 32, 64, 512, 4096 })
        benchmark->Arg (numSamples);
}
} // namespace

BENCHMARK (filterFloor)->Apply (blockSizes);
BENCHMARK_CAPTURE (processBlock, Dual, 1)->Apply (blockSizes);
BENCHMARK_CAPTURE (processBlock, MS, 2)->Apply (blockSizes);
