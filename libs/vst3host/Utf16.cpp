/*
 * Converts between VST3's UTF-16 strings and UTF-8 text one code point at a time. toUtf8 joins
 * surrogate pairs and then encodes each code point in one to four bytes. toString128 decodes
 * UTF-8, splits code points above U+FFFF into pairs, and stops before anything that would not fit.
 */
#include "Utf16.h"

#include <cstdint>

namespace vst3host
{
namespace
{
void appendUtf8 (std::string& out, std::uint32_t codePoint)
{
    if (codePoint < 0x80)
    {
        out += (char) codePoint;
    }
    else if (codePoint < 0x800)
    {
        out += (char) (0xc0 | (codePoint >> 6));
        // Example: U+00E9 gives 0xC3 0xA9, with its top bits in the lead byte and the low six in
        // the continuation byte.
        out += (char) (0x80 | (codePoint & 0x3f));
    }
    else if (codePoint < 0x10000)
    {
        out += (char) (0xe0 | (codePoint >> 12));
        out += (char) (0x80 | ((codePoint >> 6) & 0x3f));
        out += (char) (0x80 | (codePoint & 0x3f));
    }
    else
    {
        out += (char) (0xf0 | (codePoint >> 18));
        out += (char) (0x80 | ((codePoint >> 12) & 0x3f));
        out += (char) (0x80 | ((codePoint >> 6) & 0x3f));
        out += (char) (0x80 | (codePoint & 0x3f));
    }
}

bool isHighSurrogate (std::uint32_t unit) { return unit >= 0xd800 && unit < 0xdc00; }
bool isLowSurrogate (std::uint32_t unit) { return unit >= 0xdc00 && unit < 0xe000; }

// Decodes one code point from UTF-8 at position, advancing it; malformed bytes become U+FFFD.
std::uint32_t nextCodePoint (const std::string& text, std::size_t& position)
{
    const auto lead = (unsigned char) text[position++];

    if (lead < 0x80)
        return lead;

    const int continuationBytes = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2
                                                 : lead >= 0xc0   ? 1
                                                                  : -1;

    if (continuationBytes < 0 || position + (std::size_t) continuationBytes > text.size())
        return 0xfffd;

    // The lead keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes: 0xC3 0xA9 gives
    // (0x03 << 6) | 0x29 = U+00E9.
    std::uint32_t codePoint = lead & (0x3fu >> continuationBytes);

    for (int i = 0; i < continuationBytes; ++i)
        codePoint = (codePoint << 6) | ((unsigned char) text[position++] & 0x3fu);

    return codePoint;
}
} // namespace

std::string toUtf8 (const Steinberg::Vst::TChar* text, std::size_t maxLength)
{
    std::string result;

    for (std::size_t i = 0; text != nullptr && i < maxLength && text[i] != 0; ++i)
    {
        std::uint32_t unit = (std::uint16_t) text[i];

        if (isHighSurrogate (unit) && i + 1 < maxLength && isLowSurrogate ((std::uint16_t) text[i + 1]))
            unit = 0x10000 + ((unit - 0xd800) << 10) + ((std::uint16_t) text[++i] - 0xdc00);

        appendUtf8 (result, unit);
    }

    return result;
}

void toString128 (const std::string& text, Steinberg::Vst::String128 destination)
{
    // One unit is kept back for the terminator, so at most 127 units of text are written.
    constexpr std::size_t capacity = 128 - 1;
    std::size_t length = 0;

    for (std::size_t position = 0; position < text.size();)
    {
        const auto codePoint = nextCodePoint (text, position);

        if (codePoint >= 0x10000)
        {
            // A pair is never split: with 126 units written, a code point needing two is dropped
            // and the loop ends.
            if (length + 2 > capacity)
                break;

            destination[length++] = (Steinberg::Vst::TChar) (0xd800 + ((codePoint - 0x10000) >> 10));
            destination[length++] = (Steinberg::Vst::TChar) (0xdc00 + ((codePoint - 0x10000) & 0x3ff));
        }
        else
        {
            if (length + 1 > capacity)
                break;

            destination[length++] = (Steinberg::Vst::TChar) codePoint;
        }
    }

    destination[length] = 0;
}
} // namespace vst3host
