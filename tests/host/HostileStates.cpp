/*
 * Builds the setState streams that the restore tests replay. hostileStates and wellFormedStates
 * list named streams, each with whether it restores and the plain values it must set, and the
 * stateWith functions build shapes whose size follows their counts. Most wrap XML text with
 * processorBytesFor, and some reproducers are raw hex. stateWithNestedPrivateTree and
 * stateWithForeignContent append a framework block after the XML, and paddedBehindTheText rewrites
 * the length field of existing bytes.
 */
#include "HostileStates.h"

#include "StateStream.h"

#include <algorithm>

namespace
{
// Reads two hex digits per byte, so "0aff" gives 0x0A and 0xFF. A trailing odd digit is dropped,
// and a pair that stoi cannot read throws.
std::vector<std::uint8_t> fromHex (const std::string& hex)
{
    std::vector<std::uint8_t> bytes;

    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back ((std::uint8_t) std::stoi (hex.substr (i, 2), nullptr, 16));

    return bytes;
}

// Concatenates text the given number of times after a single reservation, and zero times gives an
// empty string.
std::string repeated (const std::string& text, int times)
{
    std::string result;
    result.reserve (text.size() * (std::size_t) times);

    for (int i = 0; i < times; ++i)
        result += text;

    return result;
}

// Always writes eight bytes, least significant first: 0x0102 gives 02 01 and then six zeros.
void appendLittleEndian64 (std::vector<std::uint8_t>& bytes, std::uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
        bytes.push_back ((std::uint8_t) (value >> shift));
}

// Prepended by most of the generators below, and the trailing space is part of the text.
const std::string declaration = R"(<?xml version="1.0" encoding="UTF-8"?> )";
// A parameter at a value that the plug-in's defaults do not have.
const std::string modeOfMs = R"(<PARAM id="mode" value="2"/>)";

// Yields 1,015 empty elements, each named by 900 'n's and a four-digit number, so every pair of
// names shares its first 900 bytes. It then closes the root that the caller opened.
std::string namesOf904Bytes()
{
    std::string elements;

    for (int i = 0; i < 1015; ++i)
    {
        // Adding 10000 and dropping the first digit zero-pads the index: 7 gives "10007" and then
        // "0007", while 1014 gives "1014".
        const auto number = std::to_string (10000 + i).substr (1);
        elements += "<" + std::string (900, 'n') + number + "/>";
    }

    return elements + "</Tarnwick>";
}
const std::string privateMarker = "JUCEPrivateData";
} // namespace

// Entries with only a name and a stream keep restores false and carry no values, so each must
// leave the instance's state unchanged. The others must restore and give their listed parameters
// the listed plain values.
std::vector<HostileState> hostileStates()
{
    return {
        // The private size points before the start of the data.
        { "35 bytes whose marker has too little in front of it",
          fromHex ("564332210b0000003c5461726e7769636b2f3e004a5543455072697661746544617461") },
        // The private size is 2^64 - 2^31 + 65: the processor would be handed 0x7FFFFFF0 bytes.
        { "80 bytes whose private size wraps around",
          fromHex ("564332210b0000003c5461726e7769636b2f3e0000000000000000004a5543455072697661746544617461000101427970617373000101020041000080ffffffff4a5543455072697661746544617461") },
        { "72 bytes whose private tree claims 2^31 properties",
          fromHex ("564332210b0000003c5461726e7769636b2f3e0000000000000000004a55434550726976617465446174610004ffffff7f15000000000000004a5543455072697661746544617461") },
        { "a private tree nested 1,500 levels deep", stateWithNestedPrivateTree (1500) },
        { "100,000 attributes on one element", stateWithAttributes (100000) },
        { "a name that only a UTF-8 locale reads as one",
          processorBytesFor (declaration + "<Tarnwick><\xc3\xa9/>" + repeated ("<b/>", 220) + "</Tarnwick>") },
        // The framework would allocate a binary block of the size before the '.': -1 threw, 10^7 took 40 MiB.
        { "a base64 attribute of -1 bytes", fromHex ("564332211a0000003c5461726e7769636b206261736536343a783d222d312e222f3e00"), true },
        { "a base64 attribute of 10^7 bytes", fromHex ("56433221200000003c5461726e7769636b206261736536343a783d2231303030303030302e222f3e00"), true },
        { "16,384 references through a megabyte value", stateWithReferencesInOneValue (16384, 58), true },
        // A Turkish locale has no capital of "i" but a dotted one.
        { "the root tag in capitals", fromHex ("56433221310000003c5441524e5749434b3e3c504152414d2069643d22615f696e222076616c75653d2235222f3e3c2f5441524e5749434b3e00"), true },
        // Well-formed, but refused: the first by a bound on what the framework's value reader copied.
        { "a later version's JSON of 871 items",
          processorBytesFor ("<Tarnwick>" + modeOfMs + "<UI json=\"[" + repeated ("{&quot;name&quot;:&quot;Preset&quot;,&quot;gain&quot;:1.5},", 871) + "]\"/></Tarnwick>"),
          true,
          { { "mode", 2.0 } } },
        { "a processing instruction inside the root", processorBytesFor ("<Tarnwick><?editor zoom=\"2\"?>" + modeOfMs + "</Tarnwick>"), true, { { "mode", 2.0 } } },
        // The framework's pool of names compared their long shared starts for a tenth of a second.
        { "1,015 names of 904 bytes", processorBytesFor ("<Tarnwick>" + modeOfMs + namesOf904Bytes()) },
        // A megabyte value regrown at every reference took a host's main thread 100 ms, at every load.
        { "a megabyte value with 262 references beyond the BMP",
          processorBytesFor ("<Tarnwick>" + modeOfMs + "<n v=\"" + std::string (1020000, 'x') + repeated ("&#x10000;", 262) + "\"/></Tarnwick>"),
          true,
          { { "mode", 2.0 } } },
        // The framework's reader wrapped the exponent around: 1.0 for the first, 0.0 for the second.
        { "an exponent of 2^32", processorBytesFor ("<Tarnwick><PARAM id=\"a_in\" value=\"1e4294967296\"/></Tarnwick>"), true, { { "a_in", 12.0 } } },
        { "forty zeros before an exponent of 2^31 - 1",
          processorBytesFor ("<Tarnwick><PARAM id=\"a_in\" value=\"1" + std::string (40, '0') + "e2147483647\"/></Tarnwick>"),
          true,
          { { "a_in", 12.0 } } },
        // The framework rounds a choice's half step to the even index.
        { "choices at half steps",
          processorBytesFor ("<Tarnwick><PARAM id=\"mode\" value=\"0.5\"/><PARAM id=\"a_b1_slope\" value=\"2.5\"/></Tarnwick>"),
          true,
          { { "mode", 1.0 }, { "a_b1_slope", 3.0 } } },
    };
}

// Every entry restores: the four UI entries must set mode to 2, and the last must set mode to 2
// and a_in to 3.
std::vector<HostileState> wellFormedStates()
{
    // Each item is an escaped JSON object followed by a comma, the last item included.
    const auto json = [] (int items) { return "[" + repeated ("{&quot;name&quot;:&quot;Preset&quot;,&quot;gain&quot;:1.5},", items) + "]"; };
    // Puts the given attribute on a UI element after modeOfMs, inside the root.
    const auto withUi = [] (const std::string& attribute) { return processorBytesFor ("<Tarnwick>" + modeOfMs + "<UI " + attribute + "/></Tarnwick>"); };
    const std::vector<std::pair<std::string, double>> modeIsMs { { "mode", 2.0 } };

    return {
        { "64 KB of JSON", withUi ("json=\"" + json (1110) + "\""), true, modeIsMs },
        { "64 KB of escaped XML", withUi ("xml=\"" + repeated ("&lt;Preset name=&quot;Verse&quot; gain=&apos;1.5&apos;/&gt;&#10;", 1024) + "\""), true, modeIsMs },
        { "16,384 &amp; in an 80 KB value", withUi ("v=\"" + repeated ("&amp;", 16384) + "\""), true, modeIsMs },
        { "30 KB of Cyrillic and Japanese text", withUi ("name=\"" + repeated ("\xd0\x9f\xd1\x80\xd0\xb5\xd1\x81\xd0\xb5\xd1\x82 \xe3\x83\x97\xe3\x83\xaa\xe3\x82\xbb\xe3\x83\x83\xe3\x83\x88 ", 1034) + "\""), true, modeIsMs },
        { "comments and instructions between the parameters",
          processorBytesFor ("<Tarnwick><!-- edited --><PARAM id=\"mode\" value=\"2\"/><?a?> <!--b--> <?c?><PARAM id=\"a_in\" value=\"3\"/></Tarnwick>"),
          true,
          { { "mode", 2.0 }, { "a_in", 3.0 } } },
    };
}

// The value attribute comes first, then the count extra ones. A count of 3 adds a0="0" a1="1"
// a2="2", and from a10 onwards the values repeat as i % 10.
std::vector<std::uint8_t> stateWithAttributes (int count)
{
    std::string attributes;

    for (int i = 0; i < count; ++i)
        attributes += " a" + std::to_string (i) + "=\"" + std::to_string (i % 10) + "\"";

    return processorBytesFor (declaration + "<Tarnwick><PARAM id=\"a_in\" value=\"2\"" + attributes + "/></Tarnwick>");
}

// Splits the references over Note elements: count 10 with mostInOneValue 4 gives runs of 4, 4 and
// 2, and a count of zero gives no Note at all.
std::vector<std::uint8_t> stateWithReferences (int count, int mostInOneValue)
{
    std::string notes;

    for (int done = 0; done < count; done += mostInOneValue)
        notes += "<Note text=\"" + repeated ("&#x41;", std::min (mostInOneValue, count - done)) + "\"/>";

    return processorBytesFor (declaration + "<Tarnwick><PARAM id=\"a_in\" value=\"2\"/>" + notes + "</Tarnwick>");
}

// Each of the count runs is runLength 'x's plus one "&amp;", so 16,384 runs of 58 make a value of
// 16,384 × 63 = 1,032,192 characters. This one has no declaration.
std::vector<std::uint8_t> stateWithReferencesInOneValue (int count, int runLength)
{
    return processorBytesFor ("<Tarnwick><n v=\"" + repeated (std::string ((std::size_t) runLength, 'x') + "&amp;", count) + "\"/></Tarnwick>");
}

std::vector<std::uint8_t> stateWithTextBeyondAscii (int count)
{
    return processorBytesFor (declaration + "<Tarnwick><PARAM id=\"a_in\" value=\"2\" note=\"" + repeated ("\xe3\x83\x97", count) + "\"/></Tarnwick>");
}

std::vector<std::uint8_t> stateWithElements (int count, int attributesEach, int names, const std::string& prefix)
{
    std::string elements;
    int next = 0;
    // next keeps counting across elements and attributes alike: count 2, attributesEach 1 and
    // names 3 give <n0 n1="1"/><n2 n0="1"/>. When attributesEach exceeds names, an element repeats
    // an attribute name.
    const auto nextName = [&] { return prefix + std::to_string (next++ % names); };

    for (int i = 0; i < count; ++i)
    {
        elements += "<" + nextName();

        for (int k = 0; k < attributesEach; ++k)
            elements += " " + nextName() + "=\"1\"";

        elements += "/>";
    }

    return processorBytesFor (declaration + "<Tarnwick>" + elements + "</Tarnwick>");
}

std::vector<std::uint8_t> stateWithLongValue (int length)
{
    return processorBytesFor (declaration + "<Tarnwick><PARAM id=\"a_in\" value=\"2\" note=\"" + std::string ((std::size_t) length, 'n') + "\"/></Tarnwick>");
}

std::vector<std::uint8_t> stateWithInstructions (int count)
{
    return processorBytesFor (declaration + "<Tarnwick>" + repeated ("<?a?>", count) + "<PARAM id=\"a_in\" value=\"2\"/></Tarnwick>");
}

// Each repetition is one "x" followed by an empty comment, all after the parameter.
std::vector<std::uint8_t> stateWithTextNodes (int count)
{
    return processorBytesFor (declaration + "<Tarnwick><PARAM id=\"a_in\" value=\"2\"/>" + repeated ("x<!---->", count) + "</Tarnwick>");
}

// The root counts as one of the levels, so levels - 1 <a> elements nest inside it, and levels 1
// gives just the root.
std::vector<std::uint8_t> stateWithNesting (int levels)
{
    return processorBytesFor (declaration + "<Tarnwick>" + repeated ("<a>", levels - 1) + repeated ("</a>", levels - 1) + "</Tarnwick>");
}

// Ends inside a closing tag: nesting - 1 open <a> elements, then "</" and nameLength 'a's, with no
// '>' and no closing root.
std::vector<std::uint8_t> stateWithUnterminatedClosingTag (int nesting, int nameLength)
{
    return processorBytesFor (declaration + "<Tarnwick>" + repeated ("<a>", nesting - 1) + "</" + std::string ((std::size_t) nameLength, 'a'));
}

// Appends, after the processor bytes of an empty root, eight zero bytes, a tree of nesting + 1
// nodes, the tree's size as eight little-endian bytes, and then the marker. The tree is 5 ×
// nesting + 4 bytes long, so 1,500 levels give 7,504.
std::vector<std::uint8_t> stateWithNestedPrivateTree (int nesting)
{
    auto stream = processorBytesFor ("<Tarnwick/>");
    stream.insert (stream.end(), 8, 0); // the separator

    // A type of "a", no properties, one child, and so on down; the deepest has no children.
    std::vector<std::uint8_t> tree;

    for (int i = 0; i < nesting; ++i)
        tree.insert (tree.end(), { 0x61, 0x00, 0x00, 0x01, 0x01 });

    tree.insert (tree.end(), { 0x61, 0x00, 0x00, 0x00 });

    stream.insert (stream.end(), tree.begin(), tree.end());
    appendLittleEndian64 (stream, tree.size());
    stream.insert (stream.end(), privateMarker.begin(), privateMarker.end());
    return stream;
}

std::vector<std::uint8_t> paddedBehindTheText (std::vector<std::uint8_t> processorBytes, std::size_t size)
{
    // Pads with 'x' up to size, then writes size - 8 little-endian into bytes 4 to 7, so that
    // length covers all but the first eight bytes: a size of 100 writes 92. Needs a size of at
    // least eight.
    processorBytes.resize (size, 'x');
    const auto length = (std::uint32_t) (size - 8);

    for (int i = 0; i < 4; ++i)
        processorBytes[4 + (std::size_t) i] = (std::uint8_t) (length >> (8 * i));

    return processorBytes;
}

std::vector<std::uint8_t> stateWithForeignContent (const std::vector<std::uint8_t>& ownState, std::size_t size)
{
    // A state that splitStateStream cannot read gives an empty vector.
    const auto parts = splitStateStream (ownState);

    if (! parts.has_value())
        return {};

    const std::string rootEnd = "</Tarnwick>";
    std::string foreign;

    // Appends numbered HostNote elements until foreign reaches size, so the result can exceed size
    // by most of one element.
    for (int i = 0; foreign.size() < size; ++i)
        foreign += "<HostNote index=\"" + std::to_string (i) + "\" kind=\"marker\" text=\"Verse " + std::to_string (i)
                   + " &amp; chorus &lt;take 2&gt;\"/>";

    auto xml = parts->xml;
    // The foreign elements go in front of the last "</Tarnwick>", inside the root.
    xml.insert (xml.rfind (rootEnd), foreign);

    auto stream = processorBytesFor (xml);
    // The rebuilt XML keeps the original framework block after it.
    stream.insert (stream.end(), parts->frameworkBlock.begin(), parts->frameworkBlock.end());
    return stream;
}
