/*
 * Implements reads, writes and seeks over one byte vector and the one cursor they share. Writes
 * grow the vector, reads stop short at its end, and the size calls resize the vector without
 * moving the cursor.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace vst3host
{
MemoryStream::MemoryStream (std::vector<std::uint8_t> initialBytes) : content (std::move (initialBytes)) {}

Steinberg::tresult PLUGIN_API MemoryStream::read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead)
{
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return Steinberg::kInvalidArgument;

    // The cursor can sit past the end after a seek or a shrink; the min keeps this at zero instead
    // of wrapping, e.g. size 10 with cursor 14 gives 0.
    const auto available = content.size() - std::min (cursor, content.size());
    // A short read is not an error: with 100 bytes left and 4096 asked for, it reads 100 and
    // reports that through numBytesRead.
    const auto count = std::min ((std::size_t) numBytes, available);

    if (count > 0)
        std::memcpy (buffer, content.data() + cursor, count);

    cursor += count;

    if (numBytesRead != nullptr)
        *numBytesRead = (Steinberg::int32) count;

    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API MemoryStream::write (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten)
{
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return Steinberg::kInvalidArgument;

    const auto count = (std::size_t) numBytes;

    // resize zero-fills: with size 10 and cursor 14, writing 2 bytes makes the size 16, with bytes
    // 10 to 13 zero.
    if (cursor + count > content.size())
        content.resize (cursor + count);

    if (count > 0)
        std::memcpy (content.data() + cursor, buffer, count);

    cursor += count;

    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;

    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API MemoryStream::seek (Steinberg::int64 position, Steinberg::int32 mode, Steinberg::int64* result)
{
    Steinberg::int64 origin = 0;

    switch (mode)
    {
        case kIBSeekSet: origin = 0; break;
        case kIBSeekCur: origin = (Steinberg::int64) cursor; break;
        case kIBSeekEnd: origin = (Steinberg::int64) content.size(); break;
        default: return Steinberg::kInvalidArgument;
    }

    const auto target = origin + position;

    // The cursor stays where it was when the target is rejected.
    if (target < 0)
        return Steinberg::kInvalidArgument;

    // Seeking past the end is allowed; a later write fills the gap with zeros.
    cursor = (std::size_t) target;

    if (result != nullptr)
        *result = target;

    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API MemoryStream::tell (Steinberg::int64* position)
{
    if (position == nullptr)
        return Steinberg::kInvalidArgument;

    *position = (Steinberg::int64) cursor;
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API MemoryStream::getStreamSize (Steinberg::int64& size)
{
    size = (Steinberg::int64) content.size();
    return Steinberg::kResultOk;
}

Steinberg::tresult PLUGIN_API MemoryStream::setStreamSize (Steinberg::int64 size)
{
    if (size < 0)
        return Steinberg::kInvalidArgument;

    // The cursor is left alone; if it now lies past the end, reads return nothing until a seek.
    content.resize ((std::size_t) size);
    return Steinberg::kResultOk;
}
} // namespace vst3host
