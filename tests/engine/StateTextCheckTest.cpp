/*
 * Tests isStateTextSafeToParse, which decides whether the text carried in a state block may go to
 * the XML parser, against documents built to sit on either side of its limits. isSafe wraps each
 * text as a magic word, a length, the bytes and a zero, then runs it through stateTextIn before
 * the check. The helpers repeated, nested, attributes, distinctElements and elementsWithAttributes
 * build those texts. Each table-driven test compares the verdict for every case with the expected
 * one and reports the case name on failure. The first test sends the processor's own saved states
 * through the same path.
 */
#include "engine/StateTextCheck.h"
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Frames text the way the checked blocks are laid out, so that stateTextIn has a header to read
// before it hands the text to the check.
bool isSafe (const std::string& text)
{
    juce::MemoryOutputStream out;
    // Magic word that stateTextIn looks for ahead of the length; the last test shows that a
    // different first word leaves nothing to parse.
    out.writeInt (0x21324356);
    // The length counts only the text's bytes, not the zero written after them.
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    // The trailing zero gives the parser an end even where a case's text is cut off mid-markup,
    // which the cases that end in a reference or an open comment rely on.
    out.writeByte (0);
    return isStateTextSafeToParse (stateTextIn (out.getData(), out.getDataSize()));
}

// A times of zero or less gives an empty string, so callers that subtract one from a count still
// get a valid text.
std::string repeated (const std::string& s, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += s;
    return result;
}

std::string nested (int depth, const std::string& open = "<a>")
{
    // The root counts as one level: nested (256) gives the root plus 255 opening tags and 255
    // matching closes, which is 256 levels at most, and nested (257) is one level past it.
    return "<Tarnwick>" + repeated (open, depth - 1) + repeated ("</a>", depth - 1) + "</Tarnwick>";
}

// Each attribute gets its own name, so attributes (3) yields a0, a1 and a2, each set to "1". This
// way a count measures attributes without also producing duplicate names on one element.
std::string attributes (int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += " a" + std::to_string (i) + "=\"1\"";
    return result;
}

// Each element has a distinct name e0, e1 and so on. Together with the root, 1,023 elements make
// 1,024 names.
std::string distinctElements (int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += "<e" + std::to_string (i) + "/>";
    return result;
}

// Every element reuses the same attribute names a0 onward. Counts multiply while names stay few:
// 64 elements of 128 attributes each give 8,192 attributes.
std::string elementsWithAttributes (int elements, int attributesEach)
{
    return "<Tarnwick>" + repeated ("<a" + attributes (attributesEach) + "/>", elements) + "</Tarnwick>";
}
} // namespace

TEST (StateTextCheck, EverySavedStateIsSafe)
{
    TarnwickProcessor processor;
    // Twenty fixed seeds give twenty reproducible parameter settings. Every one of them must
    // produce a state that passes, and the seed is printed with any failure.
    for (int seed = 0; seed < 20; ++seed)
    {
        juce::Random random (seed);
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (random.nextFloat());

        juce::MemoryBlock block;
        // The block is checked exactly as the processor wrote it, with no framing added here.
        processor.getStateInformation (block);
        // EXPECT rather than ASSERT lets the remaining seeds still run after one fails.
        EXPECT_TRUE (isStateTextSafeToParse (stateTextIn (block.getData(), block.getSize()))) << seed;
    }
}

TEST (StateTextCheck, FollowsTheParserThroughNestingReferencesAndDocumentTypes)
{
    // Each case pairs a text with the verdict that matches how the parser would treat it; the name
    // identifies the case in the failure output.
    const struct
    {
        const char* name;
        std::string text;
        bool safe;
    } cases[] = {
        { "256 levels", nested (256), true },
        { "257 levels", nested (257), false },
        { "empty elements do not nest", "<Tarnwick>" + repeated ("<a x='1'/>", 4000) + "</Tarnwick>", true },
        { "siblings do not nest", "<Tarnwick>" + repeated ("<a></a>", 4000) + "</Tarnwick>", true },
        { "markup inside a quoted value", "<Tarnwick x=\"" + repeated ("<a>", 1000) + "\"/>", true },
        { "markup inside a comment", "<Tarnwick><!--" + repeated ("<a>", 1000) + "--></Tarnwick>", true },
        { "markup inside CDATA", "<Tarnwick><![CDATA[" + repeated ("<a>", 1000) + "]]></Tarnwick>", true },
        { "markup after the root", "<Tarnwick/>" + repeated ("<a>", 1000), true },
        { "escaped markup", "<Tarnwick>" + repeated ("<a x=\"&lt;/a&gt;&#47;&gt;&#x2f;\">", 300) + "</Tarnwick>", false },
        { "a quoted '/>' ends nothing", "<Tarnwick>" + repeated ("<a x=\"/>\">", 300), false },
        { "a quoted '</' ends nothing", "<Tarnwick>" + repeated ("<a x='</a>'>", 300), false },
        // Past malformed markup the parser carries on, so every '<' ahead may open a level.
        { "deep after a stray quote", "<Tarnwick><a \"x>" + repeated ("<a>", 300), false },
        { "deep after an unknown entity", "<Tarnwick>&nbsp;" + repeated ("<a>", 300), false },
        { "shallow after a stray quote", "<Tarnwick><a \"x>" + repeated ("<a/>", 100) + "</Tarnwick>", true },
        { "document type", "<!DOCTYPE Tarnwick><Tarnwick/>", true },
        { "document type with an external identifier", "<!DOCTYPE Tarnwick SYSTEM \"t.dtd\"><Tarnwick/>", true },
        { "document type after a comment", "<!-- saved --><!DOCTYPE Tarnwick ><Tarnwick/>", true },
        { "document type inside a comment", "<Tarnwick><!-- <!DOCTYPE Tarnwick [ <!ENTITY a 'b'> ]> --></Tarnwick>", true },
        { "empty internal subset", "<!DOCTYPE Tarnwick []><Tarnwick/>", false },
        { "entity declaration", "<!DOCTYPE r [<!ENTITY a \"x\">]><Tarnwick/>", false },
        { "entity declaration after malformed text", "x <!DOCTYPE r [<!ENTITY a \"x\">]><Tarnwick/>", false },
        { "processing instruction before the root", "<?xml version=\"1.0\"?> <?other?><Tarnwick/>", true },
        { "processing instruction inside the root", "<Tarnwick><?pi?><a/></Tarnwick>", true },
        { "processing instructions and comments before the closing tag", "<Tarnwick><a><?pi x='1'?> <!-- c --> <?pi?></a></Tarnwick>", true },
        // The parser goes back to before the instruction to read the text, and round again.
        { "text after a processing instruction inside the root", "<Tarnwick><?pi?>text</Tarnwick>", false },
        { "text after instructions, comments and spaces", "<Tarnwick><a/> <?pi?> <!-- c --> <?pi?> x<a/></Tarnwick>", false },
        { "reference after a processing instruction", "<Tarnwick><?pi?>&amp;</Tarnwick>", false },
        { "processing instruction that never ends inside the root", "<Tarnwick><a><?pi <b/><b/>", false },
        { "processing instruction after malformed markup", "<Tarnwick><a \"x><?pi?><a/></Tarnwick>", false },
        { "character references", "<Tarnwick x=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x41;\">&AMP;&Lt;&#X4a;</Tarnwick>", true },
        { "largest character reference", "<Tarnwick x=\"&#x10FFFF;&#1114111;&#0;\"/>", true },
        { "hex reference beyond Unicode", "<Tarnwick x=\"&#x110000;\"/>", false },
        { "decimal reference beyond Unicode", "<Tarnwick x=\"&#1114112;\"/>", false },
        { "reference cut after eight hex digits", "<Tarnwick x=\"&#x140000343322754\"/>", false },
        { "reference of digits and other characters", "<Tarnwick>&#9\"/><a>;</Tarnwick>", false },
        { "nine hex digits", "<Tarnwick x=\"&#x000000041;\"/>", false },
        { "thirteen decimal digits", "<Tarnwick x=\"&#0000000000065;\"/>", false },
        { "hex reference without digits", "<Tarnwick>&#x;</Tarnwick>", false },
        { "decimal reference without digits", "<Tarnwick>&#;</Tarnwick>", false },
        // The parser steps over whatever ends the digits, here the text's terminating zero.
        { "text ends in a hex reference", "<Tarnwick>&#x", false },
        { "text ends in hex digits", "<Tarnwick>&#x41", false },
        { "attribute ends in a hex reference", "<Tarnwick x=\"&#x", false },
        { "attribute ends in hex digits", "<Tarnwick x=\"&#x41", false },
        { "text ends in decimal digits", "<Tarnwick>&#65", false },
        { "reference without its semicolon", "<Tarnwick>&#x41 </Tarnwick>", false },
        { "text ends in a reference after malformed markup", "<Tarnwick><a \"x>&#x41", false },
        // An unknown name is parsed as markup up to its own end, where the same step goes past it.
        { "unknown name that is markup", "<Tarnwick>&<a>&#x41;</Tarnwick>", false },
        { "unknown name in a value", "<Tarnwick x=\"&nbsp;\"/>", false },
        { "ampersand alone", "<Tarnwick>a & b</Tarnwick>", false },
        { "ampersand inside a comment", "<Tarnwick><!-- a & b &#x --></Tarnwick>", true },
        { "ampersand inside CDATA", "<Tarnwick><![CDATA[a & b &#x]]></Tarnwick>", true },
        { "truncated multi-byte character", "<Tarnwick x=\"\xf0", false },
        { "stray continuation byte", "<Tarnwick x=\"\x80\"/>", false },
        { "overlong form of an ASCII character", "<Tarnwick><PAR\xc0\xb2/></Tarnwick>", false },
        { "encoded surrogate", "<Tarnwick x=\"\xed\xa0\x80\"/>", false },
        { "beyond U+10FFFF", "<Tarnwick x=\"\xf4\x90\x80\x80\"/>", false },
        { "well-formed multi-byte text", "<Tarnwick x=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5\"/>", true },
    };

    // Every case runs, even after an earlier one fails, so one run reports each mismatched
    // verdict.
    for (const auto& c : cases)
        EXPECT_EQ (isSafe (c.text), c.safe) << c.name;
}

// Each bound at its limit and one past it: beyond them the parser, the value tree and the save slow down
// with the square of a count or take longer than a host should wait.
TEST (StateTextCheck, BoundsTheShapeOfTheText)
{
    // 1 << 20 is 1,048,576 bytes, the size the first two cases sit at and one byte past.
    const auto megabyte = 1 << 20;
    // Fills an empty root with spaces to exactly size bytes: for a megabyte that is 11 bytes of
    // root plus 1,048,565 spaces. The size must be at least the root's 11 bytes, or the unsigned
    // subtraction wraps.
    const auto padded = [] (size_t size) { auto text = std::string ("<Tarnwick/>"); return text + std::string (size - text.size(), ' '); };

    const struct
    {
        // Same case layout as the nesting table, so failures read the same way.
        const char* name;
        std::string text;
        bool safe;
    } cases[] = {
        { "a megabyte", padded ((size_t) megabyte), true },
        { "a byte more", padded ((size_t) megabyte + 1), false },
        { "4,096 elements", "<Tarnwick>" + repeated ("<a/>", 4095) + "</Tarnwick>", true },
        { "4,097 elements", "<Tarnwick>" + repeated ("<a/>", 4096) + "</Tarnwick>", false },
        { "4,097 elements past malformed markup", "<Tarnwick><a \"x>" + repeated ("<a/>", 4094) + "</Tarnwick>", false },
        { "128 attributes on one element", elementsWithAttributes (1, 128), true },
        { "129 attributes on one element", elementsWithAttributes (1, 129), false },
        { "129 attributes past malformed markup", "<Tarnwick><a \"x><a" + attributes (129) + "/></Tarnwick>", false },
        { "8,192 attributes", elementsWithAttributes (64, 128), true },
        { "8,193 attributes", elementsWithAttributes (64, 128).insert (10, "<a b='1'/>"), false },
        { "1,024 names", "<Tarnwick>" + distinctElements (1023) + "</Tarnwick>", true },
        { "1,025 names", "<Tarnwick>" + distinctElements (1024) + "</Tarnwick>", false },
        { "names that repeat", "<Tarnwick>" + repeated (distinctElements (1000), 4) + "</Tarnwick>", true },
        { "names past malformed markup", "<Tarnwick><a \"x>" + repeated ("<a/>", 1100) + "</Tarnwick>", false },
        // References cost no more than their length, in a value or in text.
        { "a megabyte of references in one value", "<Tarnwick x=\"" + repeated ("&lt;", megabyte / 4 - 4) + "\"/>", true },
        { "a megabyte of references in text", "<Tarnwick>" + repeated ("&#x41;", megabyte / 6 - 4) + "</Tarnwick>", true },
        { "references in a value past malformed markup", "<Tarnwick><a \"x><b x=\"" + repeated ("&lt;", 60000) + "\"/></Tarnwick>", true },
        // Names are compared one character at a time in the framework's pool: 256 KiB of them in all.
        { "names of 256 KiB", "<Tarnwick>" + repeated ("<" + std::string (1057, 'n') + "/>", 248) + "</Tarnwick>", true },
        { "names of 256 KiB and a byte", "<Tarnwick>" + repeated ("<" + std::string (1057, 'n') + "/>", 248) + "<n/></Tarnwick>", false },
        { "names past malformed markup", "<Tarnwick><a \"x>" + std::string (256 * 1024, 'n') + "</Tarnwick>", false },
        // The parser searches the rest of the text for a '>' once for every element still open.
        { "closing tag cut short", "<Tarnwick><a><b></b" + std::string (1021, 'b'), true },
        { "closing tag that never ends", "<Tarnwick><a><b></b" + std::string (1022, 'b'), false },
        { "closing tag that never ends past malformed markup", "<Tarnwick><a \"x><b></b" + std::string (1022, 'b'), false },
        { "comment that never ends before the root", "<!--" + repeated ("<!--", 1000), true },
        { "comment that never ends inside the root", "<Tarnwick><a>" + repeated ("<!--", 1000), false },
        { "comment that never ends past malformed markup", "<Tarnwick><a \"x><!-- <a>", false },
    };

    // Each bound is checked at its limit and one past it through the same framing as before.
    for (const auto& c : cases)
        EXPECT_EQ (isSafe (c.text), c.safe) << c.name;
}

// The parser reads a name, and white space between names, by the C library's locale beyond ASCII; text,
// values and comments it reads the same way in every locale.
TEST (StateTextCheck, RefusesMarkupThatTheLocaleWouldDecide)
{
    // Two non-ASCII characters in UTF-8, a letter and a space character. Whether these count as
    // name or white space could depend on the locale.
    const std::string eAcute = "\xc3\xa9", emSpace = "\xe2\x80\x83";

    const struct
    {
        // Each case places one of the two characters either where the locale would decide the
        // markup or where it would not.
        const char* name;
        std::string text;
        bool safe;
    } cases[] = {
        { "element name", "<Tarnwick><" + eAcute + "/></Tarnwick>", false },
        { "element name after a gap", "<Tarnwick>< " + eAcute + "/></Tarnwick>", false },
        { "end of an element name", "<Tarnwick><a" + eAcute + "/></Tarnwick>", false },
        { "attribute name", "<Tarnwick><a " + eAcute + "=\"1\"/></Tarnwick>", false },
        { "white space between attributes", "<Tarnwick><a x=\"1\"" + emSpace + "y=\"2\"/></Tarnwick>", false },
        { "white space before the root", emSpace + "<Tarnwick/>", false },
        { "name past malformed markup", "<Tarnwick><a \"x><" + eAcute + "/></Tarnwick>", false },
        { "in a value", "<Tarnwick><a x=\"" + eAcute + emSpace + "\"/></Tarnwick>", true },
        { "in text", "<Tarnwick>" + eAcute + emSpace + "<a/></Tarnwick>", true },
        { "in a comment", "<Tarnwick><!-- <" + eAcute + "/> --></Tarnwick>", true },
        { "in a closing tag", "<Tarnwick><a></a" + emSpace + "></Tarnwick>", true },
        { "a gap before an ASCII name", "<Tarnwick>< a/></Tarnwick>", true },
    };

    // Cases in values, text, comments and closing tags must pass while names and gaps between
    // names fail, so both sides of the locale rule are checked.
    for (const auto& c : cases)
        EXPECT_EQ (isSafe (c.text), c.safe) << c.name;
}

TEST (StateTextCheck, LooksOnlyAtTheTextTheParserGets)
{
    // A thousand levels is far past the nesting limit, so whenever this text reaches the parser
    // whole, the check must refuse it.
    const auto deep = nested (1000);

    // Without magic or with an unusable length, nothing is parsed, so nothing is unsafe.
    juce::MemoryOutputStream noMagic;
    // Any first word other than the magic leaves nothing to parse, so the check passes even though
    // the deep text follows.
    noMagic.writeInt (0x12345678);
    noMagic.writeInt ((int) deep.size());
    noMagic.write (deep.data(), deep.size());
    EXPECT_TRUE (isStateTextSafeToParse (stateTextIn (noMagic.getData(), noMagic.getDataSize())));

    // The length field cuts the text before the deep part.
    const auto shallowPart = std::string ("<Tarnwick/>");
    juce::MemoryOutputStream cut;
    cut.writeInt (0x21324356);
    // The length covers only the 11-byte root. The thousand opening tags written after it
    // therefore lie outside the text the check sees.
    cut.writeInt ((int) shallowPart.size());
    const auto rest = repeated ("<a>", 1000);
    cut.write (shallowPart.data(), shallowPart.size());
    cut.write (rest.data(), rest.size());
    EXPECT_TRUE (isStateTextSafeToParse (stateTextIn (cut.getData(), cut.getDataSize())));

    // A size beyond an int's range still reads the text, up to the zero byte that ends it and no further.
    const auto deepThenZero = std::string ("VC2!\xff\xff\xff\x7f", 8) + deep + std::string (1, '\0');
    // The claimed size, 3 << 30 or 3,221,225,472, is beyond an int's 2,147,483,647 and far beyond
    // the bytes the string holds. The check is expected to stop at the zero after deep, so the
    // deep text is still refused.
    EXPECT_FALSE (isStateTextSafeToParse (stateTextIn (deepThenZero.data(), (size_t) 3 << 30)));

    // So does a zero byte, where the parser stops reading.
    EXPECT_TRUE (isSafe (shallowPart + std::string (1, '\0') + repeated ("<a>", 1000)));
    // With no zero inside it, deep reaches the parser whole and its thousand levels make it
    // unsafe. This is the contrast to the line above, where a zero hides the same kind of tail.
    EXPECT_FALSE (isSafe (deep));
}
