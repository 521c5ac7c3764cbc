#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A host-stored state stream taken apart: the processor's bytes, then the framework's block behind them.
struct StateStream
{
    std::uint32_t magic = 0;
    std::uint32_t xmlLength = 0;
    std::string xml;
    std::vector<std::uint8_t> processorBytes; // magic, length, text and terminator
    std::vector<std::uint8_t> frameworkBlock; // everything after the terminator
};

// Empty when the stream is too short for the length it declares.
std::optional<StateStream> splitStateStream (const std::vector<std::uint8_t>& stream);

struct SavedParameter
{
    std::string id;
    std::string value;
};

// The "PARAM" elements of a single-line "Tarnwick" state in document order; empty when the text has any other shape.
std::optional<std::vector<SavedParameter>> savedParameters (const std::string& xml);

// Processor bytes as a host would find them in an older project: magic, length, the text and a zero byte.
std::vector<std::uint8_t> processorBytesFor (const std::string& xml);

// A single-line document with the given root tag and "PARAM" elements.
std::string stateXml (const std::string& rootTag, const std::vector<SavedParameter>& parameters);
