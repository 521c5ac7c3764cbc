#include "StateTextCheck.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>
#include <string_view>

namespace
{
// A saved tree is two levels deep; this leaves room for any foreign content a project may carry and
// keeps the parser's recursion far from the end of a host thread's stack.
constexpr int maxNestingDepth = 256;

// A level of nesting no text can reach, for what the parser must not see at all.
constexpr int unsafe = std::numeric_limits<int>::max();

constexpr juce::uint32 xmlMagic = 0x21324356; // AudioProcessor::copyXmlToBinary's marker

// The text as AudioProcessor::getXmlFromBinary cuts it out, up to the first zero byte, where the parser stops.
std::string_view stateText (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != xmlMagic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    const std::string_view text (static_cast<const char*> (data) + 8, (size_t) std::min (sizeInBytes - 8, length));
    return text.substr (0, text.find ('\0'));
}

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

        if (lead == 0xe0) secondLow = 0xa0;
        if (lead == 0xed) secondHigh = 0x9f;
        if (lead == 0xf0) secondLow = 0x90;
        if (lead == 0xf4) secondHigh = 0x8f;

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

// A reference such as "&#x110000;" names no character, so the text is not well-formed XML. The parser
// still puts the number into the string, where a save writes it out as another character.
bool refersBeyondUnicode (std::string_view text)
{
    for (auto at = text.find ("&#"); at != std::string_view::npos; at = text.find ("&#", at + 2))
    {
        // The parser's own reading: up to 8 hex digits after an "x", or up to 12 characters of any kind
        // before the ';', each counted as a decimal digit.
        juce::int64 code = 0;
        auto p = at + 2;

        if (p < text.size() && (text[p] == 'x' || text[p] == 'X'))
        {
            for (int numDigits = 0; ++p < text.size() && numDigits < 8 && text[p] != ';'; ++numDigits)
            {
                const auto digit = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) text[p]);
                if (digit < 0)
                    break;
                code = code * 16 + digit;
            }
        }
        else if (p < text.size() && text[p] >= '0' && text[p] <= '9')
        {
            for (int numChars = 0; p < text.size() && numChars < 12 && text[p] != ';'; ++numChars, ++p)
                code = code * 10 + (text[p] - '0');
        }

        if ((juce::uint32) code > 0x10ffff)
            return true;
    }

    return false;
}

// Walks the text the way the parser does, as long as it is the plain XML that the framework writes, and
// returns the deepest level of nesting, or `unsafe`. Past anything else it can no longer tell where the
// parser goes, so it adds the one level per '<' still ahead that the parser can descend at most.
class NestingScan
{
public:
    explicit NestingScan (std::string_view textToScan) : text (textToScan) {}

    int deepestLevel()
    {
        while (pos < text.size())
        {
            const auto c = text[pos];

            if (c == '<')
            {
                if (! readMarkup())
                    return deepest;
            }
            else if (c == '&' && depth > 0)
            {
                if (! readEntity())
                    return unknownFrom (pos);
            }
            else if (depth > 0 || isSpace (c))
            {
                ++pos;
            }
            else
            {
                return unknownFrom (pos);
            }
        }

        return deepest;
    }

private:
    // False once the parser stops descending: the root element ended or the text ran out.
    bool readMarkup()
    {
        const auto start = pos;

        // Inside an element, text after a processing instruction sends the parser round in circles.
        if (depth > 0 && startsWith ("<?"))
            return stop (unsafe);

        if (skipSection ("<!--", "-->") || skipSection ("<?", "?>") || (depth > 0 && skipSection ("<![CDATA[", "]]>")))
            return true;

        if (startsWith ("</") && depth > 0)
        {
            const auto end = text.find ('>', pos);
            if (end == std::string_view::npos)
                return false;

            pos = end + 1;
            return --depth > 0;
        }

        ++pos;
        if (! readName())
            return stop (unknownFrom (start));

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
                return stop (pos >= text.size() ? deepest : unknownFrom (start));
        }
    }

    bool readName()
    {
        const auto start = pos;
        while (pos < text.size() && isNameCharacter (text[pos]))
            ++pos;
        return pos > start;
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
                if (! readEntity())
                    return false;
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

    // Only the references that the framework writes: the five named ones and short numeric ones.
    bool readEntity()
    {
        for (std::string_view named : { "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" })
        {
            if (startsWith (named))
            {
                pos += named.size();
                return true;
            }
        }

        auto p = pos + 1;
        if (p >= text.size() || text[p++] != '#')
            return false;

        const auto hex = p < text.size() && (text[p] == 'x' || text[p] == 'X');
        if (hex)
            ++p;

        const auto digitsStart = p;
        while (p < text.size() && (hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) text[p]) >= 0
                                       : (text[p] >= '0' && text[p] <= '9')))
            ++p;

        const auto numDigits = p - digitsStart;
        if (numDigits == 0 || numDigits > (hex ? 8u : 12u) || p >= text.size() || text[p] != ';')
            return false;

        pos = p + 1;
        return true;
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

    int unknownFrom (size_t start) const
    {
        const auto rest = text.substr (start);

        if (rest.find ("<?") != std::string_view::npos)
            return unsafe;

        return (int) std::min ((size_t) depth + (size_t) std::count (rest.begin(), rest.end(), '<'), (size_t) unsafe);
    }

    bool stop (int level)
    {
        deepest = std::max (deepest, level);
        pos = text.size();
        return false;
    }

    std::string_view text;
    size_t pos = 0;
    int depth = 0;
    int deepest = 0;
};
} // namespace

bool isStateTextSafeToParse (const void* data, int sizeInBytes)
{
    const auto text = stateText (data, sizeInBytes);

    if (text.empty())
        return true;

    if (! isWellFormedUtf8 (text))
        return false;

    if (text.find ("<!DOCTYPE") != std::string_view::npos || refersBeyondUnicode (text))
        return false;

    return NestingScan (text).deepestLevel() <= maxNestingDepth;
}
