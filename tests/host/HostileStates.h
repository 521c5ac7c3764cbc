#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Whole IComponent state streams, as a host hands them to setState, that crashed, froze or stalled the
// plug-in or its framework, or that a locale read differently, before the restore was hardened: truncated
// or edited projects.
struct HostileState
{
    std::string name;
    std::vector<std::uint8_t> stream;
    // Whether the plug-in takes it, rather than ignore it and change nothing.
    bool restores = false;
    // Plain values that parameters must take from it, by ID.
    std::vector<std::pair<std::string, double>> values {};
};

// The reported reproducers: every one must restore without a crash or a hang, the same in every locale.
std::vector<HostileState> hostileStates();

// Well-formed states of the kind a later version or another tool could write, with long values, many
// references, text beyond ASCII and processing instructions: every one restores.
std::vector<HostileState> wellFormedStates();

// Shapes whose cost grows with their size, built to the given counts (the reported sizes are the worst).
std::vector<std::uint8_t> stateWithAttributes (int count);
// References in values of at most `mostInOneValue` each.
std::vector<std::uint8_t> stateWithReferences (int count, int mostInOneValue);
// References spread through one value, each after a run of `runLength` other characters.
std::vector<std::uint8_t> stateWithReferencesInOneValue (int count, int runLength);
// One value of `count` characters beyond ASCII, which a save writes as references.
std::vector<std::uint8_t> stateWithTextBeyondAscii (int count);
// Elements with attributes, every element and attribute named in turn from `names` different names,
// each of them the prefix and a number.
std::vector<std::uint8_t> stateWithElements (int count, int attributesEach, int names, const std::string& prefix = "n");
std::vector<std::uint8_t> stateWithLongValue (int length);
std::vector<std::uint8_t> stateWithNesting (int levels);
// Processing instructions inside the root, which the parser passes over.
std::vector<std::uint8_t> stateWithInstructions (int count);
// Text between comments, which the parser keeps as one text element each and the restore drops.
std::vector<std::uint8_t> stateWithTextNodes (int count);
std::vector<std::uint8_t> stateWithUnterminatedClosingTag (int nesting, int nameLength);
std::vector<std::uint8_t> stateWithNestedPrivateTree (int nesting);
// The processor's bytes padded to `size` with bytes after the text's terminator, which its length covers.
std::vector<std::uint8_t> paddedBehindTheText (std::vector<std::uint8_t> processorBytes, std::size_t size);

// A saved state of the plug-in's with `size` bytes of foreign elements and attributes, the kind a newer
// version or a host may leave in a project.
std::vector<std::uint8_t> stateWithForeignContent (const std::vector<std::uint8_t>& ownState, std::size_t size);
