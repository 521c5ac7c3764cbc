/*
 * Drives the instance's audio processor over buffers the session owns. The constructor activates
 * the audio buses, sets up 32-bit real-time processing and allocates one zeroed vector per channel
 * for the largest block. It then activates the component and starts processing, and ready is true
 * only when all of that succeeded. process() runs one block through processAudio() and then
 * updates the controller from both the host's and the plug-in's parameter changes.
 */
#include "ProcessingSession.h"

namespace vst3host
{
using namespace Steinberg;

ProcessingSession::ProcessingSession (PluginInstance& pluginInstance, double sampleRate, int maximumBlockSize)
    : instance (pluginInstance),
      maxBlockSize (maximumBlockSize),
      pendingChanges (owned (new ParameterChanges)),
      reportedChanges (owned (new ParameterChanges))
{
    if (! instance.isValid())
        return;

    for (const auto direction : { Vst::kInput, Vst::kOutput })
        for (int32 bus = 0; bus < instance.component().getBusCount (Vst::kAudio, direction); ++bus)
            instance.component().activateBus (Vst::kAudio, direction, bus, true);

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, maxBlockSize, sampleRate };

    // A failed setup leaves ready false, and the destructor then does nothing because active and
    // processing are still false.
    if (instance.audioProcessor().setupProcessing (setup) != kResultOk)
        return;

    inputs = allocateBuses (instance.buses (Vst::kAudio, Vst::kInput), maxBlockSize);
    outputs = allocateBuses (instance.buses (Vst::kAudio, Vst::kOutput), maxBlockSize);
    // Described from the members rather than from temporaries, so the pointer arrays the plug-in
    // receives belong to buffers the session keeps.
    inputBuses = describeBuses (inputs);
    outputBuses = describeBuses (outputs);

    active = instance.component().setActive (true) == kResultOk;
    // Plug-ins may answer kNotImplemented here; only an outright refusal stops the session.
    processing = active && instance.audioProcessor().setProcessing (true) != kResultFalse;
    ready = processing;

    context.sampleRate = sampleRate;
}

ProcessingSession::~ProcessingSession()
{
    if (processing)
        instance.audioProcessor().setProcessing (false);

    if (active)
        instance.component().setActive (false);
}

std::vector<ProcessingSession::BusBuffers> ProcessingSession::allocateBuses (const std::vector<BusInfo>& buses, int maxBlockSize)
{
    std::vector<BusBuffers> result (buses.size());

    for (std::size_t bus = 0; bus < buses.size(); ++bus)
    {
        auto& buffers = result[bus];
        // Each channel is a zeroed vector sized for the largest block: a stereo bus with
        // maxBlockSize 512 gets two vectors of 512 floats, and pointers holds their data in
        // channel order.
        buffers.channels.assign ((std::size_t) buses[bus].channelCount, std::vector<float> ((std::size_t) maxBlockSize, 0.0f));

        for (auto& channel : buffers.channels)
            buffers.pointers.push_back (channel.data());
    }

    return result;
}

std::vector<Vst::AudioBusBuffers> ProcessingSession::describeBuses (std::vector<BusBuffers>& buses)
{
    std::vector<Vst::AudioBusBuffers> result (buses.size());

    for (std::size_t bus = 0; bus < buses.size(); ++bus)
    {
        result[bus].numChannels = (int32) buses[bus].pointers.size();
        result[bus].silenceFlags = 0;
        result[bus].channelBuffers32 = buses[bus].pointers.data();
    }

    return result;
}

bool ProcessingSession::process (int numSamples)
{
    if (! ready || numSamples < 0 || numSamples > maxBlockSize)
        return false;

    const auto result = processAudio (numSamples);

    // Plug-ins do not echo the host's own automation, so the controller learns it from the host.
    forwardToController (*pendingChanges);
    // Reported changes are applied after the host's, so the plug-in's value wins when both touch
    // one parameter: host 0.2 then plug-in 0.7 leaves the controller at 0.7.
    forwardToController (*reportedChanges);
    // Only the host's automation is emptied; the reported changes stay readable until the next
    // block clears them.
    pendingChanges->clear();

    return result == kResultOk;
}

tresult ProcessingSession::processAudio (int numSamples)
{
    if (! ready || numSamples < 0 || numSamples > maxBlockSize)
        return kInvalidArgument;

    // Cleared before each call so outputChanges() holds only this block's reports.
    reportedChanges->clear();

    Vst::ProcessData data;
    data.processMode = Vst::kRealtime;
    data.symbolicSampleSize = Vst::kSample32;
    data.numSamples = numSamples;
    data.numInputs = (int32) inputBuses.size();
    data.numOutputs = (int32) outputBuses.size();
    data.inputs = inputBuses.data();
    data.outputs = outputBuses.data();
    data.inputParameterChanges = pendingChanges;
    data.outputParameterChanges = reportedChanges;
    data.processContext = &context;

    const auto result = instance.audioProcessor().process (data);

    // Time advances even when process fails: blocks of 256 and 128 samples leave both counters at
    // 384.
    context.projectTimeSamples += numSamples;
    context.continousTimeSamples += numSamples;
    return result;
}

void ProcessingSession::forwardToController (ParameterChanges& changes)
{
    for (int32 index = 0; index < changes.getParameterCount(); ++index)
    {
        auto* queue = changes.getParameterData (index);
        int32 sampleOffset = 0;
        Vst::ParamValue value = 0.0;

        // Only each queue's last point is forwarded: points 0.1 at offset 0 and 0.6 at offset 100
        // set the controller to 0.6.
        if (queue->getPoint (queue->getPointCount() - 1, sampleOffset, value) == kResultTrue)
            instance.controller().setParamNormalized (queue->getParameterId(), value);
    }
}
} // namespace vst3host
