/*
 * Drives the plug-in's component through the host fixture and checks what a host reads from it
 * before processing: one stereo main audio bus each way and no event buses, which bus arrangements
 * it accepts, its sample sizes, latency and tail, and its units and program lists. Each row of the
 * arrangement tables passes through expectAnswerAndStereo, which makes one setBusArrangements call
 * and then reads both main buses back, so every request, accepted or refused, must leave the
 * layout stereo.
 */
#include "HostFixture.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/vstspeaker.h>

namespace
{
using namespace Steinberg;
namespace SpeakerArr = Vst::SpeakerArr;

// Adds nothing to HostTest; it only gives these tests their own suite name.
class ComponentTest : public HostTest
{
};

// One setBusArrangements call: one arrangement per bus, in bus order, for each direction, and the
// tresult the call must return.
struct ArrangementRequest
{
    const char* description;
    std::vector<Vst::SpeakerArrangement> inputs;
    std::vector<Vst::SpeakerArrangement> outputs;
    tresult answer;
};

// Requests within the one bus each way: the layout rule decides. A side the request leaves out keeps
// its stereo layout.
const ArrangementRequest arrangementRequests[] {
    { "stereo in, stereo out", { SpeakerArr::kStereo }, { SpeakerArr::kStereo }, kResultTrue },
    { "stereo out, input left as it is", {}, { SpeakerArr::kStereo }, kResultTrue },
    { "mono in, mono out", { SpeakerArr::kMono }, { SpeakerArr::kMono }, kResultFalse },
    { "stereo in, mono out", { SpeakerArr::kStereo }, { SpeakerArr::kMono }, kResultFalse },
    { "mono in, stereo out", { SpeakerArr::kMono }, { SpeakerArr::kStereo }, kResultFalse },
    { "mono out, input left as it is", {}, { SpeakerArr::kMono }, kResultFalse },
    { "no input, stereo out", { SpeakerArr::kEmpty }, { SpeakerArr::kStereo }, kResultFalse },
    { "no input, no output", { SpeakerArr::kEmpty }, { SpeakerArr::kEmpty }, kResultFalse },
    { "two surround channels each side", { SpeakerArr::kStereoSurround }, { SpeakerArr::kStereoSurround }, kResultFalse },
    { "5.1 in, 5.1 out", { SpeakerArr::k51 }, { SpeakerArr::k51 }, kResultFalse },
};

// JUCE 7.0.5's wrapper answers a request that names more buses than the plug-in has with
// `return false;`, which converts to 0, that is kResultOk, before the layout rule is asked.
const ArrangementRequest requestsBeyondTheBusCount[] {
    { "stereo, with a further input bus", { SpeakerArr::kStereo, SpeakerArr::kMono }, { SpeakerArr::kStereo }, kResultOk },
    { "mono, with a further input bus", { SpeakerArr::kMono, SpeakerArr::kMono }, { SpeakerArr::kMono }, kResultOk },
    { "mono, with a further output bus", { SpeakerArr::kMono }, { SpeakerArr::kMono, SpeakerArr::kMono }, kResultOk },
};

void expectAnswerAndStereo (Vst::IAudioProcessor& processor, vst3host::PluginInstance& plugin, const ArrangementRequest& request)
{
    SCOPED_TRACE (request.description);

    // Copied because setBusArrangements takes non-const pointers; an empty vector goes in with a
    // count of 0, so that direction is left out of the request.
    auto inputs = request.inputs;
    auto outputs = request.outputs;
    EXPECT_EQ (processor.setBusArrangements (inputs.data(), (int32) inputs.size(), outputs.data(), (int32) outputs.size()),
               request.answer);
    // Checked whatever the answer was, so a request that changed the layout and was then refused
    // still fails; index 0 is the only bus each way.
    EXPECT_EQ (plugin.busArrangement (Vst::kInput, 0), SpeakerArr::kStereo);
    EXPECT_EQ (plugin.busArrangement (Vst::kOutput, 0), SpeakerArr::kStereo);
}
} // namespace

TEST_F (ComponentTest, OneStereoMainBusEachWayAndNoEventBuses)
{
    const struct
    {
        Vst::BusDirection direction;
        const char* name;
    } mainBuses[] { { Vst::kInput, "Input" }, { Vst::kOutput, "Output" } };

    for (const auto& expected : mainBuses)
    {
        SCOPED_TRACE (expected.name);
        const auto buses = plugin().buses (Vst::kAudio, expected.direction);
        // ASSERT so that buses[0] is never read from an empty list.
        ASSERT_EQ (buses.size(), 1u);

        EXPECT_EQ (buses[0].name, expected.name);
        EXPECT_EQ (buses[0].channelCount, 2);
        EXPECT_EQ (buses[0].busType, Vst::kMain);
        // Masked so that other flag bits, set or not, do not affect the check.
        EXPECT_EQ (buses[0].flags & Vst::BusInfo::kDefaultActive, (uint32) Vst::BusInfo::kDefaultActive);
        EXPECT_EQ (plugin().busArrangement (expected.direction, 0), SpeakerArr::kStereo);

        EXPECT_TRUE (plugin().buses (Vst::kEvent, expected.direction).empty());
    }
}

TEST_F (ComponentTest, OnlyStereoArrangementsAreAcceptedAndThePluginStaysStereo)
{
    for (const auto& request : arrangementRequests)
        expectAnswerAndStereo (plugin().audioProcessor(), plugin(), request);
}

// The answer is the framework's, whatever the request; the layout stays stereo all the same.
TEST_F (ComponentTest, RequestsForMoreBusesThanThereAreChangeNothing)
{
    for (const auto& request : requestsBeyondTheBusCount)
        expectAnswerAndStereo (plugin().audioProcessor(), plugin(), request);
}

TEST_F (ComponentTest, ProcessesOnly32BitSamples)
{
    auto& processor = plugin().audioProcessor();

    EXPECT_EQ (processor.canProcessSampleSize (Vst::kSample32), kResultTrue);
    EXPECT_EQ (processor.canProcessSampleSize (Vst::kSample64), kResultFalse);

    Vst::ProcessSetup doublePrecision { Vst::kRealtime, Vst::kSample64, 512, 48000.0 };
    // Any answer other than kResultOk passes; the test does not pin the refusal to one code.
    EXPECT_NE (processor.setupProcessing (doublePrecision), kResultOk);

    Vst::ProcessSetup singlePrecision { Vst::kRealtime, Vst::kSample32, 512, 48000.0 };
    // The same setup in 32-bit is accepted, so the refusal above came from the sample size alone.
    EXPECT_EQ (processor.setupProcessing (singlePrecision), kResultOk);
}

TEST_F (ComponentTest, ReportsNoLatencyAndNoTail)
{
    auto& processor = plugin().audioProcessor();
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, 48000.0 };
    // ASSERT so that latency and tail are read only after a setup the processor accepted.
    ASSERT_EQ (processor.setupProcessing (setup), kResultOk);

    EXPECT_EQ (processor.getLatencySamples(), 0u);
    EXPECT_EQ (processor.getTailSamples(), (uint32) Vst::kNoTail);
}

TEST_F (ComponentTest, OneRootUnitWithOneFactoryProgram)
{
    // The unit and the list must carry this same ID; that is how a host finds the unit's programs.
    constexpr Vst::ProgramListID factoryPresets = 0x70727374;

    const auto units = plugin().units();
    ASSERT_EQ (units.size(), 1u);
    EXPECT_EQ (units[0].id, Vst::kRootUnitId);
    EXPECT_EQ (units[0].parentUnitId, Vst::kNoParentUnitId);
    EXPECT_EQ (units[0].name, "Root Unit");
    EXPECT_EQ (units[0].programListId, factoryPresets);

    const auto lists = plugin().programLists();
    ASSERT_EQ (lists.size(), 1u);
    EXPECT_EQ (lists[0].id, factoryPresets);
    EXPECT_EQ (lists[0].name, "Factory Presets");
    // Exactly one program, and its name is empty.
    EXPECT_EQ (lists[0].programNames, std::vector<std::string> { "" });
}
