/*
 * Declares a host-side stream whose reads and writes share one cursor over a vector that grows on
 * write, with the sizeable-stream calls reporting or resizing that vector.
 */
#pragma once

#include "HostObject.h"

#include <pluginterfaces/base/ibstream.h>

#include <cstdint>
#include <vector>

namespace vst3host
{
// The stream a host passes to getState and setState: a growable block of bytes with a read/write position.
class MemoryStream : public HostObject<Steinberg::IBStream, Steinberg::ISizeableStream>
{
public:
    MemoryStream() = default;
    // The cursor starts at 0, so a setState reads the given bytes from the start.
    explicit MemoryStream (std::vector<std::uint8_t> initialBytes);

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 position, Steinberg::int32 mode, Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* position) override;

    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64 size) override;

    // The whole content, wherever the cursor is, e.g. everything a getState wrote.
    const std::vector<std::uint8_t>& bytes() const { return content; }

private:
    std::vector<std::uint8_t> content;
    std::size_t cursor = 0;
};
} // namespace vst3host
