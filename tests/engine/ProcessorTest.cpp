/*
 * Checks what a processor reports without processing audio: which bus layouts it accepts, and the
 * fixed answers of a fresh instance. The layout cases show that only the main input and output
 * buses count, and both must be stereo.
 */
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

struct BusCase
{
    const char* name;
    juce::Array<Set> inputs;
    juce::Array<Set> outputs;
    bool accepted;
};
} // namespace

TEST (Processor, BusRule)
{
    TarnwickProcessor processor;

    const auto discreteTwo = Set::discreteChannels (2);
    // A discrete two-channel set has the right count but is still refused. Buses after the first
    // are not judged, so a mono second input and a 5.1 second output still pass.
    const BusCase cases[] = {
        { "stereo/stereo", { Set::stereo() }, { Set::stereo() }, true },
        { "mono/mono", { Set::mono() }, { Set::mono() }, false },
        { "stereo/mono", { Set::stereo() }, { Set::mono() }, false },
        { "mono/stereo", { Set::mono() }, { Set::stereo() }, false },
        { "disabled/stereo", { Set::disabled() }, { Set::stereo() }, false },
        { "no input bus/stereo", {}, { Set::stereo() }, false },
        { "disabled/disabled", { Set::disabled() }, { Set::disabled() }, false },
        { "discrete/discrete", { discreteTwo }, { discreteTwo }, false },
        { "further buses", { Set::stereo(), Set::mono() }, { Set::stereo(), Set::create5point1() }, true },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted) << c.name;
    }
}

TEST (Processor, FixedAnswersOfAFreshInstance)
{
    TarnwickProcessor processor;

    EXPECT_EQ (processor.getName(), "Tarnwick");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    for (int index : { -1, 0, 1, 99 })
        EXPECT_TRUE (processor.getProgramName (index).isEmpty());
    // Neither call changes anything: the only program stays current and every program name stays
    // empty.
    processor.setCurrentProgram (5);
    processor.changeProgramName (3, "ignored");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    // No bypass parameter is offered to the host.
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_EQ (processor.meterLevelA.load(), 0.0f);
    EXPECT_EQ (processor.meterLevelB.load(), 0.0f);

    // Two channels in and two out, on buses named Input and Output.
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
}
