#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct ExpectedDefault
{
    const char* id;
    float normalised;
};

juce::RangedAudioParameter& parameter (TarnwickProcessor& processor, const juce::String& id)
{
    auto* p = processor.apvts.getParameter (id);
    EXPECT_NE (p, nullptr) << id;
    return *p;
}
} // namespace

TEST (ParameterLayout, HostOrderOfAll59Ids)
{
    TarnwickProcessor processor;
    juce::StringArray ids;
    for (auto* p : processor.getParameters())
        ids.add (dynamic_cast<juce::RangedAudioParameter&> (*p).getParameterID());

    juce::StringArray expected { "mode", "oversampling", "mono", "gain_sync", "delta", "bypass", "meter_src",
                                 "a_in", "a_out", "b_in", "b_out" };
    for (auto prefix : { "a", "b" })
        for (auto suffix : { "b1_freq", "b1_slope", "b1_on", "b2_freq", "b2_gain", "b2_q", "b2_type", "b2_on",
                             "b3_freq", "b3_gain", "b3_q", "b3_on", "b4_freq", "b4_gain", "b4_q", "b4_on",
                             "b5_freq", "b5_gain", "b5_q", "b5_type", "b5_on", "b6_freq", "b6_slope", "b6_on" })
            expected.add (juce::String (prefix) + "_" + suffix);

    EXPECT_EQ (ids, expected);
}

TEST (ParameterLayout, NamesRepeatAcrossChannelsButGainsCarryTheChannel)
{
    TarnwickProcessor processor;
    const auto& params = processor.getParameters();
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

    const ExpectedDefault table[] = {
        { "mode", 0.5f },        { "meter_src", 0.5f },   { "oversampling", 0.0f }, { "mono", 0.0f },
        { "gain_sync", 0.0f },   { "delta", 0.0f },       { "bypass", 0.0f },       { "a_b2_type", 0.0f },
        { "b_b5_type", 0.0f },   { "a_b1_slope", 1.0f / 3.0f }, { "b_b6_slope", 1.0f / 3.0f },
        { "a_b3_on", 1.0f },     { "b_b1_on", 1.0f },     { "a_b6_freq", 1.0f },    { "b_b6_freq", 1.0f },
        { "a_in", 0.5f },        { "b_out", 0.5f },       { "a_b4_gain", 0.5f },    { "b_b2_gain", 0.5f },
        { "a_b1_freq", 0.2334f }, { "a_b2_freq", 0.4531f }, { "a_b3_freq", 0.4202f }, { "a_b4_freq", 0.5842f },
        { "a_b5_freq", 0.8455f }, { "a_b2_q", 0.3274f },   { "b_b5_q", 0.3274f },
    };

    for (const auto& row : table)
    {
        auto& p = parameter (processor, row.id);
        EXPECT_NEAR (p.getDefaultValue(), row.normalised, 1.0e-4f) << row.id;
        EXPECT_NEAR (p.getValue(), row.normalised, 1.0e-4f) << row.id;
    }
}

TEST (ParameterLayout, SkewIsAFactorAndValuesSnapToTheInterval)
{
    TarnwickProcessor processor;

    struct Case { const char* id; float normalised; float expectedReal; };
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

    struct Case { const char* id; const char* text; };
    const Case cases[] = {
        { "a_b2_q", "0.707" }, { "a_b2_gain", "0.00" }, { "a_b1_freq", "30" }, { "a_b3_freq", "300.0" },
        { "mode", "Dual" },    { "a_b6_slope", "12" },  { "b_b5_type", "Shelf" },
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
