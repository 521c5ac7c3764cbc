/*
 * Takes apart and builds the stream a host stores. The stream is a 32-bit little-endian magic, a
 * 32-bit little-endian text length, the XML text and a zero byte, followed by whatever the
 * framework appends. savedParameters accepts only the single-line shape that stateXml writes, so
 * tests can build a state and read it back.
 */
#include "StateStream.h"

#include <regex>

namespace
{
// Least significant byte first: the bytes 56 43 32 21 read as 0x21324356.
std::uint32_t readLittleEndian32 (const std::uint8_t* bytes)
{
    return (std::uint32_t) bytes[0] | ((std::uint32_t) bytes[1] << 8) | ((std::uint32_t) bytes[2] << 16) | ((std::uint32_t) bytes[3] << 24);
}

void appendLittleEndian32 (std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back ((std::uint8_t) (value >> shift));
}

const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8"?> )";
} // namespace

std::optional<StateStream> splitStateStream (const std::vector<std::uint8_t>& stream)
{
    // Nine bytes is the least a stream can hold: two 4-byte fields and the terminator, around
    // empty text.
    if (stream.size() < 9)
        return std::nullopt;

    StateStream parts;
    parts.magic = readLittleEndian32 (stream.data());
    parts.xmlLength = readLittleEndian32 (stream.data() + 4);

    // For a length of 100, the processor's part is bytes 0 to 108: the text at 8 to 107, the
    // terminator at 108, and the framework block from 109. Neither the magic nor the terminator
    // byte is checked here.
    const auto processorSize = (std::size_t) parts.xmlLength + 9;

    if (stream.size() < processorSize)
        return std::nullopt;

    parts.xml.assign (stream.begin() + 8, stream.begin() + 8 + (std::ptrdiff_t) parts.xmlLength);
    parts.processorBytes.assign (stream.begin(), stream.begin() + (std::ptrdiff_t) processorSize);
    parts.frameworkBlock.assign (stream.begin() + (std::ptrdiff_t) processorSize, stream.end());
    return parts;
}

std::optional<std::vector<SavedParameter>> savedParameters (const std::string& xml)
{
    static const std::regex root ("<Tarnwick>((?:<PARAM id=\"[^\"]*\" value=\"[^\"]*\"/>)*)</Tarnwick>");
    static const std::regex element ("<PARAM id=\"([^\"]*)\" value=\"([^\"]*)\"/>");

    // The declaration, trailing space included, must open the text exactly. The root regex must
    // then match all that remains, so a newline, an attribute or a root tag in other letter case
    // makes the result empty.
    if (xml.compare (0, declaration.size(), declaration) != 0)
        return std::nullopt;

    const auto rootText = xml.substr (declaration.size());
    std::smatch whole;

    if (! std::regex_match (rootText, whole, root))
        return std::nullopt;

    std::vector<SavedParameter> parameters;
    const auto body = whole[1].str();

    for (std::sregex_iterator it (body.begin(), body.end(), element), end; it != end; ++it)
        parameters.push_back ({ (*it)[1].str(), (*it)[2].str() });

    return parameters;
}

std::vector<std::uint8_t> processorBytesFor (const std::string& xml)
{
    std::vector<std::uint8_t> bytes;
    appendLittleEndian32 (bytes, 0x21324356);
    appendLittleEndian32 (bytes, (std::uint32_t) xml.size());
    bytes.insert (bytes.end(), xml.begin(), xml.end());
    bytes.push_back (0);
    return bytes;
}

std::string stateXml (const std::string& rootTag, const std::vector<SavedParameter>& parameters)
{
    auto xml = declaration + "<" + rootTag + ">";

    for (const auto& parameter : parameters)
        xml += "<PARAM id=\"" + parameter.id + "\" value=\"" + parameter.value + "\"/>";

    return xml + "</" + rootTag + ">";
}
