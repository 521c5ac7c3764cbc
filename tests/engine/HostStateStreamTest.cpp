/*
 * Builds host state streams byte by byte and checks how splitHostState divides them into the
 * processor's own bytes and a private tree. The helpers lay out a stream as the processor's bytes,
 * eight zero bytes, the tree, an eight-byte size written low byte first, and the marker text
 * without its terminator. The size can be passed in separately, so a case can store a length that
 * disagrees with the tree. The first test checks the reported lengths and offsets against the
 * bytes actually present. The second test checks which tree contents are passed on, while the
 * processor's bytes are reported in full every time.
 */
#include "engine/HostStateStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The marker is used twice: it ends each stream without a terminator, and it begins each tree with
// one.
const std::string marker = "JUCEPrivateData";
// Twenty bytes of processor state, the same in every case, so only the tail of the stream varies.
const Bytes processorBytes (20, 0x41);

// a is taken by value, so neither operand changes, and a chain such as a + b + c builds a fresh
// vector.
Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// A terminated text gains one zero byte: "ab" gives three bytes, and the unterminated form gives
// two.
Bytes text (const std::string& s, bool terminated = true)
{
    Bytes bytes (s.begin(), s.end());
    if (terminated)
        bytes.push_back (0);
    return bytes;
}

// Eight bytes, low byte first. For example, 0x0102 becomes 02 01 00 00 00 00 00 00.
Bytes sizeField (std::uint64_t size)
{
    Bytes bytes;
    for (int shift = 0; shift < 64; shift += 8)
        bytes.push_back ((std::uint8_t) (size >> shift));
    return bytes;
}

// A private tree of the framework's type: the property count, the properties, the child count.
Bytes tree (const Bytes& afterType)
{
    return text (marker) + afterType;
}

// A property named Bypass followed by its value bytes; both tests place it inside trees.
const Bytes bypassOn = text ("Bypass") + Bytes { 0x01, 0x01, 0x02 };

// What the wrapper stores: the processor's bytes, the separator, the tree, its size and the marker.
Bytes stored (const Bytes& processor, const Bytes& privateTree, std::uint64_t size)
{
    // The size is written exactly as given, so it need not match privateTree.size().
    return processor + Bytes (8, 0) + privateTree + sizeField (size) + text (marker, false);
}

Bytes stored (const Bytes& processor, const Bytes& privateTree)
{
    // The consistent layout, where the stored size is the tree's true length.
    return stored (processor, privateTree, privateTree.size());
}
} // namespace

TEST (HostStateStream, ChecksEveryLengthAgainstTheBytesPresent)
{
    const auto frameworkTree = tree (Bytes { 0x01, 0x01 } + bypassOn + Bytes { 0x00 });
    // The offset where a stored tree begins: 20 processor bytes plus the 8-byte separator, which
    // makes 28.
    const auto treeStart = processorBytes.size() + 8;

    // A rejected stream expects processor size 0 and no tree. For example, "a size one byte too
    // large" stores treeStart + tree + 1, which is one more than all the bytes that come before
    // the size field.
    const struct
    {
        const char* name;
        Bytes stream;
        std::size_t processorSize;
        std::size_t treeSize; // 0 for no tree
    } cases[] = {
        { "no marker", processorBytes, processorBytes.size(), 0 },
        { "the framework's own block", stored (processorBytes, frameworkTree), processorBytes.size(), frameworkTree.size() },
        { "an empty private tree", stored (processorBytes, {}), processorBytes.size(), 0 },
        { "a size one byte too large", stored (processorBytes, frameworkTree, treeStart + frameworkTree.size() + 1), 0, 0 },
        { "a size pointing before the data", stored (processorBytes, frameworkTree, ~(std::uint64_t) 0 - 40), 0, 0 },
        { "a size that wraps around to a small one", stored (processorBytes, frameworkTree, 0xffffffff80000041ull), 0, 0 },
        { "a tree with no room for the separator", Bytes (5, 0) + frameworkTree + sizeField (frameworkTree.size()) + text (marker, false), 0, frameworkTree.size() },
        { "the marker and a size alone", sizeField (0) + text (marker, false), 0, 0 },
        { "the marker alone", text (marker, false), marker.size(), 0 },
    };

    // "the marker alone" is shorter than a size field plus the marker, and it is expected back
    // whole as processor bytes.
    for (const auto& c : cases)
    {
        const auto parts = splitHostState (c.stream.data(), c.stream.size());
        EXPECT_EQ (parts.processorSize, c.processorSize) << c.name;
        EXPECT_EQ (parts.privateTreeSize, c.treeSize) << c.name;

        // A tree is expected to end directly before the size field and the marker, so it starts at
        // the stream's end minus the marker length, minus 8, minus the tree size.
        if (c.treeSize > 0)
            EXPECT_EQ (parts.privateTree, c.stream.data() + c.stream.size() - marker.size() - 8 - c.treeSize) << c.name;
        else
            EXPECT_EQ (parts.privateTree, nullptr) << c.name;
    }
}

// The framework reads the private tree with counts and a nesting taken from the data: only a tree of its
// own form, whose every count the bytes present can hold, reaches it. The processor's bytes go on all the same.
TEST (HostStateStream, PassesOnlyAPrivateTreeOfTheFrameworksForm)
{
    // A property is its name with a terminator, followed by the value bytes given.
    const auto property = [] (const std::string& name, const Bytes& value) { return text (name) + value; };

    // passed says whether the tree's full size comes back or 0.
    const struct
    {
        const char* name;
        Bytes privateTree;
        bool passed;
    } cases[] = {
        { "bypass on", tree (Bytes { 0x01, 0x01 } + bypassOn + Bytes { 0x00 }), true },
        { "bypass off", tree (Bytes { 0x01, 0x01 } + property ("Bypass", { 0x01, 0x01, 0x03 }) + Bytes { 0x00 }), true },
        { "no properties", tree ({ 0x00, 0x00 }), true },
        { "numbers", tree (Bytes { 0x01, 0x03 } + property ("i", { 0x01, 0x05, 0x01, 1, 0, 0, 0 }) + property ("d", { 0x01, 0x09, 0x04, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f }) + property ("l", { 0x01, 0x09, 0x06, 1, 0, 0, 0, 0, 0, 0, 0 }) + Bytes { 0x00 }), true },
        { "a value with no bytes", tree (Bytes { 0x01, 0x01 } + property ("v", { 0x00 }) + Bytes { 0x00 }), true },
        { "sixteen properties", tree (Bytes { 0x01, 0x10 } + [&] { Bytes all; for (char c = 'a'; c < 'a' + 16; ++c) all = all + property (std::string (1, c), { 0x01, 0x01, 0x02 }); return all; }() + Bytes { 0x00 }), true },
        { "seventeen properties", tree (Bytes { 0x01, 0x11 } + [&] { Bytes all; for (char c = 'a'; c < 'a' + 17; ++c) all = all + property (std::string (1, c), { 0x01, 0x01, 0x02 }); return all; }() + Bytes { 0x00 }), false },
        { "2^31 - 1 properties", tree ({ 0x04, 0xff, 0xff, 0xff, 0x7f }), false },
        { "a negative property count", tree ({ 0x81, 0x01, 0x00 }), false },
        { "a count of five bytes", tree ({ 0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00 }), false },
        { "another type", text ("OtherPrivateData") + Bytes { 0x00, 0x00 }, false },
        { "one child", tree ({ 0x00, 0x01, 0x01 }) + text ("a") + Bytes { 0x00, 0x00 }, false },
        { "a byte after the tree", tree ({ 0x00, 0x00, 0x00 }), false },
        { "no child count", tree ({ 0x00 }), false },
        { "an unterminated type", text (marker, false), false },
        { "an empty property name", tree (Bytes { 0x01, 0x01 } + property ("", { 0x01, 0x01, 0x02 }) + Bytes { 0x00 }), false },
        { "an unterminated property name", tree (Bytes { 0x01, 0x01 } + text ("Bypass", false)), false },
        { "a value longer than the tree", tree (Bytes { 0x01, 0x01 } + property ("d", { 0x02, 0xff, 0x7f, 0x04 }) + Bytes { 0x00 }), false },
        { "an int of three bytes", tree (Bytes { 0x01, 0x01 } + property ("i", { 0x01, 0x04, 0x01, 1, 0, 0 }) + Bytes { 0x00 }), false },
        { "a bool with a byte", tree (Bytes { 0x01, 0x01 } + property ("b", { 0x01, 0x02, 0x02, 0x00 }) + Bytes { 0x00 }), false },
        // A string turns into the bypass by the C library's locale.
        { "a string", tree (Bytes { 0x01, 0x01 } + property ("Bypass", { 0x01, 0x03, 0x05, '1', 0 }) + Bytes { 0x00 }), false },
        { "an array", tree (Bytes { 0x01, 0x01 } + property ("a", { 0x01, 0x02, 0x07, 0x00 }) + Bytes { 0x00 }), false },
        { "a binary block", tree (Bytes { 0x01, 0x01 } + property ("b", { 0x01, 0x02, 0x08, 0x00 }) + Bytes { 0x00 }), false },
        { "an unknown marker", tree (Bytes { 0x01, 0x01 } + property ("u", { 0x01, 0x01, 0x09 }) + Bytes { 0x00 }), false },
    };

    for (const auto& c : cases)
    {
        // Each tree is stored with its true size, so only its contents decide whether it passes.
        const auto stream = stored (processorBytes, c.privateTree);
        const auto parts = splitHostState (stream.data(), stream.size());
        EXPECT_EQ (parts.processorSize, processorBytes.size()) << c.name;
        // A refused tree reports size 0, while the processor's bytes keep their full length.
        EXPECT_EQ (parts.privateTreeSize, c.passed ? c.privateTree.size() : 0) << c.name;
    }
}
