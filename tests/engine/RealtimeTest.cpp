#include "engine/AllocationCounter.h"
#include "engine/EngineTestSupport.h"
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
constexpr int maximumBlockSize = 512;

int allocationsOf (TarnwickProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    AllocationCounter counter;
    processor.processBlock (buffer, midi);
    return counter.count();
}

const char* const slopeIds[] = { "a_b1_slope", "a_b6_slope", "b_b1_slope", "b_b6_slope" };
} // namespace

TEST (Realtime, CounterSeesOperatorNewAndMalloc)
{
    AllocationCounter counter;

    // Stored through volatile pointers, so that the compiler cannot leave the allocations out.
    int* volatile fromNew = new int[100];
    void* volatile fromMalloc = std::malloc (100);
    EXPECT_EQ (counter.count(), 2);

    delete[] fromNew;
    std::free (fromMalloc);
}

// Every parameter changes at random between blocks, the slopes too, so that stages change order.
TEST (Realtime, ProcessedBlocksAllocateNothing)
{
    for (double sampleRate : { 8000.0, 44100.0, 96000.0 })
    {
        TarnwickProcessor processor;
        processor.prepareToPlay (sampleRate, maximumBlockSize);

        juce::Random random (50);
        auto warmUp = engine_test::noiseBuffer (random, 2, maximumBlockSize, 0.5f);
        juce::MidiBuffer midi;
        processor.processBlock (warmUp, midi);

        const auto& parameters = processor.getParameters();

        for (int block = 0; block < 3000; ++block)
        {
            for (int changes = random.nextInt (6); --changes >= 0;)
                parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());

            engine_test::setParameter (processor.apvts, slopeIds[random.nextInt (4)], (float) random.nextInt (4));
            engine_test::setParameter (processor.apvts, "bypass", random.nextInt (8) == 0 ? 1.0f : 0.0f);

            auto buffer = engine_test::noiseBuffer (random, 2, random.nextInt (maximumBlockSize + 1), 0.5f);
            ASSERT_EQ (allocationsOf (processor, buffer), 0) << sampleRate << " Hz, block " << block;
        }
    }
}

// A slope change that alters a stage's order switches the stage to a filter of the other order,
// allocated when the stage was made, rather than resizing the state of the one it has.
TEST (Realtime, AChangeOfStageOrderAllocatesNothing)
{
    struct Case
    {
        int from, to;
    };

    const Case cases[] = {
        { 1, 0 }, // stage 0 second to first order
        { 0, 1 },
        { 1, 3 }, // stage 1 already second order from the warm-up at 24 dB
        { 3, 2 }, // stage 1 second to first order
        { 2, 3 },
        { 2, 0 }, // stage 0 to first order, stage 1 idle
        { 3, 1 },
    };

    for (const auto& c : cases)
    {
        TarnwickProcessor processor;
        processor.prepareToPlay (48000.0, maximumBlockSize);
        juce::Random random (51);

        for (int slope : { 3, c.from, c.to })
        {
            engine_test::setParameter (processor.apvts, "a_b1_slope", (float) slope);
            auto buffer = engine_test::noiseBuffer (random, 2, maximumBlockSize, 0.5f);
            EXPECT_EQ (allocationsOf (processor, buffer), 0) << c.from << " to " << c.to << ", at " << slope;
        }
    }
}
