/*
 * Builds the plug-in's parameter layout: global switches and choices, four gain trims, then the
 * same 24-parameter band set for channel "a" and then channel "b". Small helpers wrap JUCE's
 * float, choice and bool parameters, and two shared presets for gain and Q, so every parameter
 * gets version hint 0. The order of the add calls is the order the layout holds the parameters.
 * IDs built here must match the ID tables in ParameterLayout.h.
 */
#include "ParameterLayout.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

void addFloat (Layout& layout, const juce::String& id, const juce::String& name, float start, float end, float interval, float skew, float defaultValue)
{
    // The false keeps the skew one-sided: a skew below 1 gives the low end of the range more of
    // the normalised span, so 0.4 puts more knob travel near start.
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 0 }, name, juce::NormalisableRange<float> (start, end, interval, skew, false), defaultValue));
}

void addChoice (Layout& layout, const juce::String& id, const juce::String& name, const juce::StringArray& choices, int defaultIndex)
{
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 0 }, name, choices, defaultIndex));
}

void addBool (Layout& layout, const juce::String& id, const juce::String& name, bool defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 0 }, name, defaultValue));
}

void addGain (Layout& layout, const juce::String& id, const juce::String& name)
{
    // Gain trims span -12 to 12 in steps of 0.01 with no skew, and default to the centre, 0.
    addFloat (layout, id, name, -12.0f, 12.0f, 0.01f, 1.0f, 0.0f);
}

void addQ (Layout& layout, const juce::String& id, const juce::String& name)
{
    // Q runs from 0.1 to 10 with skew 0.4 and defaults to 0.707.
    addFloat (layout, id, name, 0.1f, 10.0f, 0.001f, 0.4f, 0.707f);
}

// Choice defaults are indices into these lists: index 1 of slopeChoices selects "12", and index 0
// of typeChoices selects "Shelf".
const juce::StringArray slopeChoices { "6", "12", "18", "24" };
const juce::StringArray typeChoices { "Shelf", "Bell" };

// The 24 band parameters of one channel; names carry no channel letter.
void addBandParameters (Layout& layout, const juce::String& prefix)
{
    // IDs take the form prefix_bN_name, so "a" gives "a_b1_freq". Bands b1 and b6 have a slope
    // instead of gain and Q, and only b2 and b5 have a type.
    const auto stem = prefix + "_";

    addFloat (layout, stem + "b1_freq", "LC Freq", 20.0f, 400.0f, 1.0f, 0.4f, 30.0f);
    addChoice (layout, stem + "b1_slope", "LC Slope", slopeChoices, 1);
    addBool (layout, stem + "b1_on", "LC On", true);

    addFloat (layout, stem + "b2_freq", "Low Freq", 40.0f, 600.0f, 0.01f, 0.3f, 80.0f);
    addGain (layout, stem + "b2_gain", "Low Gain");
    addQ (layout, stem + "b2_q", "Low Q");
    addChoice (layout, stem + "b2_type", "Low Type", typeChoices, 0);
    addBool (layout, stem + "b2_on", "Low On", true);

    addFloat (layout, stem + "b3_freq", "LM Freq", 200.0f, 2000.0f, 0.1f, 0.3f, 300.0f);
    addGain (layout, stem + "b3_gain", "LM Gain");
    addQ (layout, stem + "b3_q", "LM Q");
    addBool (layout, stem + "b3_on", "LM On", true);

    addFloat (layout, stem + "b4_freq", "HM Freq", 1000.0f, 10000.0f, 1.0f, 0.3f, 2500.0f);
    addGain (layout, stem + "b4_gain", "HM Gain");
    addQ (layout, stem + "b4_q", "HM Q");
    addBool (layout, stem + "b4_on", "HM On", true);

    addFloat (layout, stem + "b5_freq", "Hi Freq", 2000.0f, 16000.0f, 1.0f, 0.3f, 10000.0f);
    addGain (layout, stem + "b5_gain", "Hi Gain");
    addQ (layout, stem + "b5_q", "Hi Q");
    addChoice (layout, stem + "b5_type", "Hi Type", typeChoices, 0);
    addBool (layout, stem + "b5_on", "Hi On", true);

    addFloat (layout, stem + "b6_freq", "HC Freq", 8000.0f, 20000.0f, 1.0f, 0.3f, 20000.0f);
    addChoice (layout, stem + "b6_slope", "HC Slope", slopeChoices, 1);
    addBool (layout, stem + "b6_on", "HC On", true);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;

    // Index 1 makes mode start at "Dual"; oversampling starts at "Off".
    addChoice (layout, "mode", "Mode", { "Link", "Dual", "MS" }, 1);
    addChoice (layout, "oversampling", "Oversampling", { "Off", "2x", "4x", "8x" }, 0);

    addBool (layout, "mono", "Mono", false);
    addBool (layout, "gain_sync", "Gain Sync", false);
    addBool (layout, "delta", "Delta", false);
    addBool (layout, "bypass", "Bypass", false);

    addChoice (layout, "meter_src", "Meter Source", { "In", "Out", "MS" }, 1);

    addGain (layout, "a_in", "Ch A Input");
    addGain (layout, "a_out", "Ch A Output");
    addGain (layout, "b_in", "Ch B Input");
    addGain (layout, "b_out", "Ch B Output");

    // Each call adds 24 parameters, so 11 global ones plus 48 band ones give 59 in all.
    addBandParameters (layout, "a");
    addBandParameters (layout, "b");

    return layout;
}
