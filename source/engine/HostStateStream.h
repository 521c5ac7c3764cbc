#pragma once

#include <cstddef>

// The stream a VST3 host stores: the processor's bytes, a 64-bit zero, the framework's private tree (the
// host bypass), the tree's size as 64 bits and the marker "JUCEPrivateData". JUCE 7.0.5's wrapper trusts
// the size it finds there and reads the tree with no bound on its counts or its nesting; the wrapper's
// setState is built on this split instead (cmake/Vst3WrapperStateSplit.cmake), which checks every length
// against the bytes present.
struct HostStateParts
{
    // How many of the stream's first bytes go to the processor: the whole stream without the marker, the
    // bytes before the separator with it, none when the size does not fit.
    std::size_t processorSize = 0;

    // The private tree, only when it has the form the framework writes; nothing otherwise.
    const void* privateTree = nullptr;
    std::size_t privateTreeSize = 0;
};

HostStateParts splitHostState (const void* data, std::size_t size);
