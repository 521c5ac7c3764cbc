/*
 * Checks the processor's 59 parameters against a table written out independently: ids, names,
 * classes, ranges, choices, defaults, host order and the texts a host shows. expectedTable lists
 * seven global controls and four channel gains, then twenty-four band fields for each of the
 * prefixes a_ and b_, which gives 11 + 2 × 24. The tests fetch parameters either by position from
 * getParameters or by id through the processor's apvts. Several tests pin exact numbers that
 * follow from a row's skew, interval and default, so changing a range changes those expectations
 * too.
 */
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A parameter id with its default as a normalised 0..1 value, in the form getDefaultValue and
// getValue report it.
struct ExpectedDefault
{
    const char* id;
    float normalised;
};

// Selects the juce parameter class a row must be and which of the row's fields are checked.
enum class Kind
{
    floating,
    choice,
    toggle
};

// One row of the parameter table: the range for a float, the choices for a choice; the default is the
// real value, the choice index or 0 and 1 for a switch.
struct Row
{
    std::string id;
    std::string name;
    Kind kind;
    // These apply only to floating rows; choice and toggle rows leave them at 0.
    float start, end, interval, skew;
    float defaultValue;
    std::vector<std::string> choices;
};

Row floating (std::string id, std::string name, float start, float end, float interval, float skew, float defaultValue)
{
    return { std::move (id), std::move (name), Kind::floating, start, end, interval, skew, defaultValue, {} };
}

// The index is stored as a float in defaultValue and cast back to int when it is compared.
Row choice (std::string id, std::string name, std::vector<std::string> choices, int defaultIndex)
{
    return { std::move (id), std::move (name), Kind::choice, 0, 0, 0, 0, (float) defaultIndex, std::move (choices) };
}

Row toggle (std::string id, std::string name, bool defaultValue)
{
    return { std::move (id), std::move (name), Kind::toggle, 0, 0, 0, 0, defaultValue ? 1.0f : 0.0f, {} };
}

// All 59 parameters in host order, written out from the design rather than from the code.
std::vector<Row> expectedTable()
{
    // Both channels' cut bands share the slope choices, and both channels' bands 2 and 5 share the
    // shelf/bell types.
    const std::vector<std::string> slopes { "6", "12", "18", "24" }, types { "Shelf", "Bell" };

    std::vector<Row> table {
        choice ("mode", "Mode", { "Link", "Dual", "MS" }, 1),
        choice ("oversampling", "Oversampling", { "Off", "2x", "4x", "8x" }, 0),
        toggle ("mono", "Mono", false),
        toggle ("gain_sync", "Gain Sync", false),
        toggle ("delta", "Delta", false),
        toggle ("bypass", "Bypass", false),
        choice ("meter_src", "Meter Source", { "In", "Out", "MS" }, 1),
        floating ("a_in", "Ch A Input", -12, 12, 0.01f, 1, 0),
        floating ("a_out", "Ch A Output", -12, 12, 0.01f, 1, 0),
        floating ("b_in", "Ch B Input", -12, 12, 0.01f, 1, 0),
        floating ("b_out", "Ch B Output", -12, 12, 0.01f, 1, 0),
    };

    // The a_ band rows start at position 11 (counting from zero) and the b_ rows at 11 + 24 = 35,
    // which the name test checks.
    for (const std::string prefix : { "a_", "b_" })
    {
        const Row band[] = {
            floating (prefix + "b1_freq", "LC Freq", 20, 400, 1, 0.4f, 30),
            choice (prefix + "b1_slope", "LC Slope", slopes, 1),
            toggle (prefix + "b1_on", "LC On", true),
            floating (prefix + "b2_freq", "Low Freq", 40, 600, 0.01f, 0.3f, 80),
            floating (prefix + "b2_gain", "Low Gain", -12, 12, 0.01f, 1, 0),
            floating (prefix + "b2_q", "Low Q", 0.1f, 10, 0.001f, 0.4f, 0.707f),
            choice (prefix + "b2_type", "Low Type", types, 0),
            toggle (prefix + "b2_on", "Low On", true),
            floating (prefix + "b3_freq", "LM Freq", 200, 2000, 0.1f, 0.3f, 300),
            floating (prefix + "b3_gain", "LM Gain", -12, 12, 0.01f, 1, 0),
            floating (prefix + "b3_q", "LM Q", 0.1f, 10, 0.001f, 0.4f, 0.707f),
            toggle (prefix + "b3_on", "LM On", true),
            floating (prefix + "b4_freq", "HM Freq", 1000, 10000, 1, 0.3f, 2500),
            floating (prefix + "b4_gain", "HM Gain", -12, 12, 0.01f, 1, 0),
            floating (prefix + "b4_q", "HM Q", 0.1f, 10, 0.001f, 0.4f, 0.707f),
            toggle (prefix + "b4_on", "HM On", true),
            floating (prefix + "b5_freq", "Hi Freq", 2000, 16000, 1, 0.3f, 10000),
            floating (prefix + "b5_gain", "Hi Gain", -12, 12, 0.01f, 1, 0),
            floating (prefix + "b5_q", "Hi Q", 0.1f, 10, 0.001f, 0.4f, 0.707f),
            choice (prefix + "b5_type", "Hi Type", types, 0),
            toggle (prefix + "b5_on", "Hi On", true),
            floating (prefix + "b6_freq", "HC Freq", 8000, 20000, 1, 0.3f, 20000),
            choice (prefix + "b6_slope", "HC Slope", slopes, 1),
            toggle (prefix + "b6_on", "HC On", true),
        };
        table.insert (table.end(), std::begin (band), std::end (band));
    }

    return table;
}

// Looks a parameter up by id and records a failure naming the id if it is absent.
juce::RangedAudioParameter& parameter (TarnwickProcessor& processor, const juce::String& id)
{
    auto* p = processor.apvts.getParameter (id);
    EXPECT_NE (p, nullptr) << id;
    return *p;
}
} // namespace

TEST (ParameterLayout, EveryParameterMatchesTheTableInHostOrder)
{
    TarnwickProcessor processor;
    const auto& parameters = processor.getParameters();
    const auto table = expectedTable();
    // The assertion stops the test when the counts differ, so parameters[(int) i] stays in range
    // below.
    ASSERT_EQ ((size_t) parameters.size(), table.size());

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& row = table[i];
        SCOPED_TRACE ("position " + std::to_string (i + 1) + ", " + row.id);
        // Every host parameter must be ranged; a reference dynamic_cast throws std::bad_cast
        // otherwise.
        auto& p = dynamic_cast<juce::RangedAudioParameter&> (*parameters[(int) i]);

        EXPECT_EQ (p.getParameterID(), juce::String (row.id));
        EXPECT_EQ (p.getName (100), juce::String (row.name));
        EXPECT_EQ (p.getLabel(), juce::String());

        if (row.kind == Kind::floating)
        {
            auto* floating = dynamic_cast<juce::AudioParameterFloat*> (&p);
            ASSERT_NE (floating, nullptr);
            const auto& range = floating->range;
            EXPECT_EQ (range.start, row.start);
            EXPECT_EQ (range.end, row.end);
            EXPECT_EQ (range.interval, row.interval);
            EXPECT_EQ (range.skew, row.skew);
            // With symmetricSkew false, the skew curve runs from start to end rather than
            // mirroring about the middle of the range.
            EXPECT_FALSE (range.symmetricSkew);
            // The tolerance is one hundredth of the interval, which is 0.0001 for a 0.01 step.
            EXPECT_NEAR (floating->get(), row.defaultValue, row.interval * 0.01f);
        }
        else if (row.kind == Kind::choice)
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&p);
            ASSERT_NE (choice, nullptr);
            juce::StringArray expectedChoices;
            for (const auto& text : row.choices)
                expectedChoices.add (text);
            // Joining the texts compares every choice and its order in one string.
            EXPECT_EQ (choice->choices.joinIntoString (", "), expectedChoices.joinIntoString (", "));
            EXPECT_EQ (choice->getIndex(), (int) row.defaultValue);

            // Each choice's text, at the normalised value that selects it.
            for (size_t index = 0; index < row.choices.size(); ++index)
                EXPECT_EQ (p.getText (p.convertTo0to1 ((float) index), 100), juce::String (row.choices[index]));
        }
        else
        {
            auto* toggle = dynamic_cast<juce::AudioParameterBool*> (&p);
            ASSERT_NE (toggle, nullptr);
            EXPECT_EQ (toggle->get(), row.defaultValue == 1.0f);
        }
    }
}

// The text a host shows, at a few normalised values: the skew places the middle of the travel, the
// interval gives the decimals.
TEST (ParameterLayout, HostTextsAtNormalisedValues)
{
    TarnwickProcessor processor;

    // The text follows the skewed mapping start + (end − start) × p^(1/skew), snapped to the
    // interval. For a_b1_freq at 0.5: 20 + 380 × 0.5^2.5 = 87.18, which snaps to 87 with no
    // decimals because the interval is 1. For a_b3_gain at 0.25: −12 + 24 × 0.25 gives −6.00.
    const struct
    {
        const char* id;
        float normalised;
        const char* text;
    } cases[] = {
        { "a_b1_freq", 0.0f, "20" },
        { "a_b1_freq", 0.5f, "87" },
        { "b_b1_freq", 1.0f, "400" },
        { "a_b2_freq", 0.5f, "95.56" },
        { "b_b2_freq", 1.0f, "600.00" },
        { "a_b3_freq", 0.5f, "378.6" },
        { "a_b4_freq", 0.5f, "1893" },
        { "b_b5_freq", 0.5f, "3389" },
        { "a_b6_freq", 0.5f, "9191" },
        { "b_b6_freq", 0.0f, "8000" },
        { "a_b2_q", 0.5f, "1.850" },
        { "b_b4_q", 0.0f, "0.100" },
        { "a_b5_q", 1.0f, "10.000" },
        { "a_b3_gain", 0.25f, "-6.00" },
        { "b_out", 1.0f, "12.00" },
        { "a_in", 0.0f, "-12.00" },
        { "mono", 0.0f, "Off" },
        { "b_b6_on", 1.0f, "On" },
    };

    for (const auto& c : cases)
    {
        auto& p = parameter (processor, c.id);
        EXPECT_EQ (p.getText (c.normalised, 100), c.text) << c.id << " at " << c.normalised;
    }
}

TEST (ParameterLayout, NamesRepeatAcrossChannelsButGainsCarryTheChannel)
{
    TarnwickProcessor processor;
    const auto& params = processor.getParameters();
    // Positions 11 and 35 are the first band rows of channels a and b. Positions 7 and 10 are the
    // first and last channel gains.
    ASSERT_EQ (params.size(), 59);

    EXPECT_EQ (params[11]->getName (100), "LC Freq");
    EXPECT_EQ (params[35]->getName (100), "LC Freq");
    EXPECT_EQ (params[7]->getName (100), "Ch A Input");
    EXPECT_EQ (params[10]->getName (100), "Ch B Output");
    EXPECT_EQ (params[0]->getName (100), "Mode");
    EXPECT_EQ (params[6]->getName (100), "Meter Source");
}

TEST (ParameterLayout, DefaultsAsNormalisedValues)
{
    TarnwickProcessor processor;

    // Choices normalise as index / (count − 1): Dual is 1 of 0..2, giving 0.5, and a slope of
    // index 1 of 0..3 gives 1/3. Floats invert the skew: a_b1_freq at 30 gives ((30 − 20) /
    // 380)^0.4 ≈ 0.2334.
    const ExpectedDefault table[] = {
        { "mode", 0.5f },
        { "meter_src", 0.5f },
        { "oversampling", 0.0f },
        { "mono", 0.0f },
        { "gain_sync", 0.0f },
        { "delta", 0.0f },
        { "bypass", 0.0f },
        { "a_b2_type", 0.0f },
        { "b_b5_type", 0.0f },
        { "a_b1_slope", 1.0f / 3.0f },
        { "b_b6_slope", 1.0f / 3.0f },
        { "a_b3_on", 1.0f },
        { "b_b1_on", 1.0f },
        { "a_b6_freq", 1.0f },
        { "b_b6_freq", 1.0f },
        { "a_in", 0.5f },
        { "b_out", 0.5f },
        { "a_b4_gain", 0.5f },
        { "b_b2_gain", 0.5f },
        { "a_b1_freq", 0.2334f },
        { "a_b2_freq", 0.4531f },
        { "a_b3_freq", 0.4202f },
        { "a_b4_freq", 0.5842f },
        { "a_b5_freq", 0.8455f },
        { "a_b2_q", 0.3274f },
        { "b_b5_q", 0.3274f },
    };

    for (const auto& row : table)
    {
        auto& p = parameter (processor, row.id);
        EXPECT_NEAR (p.getDefaultValue(), row.normalised, 1.0e-4f) << row.id;
        // getValue is checked too, so a newly built processor must already hold its defaults.
        EXPECT_NEAR (p.getValue(), row.normalised, 1.0e-4f) << row.id;
    }
}

TEST (ParameterLayout, SkewIsAFactorAndValuesSnapToTheInterval)
{
    TarnwickProcessor processor;

    struct Case
    {
        const char* id;
        float normalised;
        float expectedReal;
    };
    // a_b4_freq at 0.5 is 1000 + 9000 × 0.5^(1/0.3) ≈ 1893. a_b2_q at 0.5 is 0.1 + 9.9 × 0.5^2.5 ≈
    // 1.850.
    const Case cases[] = {
        { "a_b1_freq", 0.5f, 87.0f },
        { "a_b4_freq", 0.5f, 1893.0f },
        { "a_b2_q", 0.5f, 1.850f },
        { "b_b3_freq", 0.0f, 200.0f },
        { "b_b3_freq", 1.0f, 2000.0f },
        { "a_in", 0.25f, -6.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (parameter (processor, c.id).convertFrom0to1 (c.normalised), c.expectedReal, 1.0e-3f) << c.id;
}

TEST (ParameterLayout, HostTextsShowTheIntervalsDecimals)
{
    TarnwickProcessor processor;

    struct Case
    {
        const char* id;
        const char* text;
    };
    // The texts at each parameter's default. The interval sets the decimals: 300 with a step of
    // 0.1 reads "300.0", and a step of 0.001 gives three decimals.
    const Case cases[] = {
        { "a_b2_q", "0.707" },
        { "a_b2_gain", "0.00" },
        { "a_b1_freq", "30" },
        { "a_b3_freq", "300.0" },
        { "mode", "Dual" },
        { "a_b6_slope", "12" },
        { "b_b5_type", "Shelf" },
    };

    for (const auto& c : cases)
    {
        auto& p = parameter (processor, c.id);
        EXPECT_EQ (p.getText (p.getValue(), 100), c.text) << c.id;
    }
}

TEST (ParameterLayout, OnlyTheFieldsABandHasExist)
{
    TarnwickProcessor processor;

    for (auto prefix : { "a", "b" })
    {
        for (int band = 1; band <= 6; ++band)
        {
            const auto base = juce::String (prefix) + "_b" + juce::String (band) + "_";
            // Cut bands 1 and 6 have a slope but no gain or q. Bands 2 and 5 also have a type.
            // Every band has freq and on.
            const bool isCut = band == 1 || band == 6;
            const bool hasType = band == 2 || band == 5;

            EXPECT_NE (processor.apvts.getParameter (base + "freq"), nullptr);
            EXPECT_NE (processor.apvts.getParameter (base + "on"), nullptr);
            EXPECT_EQ (processor.apvts.getParameter (base + "slope") != nullptr, isCut) << base;
            EXPECT_EQ (processor.apvts.getParameter (base + "gain") != nullptr, ! isCut) << base;
            EXPECT_EQ (processor.apvts.getParameter (base + "q") != nullptr, ! isCut) << base;
            EXPECT_EQ (processor.apvts.getParameter (base + "type") != nullptr, hasType) << base;
        }
    }
}
