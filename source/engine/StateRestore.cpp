#include "StateRestore.h"

#include "StateTextCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <string_view>

namespace
{
const juce::Identifier parameterType { "PARAM" };
const juce::Identifier idProperty { "id" };
const juce::Identifier valueProperty { "value" };

// The tree the restore hands on. The framework's ValueTree::fromXml decodes an attribute whose name
// starts with "base64:" into a binary block, allocated at a size read from the value's own text before
// a byte of it is checked: a negative size throws, a large one stalls the host for seconds and gigabytes.
// Here every attribute is a string property, which a save writes back as it was read. The parser keeps
// an attribute that an element names twice; the framework reads the first, so only the first is kept,
// and a save then gives back what was restored. Text has no place in a tree and is dropped.
//
// The attributes are moved out of the element from the front: the element reaches them only by index,
// counting from its first every time.
juce::ValueTree treeOf (juce::XmlElement& xml)
{
    juce::ValueTree tree (xml.getTagName());

    for (auto remaining = xml.getNumAttributes(); remaining > 0; --remaining)
    {
        const juce::Identifier name (xml.getAttributeName (0));

        if (! tree.hasProperty (name))
            tree.setProperty (name, xml.getAttributeValue (0), nullptr);

        xml.removeAttribute (name);
    }

    for (auto* child : xml.getChildIterator())
        if (! child->isTextElement())
            tree.appendChild (treeOf (*child), nullptr);

    return tree;
}

// The framework compares tags ignoring case by the C library's locale, in which a Turkish one has no
// capital of "i" but a dotted one. Only ASCII letters are folded here, so every locale matches the same.
bool namesTheSameIgnoringAsciiCase (const juce::String& a, const juce::String& b)
{
    const auto fold = [] (char c) { return c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c; };
    const std::string_view x (a.toRawUTF8(), a.getNumBytesAsUTF8()), y (b.toRawUTF8(), b.getNumBytesAsUTF8());
    return std::equal (x.begin(), x.end(), y.begin(), y.end(), [&fold] (char p, char q) { return fold (p) == fold (q); });
}

// Whether a number too far from 1 for a double is too large rather than too small: the place of its
// first significant digit plus its exponent, both of which may run to any number of digits.
bool isBeyondTheLargestDouble (std::string_view number)
{
    constexpr long long farBeyondAnyRange = 1'000'000'000;
    long long place = 0, exponent = 0;
    bool significant = false, afterPoint = false;
    size_t i = 0;

    for (; i < number.size(); ++i)
    {
        const auto c = number[i];

        if (c == '.' && ! afterPoint)
            afterPoint = true;
        else if (c < '0' || c > '9')
            break;
        else if (significant || c != '0')
        {
            significant = true;
            place += afterPoint ? 0 : 1;
        }
        else if (afterPoint)
        {
            --place;
        }
    }

    if (i < number.size() && (number[i] == 'e' || number[i] == 'E'))
    {
        const auto hasSign = i + 1 < number.size() && (number[i + 1] == '-' || number[i + 1] == '+');
        const auto negative = hasSign && number[i + 1] == '-';
        i += hasSign ? 2u : 1u;

        for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
            exponent = std::min (exponent * 10 + (number[i] - '0'), farBeyondAnyRange);

        exponent = negative ? -exponent : exponent;
    }

    return place + exponent > 0;
}

// A value reads as the number its text starts with, the same in every locale. The framework's reader
// skips white space by the C library's locale, so that an em space before "1" reads as 1 in a UTF-8
// locale and as no number in C, and gathers an exponent's digits into an int that overflows:
// "1e4294967296" read as 1. Here only ASCII white space is skipped, one sign is taken, and the rest is
// read as from_chars reads it; a number beyond any range reads as the largest float or 0, which the
// parameter's range then clamps.
float readNumber (const juce::var& value)
{
    if (! value.isString())
        return (float) value;

    const auto utf8 = value.toString().toStdString();
    std::string_view text (utf8);

    while (! text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
        text.remove_prefix (1);

    const auto negative = ! text.empty() && text.front() == '-';

    if (! text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix (1);

    double number = 0.0;

    if (text.empty() || text.front() == '-')
        return 0.0f;

    if (std::from_chars (text.data(), text.data() + text.size(), number).ec == std::errc::result_out_of_range)
        number = isBeyondTheLargestDouble (text) ? std::numeric_limits<double>::infinity() : 0.0;

    // Beyond a float's range the cast would be undefined; every parameter's range lies far inside it.
    const auto largest = (double) std::numeric_limits<float>::max();
    return (float) std::clamp (negative ? -number : number, -largest, largest);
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
        auto value = std::isnan (read) ? parameter->convertFrom0to1 (parameter->getDefaultValue()) : read;

        // A choice takes the nearest index, a half step going up; the framework's rounding would take
        // the even one.
        if (dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr)
            value = (float) std::floor ((double) value + 0.5);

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
    return isStateTextSafeToParse (stateTextIn (saved.getData(), saved.getSize()), growth);
}

void restoreSafeText (juce::AudioProcessorValueTreeState& parameters, const void* data, std::string_view text)
{
    // The framework copies every byte the length field covers before it parses up to the first zero:
    // it is handed the text alone.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, (int) (8 + text.size()));

    if (xml == nullptr || ! namesTheSameIgnoringAsciiCase (xml->getTagName(), parameters.state.getType().toString()))
        return;

    auto restored = treeOf (*xml);
    writeTheValuesTheParametersTake (restored, parameters);
    nameMissingParameters (restored, parameters);

    if (aSaveWouldRestoreAgain (restored, parameters))
        parameters.replaceState (restored);
}
} // namespace

void restoreState (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes)
{
    const auto text = sizeInBytes > 0 ? stateTextIn (data, (size_t) sizeInBytes) : std::string_view();

    if (text.empty() || ! isStateTextSafeToParse (text))
        return;

    restoreSafeText (parameters, data, text);

    // Every name the parser met joined the framework's global pool of strings, which inserts a new name
    // by moving all the others and drops unused ones only every 30 seconds: restores with names of their
    // own, one after another, would each take longer than the last.
    juce::StringPool::getGlobalPool().garbageCollect();
}
