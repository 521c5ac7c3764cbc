/*
 * Builds, once, the parameter list a host must see: eleven global entries, then one channel's 24
 * band fields twice, prefixed "a_" and then "b_", for 59 in all. vst3IdOf turns a string ID into
 * the VST3 ID that the tests send and compare.
 */
#include "ExpectedParameters.h"

#include <cstdint>

const std::vector<ExpectedParameter>& expectedParameters()
{
    // A function-local static initialised by a lambda runs the build once, even under concurrent
    // first calls, and the returned reference stays valid until the program ends.
    static const auto table = [] {
        std::vector<ExpectedParameter> parameters {
            { "mode", "Mode", 2, 0.5, 1.0 },
            { "oversampling", "Oversampling", 3, 0.0, 0.0 },
            { "mono", "Mono", 1, 0.0, 0.0 },
            { "gain_sync", "Gain Sync", 1, 0.0, 0.0 },
            { "delta", "Delta", 1, 0.0, 0.0 },
            { "bypass", "Bypass", 1, 0.0, 0.0 },
            { "meter_src", "Meter Source", 2, 0.5, 1.0 },
            { "a_in", "Ch A Input", 0, 0.5, 0.0 },
            { "a_out", "Ch A Output", 0, 0.5, 0.0 },
            { "b_in", "Ch B Input", 0, 0.5, 0.0 },
            { "b_out", "Ch B Output", 0, 0.5, 0.0 },
        };

        // One channel's bands; both channels list them with the same titles.
        const std::vector<ExpectedParameter> bandFields {
            { "b1_freq", "LC Freq", 0, 0.2334, 30.0 },
            { "b1_slope", "LC Slope", 3, 1.0 / 3.0, 1.0 },
            { "b1_on", "LC On", 1, 1.0, 1.0 },
            { "b2_freq", "Low Freq", 0, 0.4531, 80.0 },
            { "b2_gain", "Low Gain", 0, 0.5, 0.0 },
            { "b2_q", "Low Q", 0, 0.3274, 0.707 },
            { "b2_type", "Low Type", 1, 0.0, 0.0 },
            { "b2_on", "Low On", 1, 1.0, 1.0 },
            { "b3_freq", "LM Freq", 0, 0.4202, 300.0 },
            { "b3_gain", "LM Gain", 0, 0.5, 0.0 },
            { "b3_q", "LM Q", 0, 0.3274, 0.707 },
            { "b3_on", "LM On", 1, 1.0, 1.0 },
            { "b4_freq", "HM Freq", 0, 0.5842, 2500.0 },
            { "b4_gain", "HM Gain", 0, 0.5, 0.0 },
            { "b4_q", "HM Q", 0, 0.3274, 0.707 },
            { "b4_on", "HM On", 1, 1.0, 1.0 },
            { "b5_freq", "Hi Freq", 0, 0.8455, 10000.0 },
            { "b5_gain", "Hi Gain", 0, 0.5, 0.0 },
            { "b5_q", "Hi Q", 0, 0.3274, 0.707 },
            { "b5_type", "Hi Type", 1, 0.0, 0.0 },
            { "b5_on", "Hi On", 1, 1.0, 1.0 },
            { "b6_freq", "HC Freq", 0, 1.0, 20000.0 },
            { "b6_slope", "HC Slope", 3, 1.0 / 3.0, 1.0 },
            { "b6_on", "HC On", 1, 1.0, 1.0 },
        };

        // Every a_ field comes before any b_ field, and each pass keeps bandFields order, which
        // fixes host order.
        for (const auto* prefix : { "a_", "b_" })
            for (auto field : bandFields)
            {
                // field is a copy, so bandFields keeps its bare IDs for the second pass: "b1_freq"
                // becomes "a_b1_freq" and then "b_b1_freq".
                field.id = prefix + field.id;
                parameters.push_back (field);
            }

        return parameters;
    }();

    return table;
}

Steinberg::Vst::ParamID vst3IdOf (const std::string& stringId)
{
    std::uint32_t hash = 0;

    // The unsigned char cast keeps bytes above 0x7F from going negative, and 32-bit unsigned
    // arithmetic wraps. For "ab": 31 × 97 + 98 = 3105, and an empty ID gives 0.
    for (const auto c : stringId)
        hash = 31 * hash + (unsigned char) c;

    return hash & 0x7fffffffu;
}
