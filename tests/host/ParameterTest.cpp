/*
 * Checks the parameter list a host reads against the expected table: order, titles, steps,
 * defaults, flags and IDs. It then checks the starting values, the text conversions in both
 * directions, and that controller edits show up in the processor's saved state.
 */
#include "ExpectedParameters.h"
#include "HostFixture.h"
#include "StateStream.h"

#include <set>

namespace
{
using namespace Steinberg;

class ParameterTest : public HostTest
{
};

// One conversion check: a parameter's string ID, a normalised value and the exact text that value
// must show.
struct TextCase
{
    const char* id;
    double normalised;
    const char* text;
};

// Bare numbers with the interval's decimals, choice strings and the framework's switch text.
const TextCase textCases[] {
    { "mode", 0.5, "Dual" },
    { "mode", 0.0, "Link" },
    { "meter_src", 1.0, "MS" },
    { "a_b1_slope", 1.0, "24" },
    { "b_b5_type", 1.0, "Bell" },
    { "mono", 1.0, "On" },
    { "a_in", 0.5, "0.00" },
    { "a_b1_freq", 0.2334, "30" },
    { "a_b2_q", 0.32734, "0.707" },
    { "b_b6_freq", 1.0, "20000" },
    { "a_b3_freq", 0.0, "200.0" },
};
} // namespace

TEST_F (ParameterTest, HostSeesTheFiftyNineInLayoutOrderThenTheFrameworkBypass)
{
    const auto parameters = plugin().parameters();
    const auto& expected = expectedParameters();
    ASSERT_EQ (expected.size(), 59u);
    // The 59 plug-in parameters plus one more, the framework's bypass, which must come last.
    ASSERT_EQ (parameters.size(), 60u);

    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].id);
        const auto& parameter = parameters[i];

        EXPECT_EQ (parameter.id, vst3IdOf (expected[i].id));
        EXPECT_EQ (parameter.title, expected[i].title);
        EXPECT_EQ (parameter.units, "");
        EXPECT_EQ (parameter.stepCount, expected[i].stepCount);
        EXPECT_NEAR (parameter.defaultNormalizedValue, expected[i].normalisedDefault, 1.0e-4);
        // Equality rather than a bit test, so no flag beyond automation may be set, read-only and
        // bypass included.
        EXPECT_EQ (parameter.flags, (int32) Vst::ParameterInfo::kCanAutomate);
        EXPECT_EQ (parameter.unitId, Vst::kRootUnitId);
    }

    const auto& bypass = parameters.back();
    EXPECT_EQ (bypass.id, frameworkBypassId);
    EXPECT_EQ (bypass.title, "Bypass");
    EXPECT_EQ (bypass.stepCount, 1);
    EXPECT_EQ (bypass.defaultNormalizedValue, 0.0);
    EXPECT_EQ (bypass.flags, (int32) (Vst::ParameterInfo::kCanAutomate | Vst::ParameterInfo::kIsBypass));
}

TEST_F (ParameterTest, Vst3IdsFollowTheStringHashAndAreDistinct)
{
    const auto parameters = plugin().parameters();
    ASSERT_EQ (parameters.size(), 60u);

    EXPECT_EQ (parameters[0].id, 3357091u); // "mode"
    // The ID is the hash with bit 31 cleared: 2920836328 − 2147483648 = 773352680.
    EXPECT_EQ (parameters[5].id, 773352680u); // "bypass", whose hash 2920836328 has bit 31 set

    std::set<Vst::ParamID> distinct;

    for (const auto& parameter : parameters)
        distinct.insert (parameter.id);

    // A set drops repeats, so the sizes match only if all 60 IDs differ, the framework bypass
    // included.
    EXPECT_EQ (distinct.size(), parameters.size());
}

TEST_F (ParameterTest, ANewInstanceStandsAtItsDefaults)
{
    for (const auto& parameter : plugin().parameters())
    {
        SCOPED_TRACE (parameter.title);
        // EXPECT_DOUBLE_EQ allows four units in the last place, so the value read need not be
        // bit-identical to the default.
        EXPECT_DOUBLE_EQ (plugin().controller().getParamNormalized (parameter.id), parameter.defaultNormalizedValue);
    }
}

TEST_F (ParameterTest, ValuesConvertToAndFromTheHostsText)
{
    for (const auto& textCase : textCases)
    {
        SCOPED_TRACE (std::string (textCase.id) + " at " + std::to_string (textCase.normalised));
        const auto id = vst3IdOf (textCase.id);

        EXPECT_EQ (plugin().valueText (id, textCase.normalised), textCase.text);

        // Parsing the shown text need not give back the starting value; "30" for 0.2334 is one
        // such case. The check that follows only asks that the parsed value shows the same text
        // again.
        const auto parsed = plugin().normalizedFromText (id, textCase.text);
        ASSERT_TRUE (parsed.has_value());
        EXPECT_EQ (plugin().valueText (id, *parsed), textCase.text);
    }
}

TEST_F (ParameterTest, ControllerEditsReachTheProcessor)
{
    // The processor's values come back to a host only through its state, so read them there.
    ASSERT_EQ (plugin().controller().setParamNormalized (vst3IdOf ("mode"), 0.0), kResultOk);
    ASSERT_EQ (plugin().controller().setParamNormalized (vst3IdOf ("a_b4_gain"), 1.0), kResultOk);

    const auto parts = splitStateStream (plugin().saveState());
    ASSERT_TRUE (parts.has_value());
    // The processor saves plain values, not normalised ones, so a_b4_gain set to 1.0 reads back as
    // 12.
    const auto saved = savedParameters (parts->xml);
    ASSERT_TRUE (saved.has_value());

    for (const auto& parameter : *saved)
    {
        if (parameter.id == "mode")
            EXPECT_EQ (std::stod (parameter.value), 0.0);
        else if (parameter.id == "a_b4_gain")
            EXPECT_EQ (std::stod (parameter.value), 12.0);
    }
}
