/*
 * Tests what the editor's timer tick does: it settles the two meter needles, lights the choice
 * buttons from their parameters, mirrors channel A onto channel B in Link mode and keeps each
 * output at the negated input under gain sync. HostRecorder listens to the processor to capture
 * each parameter write the host would be told of and to count gestures. The choiceGroups table
 * ties each choice parameter to its buttons and their indices, and the EditorTimer helpers read
 * those buttons or compare the editor's own painting against a reference. Each test opens an
 * editor, sets raw values as a host would, ticks, and only then checks, because lights and copies
 * appear at the tick.
 */
#include "EditorFixture.h"
#include "EditorRendering.h"

#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

namespace
{
using editortest::EditorFixture;

// What the host hears from the processor: every notified parameter write and every gesture.
struct HostRecorder : juce::AudioProcessorListener
{
    // The listener is added here and removed in the destructor, so a recorder must not outlive the
    // processor it watches; the tests keep it local to one test body.
    explicit HostRecorder (juce::AudioProcessor& processorToWatch) : processor (processorToWatch) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        // The index is a position in the processor's parameter list; each write is kept with its
        // normalised value, in the order it arrived.
        const auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]);
        writes.push_back ({ parameter->paramID.toStdString(), value });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    // Begin and end both add to the same count, so one full gesture adds two; the tests only ever
    // expect zero.
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    // Duplicate ids collapse here, so tests compare writes.size() with the set size as well to
    // catch a parameter written twice.
    std::set<std::string> writtenIds() const
    {
        std::set<std::string> ids;
        for (const auto& write : writes)
            ids.insert (write.first);
        return ids;
    }

    void clear()
    {
        writes.clear();
        gestures = 0;
    }

    juce::AudioProcessor& processor;
    std::vector<std::pair<std::string, float>> writes;
    int gestures = 0;
};

// The index is the choice index a button stands for, not its place in the list.
struct ChoiceGroup
{
    const char* parameterId;
    std::vector<std::pair<std::string, int>> buttons; // name and index
};

// Built once on first call and returned by reference; the band 5 type buttons are listed in
// reverse, so "typeButtonsA[2]" stands for index 1 and "typeButtonsA[3]" for index 0.
const std::vector<ChoiceGroup>& choiceGroups()
{
    static const std::vector<ChoiceGroup> groups = {
        { "meter_src", { { "meterInButton", 0 }, { "meterOutButton", 1 }, { "meterMsButton", 2 } } },
        { "mode", { { "modeLinkButton", 0 }, { "modeDualButton", 1 }, { "modeMsButton", 2 } } },
        { "oversampling", { { "oversamplingOffButton", 0 }, { "oversampling2xButton", 1 }, { "oversampling4xButton", 2 }, { "oversampling8xButton", 3 } } },
        { "a_b1_slope", { { "slopeButtonsA[0]", 0 }, { "slopeButtonsA[1]", 1 }, { "slopeButtonsA[2]", 2 }, { "slopeButtonsA[3]", 3 } } },
        { "a_b6_slope", { { "slopeButtonsA[4]", 0 }, { "slopeButtonsA[5]", 1 }, { "slopeButtonsA[6]", 2 }, { "slopeButtonsA[7]", 3 } } },
        { "b_b1_slope", { { "slopeButtonsB[0]", 0 }, { "slopeButtonsB[1]", 1 }, { "slopeButtonsB[2]", 2 }, { "slopeButtonsB[3]", 3 } } },
        { "b_b6_slope", { { "slopeButtonsB[4]", 0 }, { "slopeButtonsB[5]", 1 }, { "slopeButtonsB[6]", 2 }, { "slopeButtonsB[7]", 3 } } },
        { "a_b2_type", { { "typeButtonsA[0]", 0 }, { "typeButtonsA[1]", 1 } } },
        { "a_b5_type", { { "typeButtonsA[2]", 1 }, { "typeButtonsA[3]", 0 } } },
        { "b_b2_type", { { "typeButtonsB[0]", 0 }, { "typeButtonsB[1]", 1 } } },
        { "b_b5_type", { { "typeButtonsB[2]", 1 }, { "typeButtonsB[3]", 0 } } },
    };
    return groups;
}

class EditorTimer : public EditorFixture
{
protected:
    // The lit buttons of a group, as "name" strings.
    std::vector<std::string> litButtons (const ChoiceGroup& group) const
    {
        std::vector<std::string> lit;
        for (const auto& [name, index] : group.buttons)
            if (toggle (name).getToggleState())
                lit.push_back (name);
        return lit;
    }

    // A linear search; an index with no button throws, which ends the test with an exception
    // rather than a failed expectation.
    const std::string& buttonFor (const ChoiceGroup& group, int index) const
    {
        for (const auto& button : group.buttons)
            if (button.second == index)
                return button.first;
        throw std::logic_error ("no such index");
    }

    void expectOnlyLit (const ChoiceGroup& group, int index, const char* when) const
    {
        // Comparing with a one-element vector fails both when no button is lit and when more than
        // one is.
        EXPECT_EQ (litButtons (group), std::vector<std::string> { buttonFor (group, index) }) << group.parameterId << " " << when;
    }

    // Compares the editor's own painting with a reference drawn at 2000 x 900 with
    // fullWidthNeedles, so it only means something after openEditor (2000); the result is the
    // largest channel difference of any pixel.
    int needleDifference (float angleA, float angleB) const
    {
        return editortest::maxDifference (editortest::renderEditorPaint (*editor),
                                          editortest::expectedPaint (2000, 900, &editortest::fullWidthNeedles, angleA, angleB));
    }

    void expectNeedles (float angleA, float angleB, const std::string& when) const
    {
        EXPECT_LE (needleDifference (angleA, angleB), editortest::renderingTolerance) << when;
    }

    // Every parameter of channel B set away from its twin of channel A.
    void pullChannelsApart() const
    {
        setRaw ("b_in", -2.0f);
        setRaw ("b_out", 4.0f);
        setRaw ("b_b1_slope", 3.0f);
        setRaw ("b_b3_gain", 5.0f);
        setRaw ("b_b4_on", 0.0f);
        // This one moves channel A rather than B, so the mirror must also catch a difference
        // created on A's side.
        setRaw ("a_b5_q", 2.0f);
        setRaw ("b_b5_type", 1.0f);
        setRaw ("b_b6_freq", 9000.0f);
    }

    void expectChannelsLinked() const
    {
        // Values are compared normalised, through getValue, so a pair matches only when the twin
        // holds exactly A's value.
        for (const auto* suffix : { "_in", "_out", "_b1_slope", "_b3_gain", "_b4_on", "_b5_q", "_b5_type", "_b6_freq" })
        {
            const auto a = juce::String ("a") + suffix;
            const auto b = juce::String ("b") + suffix;
            EXPECT_EQ (parameter (b.toRawUTF8()).getValue(), parameter (a.toRawUTF8()).getValue()) << b;
        }
    }
};
} // namespace

TEST_F (EditorTimer, NeedlesSettleAtTheAngleOfTheMeterLevel)
{
    struct Case
    {
        float levelA;
        float levelB;
        float angleA;
        float angleB;
    };
    const auto notANumber = std::numeric_limits<float>::quiet_NaN();
    // Angles follow the clamped ((dB + 25) / 23) ^ 0.91 * 128 - 54: level 0.1 is -20 dB, 5 / 23 =
    // 0.2174, ^0.91 = 0.2494, * 128 - 54 = -22.08. Not a number and 1e-4 fall to the -80 dB floor
    // (the floor needs a level strictly above 1e-4) and read -54; infinity and 2.0 clamp to 74.
    const Case cases[] = {
        { 0.1f, 0.5f, -22.08f, 53.47f }, // -20 dB and about -6 dB
        { 0.0f, 1.0e-4f, -54.0f, -54.0f }, // at or below the floor: -80 dB
        { notANumber, 1.0f, -54.0f, 74.0f },
        { 0.056234f, 0.794328f, -54.0f, 74.0f }, // -25 dB and -2 dB: the ends of the scale
        { std::numeric_limits<float>::infinity(), 2.0f, 74.0f, 74.0f },
    };

    for (const auto& c : cases)
    {
        openEditor (2000);
        processor->meterLevelA = c.levelA;
        processor->meterLevelB = c.levelB;
        // Four hundred ticks let both needles converge: even falling at six percent a tick, the
        // gap left is about 0.94^400 of the start, far below a pixel.
        tick (400);

        const auto when = "levels " + std::to_string (c.levelA) + ", " + std::to_string (c.levelB);
        expectNeedles (c.angleA, c.angleB, when);
        // Half a degree off must fail clearly, which shows the tolerance check above is not
        // passing by default.
        EXPECT_GT (needleDifference (c.angleA + 0.5f, c.angleB - 0.5f), editortest::visibleDifference) << when;
    }
}

TEST_F (EditorTimer, NeedlesStartUprightAndCloseTenPercentRisingAndSixPercentFalling)
{
    openEditor (2000);
    expectNeedles (0.0f, 0.0f, "before the first tick");

    // Silence aims at -54 and the needle falls six percent of the gap: 0 + (-54 - 0) * 0.06 =
    // -3.24.
    tick();
    expectNeedles (-3.24f, -3.24f, "first silent tick");

    // Reopening starts the needles upright again, so B rising is measured from zero: 0.1 * 53.47 =
    // 5.347.
    openEditor (2000);
    processor->meterLevelA = 0.0f;
    processor->meterLevelB = 0.5f;
    tick();
    expectNeedles (-3.24f, 5.347f, "first tick, B rising");
    // With the coefficients swapped the first tick would give -54 * 0.1 = -5.4 and 53.47 * 0.06 =
    // 3.2082.
    EXPECT_GT (needleDifference (-5.4f, 3.2082f), editortest::visibleDifference) << "the coefficients must not be swapped";

    // A: -3.24 + (-54 + 3.24) * 0.06 = -6.2856; B: 5.347 + (53.47 - 5.347) * 0.1 = 10.159.
    tick();
    expectNeedles (-6.2856f, 10.159f, "second tick");
}

TEST_F (EditorTimer, ExactlyOneButtonPerGroupLightsFromTheFirstTickOn)
{
    openEditor();

    for (const auto& group : choiceGroups())
        EXPECT_TRUE (litButtons (group).empty()) << group.parameterId << " before the first tick";

    tick();

    // Casting the raw choice value to int gives the index whose button should be the only one lit.
    for (const auto& group : choiceGroups())
        expectOnlyLit (group, (int) rawValue (group.parameterId), "after the first tick");

    // Every index of every group, set as a host would: shown at the next tick, not before.
    for (const auto& group : choiceGroups())
    {
        for (const auto& [name, index] : group.buttons)
        {
            // Read before the write, so the check just after setRaw can show the old button still
            // lit until the tick.
            const auto previous = (int) rawValue (group.parameterId);
            setRaw (group.parameterId, (float) index);
            expectOnlyLit (group, previous, "before the tick");
            tick();
            expectOnlyLit (group, index, "after the tick");
        }
    }
}

TEST_F (EditorTimer, AChoiceClickWritesAtOnceWithoutAGestureAndLightsAtTheNextTick)
{
    openEditor();
    tick();
    HostRecorder host (*processor);

    struct Case
    {
        const char* buttonName;
        const char* parameterId;
        float normalised;
    };
    // Each normalised value is the index over the count minus one: mode MS is 2 / 2 = 1, Dual 1 /
    // 2 = 0.5, 2x oversampling 1 / 3; "typeButtonsA[2]" stands for index 1 of two, so 1.0.
    const Case cases[] = {
        { "modeMsButton", "mode", 1.0f },
        { "modeDualButton", "mode", 0.5f },
        { "oversampling2xButton", "oversampling", 1.0f / 3.0f },
        { "typeButtonsA[2]", "a_b5_type", 1.0f },
        { "typeButtonsB[3]", "b_b5_type", 0.0f },
        { "slopeButtonsB[4]", "b_b6_slope", 0.0f },
        { "meterMsButton", "meter_src", 1.0f },
    };

    for (const auto& c : cases)
    {
        // Every case names a parameter in the table, so the found iterator is never end.
        const auto& group = *std::find_if (choiceGroups().begin(), choiceGroups().end(), [&] (const ChoiceGroup& g) { return std::string (g.parameterId) == c.parameterId; });
        const auto litBefore = litButtons (group);
        host.clear();

        toggle (c.buttonName).triggerClick();
        // Pumping lets any queued message-thread callbacks run before the writes are counted.
        editortest::pumpMessages();

        ASSERT_EQ (host.writes.size(), 1u) << c.buttonName;
        EXPECT_EQ (host.writes[0].first, c.parameterId);
        EXPECT_FLOAT_EQ (host.writes[0].second, c.normalised) << c.buttonName;
        EXPECT_EQ (host.gestures, 0);
        EXPECT_EQ (litButtons (group), litBefore) << c.buttonName << ": no button changes before the tick";

        tick();
        EXPECT_EQ (litButtons (group), std::vector<std::string> { c.buttonName });
    }

    // The lit button writes its value again and stays lit.
    host.clear();
    // This button is still lit from the last case, so the click repeats the current value.
    toggle ("meterMsButton").triggerClick();
    editortest::pumpMessages();
    ASSERT_EQ (host.writes.size(), 1u);
    EXPECT_EQ (host.writes[0], (std::pair<std::string, float> { "meter_src", 1.0f }));
    EXPECT_TRUE (toggle ("meterMsButton").getToggleState());
}

TEST_F (EditorTimer, LinkModeWritesOnlyTheDifferingParametersOfChannelB)
{
    openEditor();
    tick();
    pullChannelsApart();
    setRaw ("b_b2_freq", 80.01f); // within the threshold of "a_b2_freq" at 80 Hz

    HostRecorder host (*processor);
    // Before mode is set to Link, these ticks must leave channel B as it is.
    tick (3);
    EXPECT_TRUE (host.writes.empty()) << "no mirror in Dual mode";

    setRaw ("mode", 0.0f);
    host.clear();
    tick();

    const std::set<std::string> expected { "b_in", "b_out", "b_b1_slope", "b_b3_gain", "b_b4_on", "b_b5_q", "b_b5_type", "b_b6_freq" };
    EXPECT_EQ (host.writtenIds(), expected);
    // Equal sizes show each differing parameter was written once, and "b_b2_freq" is absent from
    // both.
    EXPECT_EQ (host.writes.size(), expected.size());
    EXPECT_EQ (host.gestures, 0);
    expectChannelsLinked();
    EXPECT_NEAR (rawValue ("b_b2_freq"), 80.01f, 1.0e-4f) << "a difference of at most 1e-4 is left alone";

    host.clear();
    tick();
    EXPECT_TRUE (host.writes.empty()) << "nothing left to copy";

    // A change on either side shows on B at the next tick.
    setRaw ("b_b2_freq", 80.05f);
    setRaw ("a_b4_freq", 3000.0f);
    setRaw ("b_b6_on", 0.0f);
    host.clear();
    tick();
    EXPECT_EQ (host.writtenIds(), (std::set<std::string> { "b_b2_freq", "b_b4_freq", "b_b6_on" }));
    EXPECT_NEAR (rawValue ("b_b2_freq"), 80.0f, 1.0e-4f);
    EXPECT_EQ (rawValue ("b_b4_freq"), 3000.0f);
    // B's switch returns to A's value of 1 even though only B was changed.
    EXPECT_EQ (rawValue ("b_b6_on"), 1.0f);

    // MS mode has no mirror.
    setRaw ("mode", 2.0f);
    // The channels are pulled apart again so that a mirror running in MS mode would show as
    // writes.
    pullChannelsApart();
    host.clear();
    tick();
    EXPECT_TRUE (host.writes.empty());
}

// Every parameter of channel A away from its default and, where its range allows, from every other one,
// so that a pair naming the wrong parameter on either side leaves some twin apart.
TEST_F (EditorTimer, LinkModeCopiesEveryParameterOfChannelAOntoItsOwnTwin)
{
    const std::pair<const char*, float> valuesA[] = {
        { "_in", 3.5f },
        { "_out", -4.25f },
        { "_b1_freq", 120.0f },
        { "_b1_slope", 3.0f },
        { "_b1_on", 0.0f },
        { "_b2_freq", 150.0f },
        { "_b2_gain", 5.5f },
        { "_b2_q", 2.5f },
        { "_b2_type", 1.0f },
        { "_b2_on", 0.0f },
        { "_b3_freq", 700.0f },
        { "_b3_gain", -7.5f },
        { "_b3_q", 0.3f },
        { "_b3_on", 0.0f },
        { "_b4_freq", 4200.0f },
        { "_b4_gain", 9.0f },
        { "_b4_q", 6.0f },
        { "_b4_on", 0.0f },
        { "_b5_freq", 12500.0f },
        { "_b5_gain", -2.75f },
        { "_b5_q", 1.4f },
        { "_b5_type", 1.0f },
        { "_b5_on", 0.0f },
        { "_b6_freq", 15000.0f },
        { "_b6_slope", 0.0f },
        { "_b6_on", 0.0f },
    };

    const auto idA = [] (const char* suffix) { return "a" + std::string (suffix); };
    const auto idB = [] (const char* suffix) { return "b" + std::string (suffix); };

    openEditor();
    setRaw ("mode", 0.0f);
    tick();

    std::set<std::string> twinsOfA;
    for (const auto& [suffix, value] : valuesA)
    {
        setRaw (idA (suffix).c_str(), value);
        const auto& a = parameter (idA (suffix).c_str());
        // A value equal to its default could not reveal a pair that names the wrong parameter, so
        // each one is checked first.
        ASSERT_NE (a.getValue(), a.getDefaultValue()) << idA (suffix);
        twinsOfA.insert (idB (suffix));
    }

    HostRecorder host (*processor);
    tick();

    for (const auto& [suffix, value] : valuesA)
        EXPECT_EQ (parameter (idB (suffix).c_str()).getValue(), parameter (idA (suffix).c_str()).getValue()) << idB (suffix);

    EXPECT_EQ (host.writtenIds(), twinsOfA);
    EXPECT_EQ (host.writes.size(), twinsOfA.size());

    host.clear();
    tick();
    EXPECT_TRUE (host.writes.empty()) << "nothing left to copy";
    EXPECT_EQ (host.gestures, 0);

    // A switch or a band type has one value besides its default, which its kind all share: moved back
    // one at a time, each parameter of channel A reaches its own twin alone.
    for (const auto& valueA : valuesA)
    {
        const auto* suffix = valueA.first;
        auto& a = parameter (idA (suffix).c_str());
        // Channel B still holds the value this parameter had, so the next tick should write just
        // its twin, with A's new value.
        a.setValueNotifyingHost (a.getDefaultValue());
        host.clear();
        tick();

        const std::vector<std::pair<std::string, float>> expected { { idB (suffix), a.getValue() } };
        EXPECT_EQ (host.writes, expected) << idA (suffix);
    }
}

TEST_F (EditorTimer, OnlyAnOpenEditorMirrorsAndItsFirstTickDoes)
{
    // Link mode and the apart values are set before any editor exists, so nothing can have
    // mirrored them yet.
    setRaw ("mode", 0.0f);
    pullChannelsApart();

    openEditor();
    EXPECT_EQ (rawValue ("b_b3_gain"), 5.0f) << "opening alone copies nothing";

    tick();
    expectChannelsLinked();
}

TEST_F (EditorTimer, TheLinkButtonSelectsLinkAndCopiesAtOnce)
{
    // Starting from both Dual and MS, a click on Link writes the mode and copies at once, while
    // the light waits for the tick.
    for (const auto startMode : { 1.0f, 2.0f })
    {
        openEditor();
        setRaw ("mode", startMode);
        tick();
        pullChannelsApart();

        toggle ("modeLinkButton").triggerClick();
        editortest::pumpMessages();

        EXPECT_EQ (rawValue ("mode"), 0.0f);
        expectChannelsLinked();
        EXPECT_FALSE (toggle ("modeLinkButton").getToggleState()) << "lit only at the next tick";

        tick();
        EXPECT_TRUE (toggle ("modeLinkButton").getToggleState());
    }
}

TEST_F (EditorTimer, GainSyncOutsideLinkSetsEachOutputToTheNegatedInput)
{
    for (const auto mode : { 1.0f, 2.0f })
    {
        openEditor();
        setRaw ("mode", mode);
        // With gain sync on, each tick sets a_out to -a_in and b_out to -b_in separately, so 3.5
        // gives -3.5 and -6 gives 6.
        setRaw ("gain_sync", 1.0f);
        setRaw ("a_in", 3.5f);
        setRaw ("b_in", -6.0f);

        tick();
        EXPECT_FLOAT_EQ (rawValue ("a_out"), -3.5f) << "mode " << mode;
        EXPECT_FLOAT_EQ (rawValue ("b_out"), 6.0f) << "mode " << mode;

        // Outputs moved by hand are set back at the next tick.
        setRaw ("a_out", 1.0f);
        setRaw ("b_out", -1.0f);
        tick();
        EXPECT_FLOAT_EQ (rawValue ("a_out"), -3.5f) << "a user's change is undone";
        EXPECT_FLOAT_EQ (rawValue ("b_out"), 6.0f);

        HostRecorder host (*processor);
        tick();
        EXPECT_TRUE (host.writes.empty()) << "outputs already in step are not written again";
    }
}

TEST_F (EditorTimer, GainSyncInLinkModeReachesChannelBThroughTheMirrorOneTickLater)
{
    openEditor();
    setRaw ("mode", 0.0f);
    setRaw ("gain_sync", 1.0f);
    // The first tick brings both sides in step, so a_out starts this test at the value the sync
    // derived from an a_in that had not been moved.
    tick();

    setRaw ("a_in", 3.5f);
    setRaw ("b_in", -6.0f);
    tick();
    EXPECT_FLOAT_EQ (rawValue ("b_in"), 3.5f);
    EXPECT_FLOAT_EQ (rawValue ("a_out"), -3.5f);
    // b_out keeps a_out's value from before this tick, which is what it reads when the copy to B
    // happens before gain sync writes -3.5 to a_out; one more tick carries -3.5 across.
    EXPECT_FLOAT_EQ (rawValue ("b_out"), 0.0f) << "not derived from b_in, and a_out reaches it only at the next tick";

    tick();
    EXPECT_FLOAT_EQ (rawValue ("b_out"), -3.5f);
}

TEST_F (EditorTimer, WithoutGainSyncTheOutputsAreLeftAlone)
{
    openEditor();
    setRaw ("a_in", 3.5f);
    setRaw ("b_in", -6.0f);
    setRaw ("a_out", 1.0f);
    setRaw ("b_out", 2.0f);

    // Without "gain_sync" set, three ticks must leave the hand-set outputs untouched.
    tick (3);
    EXPECT_FLOAT_EQ (rawValue ("a_out"), 1.0f);
    EXPECT_FLOAT_EQ (rawValue ("b_out"), 2.0f);
}
