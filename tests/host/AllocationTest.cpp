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

// Calls IAudioProcessor::process itself, with buffers and parameter changes that the test set up
// beforehand, so that the count holds the module's allocations and nothing of the host's.
class Blocks
{
public:
    explicit Blocks (vst3host::PluginInstance& pluginInstance) : instance (pluginInstance)
    {
        for (const auto direction : { Vst::kInput, Vst::kOutput })
        {
            for (const auto& bus : instance.buses (Vst::kAudio, direction))
            {
                auto& channels = storage.emplace_back ((size_t) bus.channelCount, std::vector<float> (maxBlockSize));
                auto& pointers = channelPointers.emplace_back();
                for (auto& channel : channels)
                    pointers.push_back (channel.data());

                auto& buffers = (direction == Vst::kInput ? inputs : outputs).emplace_back();
                buffers.numChannels = bus.channelCount;
                buffers.channelBuffers32 = pointers.data();
            }
        }

        context.sampleRate = sampleRate;
    }

    // Noise in every input channel and, for each of a few random parameters, a ramp of points.
    void prepare (int numSamples, const std::vector<vst3host::ParameterInfo>& parameters, std::mt19937& random)
    {
        std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
        for (auto& input : inputs)
            for (int32 channel = 0; channel < input.numChannels; ++channel)
                std::generate_n (input.channelBuffers32[channel], numSamples, [&]
                                 { return sample (random); });

        changes->clear();
        std::uniform_int_distribution<size_t> pick (0, parameters.size() - 1);
        std::uniform_real_distribution<double> value (0.0, 1.0);
        for (int i = 0; i < 8; ++i)
        {
            const auto id = parameters[pick (random)].id;
            for (int32 offset = 0; offset < numSamples; offset += numSamples / 4)
                changes->add (id, value (random), offset);
        }

        reported->clear();
        data.numSamples = numSamples;
    }

    tresult process()
    {
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numInputs = (int32) inputs.size();
        data.numOutputs = (int32) outputs.size();
        data.inputs = inputs.data();
        data.outputs = outputs.data();
        data.inputParameterChanges = changes;
        data.outputParameterChanges = reported;
        data.processContext = &context;

        const auto result = instance.audioProcessor().process (data);
        context.projectTimeSamples += data.numSamples;
        return result;
    }

private:
    vst3host::PluginInstance& instance;
    std::vector<std::vector<std::vector<float>>> storage;
    std::vector<std::vector<float*>> channelPointers;
    std::vector<Vst::AudioBusBuffers> inputs, outputs;
    IPtr<vst3host::ParameterChanges> changes = owned (new vst3host::ParameterChanges);
    IPtr<vst3host::ParameterChanges> reported = owned (new vst3host::ParameterChanges);
    Vst::ProcessContext context {};
    Vst::ProcessData data;
};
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

    Blocks blocks (plugin());
    std::mt19937 random (11);
    std::uniform_int_distribution<int> blockSize (32, maxBlockSize);

    // From the first block on: the smallest and the largest size, then sizes at random.
    int allocations = 0;
    for (int i = 0; i < 600; ++i)
    {
        blocks.prepare (i == 0 ? 32 : i == 1 ? maxBlockSize
                                             : blockSize (random),
                        parameters,
                        random);

        AllocationCounter counter;
        ASSERT_EQ (blocks.process(), kResultOk);
        allocations += counter.count();
    }

    EXPECT_EQ (allocations, 0);
}
