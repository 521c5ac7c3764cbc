/*
 * Drives the processor through blocks of constant or sine input, with parameter changes carried in
 * the block itself, and checks the output against worked values. One test runs a table of cases
 * with every band off, where the saturation, delta, mid-side and mono paths act sample by sample.
 * The other test finds where the framework bypass starts to act. SetUp builds a 48 kHz session of
 * 256-sample blocks for each test.
 */
#include "ExpectedParameters.h"
#include "HostFixture.h"
#include "ProcessingSession.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace Steinberg;

constexpr int blockSize = 256;

struct Change
{
    const char* id;
    double normalised;
};

// Holds constant inputs for the two channels and the value every output sample must show.
struct ProcessingCase
{
    const char* description;
    std::vector<Change> changes;
    float left;
    float right;
    float expectedLeft;
    float expectedRight;
    float tolerance; // 0: the exact float
};

// Every band switched off, so that what remains is memoryless and the defaults' near-flat curves cannot blur it.
const std::vector<Change> allBandsOff = [] {
    std::vector<Change> changes;

    for (const auto* id : { "a_b1_on", "a_b2_on", "a_b3_on", "a_b4_on", "a_b5_on", "a_b6_on", "b_b1_on", "b_b2_on", "b_b3_on", "b_b4_on", "b_b5_on", "b_b6_on" })
        changes.push_back ({ id, 0.0 });

    return changes;
}();

// Puts the band switches first, so a case's own changes follow them in the block.
std::vector<Change> bandsOffAnd (std::vector<Change> more)
{
    more.insert (more.begin(), allBandsOff.begin(), allBandsOff.end());
    return more;
}

// Delta is output minus input: 0.4925 − 0.5 = −0.0075 and 0.97 − 1 = −0.03. The mono case expects
// 0.485 on both sides, which is half of 0.97 + 0.
const ProcessingCase processingCases[] {
    { "Dual mode: the fixed saturation on positive samples", bandsOffAnd ({}), 0.5f, 1.0f, 0.4925f, 0.97f, 0.0f },
    { "Dual mode: the fixed saturation on negative samples", bandsOffAnd ({}), -0.5f, -1.0f, -0.49625f, -0.985f, 0.0f },
    { "delta leaves the saturation's difference", bandsOffAnd ({ { "delta", 1.0 } }), 0.5f, 1.0f, -0.0075f, -0.03f, 1.0e-6f },
    { "MS mode saturates mid and side", bandsOffAnd ({ { "mode", 1.0 } }), 1.0f, 0.0f, 0.978787f, 0.0f, 1.0e-6f },
    { "mono sums after the saturation", bandsOffAnd ({ { "mono", 1.0 } }), 1.0f, 0.0f, 0.485f, 0.485f, 0.0f },
    { "the plug-in's own bypass passes the input", { { "bypass", 1.0 } }, 0.5f, 1.0f, 0.5f, 1.0f, 0.0f },
};

class ProcessingTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();

        // The session is built on plugin(), so it is made only when the fixture's own set-up went
        // through.
        if (! HasFatalFailure())
        {
            session = std::make_unique<vst3host::ProcessingSession> (plugin(), 48000.0, blockSize);
            ASSERT_TRUE (session->isReady());
        }
    }

    void TearDown() override
    {
        // The session was built on plugin(), so it is destroyed before the fixture's own teardown
        // runs.
        session.reset();
        HostTest::TearDown();
    }

    void fillInput (int channel, float (*signal) (int))
    {
        for (int i = 0; i < blockSize; ++i)
            session->input (0, channel)[i] = signal (i);
    }

    bool outputEqualsInput()
    {
        // Exact float equality on bus 0's two channels, so any change the chain makes counts,
        // however small.
        for (int channel = 0; channel < 2; ++channel)
            if (! std::equal (session->input (0, channel), session->input (0, channel) + blockSize, session->output (0, channel)))
                return false;

        return true;
    }

    std::unique_ptr<vst3host::ProcessingSession> session;
};

// At 0.13 radians per sample, a block of 256 holds about 5.3 cycles, with peaks near 0.9.
float loudSine (int i) { return 0.9f * std::sin (0.13f * (float) i); }
} // namespace

TEST_F (ProcessingTest, HostAutomationReachesTheProcessingChain)
{
    for (const auto& processingCase : processingCases)
    {
        SCOPED_TRACE (processingCase.description);

        // Each case starts from the defaults; the changes ride on the block itself, as automation does.
        for (const auto& parameter : plugin().parameters())
            session->inputChanges().add (parameter.id, parameter.defaultNormalizedValue);

        for (const auto& change : processingCase.changes)
            session->inputChanges().add (vst3IdOf (change.id), change.normalised);

        // Constant input through a memoryless chain means every output sample, from the first,
        // must equal the case's value.
        std::fill (session->input (0, 0), session->input (0, 0) + blockSize, processingCase.left);
        std::fill (session->input (0, 1), session->input (0, 1) + blockSize, processingCase.right);
        ASSERT_TRUE (session->process (blockSize));

        const float expected[] { processingCase.expectedLeft, processingCase.expectedRight };

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = session->output (0, channel)[i];

                // A tolerance of zero selects ASSERT_FLOAT_EQ, which allows four units in the last
                // place.
                if (processingCase.tolerance == 0.0f)
                    ASSERT_FLOAT_EQ (sample, expected[channel]) << "channel " << channel << ", sample " << i;
                else
                    ASSERT_NEAR (sample, expected[channel], processingCase.tolerance) << "channel " << channel << ", sample " << i;
            }
    }
}

TEST_F (ProcessingTest, TheFrameworkBypassActsFromHalfWayUp)
{
    const struct
    {
        double value;
        bool bypassed;
    } cases[] { { 0.0, false }, { 0.4999, false }, { 0.5, true }, { 1.0, true } };

    fillInput (0, loudSine);
    fillInput (1, loudSine);

    for (const auto& bypassCase : cases)
    {
        SCOPED_TRACE (bypassCase.value);
        // The cases run in order on one session, so each block's change moves the bypass relative
        // to the value before it, crossing the 0.5 mark once.
        session->inputChanges().add (frameworkBypassId, bypassCase.value);
        ASSERT_TRUE (session->process (blockSize));

        EXPECT_EQ (outputEqualsInput(), bypassCase.bypassed);
    }
}
