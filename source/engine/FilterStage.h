#pragma once

#include <juce_dsp/juce_dsp.h>

// One stage of a band filter: the framework's single-precision biquad, kept in step with its
// parameters without allocating. A double-precision twin takes over only where rounding the
// design to float would put a pole on or outside the unit circle (the lowest cut frequencies
// at the highest sample rates), so that everywhere else the output stays the float filter's.
class FilterStage
{
public:
    enum class Shape
    {
        firstOrderHighPass,
        firstOrderLowPass,
        highPass,
        lowPass,
        lowShelf,
        highShelf,
        bell
    };

    // Everything a design depends on. Fields a shape does not use are left at 0.
    struct Response
    {
        Shape shape;
        float frequency;
        float q;
        float gainDb;
    };

    // New coefficients act on the old state, which is cleared at the next sample when the order
    // changed. Unchanged inputs give the same coefficients, so they are not designed again.
    void setResponse (double sampleRate, const Response& response);

    void reset();

    // Filters in place. A stage whose output went non-finite is cleared after the block, so that
    // it recovers as soon as its input is finite again.
    void process (float* samples, int numSamples) noexcept;

private:
    // The framework's filter allocates new state whenever its coefficients change order, so there is
    // one filter per order, each allocated once. The one that takes over starts from a cleared state,
    // as the framework's filter does after an order change.
    template <typename Sample>
    class EitherOrder
    {
    public:
        EitherOrder();

        // The coefficients to design, of the filter that runs from the next sample on.
        juce::dsp::IIR::Coefficients<Sample>& select (Shape shape) noexcept;
        juce::dsp::IIR::Filter<Sample>& selected() noexcept;
        void reset() noexcept;

    private:
        juce::dsp::IIR::Filter<Sample> filters[2];
        size_t next = 0, running = 0;
    };

    bool isCurrent (double sampleRate, const Response& response) const noexcept;

    EitherOrder<float> single;
    EitherOrder<double> precise;

    Response current {};
    double currentSampleRate = 0.0;
    bool designed = false;
    bool preciseNeeded = false;
    bool preciseRunning = false;
};
