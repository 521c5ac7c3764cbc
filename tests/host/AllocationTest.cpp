#include "HostFixture.h"
#include "ParameterChanges.h"
#include "ProcessingSession.h"
#include "engine/AllocationCounter.h"

#include <algorithm>
#include <random>

namespace
{
using namespace Steinberg;

constexpr int maxBlockSize = 1024;
constexpr double sampleRate = 48000.0;

// Noise in every input channel and, for each of a few random parameters, a ramp of points: set up before
// the block, so that the count around the process call holds the module's allocations alone.
void prepareBlock (vst3host::ProcessingSession& session, int numSamples, const std::vector<vst3host::ParameterInfo>& parameters, std::mt19937& random)
{
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    for (int channel = 0; channel < session.inputChannelCount (0); ++channel)
        std::generate_n (session.input (0, channel), numSamples, [&] { return sample (random); });

    auto& changes = session.inputChanges();
    changes.clear();
    std::uniform_int_distribution<size_t> pick (0, parameters.size() - 1);
    std::uniform_real_distribution<double> value (0.0, 1.0);
    for (int i = 0; i < 8; ++i)
    {
        const auto id = parameters[pick (random)].id;
        for (int32 offset = 0; offset < numSamples; offset += numSamples / 4)
            changes.add (id, value (random), offset);
    }
}
} // namespace

// A host's real-time checker flags any allocation on the audio thread, wherever in the module it
// happens: in our processing, in the framework's wrapper or in its parameter handling.
TEST_F (HostTest, ProcessAllocatesNothingWhileParametersChange)
{
    vst3host::ProcessingSession session (plugin(), sampleRate, maxBlockSize);
    ASSERT_TRUE (session.isReady());

    const auto parameters = plugin().parameters();

    // The counter sees what the module allocates: a value's text is made as a string.
    {
        Vst::String128 text {};
        AllocationCounter counter;
        ASSERT_EQ (plugin().controller().getParamStringByValue (parameters[0].id, 0.5, text), kResultOk);
        ASSERT_GT (counter.count(), 0);
    }

    std::mt19937 random (11);
    std::uniform_int_distribution<int> blockSize (32, maxBlockSize);

    // From the first block on: the smallest and the largest size, then sizes at random.
    int allocations = 0;
    for (int i = 0; i < 600; ++i)
    {
        const auto numSamples = i == 0 ? 32 : i == 1 ? maxBlockSize
                                                     : blockSize (random);
        prepareBlock (session, numSamples, parameters, random);

        AllocationCounter counter;
        ASSERT_EQ (session.processAudio (numSamples), kResultOk);
        allocations += counter.count();
    }

    EXPECT_EQ (allocations, 0);
}
