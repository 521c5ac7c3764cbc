#include "FilterStage.h"

#include <array>
#include <cstring>

namespace
{
// At and above half the sample rate the makers' designs are unstable, and just below it a shelf
// or bell of high Q rings for seconds. Only rates below 2.04 times a band's top frequency reach
// this limit, so at 44.1 kHz and above no design is changed by it.
constexpr double highestDesignFrequencyFraction = 0.49;

template <typename Value>
void design (juce::dsp::IIR::Coefficients<Value>& target, double sampleRate, FilterStage::Shape shape, Value frequency, Value q, Value gainFactor)
{
    using Makers = juce::dsp::IIR::ArrayCoefficients<Value>;
    using Shape = FilterStage::Shape;

    switch (shape)
    {
        case Shape::firstOrderHighPass: target = Makers::makeFirstOrderHighPass (sampleRate, frequency); break;
        case Shape::firstOrderLowPass: target = Makers::makeFirstOrderLowPass (sampleRate, frequency); break;
        case Shape::highPass: target = Makers::makeHighPass (sampleRate, frequency, q); break;
        case Shape::lowPass: target = Makers::makeLowPass (sampleRate, frequency, q); break;
        case Shape::lowShelf: target = Makers::makeLowShelf (sampleRate, frequency, q, gainFactor); break;
        case Shape::highShelf: target = Makers::makeHighShelf (sampleRate, frequency, q, gainFactor); break;
        case Shape::bell: target = Makers::makePeakFilter (sampleRate, frequency, q, gainFactor); break;
    }
}

// Poles strictly inside the unit circle, judged from the rounded coefficients themselves
// (a0 is normalised away: first order b0 b1 a1, second order b0 b1 b2 a1 a2).
bool hasStablePoles (const juce::dsp::IIR::Coefficients<float>& coefficients) noexcept
{
    const auto* values = coefficients.getRawCoefficients();

    if (coefficients.getFilterOrder() == 1)
        return std::abs ((double) values[2]) < 1.0;

    const auto a1 = (double) values[3];
    const auto a2 = (double) values[4];
    return std::abs (a2) < 1.0 && std::abs (a1) < 1.0 + a2;
}

bool sameBits (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

template <typename Sample>
FilterStage::EitherOrder<Sample>::EitherOrder()
{
    // The framework's filter starts at first order; the other one is given its order here, where
    // allocating is allowed.
    *filters[1].coefficients = std::array<Sample, 6> { 1, 0, 0, 1, 0, 0 };
    filters[1].reset();
}

template <typename Sample>
juce::dsp::IIR::Coefficients<Sample>& FilterStage::EitherOrder<Sample>::select (Shape shape) noexcept
{
    next = shape == Shape::firstOrderHighPass || shape == Shape::firstOrderLowPass ? 0 : 1;
    return *filters[next].coefficients;
}

template <typename Sample>
juce::dsp::IIR::Filter<Sample>& FilterStage::EitherOrder<Sample>::selected() noexcept
{
    if (next != running)
    {
        filters[next].reset();
        running = next;
    }

    return filters[running];
}

template <typename Sample>
void FilterStage::EitherOrder<Sample>::reset() noexcept
{
    for (auto& filter : filters)
        filter.reset();
}

bool FilterStage::isCurrent (double sampleRate, const Response& response) const noexcept
{
    return designed
           && sampleRate == currentSampleRate
           && response.shape == current.shape
           && sameBits (response.frequency, current.frequency)
           && sameBits (response.q, current.q)
           && sameBits (response.gainDb, current.gainDb);
}

void FilterStage::setResponse (double sampleRate, const Response& response)
{
    if (isCurrent (sampleRate, response))
        return;

    designed = true;
    current = response;
    currentSampleRate = sampleRate;

    const auto highest = (float) (sampleRate * highestDesignFrequencyFraction);
    const auto frequency = response.frequency > highest ? highest : response.frequency;
    const auto gainFactor = juce::Decibels::decibelsToGain (response.gainDb);

    auto& coefficients = single.select (response.shape);
    design (coefficients, sampleRate, response.shape, frequency, response.q, gainFactor);
    preciseNeeded = ! hasStablePoles (coefficients);

    if (preciseNeeded)
        design (precise.select (response.shape), sampleRate, response.shape, (double) frequency, (double) response.q, (double) gainFactor);
}

void FilterStage::reset()
{
    single.reset();
    precise.reset();
}

void FilterStage::process (float* samples, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // The filter taking over holds state from whenever it last ran: start it afresh.
    if (preciseRunning != preciseNeeded)
    {
        preciseRunning = preciseNeeded;

        if (preciseRunning)
            precise.reset();
        else
            single.reset();
    }

    if (preciseRunning)
    {
        auto& filter = precise.selected();
        for (int i = 0; i < numSamples; ++i)
            samples[i] = (float) filter.processSample ((double) samples[i]);
    }
    else
    {
        juce::dsp::AudioBlock<float> block (&samples, 1, (size_t) numSamples);
        single.selected().process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    // Once the state is non-finite, every later output is too, so the last one tells.
    if (! std::isfinite (samples[numSamples - 1]))
        reset();
}

template class FilterStage::EitherOrder<float>;
template class FilterStage::EitherOrder<double>;
