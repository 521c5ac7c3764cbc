#include "StateTextCheck.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>

// What follows mirrors JUCE 7.0.5's XmlDocument step by step, and the restore's clean-up passes
// (StateRestore.cpp) mirror its AudioProcessorValueTreeState::replaceState.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "The framework changed: re-check the XML parser workarounds here and the restore's clean-up "
               "passes in StateRestore.cpp against its XmlDocument and replaceState, then update this check.");

namespace
{
// Bounds on the text's shape. The plug-in writes 59 elements of two attributes, two levels deep and
// without references, in under 4 KB; a host or a later version may add foreign content, which is kept.
// Each bound leaves room for far more than that, and keeps a restore and the save after it to a few
// milliseconds:
// - the text: the parser, the tree and the save each cost at least its length;
constexpr size_t maxTextBytes = 1 << 20;
// - nesting: the parser recurses once per level, on the host's thread and its stack;
constexpr int maxNestingDepth = 256;
// - elements: each costs an XmlElement, a ValueTree child, a save's XmlElement and a lookup in the
//   parameter table, a few microseconds in all, where a megabyte of empty elements would hold 260,000;
constexpr int maxElements = 4096;
// - attributes: ValueTree and XmlElement look each one up among the element's others, every restore
//   and save does that again;
constexpr int maxAttributesPerElement = 128;
constexpr int maxAttributes = 8192;
// - names: the parser and the tree look every element's and attribute's name up in the framework's
//   global pool of strings, comparing it with a score of others one character at a time, so that what
//   a restore spends there grows with the bytes of all the names it reads; and the pool inserts a new
//   name by moving all the others and keeps it until the next clean-up, so that names of their own in
//   every restore would slow each one down more than the last. The plug-in writes 700 bytes of names,
//   four different ones, the foreign content a host adds a handful of short ones;
constexpr size_t maxDistinctNames = 1024;
constexpr size_t maxNameBytesInAll = 256 * 1024;
// - a closing tag that never ends: every open element searches the rest of the text for its '>' again.
constexpr size_t maxUnterminatedClosingTagBytes = 1024;

constexpr juce::uint32 xmlMagic = 0x21324356; // AudioProcessor::copyXmlToBinary's marker

bool isNameCharacter (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || c == '_' || c == '-' || c == ':' || c == '.';
}

bool isSpace (char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing beyond U+10FFFF. The parser steps
// over a sequence by its first byte alone and reads an overlong form of an ASCII character as that
// character, in names too, which a save then writes out as bytes that are no text.
bool isWellFormedUtf8 (std::string_view text)
{
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = (unsigned char) text[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t length = 0;
        unsigned char secondLow = 0x80, secondHigh = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)
            length = 3;
        else if (lead >= 0xf0 && lead <= 0xf4)
            length = 4;
        else
            return false;

        if (lead == 0xe0)
            secondLow = 0xa0;
        if (lead == 0xed)
            secondHigh = 0x9f;
        if (lead == 0xf0)
            secondLow = 0x90;
        if (lead == 0xf4)
            secondHigh = 0x8f;

        if (i + length > text.size())
            return false;

        for (size_t k = 1; k < length; ++k)
        {
            const auto c = (unsigned char) text[i + k];
            if (c < (k == 1 ? secondLow : 0x80) || c > (k == 1 ? secondHigh : 0xbf))
                return false;
        }

        i += length;
    }

    return true;
}

// The length of the reference at the start of `text` if the parser reads it whole and turns it into a
// character, or 0. The parser steps over the character that ends the digits of a hexadecimal reference
// without looking at it, so "&#x41" at the end of the text sends it past the terminating zero. A name it
// does not know, it echoes as text and, if that starts with '<', parses it as markup up to the name's own
// end, where the same step goes past the end of the name. References beyond Unicode are kept as numbers
// that a save writes as other characters.
size_t completeReferenceLength (std::string_view text)
{
    if (text.empty() || text[0] != '&')
        return 0;

    // The parser compares these names ignoring case, by the locale; none of their letters is one that
    // a locale folds otherwise than ASCII does.
    const auto sameIgnoringCase = [] (char a, char b) { return a == b || (a >= 'a' && a <= 'z' && b == a - 'a' + 'A'); };

    for (std::string_view named : { "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" })
        if (text.size() >= named.size() && std::equal (named.begin(), named.end(), text.begin(), sameIgnoringCase))
            return named.size();

    if (text.size() < 3 || text[1] != '#')
        return 0;

    const auto hex = text[2] == 'x' || text[2] == 'X';
    const size_t firstDigit = hex ? 3 : 2;
    const size_t maxDigits = hex ? 8 : 12; // as many as the parser reads before it gives up
    auto p = firstDigit;
    juce::int64 code = 0;

    for (; p < text.size() && p - firstDigit < maxDigits; ++p)
    {
        const auto digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) text[p])
                               : (text[p] >= '0' && text[p] <= '9' ? text[p] - '0' : -1);
        if (digit < 0)
            break;

        code = code * (hex ? 16 : 10) + digit;
    }

    if (p == firstDigit || p >= text.size() || text[p] != ';' || code > 0x10ffff)
        return 0;

    return p + 1;
}

bool hasOnlyCompleteReferences (std::string_view text)
{
    for (auto at = text.find ('&'); at != std::string_view::npos; at = text.find ('&', at + 1))
        if (completeReferenceLength (text.substr (at)) == 0)
            return false;

    return true;
}

bool isAscii (std::string_view text)
{
    return std::all_of (text.begin(), text.end(), [] (char c) { return (unsigned char) c < 0x80; });
}

// Walks the text the way the parser does, as long as it is the plain XML that the framework writes, and
// tells whether its shape stays within the bounds above. Past anything else it can no longer tell where
// the parser goes, so it counts every '<' still ahead as an element one level deeper and every '=' as an
// attribute of one element, every character that could be part of a name as part of one, and wants every
// reference ahead complete.
//
// The parser takes a character beyond ASCII for part of a name, or for white space between names, as
// the C library's locale classifies it, so the host's locale would decide what a restore reads; such
// characters are refused wherever markup is read, and allowed in values, text and comments.
class ShapeScan
{
public:
    explicit ShapeScan (std::string_view textToScan) : text (textToScan) {}

    bool isWithinBounds()
    {
        while (pos < text.size() && withinBounds)
        {
            const auto c = text[pos];

            if (c == '<')
            {
                if (! readMarkup())
                    break;
            }
            else if (c == '&' && depth > 0)
            {
                if (! readReference())
                    refuse();
            }
            else if (depth > 0 || isSpace (c))
            {
                ++pos;
            }
            else
            {
                assumeTheWorstFrom (pos);
            }
        }

        return withinBounds && deepest <= maxNestingDepth && elements <= maxElements && attributes <= maxAttributes
               && mostAttributesOnOneElement <= maxAttributesPerElement && names.size() + namesAssumed <= maxDistinctNames
               && nameBytes <= maxNameBytesInAll;
    }

private:
    // False once the parser stops descending: the root element ended or the text ran out.
    bool readMarkup()
    {
        const auto start = pos;

        // Inside an element, a comment or processing instruction that never ends fails the parse, after
        // every open element has searched the rest of the text for its end again.
        if (depth > 0 && ((startsWith ("<!--") && text.find ("-->", pos + 4) == std::string_view::npos) || (startsWith ("<?") && text.find ("?>", pos + 2) == std::string_view::npos)))
            return refuse();

        if (depth > 0 && startsWith ("<?"))
            return skipInstructionsBeforeMarkup();

        if (skipSection ("<!--", "-->") || skipSection ("<?", "?>") || (depth > 0 && skipSection ("<![CDATA[", "]]>")))
            return true;

        if (depth == 0 && startsWith ("<!DOCTYPE"))
            return readDocumentType();

        if (startsWith ("</") && depth > 0)
        {
            const auto end = text.find ('>', pos);
            if (end == std::string_view::npos)
            {
                if (text.size() - pos > maxUnterminatedClosingTagBytes)
                    refuse();

                return false;
            }

            pos = end + 1;
            return --depth > 0;
        }

        ++pos;
        skipSpaces(); // the parser allows a gap before the name

        if (! readName())
            return assumeTheWorstFrom (start);

        ++elements;
        int attributesHere = 0;

        for (;;)
        {
            skipSpaces();

            if (pos >= text.size())
                return false;

            if (startsWith ("/>"))
            {
                pos += 2;
                return depth > 0;
            }

            if (text[pos] == '>')
            {
                ++pos;
                deepest = std::max (deepest, ++depth);
                return true;
            }

            if (! readAttribute())
                return pos >= text.size() ? false : assumeTheWorstFrom (start);

            ++attributes;
            mostAttributesOnOneElement = std::max (mostAttributesOnOneElement, ++attributesHere);
        }
    }

    // Inside an element the parser passes processing instructions, comments and white space together
    // while it looks for markup. When it finds text instead, it goes back to before them to read the
    // text, stops at the instruction, and looks again: round in circles for good.
    bool skipInstructionsBeforeMarkup()
    {
        do
            skipSpaces();
        while (skipSection ("<?", "?>") || skipSection ("<!--", "-->"));

        return pos < text.size() && text[pos] != '<' ? refuse() : true;
    }

    // The parser skips a document type by counting '<' against '>'. Only an internal subset, the one
    // place for entity declarations, can make it expand entities, which it does without a bound and into
    // markup that it then parses from the expanded text.
    bool readDocumentType()
    {
        pos += std::string_view ("<!DOCTYPE").size();

        for (int open = 1; open > 0; ++pos)
        {
            if (pos >= text.size())
                return false;

            if (text[pos] == '[')
                return refuse();

            open += text[pos] == '<' ? 1 : text[pos] == '>' ? -1
                                                            : 0;
        }

        return true;
    }

    bool readName()
    {
        const auto start = pos;
        while (pos < text.size() && isNameCharacter (text[pos]))
            ++pos;

        if (pos == start)
            return false;

        nameBytes += pos - start;

        // One past the bound is enough to refuse.
        if (names.size() <= maxDistinctNames)
            names.insert (text.substr (start, pos - start));

        return true;
    }

    bool readAttribute()
    {
        if (! readName())
            return false;

        skipSpaces();
        if (pos >= text.size() || text[pos] != '=')
            return false;

        ++pos;
        skipSpaces();
        if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\''))
            return false;

        const auto quote = text[pos++];

        while (pos < text.size() && text[pos] != quote)
        {
            if (text[pos] == '&')
            {
                if (! readReference())
                    return refuse();
            }
            else
            {
                ++pos;
            }
        }

        if (pos >= text.size())
            return false;

        ++pos;
        return true;
    }

    bool readReference()
    {
        const auto length = completeReferenceLength (text.substr (pos));
        pos += length;
        return length > 0;
    }

    bool startsWith (std::string_view s) const
    {
        return text.compare (pos, s.size(), s) == 0;
    }

    // Skips a section from its opening to past its end, or to the end of the text when it has none.
    bool skipSection (std::string_view open, std::string_view close)
    {
        if (! startsWith (open))
            return false;

        const auto end = text.find (close, pos + open.size());
        pos = end == std::string_view::npos ? text.size() : end + close.size();
        return true;
    }

    void skipSpaces()
    {
        while (pos < text.size() && isSpace (text[pos]))
            ++pos;
    }

    // Counts the rest of the text at its most costly for the parser, and stops the walk.
    bool assumeTheWorstFrom (size_t start)
    {
        const auto rest = text.substr (start);
        const auto count = [&rest] (char c) { return (int) std::count (rest.begin(), rest.end(), c); };
        const auto lastCommentStart = rest.rfind ("<!--");
        const auto lastClosingTag = rest.rfind ("</");

        if (rest.find ("<?") != std::string_view::npos || rest.find ("<!DOCTYPE") != std::string_view::npos
            || ! hasOnlyCompleteReferences (rest) || ! isAscii (rest)
            || (lastCommentStart != std::string_view::npos && rest.find ("-->", lastCommentStart + 4) == std::string_view::npos)
            || (lastClosingTag != std::string_view::npos && rest.find ('>', lastClosingTag) == std::string_view::npos
                && rest.size() - lastClosingTag > maxUnterminatedClosingTagBytes))
            return refuse();

        deepest = std::max (deepest, depth + count ('<'));
        elements += count ('<');
        attributes += count ('=');
        namesAssumed += (size_t) (count ('<') + count ('='));
        nameBytes += (size_t) std::count_if (rest.begin(), rest.end(), isNameCharacter);
        mostAttributesOnOneElement = std::max (mostAttributesOnOneElement, count ('='));
        pos = text.size();
        return false;
    }

    bool refuse()
    {
        withinBounds = false;
        pos = text.size();
        return false;
    }

    std::string_view text;
    size_t pos = 0;
    bool withinBounds = true;
    int depth = 0;
    int deepest = 0;
    int elements = 0;
    int attributes = 0;
    int mostAttributesOnOneElement = 0;
    std::unordered_set<std::string_view> names;
    size_t namesAssumed = 0; // past malformed markup, where the names cannot be told
    size_t nameBytes = 0;
};
} // namespace

std::string_view stateTextIn (const void* data, size_t sizeInBytes)
{
    if (sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != xmlMagic)
        return {};

    const auto length = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    // The framework reads the length as an int: from 2^31 on it is negative, and there is no text.
    if (length == 0 || length > (juce::uint32) std::numeric_limits<int>::max())
        return {};

    const std::string_view text (static_cast<const char*> (data) + 8, std::min (sizeInBytes - 8, (size_t) length));
    return text.substr (0, text.find ('\0'));
}

bool isStateTextSafeToParse (std::string_view text, size_t growth)
{
    if (text.empty())
        return true;

    if (text.size() + growth > maxTextBytes || ! isWellFormedUtf8 (text))
        return false;

    return ShapeScan (text).isWithinBounds();
}
