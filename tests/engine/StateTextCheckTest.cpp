#include "engine/StateTextCheck.h"
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

namespace
{
bool isSafe (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.size());
    out.write (text.data(), text.size());
    out.writeByte (0);
    return isStateTextSafeToParse (out.getData(), (int) out.getDataSize());
}

std::string repeated (const std::string& s, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += s;
    return result;
}

std::string nested (int depth, const std::string& open = "<a>")
{
    return "<Tarnwick>" + repeated (open, depth - 1) + repeated ("</a>", depth - 1) + "</Tarnwick>";
}
} // namespace

TEST (StateTextCheck, EverySavedStateIsSafe)
{
    TarnwickProcessor processor;
    for (int seed = 0; seed < 20; ++seed)
    {
        juce::Random random (seed);
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (random.nextFloat());

        juce::MemoryBlock block;
        processor.getStateInformation (block);
        EXPECT_TRUE (isStateTextSafeToParse (block.getData(), (int) block.getSize())) << seed;
    }
}

TEST (StateTextCheck, FollowsTheParserThroughNestingReferencesAndDocumentTypes)
{
    const struct
    {
        const char* name;
        std::string text;
        bool safe;
    } cases[] = {
        { "256 levels", nested (256), true },
        { "257 levels", nested (257), false },
        { "empty elements do not nest", "<Tarnwick>" + repeated ("<a x='1'/>", 5000) + "</Tarnwick>", true },
        { "siblings do not nest", "<Tarnwick>" + repeated ("<a></a>", 5000) + "</Tarnwick>", true },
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
        { "processing instruction inside the root", "<Tarnwick><?pi?><a/></Tarnwick>", false },
        { "processing instruction after malformed markup", "<Tarnwick><a \"x><?pi?>text</Tarnwick>", false },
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

    for (const auto& c : cases)
        EXPECT_EQ (isSafe (c.text), c.safe) << c.name;
}

TEST (StateTextCheck, LooksOnlyAtTheTextTheParserGets)
{
    const auto deep = nested (1000);

    // Without magic or with an unusable length, nothing is parsed, so nothing is unsafe.
    juce::MemoryOutputStream noMagic;
    noMagic.writeInt (0x12345678);
    noMagic.writeInt ((int) deep.size());
    noMagic.write (deep.data(), deep.size());
    EXPECT_TRUE (isStateTextSafeToParse (noMagic.getData(), (int) noMagic.getDataSize()));

    // The length field cuts the text before the deep part.
    const auto shallowPart = std::string ("<Tarnwick/>");
    juce::MemoryOutputStream cut;
    cut.writeInt (0x21324356);
    cut.writeInt ((int) shallowPart.size());
    const auto rest = repeated ("<a>", 1000);
    cut.write (shallowPart.data(), shallowPart.size());
    cut.write (rest.data(), rest.size());
    EXPECT_TRUE (isStateTextSafeToParse (cut.getData(), (int) cut.getDataSize()));

    // So does a zero byte, where the parser stops reading.
    EXPECT_TRUE (isSafe (shallowPart + std::string (1, '\0') + repeated ("<a>", 1000)));
    EXPECT_FALSE (isSafe (deep));
}
