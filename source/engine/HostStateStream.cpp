#include "HostStateStream.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "The framework changed: re-check its VST3 wrapper's setStateInformation and the stream form of a "
               "ValueTree against this split and cmake/Vst3WrapperStateSplit.cmake, then update this check.");

namespace
{
constexpr std::string_view privateMarker { "JUCEPrivateData" };
constexpr std::size_t sizeFieldBytes = 8;
constexpr std::size_t separatorBytes = 8;

// The framework writes one property, "Bypass"; a later version may add a few.
constexpr int maxPrivateProperties = 16;

// The framework's ValueTree stream form, read only as far as the bytes present go.
class PrivateTreeReader
{
public:
    PrivateTreeReader (const std::uint8_t* treeData, std::size_t treeSize)
        : data (treeData),
          size (treeSize)
    {
    }

    // A tree of type "JUCEPrivateData" with a few properties of plain numbers and no children, filling the
    // bytes exactly: what the framework reads of it is then bounded by what it was given.
    bool hasFrameworkForm()
    {
        const auto type = readString();

        if (! type || *type != privateMarker)
            return false;

        const auto properties = readCompressedInt();

        if (! properties || *properties < 0 || *properties > maxPrivateProperties)
            return false;

        for (int i = 0; i < *properties; ++i)
        {
            const auto name = readString();

            if (! name || name->empty() || ! skipPlainValue())
                return false;
        }

        const auto children = readCompressedInt();
        return children && *children == 0 && position == size;
    }

private:
    // A zero-terminated string, as InputStream::readString reads it.
    std::optional<std::string_view> readString()
    {
        const auto* start = data + position;
        const auto* end = static_cast<const std::uint8_t*> (std::memchr (start, 0, size - position));

        if (end == nullptr)
            return std::nullopt;

        position += (std::size_t) (end - start) + 1;
        return std::string_view (reinterpret_cast<const char*> (start), (std::size_t) (end - start));
    }

    // InputStream::readCompressedInt: a byte giving the count of value bytes that follow (at most four)
    // with the sign in its top bit, then the value, least significant byte first.
    std::optional<int> readCompressedInt()
    {
        if (position >= size)
            return std::nullopt;

        const auto lead = data[position++];
        const auto count = (std::size_t) (lead & 0x7f);

        if (count > 4 || count > size - position)
            return std::nullopt;

        std::uint32_t value = 0;

        for (std::size_t i = 0; i < count; ++i)
            value |= (std::uint32_t) data[position++] << (8 * i);

        if ((lead & 0x80) != 0 || value > 0x7fffffff)
            return std::nullopt;

        return (int) value;
    }

    // var::writeToStream's form of a bool, int, 64-bit int or double: the byte count, a type marker, then
    // the value. Arrays nest, binary blocks are sized from the data, and a string would turn into the
    // bypass by the C library's locale: none is wanted.
    bool skipPlainValue()
    {
        const auto count = readCompressedInt();

        if (! count)
            return false;

        if (*count == 0)
            return true;

        if (position >= size)
            return false;

        const auto payload = (std::size_t) *count - 1;
        const auto marker = data[position++];

        if (payload > size - position || ! isPlainValue (marker, payload))
            return false;

        position += payload;
        return true;
    }

    // A value's type marker and how many bytes that type takes.
    static bool isPlainValue (std::uint8_t marker, std::size_t payload)
    {
        enum Marker : std::uint8_t
        {
            integer = 1,
            boolTrue = 2,
            boolFalse = 3,
            doubleValue = 4,
            integer64 = 6
        };

        switch (marker)
        {
            case integer: return payload == 4;
            case boolTrue:
            case boolFalse: return payload == 0;
            case doubleValue:
            case integer64: return payload == 8;
            default: return false;
        }
    }

    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};
} // namespace

HostStateParts splitHostState (const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    const auto trailerBytes = privateMarker.size() + sizeFieldBytes;

    if (size < trailerBytes || std::memcmp (bytes + size - privateMarker.size(), privateMarker.data(), privateMarker.size()) != 0)
        return { size, nullptr, 0 };

    std::uint64_t treeSize = 0;

    for (std::size_t i = 0; i < sizeFieldBytes; ++i)
        treeSize |= (std::uint64_t) bytes[size - trailerBytes + i] << (8 * i);

    if (treeSize > size - trailerBytes)
        return {};

    const auto treeStart = size - trailerBytes - (std::size_t) treeSize;
    HostStateParts parts;
    parts.processorSize = treeStart > separatorBytes ? treeStart - separatorBytes : 0;

    if (treeSize > 0 && PrivateTreeReader (bytes + treeStart, (std::size_t) treeSize).hasFrameworkForm())
    {
        parts.privateTree = bytes + treeStart;
        parts.privateTreeSize = (std::size_t) treeSize;
    }

    return parts;
}
