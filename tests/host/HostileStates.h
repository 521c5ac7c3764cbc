#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whole IComponent state streams, as a host hands them to setState, that crashed, froze or stalled the
// plug-in or its framework before the restore was hardened: truncated or edited projects.
struct HostileState
{
    std::string name;
    std::vector<std::uint8_t> stream;
};

// The reported reproducers: every one must restore without a crash or a hang, and change nothing.
std::vector<HostileState> hostileStates();

// Shapes whose cost grows with their size, built to the given counts (the reported sizes are the worst).
std::vector<std::uint8_t> stateWithAttributes (int count);
std::vector<std::uint8_t> stateWithReferences (int count);
// Elements and their attributes each with a name of their own.
std::vector<std::uint8_t> stateWithDistinctElements (int count, int attributesEach = 0);
std::vector<std::uint8_t> stateWithLongValue (int length);
std::vector<std::uint8_t> stateWithNesting (int levels);
// Text between comments, which the parser keeps as one text element each and the restore drops.
std::vector<std::uint8_t> stateWithTextNodes (int count);
std::vector<std::uint8_t> stateWithUnterminatedClosingTag (int nesting, int nameLength);
std::vector<std::uint8_t> stateWithNestedPrivateTree (int nesting);

// A saved state of the plug-in's with `size` bytes of foreign elements and attributes, the kind a newer
// version or a host may leave in a project.
std::vector<std::uint8_t> stateWithForeignContent (const std::vector<std::uint8_t>& ownState, std::size_t size);
