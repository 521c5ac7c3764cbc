#include "StateRestore.h"

#include "StateTextCheck.h"

#include <cmath>
#include <limits>
#include <set>

namespace
{
const juce::Identifier parameterType { "PARAM" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

// The parser keeps an attribute that an element names twice. The framework reads the first, but a save
// writes the last, so a save would not give back what was restored; only the first is kept.
void dropRepeatedProperties (juce::ValueTree& restored)
{
    for (auto child : restored)
    {
        juce::NamedValueSet firstOccurrences;
        for (int i = 0; i < child.getNumProperties(); ++i)
            if (! firstOccurrences.contains (child.getPropertyName (i)))
                firstOccurrences.set (child.getPropertyName (i), child[child.getPropertyName (i)]);

        if (firstOccurrences.size() == child.getNumProperties())
            continue;

        child.removeAllProperties (nullptr);
        for (const auto& property : firstOccurrences)
            child.setProperty (property.name, property.value, nullptr);
    }
}

// The framework reads a number after skipping white space as the C library's locale classifies it: an
// em space before "1" reads as 1 in a UTF-8 locale and as no number, 0, in C. Only ASCII white space is
// skipped here, and a value that goes on with any other character reads as no number in every locale.
float readNumber (const juce::var& value)
{
    if (! value.isString())
        return (float) value;

    auto text = value.toString().getCharPointer();

    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;

    return *text < 0x80 ? (float) juce::CharacterFunctions::getDoubleValue (text) : 0.0f;
}

// The framework writes a parameter's value into its child only when the value changed since it last
// wrote it, so a later save would carry the text the restore read ("160" for a switch), or no value at
// all, or the parameter's value, depending on what came before. The child that each parameter takes
// its value from, the last that names it, gets that value as the framework computes it instead, so that
// a save always carries the parameters' values. A "value" of "nan" names no number: it counts as
// missing, and the parameter returns to its default.
void writeTheValuesTheParametersTake (juce::ValueTree& restored, const juce::AudioProcessorValueTreeState& parameters)
{
    std::set<juce::String> settled;

    for (int i = restored.getNumChildren(); --i >= 0;)
    {
        auto child = restored.getChild (i);
        const auto id = child[idProperty].toString();
        auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr || ! settled.insert (id).second)
            continue;

        const auto read = child.hasProperty (valueProperty) ? readNumber (child[valueProperty]) : std::numeric_limits<float>::quiet_NaN();
        const auto value = std::isnan (read) ? parameter->convertFrom0to1 (parameter->getDefaultValue()) : read;

        // The parameter stores the value on its grid, and the framework reads it back through the range.
        const auto onTheGrid = [parameter] (float v) { return parameter->convertFrom0to1 (parameter->convertTo0to1 (v)); };
        child.setProperty (valueProperty, (double) onTheGrid (onTheGrid (value)), nullptr);
    }
}

// replaceState would give each parameter that the tree does not name a fresh child and, with it, its
// default value; a child holding the current value keeps the parameter where it is. They are appended
// in ascending ID order, where the framework would put its own.
void nameMissingParameters (juce::ValueTree& restored, juce::AudioProcessorValueTreeState& parameters)
{
    juce::StringArray ids;
    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            ids.add (ranged->getParameterID());

    ids.sort (false);

    std::set<juce::String> named;
    for (const auto& child : restored)
        named.insert (child[idProperty].toString());

    for (const auto& id : ids)
        if (named.count (id) == 0)
            restored.appendChild ({ parameterType, { { idProperty, id }, { valueProperty, (double) parameters.getRawParameterValue (id)->load() } } },
                                  nullptr);
}

// A later save must restore again, or the project would lose its settings at its next load. The save
// writes characters beyond ASCII as references, names every parameter and carries the values they took,
// all of which the tree already shows; where a range does not give back exactly the value it was given,
// the framework may still write a parameter's "value" anew, in a text at most this much longer.
constexpr size_t longestValueAttribute = 48;

bool aSaveWouldRestoreAgain (const juce::ValueTree& restored, const juce::AudioProcessorValueTreeState& parameters)
{
    juce::MemoryBlock saved;
    juce::AudioProcessor::copyXmlToBinary (*restored.createXml(), saved);
    const auto growth = longestValueAttribute * (size_t) parameters.processor.getParameters().size();
    return isStateTextSafeToParse (saved.getData(), (int) saved.getSize(), growth);
}
} // namespace

void restoreState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes)
{
    if (! isStateTextSafeToParse (data, sizeInBytes))
        return;

    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (parameters.state.getType()))
        return;

    auto restored = juce::ValueTree::fromXml (*xml);
    dropRepeatedProperties (restored);
    writeTheValuesTheParametersTake (restored, parameters);
    nameMissingParameters (restored, parameters);

    if (aSaveWouldRestoreAgain (restored, parameters))
        parameters.replaceState (restored);
}
