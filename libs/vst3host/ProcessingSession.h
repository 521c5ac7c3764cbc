#pragma once

#include "ParameterChanges.h"
#include "PluginInstance.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <vector>

namespace vst3host
{
// A stretch of real-time processing with 32-bit float samples: sets the instance up, activates its audio
// buses and the component, starts processing, and undoes all of it when destroyed. Each block is processed
// from separate input and output buffers, which the session owns and sizes for the largest block.
class ProcessingSession
{
public:
    ProcessingSession (PluginInstance& instance, double sampleRate, int maxBlockSize);
    ~ProcessingSession();

    ProcessingSession (const ProcessingSession&) = delete;
    ProcessingSession& operator= (const ProcessingSession&) = delete;

    bool isReady() const { return ready; }

    int inputChannelCount (int bus) const { return (int) inputs[(std::size_t) bus].channels.size(); }
    int outputChannelCount (int bus) const { return (int) outputs[(std::size_t) bus].channels.size(); }

    float* input (int bus, int channel) { return inputs[(std::size_t) bus].pointers[(std::size_t) channel]; }
    const float* output (int bus, int channel) const { return outputs[(std::size_t) bus].pointers[(std::size_t) channel]; }

    // The host's automation for the next block; emptied once the block is processed.
    ParameterChanges& inputChanges() { return *pendingChanges; }

    // The parameter changes the plug-in reported in the last block.
    ParameterChanges& outputChanges() { return *reportedChanges; }

    // Processes numSamples (up to the maximum block size) from the input buffers into the output buffers, then
    // brings the controller up to date with the block's automation and with what the plug-in reported, as a
    // host's user-interface side does.
    bool process (int numSamples);

    // Only the audio processor's process call for the next block, as a host's audio thread makes it: the
    // controller is not brought up to date and the host's automation is kept. For measuring the call alone.
    Steinberg::tresult processAudio (int numSamples);

private:
    struct BusBuffers
    {
        std::vector<std::vector<float>> channels;
        std::vector<float*> pointers;
    };

    static std::vector<BusBuffers> allocateBuses (const std::vector<BusInfo>& buses, int maxBlockSize);
    static std::vector<Steinberg::Vst::AudioBusBuffers> describeBuses (std::vector<BusBuffers>& buses);
    void forwardToController (ParameterChanges& changes);

    PluginInstance& instance;
    const int maxBlockSize;
    bool active = false;
    bool processing = false;
    bool ready = false;

    std::vector<BusBuffers> inputs;
    std::vector<BusBuffers> outputs;
    std::vector<Steinberg::Vst::AudioBusBuffers> inputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> outputBuses;
    Steinberg::IPtr<ParameterChanges> pendingChanges;
    Steinberg::IPtr<ParameterChanges> reportedChanges;
    Steinberg::Vst::ProcessContext context {};
};
} // namespace vst3host
