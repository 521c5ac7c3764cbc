#include "HostFixture.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/vstspeaker.h>

namespace
{
using namespace Steinberg;
namespace SpeakerArr = Vst::SpeakerArr;

class ComponentTest : public HostTest
{
};

struct ArrangementRequest
{
    const char* description;
    std::vector<Vst::SpeakerArrangement> inputs;
    std::vector<Vst::SpeakerArrangement> outputs;
    bool accepted;
};

const ArrangementRequest arrangementRequests[] {
    { "stereo in, stereo out", { SpeakerArr::kStereo }, { SpeakerArr::kStereo }, true },
    { "mono in, mono out", { SpeakerArr::kMono }, { SpeakerArr::kMono }, false },
    { "stereo in, mono out", { SpeakerArr::kStereo }, { SpeakerArr::kMono }, false },
    { "mono in, stereo out", { SpeakerArr::kMono }, { SpeakerArr::kStereo }, false },
    { "no input, stereo out", { SpeakerArr::kEmpty }, { SpeakerArr::kStereo }, false },
    { "no input, no output", { SpeakerArr::kEmpty }, { SpeakerArr::kEmpty }, false },
    { "two surround channels each side", { SpeakerArr::kStereoSurround }, { SpeakerArr::kStereoSurround }, false },
    { "5.1 in, 5.1 out", { SpeakerArr::k51 }, { SpeakerArr::k51 }, false },
    // Only the first bus of each side counts; the module has no second one to change.
    { "stereo, with a further input bus", { SpeakerArr::kStereo, SpeakerArr::kMono }, { SpeakerArr::kStereo }, true },
};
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
        ASSERT_EQ (buses.size(), 1u);

        EXPECT_EQ (buses[0].name, expected.name);
        EXPECT_EQ (buses[0].channelCount, 2);
        EXPECT_EQ (buses[0].busType, Vst::kMain);
        EXPECT_EQ (buses[0].flags & Vst::BusInfo::kDefaultActive, (uint32) Vst::BusInfo::kDefaultActive);
        EXPECT_EQ (plugin().busArrangement (expected.direction, 0), SpeakerArr::kStereo);

        EXPECT_TRUE (plugin().buses (Vst::kEvent, expected.direction).empty());
    }
}

TEST_F (ComponentTest, OnlyStereoArrangementsAreAcceptedAndThePluginStaysStereo)
{
    for (const auto& request : arrangementRequests)
    {
        SCOPED_TRACE (request.description);

        EXPECT_EQ (plugin().setBusArrangements (request.inputs, request.outputs), request.accepted);
        EXPECT_EQ (plugin().busArrangement (Vst::kInput, 0), SpeakerArr::kStereo);
        EXPECT_EQ (plugin().busArrangement (Vst::kOutput, 0), SpeakerArr::kStereo);
    }
}

TEST_F (ComponentTest, ProcessesOnly32BitSamples)
{
    auto& processor = plugin().audioProcessor();

    EXPECT_EQ (processor.canProcessSampleSize (Vst::kSample32), kResultTrue);
    EXPECT_EQ (processor.canProcessSampleSize (Vst::kSample64), kResultFalse);

    Vst::ProcessSetup doublePrecision { Vst::kRealtime, Vst::kSample64, 512, 48000.0 };
    EXPECT_NE (processor.setupProcessing (doublePrecision), kResultOk);

    Vst::ProcessSetup singlePrecision { Vst::kRealtime, Vst::kSample32, 512, 48000.0 };
    EXPECT_EQ (processor.setupProcessing (singlePrecision), kResultOk);
}

TEST_F (ComponentTest, ReportsNoLatencyAndNoTail)
{
    auto& processor = plugin().audioProcessor();
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, 48000.0 };
    ASSERT_EQ (processor.setupProcessing (setup), kResultOk);

    EXPECT_EQ (processor.getLatencySamples(), 0u);
    EXPECT_EQ (processor.getTailSamples(), (uint32) Vst::kNoTail);
}

TEST_F (ComponentTest, OneRootUnitWithOneFactoryProgram)
{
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
    EXPECT_EQ (lists[0].programNames, std::vector<std::string> { "" });
}
