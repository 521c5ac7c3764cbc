// tarnwick-host: loads a VST3 bundle, prints what a host sees of it, and runs a short test signal through it.

#include "PluginInstance.h"
#include "PluginModule.h"
#include "ProcessingSession.h"

#include <pluginterfaces/vst/vstspeaker.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace Steinberg;
using vst3host::ClassInfoLevel;

// One second at this rate is 48000 samples, the length processTestSignal runs.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// printParameters prints only this many and reports how many were left out.
constexpr int shownParameters = 8;

// One second of a 1 kHz tone at -6 dBFS with a 50 Hz tone at -12 dBFS beneath it, on both channels.
float testSignal (int sampleIndex)
{
    constexpr double twoPi = 6.283185307179586;
    const auto t = sampleIndex / sampleRate;
    // The amplitudes 0.5 and 0.25 are -6 and -12 dBFS, so the sum never exceeds 0.75 (about -2.5
    // dBFS). Both tones complete whole cycles in the second, so each input channel's RMS should
    // read sqrt(0.125 + 0.03125) ≈ 0.395, about -8.06 dBFS.
    return (float) (0.5 * std::sin (twoPi * 1000.0 * t) + 0.25 * std::sin (twoPi * 50.0 * t));
}

// Collects one channel's samples across all blocks; RMS and peak are read only once the whole
// second has passed.
struct ChannelLevels
{
    double sumOfSquares = 0.0;
    float peak = 0.0f;
    long samples = 0;

    void add (const float* data, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The squares are summed in double so that a total over 48000 samples keeps its
            // precision.
            sumOfSquares += (double) data[i] * data[i];
            peak = std::max (peak, std::abs (data[i]));
        }

        samples += count;
    }

    // A zero level gives minus infinity instead of taking the log of zero; printf prints it as
    // -inf.
    static double decibels (double level) { return level > 0.0 ? 20.0 * std::log10 (level) : -INFINITY; }
    // max(1, samples) prevents a division by zero for a channel that received nothing; that
    // channel then reports minus infinity.
    double rmsDecibels() const { return decibels (std::sqrt (sumOfSquares / (double) std::max (1L, samples))); }
    double peakDecibels() const { return decibels (peak); }
};

std::string classIdWords (const FUID& id)
{
    char text[40];
    // Four 32-bit words as 8 hex digits each, with three spaces between them, need 36 bytes
    // including the terminator, which fits in 40.
    std::snprintf (text, sizeof (text), "%08X %08X %08X %08X", id.getLong1(), id.getLong2(), id.getLong3(), id.getLong4());
    return text;
}

// Stereo and mono are named; any other arrangement is shown by its channel count, such as "6
// channels".
std::string arrangementName (Vst::SpeakerArrangement arrangement)
{
    if (arrangement == Vst::SpeakerArr::kStereo)
        return "stereo";

    if (arrangement == Vst::SpeakerArr::kMono)
        return "mono";

    return std::to_string (Vst::SpeakerArr::getChannelCount (arrangement)) + " channels";
}

void printFactory (const vst3host::PluginModule& module)
{
    const auto factory = module.factoryInfo();
    std::printf ("Factory\n");
    std::printf ("  vendor        %s\n", factory.vendor.c_str());
    std::printf ("  url           %s\n", factory.url.c_str());
    std::printf ("  email         %s\n", factory.email.c_str());
    // Prints the raw flag bits and names the Unicode flag when it is set.
    std::printf ("  flags         %d%s\n", factory.flags, (factory.flags & PFactoryInfo::kUnicode) != 0 ? " (Unicode)" : "");

    for (int index = 0; index < module.classCount(); ++index)
    {
        const auto info = module.classInfo (index, ClassInfoLevel::unicode);

        // An index for which classInfo returns nothing is skipped, leaving a gap in the class
        // numbering.
        if (! info)
            continue;

        std::printf ("Class %d: %s\n", index, info->category.c_str());
        std::printf ("  name          %s\n", info->name.c_str());
        std::printf ("  sub-category  %s\n", info->subCategories.c_str());
        std::printf ("  vendor        %s\n", info->vendor.c_str());
        std::printf ("  version       %s\n", info->version.c_str());
        std::printf ("  SDK version   %s\n", info->sdkVersion.c_str());
        std::printf ("  class flags   %u\n", info->classFlags);
        std::printf ("  cardinality   0x%X\n", (unsigned) info->cardinality);
        std::printf ("  class ID      %s\n", classIdWords (info->classId).c_str());
    }
}

void printComponent (vst3host::PluginInstance& instance)
{
    std::printf ("Component\n");

    // All input buses are listed before any output bus.
    for (const auto direction : { Vst::kInput, Vst::kOutput })
    {
        const auto buses = instance.buses (Vst::kAudio, direction);

        for (std::size_t index = 0; index < buses.size(); ++index)
        {
            const auto& bus = buses[index];
            const auto arrangement = instance.busArrangement (direction, (int) index);
            // A bus whose arrangement cannot be read is printed as "no arrangement".
            std::printf ("  audio %-6s  \"%s\", %d channels, %s, %s%s\n", direction == Vst::kInput ? "input" : "output", bus.name.c_str(), bus.channelCount, bus.busType == Vst::kMain ? "main" : "aux", arrangement ? arrangementName (*arrangement).c_str() : "no arrangement", (bus.flags & Vst::BusInfo::kDefaultActive) != 0 ? ", active by default" : "");
        }
    }

    std::printf ("  event buses   %zu in, %zu out\n", instance.buses (Vst::kEvent, Vst::kInput).size(), instance.buses (Vst::kEvent, Vst::kOutput).size());

    auto& processor = instance.audioProcessor();
    // Only kResultTrue counts as yes; any other result prints no.
    std::printf ("  32-bit float  %s\n", processor.canProcessSampleSize (Vst::kSample32) == kResultTrue ? "yes" : "no");
    std::printf ("  64-bit float  %s\n", processor.canProcessSampleSize (Vst::kSample64) == kResultTrue ? "yes" : "no");
    std::printf ("  latency       %u samples\n", processor.getLatencySamples());
    const auto tail = processor.getTailSamples();
    std::printf ("  tail          %u samples%s\n", tail, tail == Vst::kNoTail ? " (no tail)" : "");
}

void printParameters (vst3host::PluginInstance& instance)
{
    const auto parameters = instance.parameters();
    std::printf ("Parameters: %zu\n", parameters.size());

    // Stops at shownParameters or at the end of the list, whichever comes first.
    for (std::size_t index = 0; index < parameters.size() && index < (std::size_t) shownParameters; ++index)
    {
        const auto& parameter = parameters[index];
        // Shows the parameter's current normalised value as the plug-in formats it, or an empty
        // string when valueText yields nothing.
        const auto text = instance.valueText (parameter.id, instance.controller().getParamNormalized (parameter.id));
        std::printf ("  %10u  %-14s steps %-2d default %.4f  \"%s\"\n", parameter.id, parameter.title.c_str(), parameter.stepCount, parameter.defaultNormalizedValue, text ? text->c_str() : "");
    }

    // For example, 20 parameters print 8 lines followed by "... and 12 more".
    if (parameters.size() > (std::size_t) shownParameters)
        std::printf ("  ... and %zu more\n", parameters.size() - (std::size_t) shownParameters);
}

bool processTestSignal (vst3host::PluginInstance& instance)
{
    vst3host::ProcessingSession session (instance, sampleRate, blockSize);

    // The loop writes input bus 0 and reads output bus 0, so each of them needs at least one
    // channel.
    if (! session.isReady() || session.inputChannelCount (0) < 1 || session.outputChannelCount (0) < 1)
    {
        std::fprintf (stderr, "the plug-in did not start processing\n");
        return false;
    }

    const auto inputChannels = session.inputChannelCount (0);
    const auto outputChannels = session.outputChannelCount (0);
    std::vector<ChannelLevels> inputLevels ((std::size_t) inputChannels), outputLevels ((std::size_t) outputChannels);
    const auto totalSamples = (int) sampleRate;

    for (int start = 0; start < totalSamples; start += blockSize)
    {
        // 48000 samples in blocks of 512 make 93 full blocks (47616 samples) followed by a last
        // block of 384.
        const auto count = std::min (blockSize, totalSamples - start);

        for (int channel = 0; channel < inputChannels; ++channel)
        {
            auto* samples = session.input (0, channel);

            for (int i = 0; i < count; ++i)
                samples[i] = testSignal (start + i);

            // Input levels are measured from the buffer as written, before process runs on it.
            inputLevels[(std::size_t) channel].add (samples, count);
        }

        // A failed block ends the run at once, and no levels are printed.
        if (! session.process (count))
        {
            std::fprintf (stderr, "processing failed at sample %d\n", start);
            return false;
        }

        for (int channel = 0; channel < outputChannels; ++channel)
            outputLevels[(std::size_t) channel].add (session.output (0, channel), count);
    }

    std::printf ("Processing: 1 s of a 1 kHz tone at -6 dBFS over 50 Hz at -12 dBFS, %g Hz, blocks of %d\n", sampleRate, blockSize);
    std::printf ("                RMS dBFS   peak dBFS\n");

    // Channels are printed counting from 1.
    const auto printLevels = [] (const char* side, const std::vector<ChannelLevels>& levels) {
        for (std::size_t channel = 0; channel < levels.size(); ++channel)
            std::printf ("  %-6s ch %zu   %8.2f    %8.2f\n", side, channel + 1, levels[channel].rmsDecibels(), levels[channel].peakDecibels());
    };

    printLevels ("input", inputLevels);
    printLevels ("output", outputLevels);
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    // Exactly one argument, the bundle path, is accepted; anything else prints the usage and exits
    // with 2.
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <path to a .vst3 bundle>\n", argv[0]);
        return 2;
    }

    std::printf ("Loading %s\n", argv[1]);
    vst3host::PluginModule module (argv[1]);

    if (! module.isLoaded())
    {
        std::fprintf (stderr, "cannot load the bundle: %s\n", module.errorMessage().c_str());
        return 1;
    }

    // The factory listing needs only the loaded module, so it prints before any instance exists.
    printFactory (module);

    vst3host::PluginInstance instance (module);

    // A failed load or a failed instantiation exits with 1, which keeps those failures apart from
    // a usage error (2).
    if (! instance.isValid())
    {
        std::fprintf (stderr, "cannot instantiate the plug-in: %s\n", instance.errorMessage().c_str());
        return 1;
    }

    printComponent (instance);
    printParameters (instance);
    // Exits with 0 only when every block of the test signal was processed.
    return processTestSignal (instance) ? 0 : 1;
}
