#pragma once

#include <cstddef>
#include <string_view>

// JUCE's XML parser recurses once per level of nesting, expands the entities of an internal document
// type subset without a bound, steps past the end of the text on an unfinished character reference and
// past the end of an unknown entity's name that it parses as markup, steps over the bytes of a malformed
// UTF-8 sequence without looking at them, never gets past text that follows a processing instruction
// inside an element, and keeps character references beyond Unicode, which a save then writes as other
// characters. It reads a character beyond ASCII in a name by the C library's locale, and it, the value
// tree and the save slow down with the square of the number of attributes on one element and of the
// elements that wait on a closing tag that never ends, and with the length of names that share a long
// start; every name it has not met before slows down the restores that follow. Saved state whose text could
// drive it off the stack, past the end of the text or into an endless loop, would take more than a few
// milliseconds to restore or save, would restore differently in another locale, or that a save would not
// give back, is refused before the parser sees it; no text that the framework writes is refused.
// `text` is what stateTextIn finds in the processor's bytes; `growth` is room it must leave for later
// changes, in bytes.
bool isStateTextSafeToParse (std::string_view text, size_t growth = 0);

// The text that AudioProcessor::getXmlFromBinary hands the parser: the bytes after the magic and the
// length field, as many as the length gives and are present, up to the first zero byte, where the parser
// stops. Empty when the bytes hold no text.
std::string_view stateTextIn (const void* data, size_t sizeInBytes);
