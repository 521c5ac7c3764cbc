/*
 * Checks how the plug-in's state passes through a host's save and restore. It covers the byte
 * layout of a fresh stream, a full round trip that must return the same values and bytes, the
 * framework bypass in its trailing block, which root tags a restore accepts, and a partial state
 * that changes only what it names.
 */
#include "ExpectedParameters.h"
#include "HostFixture.h"
#include "ProcessingSession.h"
#include "StateStream.h"

#include <algorithm>

namespace
{
using namespace Steinberg;

class StateTest : public HostTest
{
};

// The framework's 60 bytes behind the processor's: separator, private tree, its size, marker.
std::vector<std::uint8_t> frameworkBlockFor (bool bypassed)
{
    const std::string type = "JUCEPrivateData";
    // Eight zero bytes open the block. The name and its zero (16 bytes), two bytes, the property
    // name and its zero (7), three value bytes and the no-children byte make the 29 written below.
    // The 8-byte size and the 15-byte name bring the total to 60.
    std::vector<std::uint8_t> block (8, 0);

    block.insert (block.end(), type.begin(), type.end());
    block.push_back (0);
    block.insert (block.end(), { 0x01, 0x01 }); // one property
    for (const auto c : std::string ("Bypass"))
        block.push_back ((std::uint8_t) c);
    block.push_back (0);
    // This is the only byte that differs between a bypassed and a running plug-in.
    block.insert (block.end(), { 0x01, 0x01, (std::uint8_t) (bypassed ? 0x02 : 0x03) }); // a one-byte bool
    block.push_back (0x00); // no children

    block.insert (block.end(), { 29, 0, 0, 0, 0, 0, 0, 0 });
    block.insert (block.end(), type.begin(), type.end());
    return block;
}

std::vector<std::string> idsInAscendingOrder()
{
    std::vector<std::string> ids;

    for (const auto& parameter : expectedParameters())
        ids.push_back (parameter.id);

    // Byte-wise ascending order, the order in which a fresh save lists its elements.
    std::sort (ids.begin(), ids.end());
    return ids;
}

// A value away from the default: the next step for switches and choices, a spread of values for the rest,
// put on the parameter's grid the way a host does when a user types it in.
double valueAwayFromDefault (const vst3host::PluginInstance& plugin, const vst3host::ParameterInfo& parameter, std::size_t position)
{
    // For a stepped parameter, the default is rounded to its step and the next step taken,
    // wrapping round. With two steps and a default of 0.5, the default step is 1 and the result 2
    // / 2 = 1.0; a switch at 1.0 goes to 0.0.
    if (parameter.stepCount > 0)
    {
        const auto steps = parameter.stepCount;
        const auto defaultStep = (int) (parameter.defaultNormalizedValue * steps + 0.5);
        return (double) ((defaultStep + 1) % (steps + 1)) / steps;
    }

    // Otherwise the spread is a value from 0.1 to 0.892 that varies with position. Position 3
    // gives 111 % 100 = 11, so 0.1 + 0.8 × 0.11 = 0.188.
    const auto spread = 0.1 + 0.8 * (double) ((position * 37) % 100) / 100.0;
    const auto typed = plugin.valueText (parameter.id, spread);
    // A round trip through the shown text lands on a value the parameter can show. If either
    // conversion fails, the spread is used as it is.
    const auto onGrid = typed ? plugin.normalizedFromText (parameter.id, *typed) : std::nullopt;
    return onGrid.value_or (spread);
}

double plainValue (const std::vector<SavedParameter>& parameters, const std::string& id)
{
    const auto found = std::find_if (parameters.begin(), parameters.end(), [&id] (const auto& p) { return p.id == id; });
    // An absent ID yields −1e9, which no expected value equals, so the check fails instead.
    return found != parameters.end() ? std::stod (found->value) : -1.0e9;
}
} // namespace

TEST_F (StateTest, AFreshStreamIsTheProcessorsXmlFollowedByTheFrameworkBlock)
{
    const auto stream = plugin().saveState();
    const auto parts = splitStateStream (stream);
    ASSERT_TRUE (parts.has_value());

    // The magic, written least significant byte first.
    EXPECT_EQ (std::vector<std::uint8_t> (stream.begin(), stream.begin() + 4), (std::vector<std::uint8_t> { 0x56, 0x43, 0x32, 0x21 }));
    EXPECT_EQ (parts->processorBytes.size(), parts->xmlLength + 9u);
    EXPECT_EQ (parts->processorBytes.back(), 0);
    EXPECT_EQ (parts->xml.find_first_of ("\r\n"), std::string::npos);

    const auto saved = savedParameters (parts->xml);
    ASSERT_TRUE (saved.has_value()) << parts->xml;

    const auto ids = idsInAscendingOrder();
    ASSERT_EQ (saved->size(), ids.size());

    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        SCOPED_TRACE (ids[i]);
        EXPECT_EQ ((*saved)[i].id, ids[i]);

        const auto expected = std::find_if (expectedParameters().begin(), expectedParameters().end(), [&] (const auto& p) { return p.id == ids[i]; });
        // Compared as floats, since the saved text and the table's double may differ below single
        // precision.
        EXPECT_FLOAT_EQ ((float) std::stod ((*saved)[i].value), (float) expected->plainDefault);
    }

    EXPECT_EQ (parts->frameworkBlock, frameworkBlockFor (false));
}

TEST_F (StateTest, RestoringASavedStreamBringsEveryValueBackAndSavesTheSameBytes)
{
    const auto parameters = plugin().parameters();
    std::vector<std::pair<Vst::ParamID, double>> automation;

    // The framework bypass stays off in the saved stream; it is switched on below, before restoring.
    for (std::size_t i = 0; i + 1 < parameters.size(); ++i)
        automation.emplace_back (parameters[i].id, valueAwayFromDefault (plugin(), parameters[i], i));

    automate (automation);
    const auto saved = plugin().saveState();
    const auto savedValues = controllerValues();

    // The controller must hold exactly the value sent, which valueAwayFromDefault already put on
    // the parameter's grid.
    for (std::size_t i = 0; i < automation.size(); ++i)
        ASSERT_EQ (savedValues[i], automation[i].second) << parameters[i].title;

    // Each value moves to 1 minus its saved one and the framework bypass is switched on, so the
    // restore has something to undo. A saved value of 0.5 stays where it is.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        plugin().controller().setParamNormalized (parameters[i].id, i + 1 < parameters.size() ? 1.0 - savedValues[i] : 1.0);

    ASSERT_NE (plugin().saveState(), saved);
    // Cleared so that only the calls made during the restore are examined.
    plugin().componentHandler().clear();
    ASSERT_TRUE (plugin().restoreState (saved));

    // The controller asks the host to re-read every value it shows.
    const auto calls = plugin().componentHandler().calls();
    EXPECT_TRUE (std::any_of (calls.begin(), calls.end(), [] (const vst3host::HandlerCall& call) { return call.kind == vst3host::HandlerCall::Kind::restartComponent && (call.restartFlags & Vst::kParamValuesChanged) != 0; }));

    const auto restoredValues = controllerValues();

    for (std::size_t i = 0; i < parameters.size(); ++i)
        EXPECT_EQ ((float) restoredValues[i], (float) savedValues[i]) << parameters[i].title;

    // Saving again after the restore must give back the very same bytes, framework block included.
    EXPECT_EQ (plugin().saveState(), saved);
}

TEST_F (StateTest, TheFrameworkBypassTravelsInItsOwnBlock)
{
    automate ({ { frameworkBypassId, 1.0 } });
    const auto stream = plugin().saveState();
    const auto parts = splitStateStream (stream);
    ASSERT_TRUE (parts.has_value());

    EXPECT_EQ (parts->frameworkBlock, frameworkBlockFor (true));
    ASSERT_TRUE (savedParameters (parts->xml).has_value());
    // The plug-in's XML still lists only its 59 parameters; the framework bypass appears in none
    // of them.
    EXPECT_EQ (savedParameters (parts->xml)->size(), 59u);

    vst3host::PluginInstance restored (pluginModule());
    ASSERT_TRUE (restored.isValid());
    ASSERT_TRUE (restored.restoreState (stream));
    // A fresh instance restored from the stream can take the bypass only from the framework block.
    EXPECT_EQ (restored.controller().getParamNormalized (frameworkBypassId), 1.0);

    // Bypassed, a block that the saturation would change passes untouched.
    vst3host::ProcessingSession session (restored, 48000.0, 32);
    ASSERT_TRUE (session.isReady());

    for (int channel = 0; channel < 2; ++channel)
        std::fill (session.input (0, channel), session.input (0, channel) + 32, 0.9f);

    ASSERT_TRUE (session.process (32));

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 32; ++i)
            ASSERT_EQ (session.output (0, channel)[i], 0.9f);
}

TEST_F (StateTest, OnlyTheTarnwickRootTagIsRestoredWhateverItsLetterCase)
{
    const struct
    {
        const char* rootTag;
        bool restored;
    } cases[] { { "OtherPlugin", false }, { "Tarnwic", false }, { "tarnwick", true }, { "TARNWICK", true } };

    const auto modeId = vst3IdOf ("mode");
    const auto inputGainId = vst3IdOf ("a_in");

    for (const auto& stateCase : cases)
    {
        SCOPED_TRACE (stateCase.rootTag);
        const auto before = plugin().saveState();
        const auto valuesBefore = controllerValues();

        // "6" for a_in must give 0.75, and −6.5 below must give 5.5 / 24. Both fit (v + 12) / 24.
        const auto xml = stateXml (stateCase.rootTag, { { "mode", "0" }, { "a_in", "6" } });
        // The return value goes unused; the values and bytes that follow decide each case.
        plugin().restoreState (processorBytesFor (xml));

        if (stateCase.restored)
        {
            EXPECT_EQ (plugin().controller().getParamNormalized (modeId), 0.0);
            EXPECT_EQ (plugin().controller().getParamNormalized (inputGainId), 0.75);
            // Puts the earlier state back, so the next case starts from the same values and bytes.
            ASSERT_TRUE (plugin().restoreState (before));
        }
        else
        {
            // For a rejected tag, neither the controller's values nor the saved bytes may change.
            EXPECT_EQ (controllerValues(), valuesBefore);
            EXPECT_EQ (plugin().saveState(), before);
        }
    }
}

TEST_F (StateTest, APartialStateRestoresWhatItNamesAndKeepsTheRest)
{
    // Move two parameters off their defaults first: a partial state must leave them, not reset them.
    plugin().controller().setParamNormalized (vst3IdOf ("b_out"), 0.75);
    plugin().controller().setParamNormalized (vst3IdOf ("a_b2_gain"), 0.25);

    const auto parameters = plugin().parameters();
    const auto valuesBefore = controllerValues();

    // mode 2 is its last step, normalised to 1.0. a_in −6.5 gives (−6.5 + 12) / 24 = 5.5 / 24.
    ASSERT_TRUE (plugin().restoreState (processorBytesFor (stateXml ("Tarnwick", { { "mode", "2" }, { "a_in", "-6.5" } }))));

    const auto valuesAfter = controllerValues();

    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        SCOPED_TRACE (parameters[i].title);

        if (parameters[i].id == vst3IdOf ("mode"))
            EXPECT_EQ (valuesAfter[i], 1.0);
        else if (parameters[i].id == vst3IdOf ("a_in"))
            EXPECT_FLOAT_EQ ((float) valuesAfter[i], 5.5f / 24.0f);
        else
            EXPECT_EQ (valuesAfter[i], valuesBefore[i]);
    }

    // The next save lists the restored elements first, then the missing ones in ascending ID order.
    const auto parts = splitStateStream (plugin().saveState());
    ASSERT_TRUE (parts.has_value());
    const auto saved = savedParameters (parts->xml);
    ASSERT_TRUE (saved.has_value()) << parts->xml;

    std::vector<std::string> expectedOrder { "mode", "a_in" };

    for (const auto& id : idsInAscendingOrder())
        if (id != "mode" && id != "a_in")
            expectedOrder.push_back (id);

    std::vector<std::string> savedOrder;

    for (const auto& parameter : *saved)
        savedOrder.push_back (parameter.id);

    EXPECT_EQ (savedOrder, expectedOrder);
    EXPECT_EQ (plainValue (*saved, "mode"), 2.0);
    EXPECT_EQ (plainValue (*saved, "a_in"), -6.5);
    // The 0.75 and 0.25 set before the restore come back as 6 and −6, kept and not reset.
    EXPECT_EQ (plainValue (*saved, "b_out"), 6.0);
    EXPECT_EQ (plainValue (*saved, "a_b2_gain"), -6.0);
}
