#include "StateRestore.h"

#include "StateTextCheck.h"

#include <cmath>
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

// A "value" of "nan" reads as NaN, which the parameters' snapping and clamping let through unchanged.
// Such a value names no number, so it counts as missing and the parameter returns to its default.
void dropValuesThatAreNotNumbers (juce::ValueTree& restored, const juce::AudioProcessorValueTreeState& parameters)
{
    for (auto child : restored)
        if (parameters.getParameter (child[idProperty].toString()) != nullptr && std::isnan ((double) child[valueProperty]))
            child.removeProperty (valueProperty, nullptr);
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
// writes characters beyond ASCII as references and names every parameter, both of which the tree below
// already shows; it may also write each parameter's "value" attribute anew in the framework's decimal
// form, up to this many bytes longer than it was read.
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
    dropValuesThatAreNotNumbers (restored, parameters);
    nameMissingParameters (restored, parameters);

    if (aSaveWouldRestoreAgain (restored, parameters))
        parameters.replaceState (restored);
}
