/*
 * Tests the processor's saved state: a block made of a magic word, a little-endian text length,
 * the XML text in UTF-8 and a trailing zero byte. The text holds one PARAM element for each
 * parameter, carrying its real value. Helpers build such blocks from hand-written text, read and
 * set real values through the tree state, and scramble every parameter from a seed. The State
 * tests cover layout, element order, round trips, how value texts are read, and content that is
 * not a parameter. The BadState fixture requires that damaged, oversized, deeply nested or
 * parser-derailing data, and data read under any locale, either restore fully or leave the save
 * byte for byte as it was.
 */
#include "ScopedLocale.h"
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Written with writeInt, so it appears in the block with its low byte first, as the layout test
// checks.
constexpr juce::uint32 xmlMagic = 0x21324356;
// Every save starts with this declaration, one space, then the root, and the hand-built states
// copy that form.
const juce::String declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

juce::MemoryBlock save (TarnwickProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (TarnwickProcessor& processor, const void* data, size_t size)
{
    // The sizes in these tests stay far below INT_MAX, so the cast keeps them whole.
    processor.setStateInformation (data, (int) size);
}

void restore (TarnwickProcessor& processor, const juce::MemoryBlock& block)
{
    restore (processor, block.getData(), block.getSize());
}

// The caller must make sure that offset + 4 does not pass the block's end.
juce::uint32 readLittleEndian (const juce::MemoryBlock& block, size_t offset)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + offset);
}

// Wraps any text the way the processor wraps its XML.
juce::MemoryBlock wrap (const juce::String& text)
{
    // Counts the UTF-8 bytes without the trailing zero. That zero lies outside the length, which
    // is why a save's size is its length + 9: 4 magic, 4 length, the text, and 1 zero byte.
    const auto numBytes = text.getNumBytesAsUTF8();
    juce::MemoryOutputStream out;
    out.writeInt ((int) xmlMagic);
    out.writeInt ((int) numBytes);
    out.write (text.toRawUTF8(), numBytes);
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The root is a parameter so that a test can change only the root's name and keep the rest well
// formed.
juce::MemoryBlock stateWith (const juce::String& children, const juce::String& root = "Tarnwick")
{
    return wrap (declaration + " <" + root + ">" + children + "</" + root + ">");
}

juce::String paramElement (const juce::String& id, const juce::String& value)
{
    return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
}

// Keeps the processor's parameter order. Tests rely on that order being the same in two instances,
// so they can pair parameters by index.
std::vector<juce::RangedAudioParameter*> parametersOf (TarnwickProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> result;
    for (auto* p : processor.getParameters())
        result.push_back (dynamic_cast<juce::RangedAudioParameter*> (p));
    return result;
}

float rawValue (TarnwickProcessor& processor, const juce::String& id)
{
    // The raw value is the real, denormalised one that a save writes.
    return processor.apvts.getRawParameterValue (id)->load();
}

std::map<juce::String, float> rawValues (TarnwickProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* p : parametersOf (processor))
        values[p->getParameterID()] = rawValue (processor, p->getParameterID());
    return values;
}

void setRawValue (TarnwickProcessor& processor, const juce::String& id, float value)
{
    auto* p = processor.apvts.getParameter (id);
    // The real value goes through the range's conversion, so what is stored is the value snapped
    // to a step and clamped to the range.
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

// Moves every parameter to a reproducible value that is, for most of them, not their default.
void scramble (TarnwickProcessor& processor, int seed)
{
    // Choices and booleans land on whichever step the random value rounds to, so a few may still
    // equal their defaults.
    juce::Random random (seed);
    for (auto* p : parametersOf (processor))
        p->setValueNotifyingHost (random.nextFloat());
}

std::unique_ptr<juce::XmlElement> savedXml (TarnwickProcessor& processor)
{
    const auto block = save (processor);
    // getXmlFromBinary returns null when the block is not a valid wrapped XML text, which the
    // callers check with ASSERT_NE.
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

std::vector<std::string> childIds (const juce::XmlElement& root)
{
    std::vector<std::string> ids;
    for (auto* child : root.getChildIterator())
        ids.push_back (child->getStringAttribute ("id").toStdString());
    return ids;
}

std::vector<std::string> idsInAscendingOrder (TarnwickProcessor& processor)
{
    std::vector<std::string> ids;
    for (auto* p : parametersOf (processor))
        ids.push_back (p->getParameterID().toStdString());
    // std::string compares bytes, so this is character order: uppercase before lowercase, and
    // "oversampling" after every "b_" ID.
    std::sort (ids.begin(), ids.end());
    return ids;
}

// Checks the raw value against the range and the normalised value against 0..1, so a value that
// escapes in either form is caught after each restore of odd input.
void expectEveryParameterFiniteAndInRange (TarnwickProcessor& processor, const std::string& context)
{
    for (auto* p : parametersOf (processor))
    {
        const auto raw = rawValue (processor, p->getParameterID());
        const auto& range = p->getNormalisableRange();
        const auto normalised = p->getValue();
        EXPECT_TRUE (std::isfinite (raw) && range.start <= raw && raw <= range.end)
            << context << ": " << p->getParameterID() << " = " << raw;
        EXPECT_TRUE (std::isfinite (normalised) && 0.0f <= normalised && normalised <= 1.0f)
            << context << ": " << p->getParameterID() << " normalised " << normalised;
    }
}
} // namespace

//==============================================================================
TEST (State, ByteLayoutOfASave)
{
    TarnwickProcessor processor;
    scramble (processor, 7);
    const auto block = save (processor);
    // A save has more than 9 bytes: 8 of header, 1 trailing zero, and some text between them.
    ASSERT_GT (block.getSize(), 9u);

    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);

    // size = 8 + length + 1, so the length must equal the size minus 9.
    const auto textLength = readLittleEndian (block, 4);
    EXPECT_EQ (textLength + 9, block.getSize());
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const std::string text (reinterpret_cast<const char*> (bytes) + 8, textLength);
    // No zero inside the text and no line breaks: the whole document is written on one line.
    EXPECT_EQ (text.find ('\0'), std::string::npos);
    EXPECT_EQ (text.find_first_of ("\r\n"), std::string::npos);
    // rfind with position 0 is a starts-with test.
    EXPECT_EQ (text.rfind (declaration.toStdString() + " <Tarnwick>", 0), 0u) << text.substr (0, 60);
    // 11 is the length of "</Tarnwick>".
    EXPECT_EQ (text.substr (text.size() - 11), "</Tarnwick>");
}

TEST (State, FreshProcessorSavesEveryParameterInAscendingIdOrderAtItsDefault)
{
    TarnwickProcessor processor;
    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getTagName(), "Tarnwick");
    EXPECT_EQ (xml->getNumAttributes(), 0);
    // One PARAM for each of the 59 parameters, and nothing else.
    ASSERT_EQ (xml->getNumChildElements(), 59);

    const auto ids = childIds (*xml);
    EXPECT_EQ (ids, idsInAscendingOrder (processor));
    EXPECT_EQ (ids.front(), "a_b1_freq");
    EXPECT_EQ (ids.back(), "oversampling");
    // Character order, not layout order: within a band "freq", "gain", "on", "q", "type".
    const std::vector<std::string> band2 { "a_b2_freq", "a_b2_gain", "a_b2_on", "a_b2_q", "a_b2_type" };
    // std::search finds band2 only as one unbroken run of IDs.
    EXPECT_NE (std::search (ids.begin(), ids.end(), band2.begin(), band2.end()), ids.end());

    for (auto* child : xml->getChildIterator())
    {
        const auto id = child->getStringAttribute ("id");
        auto* p = processor.apvts.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getNumAttributes(), 2) << id;
        EXPECT_EQ (child->getAttributeName (0), "id");
        EXPECT_EQ (child->getAttributeName (1), "value");
        EXPECT_EQ (child->getNumChildElements(), 0) << id;
        // The expected default is the real value of the normalised default. The saved text, read
        // back as a double and cast to float, must match it exactly.
        EXPECT_EQ ((float) child->getDoubleAttribute ("value"), p->convertFrom0to1 (p->getDefaultValue())) << id;
    }
}

TEST (State, SavedValuesAreRealValuesNotNormalisedOnes)
{
    TarnwickProcessor processor;
    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);

    const std::map<juce::String, double> defaults {
        { "a_b1_freq", 30.0 },
        { "b_b6_freq", 20000.0 },
        { "a_b3_freq", 300.0 },
        { "a_b2_q", 0.707 },
        { "a_in", 0.0 },
        { "mode", 1.0 },
        { "meter_src", 1.0 },
        { "b_b1_slope", 1.0 },
        { "a_b6_on", 1.0 },
        { "bypass", 0.0 },
        { "oversampling", 0.0 },
    };

    for (const auto& [id, expected] : defaults)
    {
        auto* child = xml->getChildByAttribute ("id", id);
        ASSERT_NE (child, nullptr) << id;
        // The tolerance is 1e-3 relative, or 1e-3 absolute for values under 1, so a default such
        // as 0.707 passes after the range's rounding.
        EXPECT_NEAR (child->getDoubleAttribute ("value"), expected, 1.0e-3 * std::max (1.0, expected)) << id;
    }

    TarnwickProcessor changed;
    setRawValue (changed, "a_b4_freq", 4321.0f);
    setRawValue (changed, "b_b5_gain", -7.25f);
    setRawValue (changed, "a_b2_type", 1.0f);
    const auto changedXml = savedXml (changed);
    ASSERT_NE (changedXml, nullptr);
    // Exact equality holds because the saved text brings back the float exactly: 4321 and -7.25
    // are both exactly representable.
    EXPECT_EQ (changedXml->getChildByAttribute ("id", "a_b4_freq")->getDoubleAttribute ("value"), (double) 4321.0f);
    EXPECT_EQ (changedXml->getChildByAttribute ("id", "b_b5_gain")->getDoubleAttribute ("value"), (double) -7.25f);
    EXPECT_EQ (changedXml->getChildByAttribute ("id", "a_b2_type")->getDoubleAttribute ("value"), 1.0);
}

TEST (State, RestoreReturnsEveryParameterToItsSavedValue)
{
    TarnwickProcessor processor;
    scramble (processor, 11);
    const auto saved = save (processor);
    const auto savedValues = rawValues (processor);

    scramble (processor, 12);
    // A second seed must move something; otherwise the restore below would prove nothing.
    ASSERT_NE (rawValues (processor), savedValues);

    restore (processor, saved);
    EXPECT_EQ (rawValues (processor), savedValues);
    // The save after the restore is byte-identical, element order included.
    EXPECT_EQ (save (processor), saved);

    TarnwickProcessor fresh;
    // A fresh instance gives the same bytes, so the save depends on the restored data and not on
    // what the instance did before.
    restore (fresh, saved);
    EXPECT_EQ (rawValues (fresh), savedValues);
    EXPECT_EQ (save (fresh), saved);
}

TEST (State, RootTagMustMatchIgnoringCase)
{
    const struct
    {
        const char* root;
        bool accepted;
    } cases[] = {
        { "Tarnwick", true },
        { "tarnwick", true },
        { "TARNWICK", true },
        { "tARNWiCK", true },
        { "Tarnwick2", false },
        { "Tarn", false },
        { "PARAM", false },
        { "OtherPlugin", false },
    };

    // A Turkish locale has no capital of "i" but a dotted one: letter case is ASCII's in every locale.
    for (const auto* locale : { "C", "C.UTF-8", "tr_TR.UTF-8" })
    {
        // isSet is false when the locale is not installed on the machine, and the test then stops.
        const ScopedLocale scoped (locale);
        ASSERT_TRUE (scoped.isSet()) << locale;

        for (const auto& c : cases)
        {
            TarnwickProcessor processor;
            const auto before = save (processor);
            // The defaults are mode 1 and a_in 0. An accepted root changes them to 0 and 5; a
            // refused one leaves them.
            restore (processor, stateWith (paramElement ("mode", "0") + paramElement ("a_in", "5"), c.root));

            EXPECT_EQ (rawValue (processor, "mode"), c.accepted ? 0.0f : 1.0f) << locale << ": " << c.root;
            EXPECT_EQ (rawValue (processor, "a_in"), c.accepted ? 5.0f : 0.0f) << locale << ": " << c.root;
            if (! c.accepted)
            {
                // When the root is refused, the whole save stays byte-identical, so none of the
                // document was taken in.
                EXPECT_EQ (save (processor), before) << locale << ": " << c.root;
            }
        }
    }
}

TEST (State, PartialStateRestoresWhatItNamesAndAppendsTheRestInAscendingOrder)
{
    TarnwickProcessor processor;
    scramble (processor, 21);
    const auto before = rawValues (processor);

    // The written elements keep their written order. Every parameter the text does not name is
    // appended after them in ascending ID order.
    restore (processor, stateWith (paramElement ("b_out", "3") + paramElement ("a_b1_freq", "100") + paramElement ("mode", "0")));

    // Unnamed parameters keep their scrambled values; they do not fall back to their defaults.
    auto expected = before;
    expected["b_out"] = 3.0f;
    expected["a_b1_freq"] = 100.0f;
    expected["mode"] = 0.0f;
    EXPECT_EQ (rawValues (processor), expected);

    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);
    auto rest = idsInAscendingOrder (processor);
    rest.erase (std::remove_if (rest.begin(), rest.end(), [] (const std::string& id) { return id == "b_out" || id == "a_b1_freq" || id == "mode"; }),
                rest.end());
    std::vector<std::string> expectedOrder { "b_out", "a_b1_freq", "mode" };
    expectedOrder.insert (expectedOrder.end(), rest.begin(), rest.end());
    EXPECT_EQ (childIds (*xml), expectedOrder);

    for (auto* child : xml->getChildIterator())
    {
        const auto id = child->getStringAttribute ("id");
        EXPECT_EQ ((float) child->getDoubleAttribute ("value"), expected[id]) << id;
    }

    // The appended elements stay where they are in the next round.
    const auto saved = save (processor);
    restore (processor, saved);
    EXPECT_EQ (save (processor), saved);
}

TEST (State, ValueTextsAreReadAsNumbersSnappedToTheStepAndClampedToTheRange)
{
    // From the expected values: mode steps from 0 to 2, a_in runs from -12 to 12 in steps of 0.01,
    // and a_b1_freq starts at 20 in whole hertz. So "3.456" snaps to 3.46, "7" clamps to 2, and
    // "abc" reads as 0 and clamps to 20. An unreadable NaN restores the default.
    const struct
    {
        const char* id;
        const char* valueText; // null: the element has no "value"
        float expected;
    } cases[] = {
        { "mode", "7", 2.0f },
        { "mode", "-3", 0.0f },
        { "mode", "1.4", 1.0f },
        { "a_b1_slope", "2.6", 3.0f },
        { "a_b1_on", "0.7", 1.0f },
        { "a_b1_on", "0.2", 0.0f },
        { "a_b1_freq", "100.4", 100.0f },
        { "a_b1_freq", "100.5", 101.0f }, // half a step goes up
        { "a_b1_freq", "5", 20.0f },
        { "a_b6_freq", "99999", 20000.0f },
        { "a_in", "3.456", 3.46f },
        { "a_in", "12.004", 12.0f },
        { "a_b2_q", "0.7074", 0.707f },
        { "a_b3_freq", "1234.56", 1234.6f },
        { "a_in", "inf", 12.0f },
        { "a_in", "-inf", -12.0f },
        { "a_in", "1e999", 12.0f },
        { "a_in", "-1e999", -12.0f },
        // Beyond any range, however many digits it takes: never a wrapped number.
        { "a_in", "1e4294967296", 12.0f },
        { "a_in", "-1e2147483647", -12.0f },
        { "a_in", "0.00000000000000000000000000000000000000000000000001e2147483648", 12.0f },
        { "a_in", "1e-4294967296", 0.0f },
        { "a_in", "100000000000000000000000000000000000000000e-4294967296", 0.0f },
        { "a_out", "-1000000000000000000000000000000000000000", -12.0f },
        { "a_in", "10000000000000000000000000000000000000000e2147483647", 12.0f },
        { "a_in", "+7.5", 7.5f },
        { "a_in", "+-7.5", 0.0f },
        { "mode", "0.5", 1.0f }, // half a step goes up, for choices too
        { "a_b1_slope", "2.5", 3.0f },
        { "a_b1_slope", "2.4999998", 2.0f },
        { "a_b1_on", "0.5", 1.0f },
        { "a_b1_freq", "abc", 20.0f }, // reads as 0
        { "a_b1_freq", "", 20.0f },
        { "a_b1_freq", "  250xyz", 250.0f },
        { "a_b1_freq", nullptr, 30.0f },
        { "mode", nullptr, 1.0f },
        { "a_b2_q", nullptr, 0.707f },
        // No number at all: treated like a missing value, so the parameter returns to its default.
        { "a_b1_freq", "nan", 30.0f },
        { "mode", "NaN", 1.0f },
        { "a_b2_q", "-nan", 0.707f },
        { "b_b6_on", " nan(1)", 1.0f },
    };

    for (const auto& c : cases)
    {
        const auto context = juce::String (c.id) + " = " + (c.valueText != nullptr ? c.valueText : "(none)");
        TarnwickProcessor processor;
        auto* p = processor.apvts.getParameter (c.id);
        // Start from a value far from the expected one, so that "nothing happened" cannot pass.
        p->setValueNotifyingHost (p->convertTo0to1 (c.expected) < 0.5f ? 0.9f : 0.1f);

        // With no value text, the element carries an id but no value attribute, which must restore
        // the parameter's default.
        const auto element = c.valueText != nullptr ? paramElement (c.id, c.valueText)
                                                    : "<PARAM id=\"" + juce::String (c.id) + "\"/>";
        restore (processor, stateWith (element));

        // The tolerance is 1e-4 relative, or absolute below 1, to absorb a range's float rounding
        // such as 3.46 or 0.707.
        EXPECT_NEAR (rawValue (processor, c.id), c.expected, 1.0e-4f * std::max (1.0f, c.expected)) << context;
        expectEveryParameterFiniteAndInRange (processor, context.toStdString());

        const auto saved = save (processor);
        restore (processor, saved);
        // Whatever the odd input, the resulting save must restore to itself.
        EXPECT_EQ (save (processor), saved) << context;
    }
}

TEST (State, UnknownContentIsKeptAndWrittenOutAgain)
{
    TarnwickProcessor processor;
    // The root carries an unknown attribute. The children are an unknown ID, an element of another
    // tag whose id is "mode", nested foreign content, and an ID that differs from a_in only in
    // case.
    const auto data = wrap (declaration + " <Tarnwick extra=\"kept\">" + paramElement ("nonsense", "5")
                            + "<Other id=\"mode\" value=\"0\"/>" + "<Note text=\"hi\"><Deep a=\"b\"/></Note>"
                            + paramElement ("A_IN", "4") + "</Tarnwick>");
    restore (processor, data);

    // Children are matched by their exact id whatever their type.
    EXPECT_EQ (rawValue (processor, "mode"), 0.0f);
    // "A_IN" is not "a_in": parameter IDs match exactly, unlike the root tag.
    EXPECT_EQ (rawValue (processor, "a_in"), 0.0f);

    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("extra"), "kept");
    // The 4 foreign children stay, and only 58 parameters are appended, because the Other element
    // already stands for mode.
    EXPECT_EQ (xml->getNumChildElements(), 4 + 58);
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("id"), "nonsense");
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("value"), "5");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "Other");
    ASSERT_NE (xml->getChildByName ("Note"), nullptr);
    ASSERT_NE (xml->getChildByName ("Note")->getChildByName ("Deep"), nullptr);
    EXPECT_EQ (xml->getChildElement (3)->getStringAttribute ("id"), "A_IN");

    // Foreign content survives parameter changes and later saves.
    scramble (processor, 3);
    const auto later = savedXml (processor);
    ASSERT_NE (later, nullptr);
    EXPECT_EQ (later->getStringAttribute ("extra"), "kept");
    EXPECT_EQ (later->getChildElement (0)->getStringAttribute ("id"), "nonsense");
    EXPECT_NE (later->getChildByName ("Note"), nullptr);
}

// The framework writes a value into the tree only when the parameter moved since it last wrote one: a
// save must carry the values the parameters took all the same, whatever the instance held before.
TEST (State, ASaveCarriesTheValuesTheParametersTookWhateverCameBefore)
{
    // What each value becomes: "160" clamps to 1, "7" clamps to 2, the element without a value and
    // the "nan" both give the default 0, and "100.4" snaps to 100.
    const auto state = stateWith (paramElement ("a_b2_on", "160") + paramElement ("mode", "7") + "<PARAM id=\"a_in\"/>"
                                  + paramElement ("b_out", "nan") + paramElement ("a_b1_freq", "100.4"));
    const struct
    {
        const char* id;
        double saved;
    } expected[] = { { "a_b2_on", 1.0 }, { "mode", 2.0 }, { "a_in", 0.0 }, { "b_out", 0.0 }, { "a_b1_freq", 100.0 } };

    std::vector<juce::MemoryBlock> saves;

    // Each parameter already where the state puts it; somewhere else; somewhere else with the change not
    // yet written into the tree.
    for (const auto before : { 1.0f, 0.0f, 0.5f })
    {
        TarnwickProcessor processor;
        for (const auto& e : expected)
        {
            auto* parameter = processor.apvts.getParameter (e.id);
            // With before = 1, each parameter already holds the value the state will give it.
            // Otherwise it sits at normalised 0 or 0.5.
            parameter->setValueNotifyingHost (before == 1.0f ? parameter->convertTo0to1 ((float) e.saved) : before);
        }

        // A save writes the current values into the tree. Skipping it for 0.5 leaves those changes
        // unwritten when the restore arrives.
        if (before != 0.5f)
            save (processor);

        restore (processor, state);
        saves.push_back (save (processor));

        const auto xml = savedXml (processor);
        for (const auto& e : expected)
            EXPECT_EQ (xml->getChildByAttribute ("id", e.id)->getStringAttribute ("value"), juce::var (e.saved).toString()) << e.id << " from " << before;
    }

    // All three histories must produce identical bytes.
    EXPECT_EQ (saves[1], saves[0]);
    EXPECT_EQ (saves[2], saves[0]);
}

TEST (State, DuplicateIdsLastOneWinsAndAllAreKept)
{
    TarnwickProcessor processor;
    // mode is named twice. The later element's value, 2, takes effect, and both elements stay in
    // the save.
    restore (processor, stateWith (paramElement ("mode", "0") + paramElement ("a_in", "2") + paramElement ("mode", "2")));

    EXPECT_EQ (rawValue (processor, "mode"), 2.0f);
    EXPECT_EQ (rawValue (processor, "a_in"), 2.0f);

    const auto ids = childIds (*savedXml (processor));
    EXPECT_EQ (std::count (ids.begin(), ids.end(), "mode"), 2);
    // Three written elements plus 57 appended, since mode and a_in are both named.
    EXPECT_EQ (ids.size(), 3u + 57u);

    // A later change lands in the element that won.
    setRawValue (processor, "mode", 1.0f);
    const auto xml = savedXml (processor);
    // The first mode element keeps its old text "0"; the change is written into the third element,
    // the one that won.
    EXPECT_EQ (xml->getChildElement (0)->getStringAttribute ("value"), "0");
    EXPECT_EQ (xml->getChildElement (2)->getDoubleAttribute ("value"), 1.0);
}

TEST (State, AnAttributeNamedTwiceCountsOnceAndSavesAsItWasRead)
{
    TarnwickProcessor processor;
    // Where an attribute repeats, the first one counts: b_out takes -3, not 9, and the id is a_in,
    // not a_out.
    restore (processor, stateWith ("<PARAM id=\"b_out\" value=\"-3\" value=\"9\"/>"
                                   "<PARAM id=\"a_in\" id=\"a_out\" value=\"4\"/>"));

    EXPECT_EQ (rawValue (processor, "b_out"), -3.0f);
    EXPECT_EQ (rawValue (processor, "a_in"), 4.0f);
    EXPECT_EQ (rawValue (processor, "a_out"), 0.0f);

    const auto saved = save (processor);
    const auto values = rawValues (processor);
    scramble (processor, 9);
    restore (processor, saved);
    EXPECT_EQ (rawValues (processor), values);
    // Even with repeated attributes in its source, the save restores to identical bytes.
    EXPECT_EQ (save (processor), saved);
}

// The framework would turn an attribute named "base64:..." into a binary block of the size that its text
// declares, allocated before a byte of it is read. Every attribute is kept as its text instead, and a save
// writes it back as it was.
TEST (State, Base64AttributesAreKeptAsTheirText)
{
    // 23 is the length of the text. toBase64Encoding writes the size, a dot, then the data, the
    // same form the other cases use.
    const auto blob = juce::MemoryBlock ("a later version's bytes", 23).toBase64Encoding();
    const auto param = paramElement ("a_in", "3");

    const struct
    {
        const char* name;
        juce::String document;
        juce::String attribute;
    } cases[] = {
        { "a negative size on the root", "<Tarnwick base64:x=\"-1.\">" + param + "</Tarnwick>", "base64:x=\"-1.\"" },
        { "a size past an int's range on a value", "<Tarnwick><PARAM id=\"a_in\" value=\"3\" base64:value=\"4294967297.AAAA\"/></Tarnwick>", "base64:value=\"4294967297.AAAA\"" },
        { "a size of 10^8 on foreign content", "<Tarnwick>" + param + "<Note base64:x=\"100000000.\"/></Tarnwick>", "base64:x=\"100000000.\"" },
        { "a block a later version wrote", "<Tarnwick>" + param + "<Blob base64:data=\"" + blob + "\"/></Tarnwick>", "base64:data=\"" + blob + "\"" },
    };

    for (const auto& c : cases)
    {
        TarnwickProcessor processor;
        restore (processor, wrap (declaration + " " + c.document));
        // In every case the parameter beside the attribute still restores.
        EXPECT_EQ (rawValue (processor, "a_in"), 3.0f) << c.name;

        const auto saved = save (processor);
        const std::string savedText (static_cast<const char*> (saved.getData()), saved.getSize());
        // The search runs over the raw block. The leading space makes it match a whole attribute
        // with its text unchanged.
        EXPECT_NE (savedText.find (" " + c.attribute.toStdString()), std::string::npos) << c.name;

        TarnwickProcessor loadedLater;
        restore (loadedLater, saved);
        // Loading that save later reproduces it byte for byte.
        EXPECT_EQ (save (loadedLater), saved) << c.name;
    }
}

TEST (State, RestoreLeavesEditorWidthMetersAndFiltersAlone)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;

    const auto noiseBlock = [] (int seed) {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (seed);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
        return buffer;
    };

    TarnwickProcessor restored, untouched;
    // Both processors get the same scramble, preparation and noise block, so their filters and
    // meters start from identical state.
    for (auto* processor : { &restored, &untouched })
    {
        scramble (*processor, 31);
        // Bypass is forced off so that processing runs through the filters and moves the meters.
        setRawValue (*processor, "bypass", 0.0f);
        processor->prepareToPlay (sampleRate, blockSize);
        auto block = noiseBlock (1);
        juce::MidiBuffer midi;
        processor->processBlock (block, midi);
    }

    TarnwickProcessor source;
    scramble (source, 32);
    setRawValue (source, "bypass", 0.0f);
    // Names that are not parameters here must not reach the processor's other members.
    auto xml = savedXml (source);
    // An attribute and elements named after the processor's own members, to check that none of
    // them reaches those members.
    xml->setAttribute ("editorWidth", 1600);
    xml->prependChildElement (juce::parseXML (paramElement ("editorWidth", "1600")).release());
    xml->prependChildElement (juce::parseXML (paramElement ("meterLevelA", "1")).release());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (*xml, state);

    const auto widthBefore = restored.editorWidth;
    const auto meterA = restored.meterLevelA.load();
    const auto meterB = restored.meterLevelB.load();
    // The meter must have left zero; otherwise an unchanged meter would prove nothing.
    ASSERT_GT (meterA, 0.0f);

    restore (restored, state);
    EXPECT_EQ (rawValues (restored), rawValues (source));
    EXPECT_EQ (restored.editorWidth, widthBefore);
    EXPECT_EQ (restored.meterLevelA.load(), meterA);
    EXPECT_EQ (restored.meterLevelB.load(), meterB);

    // The same values reach the other processor without a restore, then both process on.
    const auto sourceParameters = parametersOf (source);
    const auto untouchedParameters = parametersOf (untouched);
    // Parameters are paired by index, because both instances list them in the same order.
    for (size_t i = 0; i < sourceParameters.size(); ++i)
        untouchedParameters[i]->setValueNotifyingHost (sourceParameters[i]->getValue());
    ASSERT_EQ (rawValues (untouched), rawValues (restored));

    for (int round = 0; round < 2; ++round)
    {
        auto a = noiseBlock (2 + round), b = noiseBlock (2 + round);
        juce::MidiBuffer midi;
        restored.processBlock (a, midi);
        untouched.processBlock (b, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << "round " << round << " ch " << ch << " i " << i;
        EXPECT_EQ (restored.meterLevelA.load(), untouched.meterLevelA.load());
        EXPECT_EQ (restored.meterLevelB.load(), untouched.meterLevelB.load());
    }
}

//==============================================================================
// What a host or a damaged project may hand over: never a crash, never a parameter out of its range,
// and data that must be ignored changes nothing, not even the order of the saved elements.
class BadState : public ::testing::Test
{
protected:
    // before is this processor's own save, good is another seed's save, and restored is what this
    // processor saves after taking good. The assertion keeps these outcomes distinct, so each test
    // can tell which one happened.
    void SetUp() override
    {
        scramble (processor, 41);
        before = save (processor);

        TarnwickProcessor other;
        scramble (other, 42);
        good = save (other);
        restore (processor, good);
        restored = save (processor);
        restore (processor, before);
        ASSERT_NE (restored, before);
    }

    // Hands over exactly these bytes, so that reading beyond them is a fault the sanitizers can see.
    juce::MemoryBlock restoreExactly (const void* data, size_t size)
    {
        // The copy holds exactly size bytes, with no trailing zero after the data.
        const std::vector<char> copy (static_cast<const char*> (data), static_cast<const char*> (data) + size);
        restore (processor, copy.data(), copy.size());
        return save (processor);
    }

    void expectIgnored (const juce::MemoryBlock& data, const std::string& context)
    {
        // Ignored means the following save equals before, byte for byte, and every parameter stays
        // in range.
        EXPECT_EQ (restoreExactly (data.getData(), data.getSize()), before) << context;
        expectEveryParameterFiniteAndInRange (processor, context);
    }

    juce::MemoryBlock withLengthField (juce::uint32 length) const
    {
        auto block = good;
        // Stored low byte first, like the header the processor writes.
        const auto le = juce::ByteOrder::swapIfBigEndian (length);
        block.copyFrom (&le, 4, 4);
        return block;
    }

    TarnwickProcessor processor;
    juce::MemoryBlock before, good, restored;
};

TEST_F (BadState, TruncatedDataRestoresAllOrNothing)
{
    // textEnd is the index of the trailing zero, which is 8 + the text length. closingTag is where
    // "</Tarnwick>" begins.
    const auto textEnd = good.getSize() - 1;
    const auto closingTag = textEnd - std::string ("</Tarnwick>").size();

    // Every prefix is tried, from no bytes to the whole block, while the length field keeps
    // claiming the full text.
    for (size_t length = 0; length <= good.getSize(); ++length)
    {
        restore (processor, before);
        const auto after = restoreExactly (good.getData(), length);
        const auto context = "length " + std::to_string (length);

        EXPECT_TRUE (after == before || after == restored) << context;
        // Cut anywhere before the closing tag, the text is not a document.
        if (length <= closingTag + 1)
        {
            EXPECT_EQ (after, before) << context;
        }
        // From textEnd on, the whole text is present even without its zero byte, so the restore
        // must succeed. Lengths between the two bounds cut into the closing tag, and either
        // outcome is allowed there.
        if (length >= textEnd)
        {
            EXPECT_EQ (after, restored) << context;
        }
        expectEveryParameterFiniteAndInRange (processor, context);
    }
}

TEST_F (BadState, DamagedHeaderIsIgnored)
{
    const auto textLength = readLittleEndian (good, 4);
    auto wrongMagic = good;
    // Changing one byte of the magic.
    static_cast<char*> (wrongMagic.getData())[0] = 0x57;
    auto swappedMagic = good;
    const auto bigEndianMagic = juce::ByteOrder::swap (xmlMagic);
    // The magic in the opposite byte order.
    swappedMagic.copyFrom (&bigEndianMagic, 0, 4);

    // As signed ints, a length with its top bit set and 0xffffffff are negative. A length 20 short
    // of the text or of one character cuts the document.
    const struct
    {
        const char* name;
        juce::MemoryBlock data;
    } cases[] = {
        { "empty", {} },
        { "magic only", juce::MemoryBlock (good.getData(), 4) },
        { "magic and length, 8 bytes", juce::MemoryBlock (good.getData(), 8) },
        { "wrong magic", wrongMagic },
        { "byte-swapped magic", swappedMagic },
        { "length 0", withLengthField (0) },
        { "length with its top bit set", withLengthField (0x80000000u | textLength) },
        { "length 0xffffffff", withLengthField (0xffffffffu) },
        { "length short of the text", withLengthField (textLength - 20) },
        { "length of one character", withLengthField (1) },
    };

    for (const auto& c : cases)
        expectIgnored (c.data, c.name);
}

TEST_F (BadState, LengthBeyondTheDataIsCutToTheDataPresent)
{
    const auto textLength = readLittleEndian (good, 4);
    // Every length past the text, up to 0x7fffffff, the largest positive int, restores the good
    // state: the text is read as far as the data goes.
    for (auto length : { textLength + 1, textLength + 1000, 0x7fffffffu })
    {
        restore (processor, before);
        const auto data = withLengthField (length);
        EXPECT_EQ (restoreExactly (data.getData(), data.getSize()), restored) << length;
    }
}

TEST_F (BadState, TextThatIsNotOurXmlIsIgnored)
{
    const auto mode0 = paramElement ("mode", "0");
    // Unclosed tags, an unterminated attribute value, unclosed CDATA or comments, a declaration or
    // comment with no element, an unterminated doctype, other roots, and a PARAM as root.
    const juce::String texts[] = {
        "",
        "hello",
        "<",
        "<Tarnwick",
        "<Tarnwick>" + mode0,
        "<Tarnwick><PARAM id=\"mode\" value=\"0\"></Tarnwick>",
        "<Tarnwick a>" + mode0 + "</Tarnwick>",
        "<Tarnwick><PARAM id=\"mode\" value=\"0/></Tarnwick>",
        "<Tarnwick><![CDATA[" + mode0 + "</Tarnwick>",
        "<Tarnwick><!-- " + mode0 + "</Tarnwick>",
        declaration,
        declaration + " <!-- only a comment -->",
        "<?xml version=\"1.0\"" + mode0,
        "<!DOCTYPE Tarnwick <Tarnwick>" + mode0 + "</Tarnwick>",
        declaration + " <Other>" + mode0 + "</Other>",
        declaration + " <TarnwickPlus>" + mode0 + "</TarnwickPlus>",
        declaration + " <PARAM id=\"mode\" value=\"0\"/>",
    };

    for (const auto& text : texts)
        expectIgnored (wrap (text), text.toStdString());

    juce::Random random (5);
    // 200 blocks with a valid magic, then a random length up to 299 and that many random bytes.
    // Seed 5 fixes them.
    for (int i = 0; i < 200; ++i)
    {
        juce::MemoryOutputStream noise;
        noise.writeInt ((int) xmlMagic);
        const auto length = random.nextInt (300);
        noise.writeInt (length);
        for (int j = 0; j < length; ++j)
            noise.writeByte ((char) random.nextInt (256));
        expectIgnored (noise.getMemoryBlock(), "noise " + std::to_string (i));
    }
}

juce::String nested (int depth, const juce::String& open = "<a>", const juce::String& close = "</a>")
{
    // For example, nested (2) is "<a><a></a></a>".
    return juce::String::repeatedString (open, depth) + juce::String::repeatedString (close, depth);
}

TEST_F (BadState, DeepNestingIsIgnoredWithoutCrashingButModerateNestingIsKept)
{
    // Deep enough to run the framework's recursive parser off an 8 MB stack.
    for (int depth : { 257, 100000, 1000000 })
        expectIgnored (stateWith (paramElement ("mode", "0") + nested (depth)), "depth " + std::to_string (depth));

    restore (processor, stateWith (paramElement ("mode", "0") + nested (255)));
    EXPECT_EQ (rawValue (processor, "mode"), 0.0f);
    const auto xml = savedXml (processor);
    ASSERT_NE (xml, nullptr);
    // Starts at 1 for the root, then counts each nested "a".
    int depth = 1;
    for (auto* e = xml->getChildByName ("a"); e != nullptr; e = e->getChildByName ("a"))
        ++depth;
    EXPECT_EQ (depth, 256);
}

TEST_F (BadState, TextThatWouldDerailTheParserIsIgnored)
{
    const juce::String texts[] = {
        // Text after a processing instruction inside an element: the parser would never return.
        "<Tarnwick>" + paramElement ("mode", "0") + "<?pi?>text</Tarnwick>",
        // A reference beyond Unicode, which a save would write as "4322754".
        "<Tarnwick>" + paramElement ("b_out", "&#x14000034;322754") + "</Tarnwick>",
    };
    for (const auto& text : texts)
        expectIgnored (wrap (text), text.toStdString());

    // A UTF-8 lead byte whose continuation bytes are missing: the parser would step over what follows.
    for (const char* tail : { "\xf0", "\xf0\"/>", "\xe2\x82", "\xff\xff\xff" })
    {
        // The text has no closing quote, no root close and no zero byte, so the broken lead byte
        // comes last in the data.
        const auto text = std::string ("<Tarnwick><PARAM id=\"mode\" value=\"0") + tail;
        juce::MemoryOutputStream out;
        out.writeInt ((int) xmlMagic);
        out.writeInt ((int) text.size());
        out.write (text.data(), text.size());
        expectIgnored (out.getMemoryBlock(), "utf-8 " + text);
    }

    // Well-formed multi-byte text is read as usual.
    restore (processor, stateWith (paramElement ("mode", "0") + juce::String::fromUTF8 ("<Note text=\"\xc3\xa9\xe2\x82\xac\"/>")));
    EXPECT_EQ (rawValue (processor, "mode"), 0.0f);
    EXPECT_EQ (savedXml (processor)->getChildByName ("Note")->getStringAttribute ("text"), juce::String::fromUTF8 ("\xc3\xa9\xe2\x82\xac"));
}

// A document type or a reference restores unless the parser could go astray on it: entities declared in
// an internal subset, which it expands without a bound, or a reference it does not read to its end.
TEST_F (BadState, DocumentTypesAndReferencesRestoreUnlessTheyCouldDerailTheParser)
{
    const auto param = paramElement ("a_in", "3.25");
    // Only a_in is checked where a case restores. The others must leave the save as it was. Even
    // an empty internal subset is refused.
    const struct
    {
        const char* name;
        juce::String text;
        bool restores;
    } cases[] = {
        { "plain document type", declaration + " <!DOCTYPE Tarnwick><Tarnwick>" + param + "</Tarnwick>", true },
        { "document type naming a file", "<!DOCTYPE Tarnwick SYSTEM \"tarnwick.dtd\"><Tarnwick>" + param + "</Tarnwick>", true },
        { "document type in comments", "<!-- <!DOCTYPE r [ ]> --><Tarnwick><!--<!DOCTYPE-->" + param + "</Tarnwick>", true },
        { "references", "<Tarnwick note=\"&amp;&#x41;&#66;&QUOT;\">" + param + "&lt;&#x1F3B5;&gt;</Tarnwick>", true },
        { "empty internal subset", "<!DOCTYPE Tarnwick []><Tarnwick>" + param + "</Tarnwick>", false },
        // An entity that refers to itself sends the framework's parser into endless recursion.
        { "entity referring to itself", "<!DOCTYPE r [<!ENTITY a \"&xa;\">]><Tarnwick>" + param + "&a;</Tarnwick>", false },
        { "entity holding itself", "<!DOCTYPE r [<!ENTITY a \"<x>&a;</x>\">]><Tarnwick>" + param + "&a;</Tarnwick>", false },
        // Each of these sends the parser past the end of the text.
        { "text ends in a hex reference", "<Tarnwick>" + param + "&#x", false },
        { "value ends in hex digits", "<Tarnwick>" + param + "<a x=\"&#x41", false },
        { "unknown name that is markup", "<Tarnwick>" + param + "&<a>&#x41;</Tarnwick>", false },
    };

    for (const auto& c : cases)
    {
        restore (processor, before);
        if (c.restores)
        {
            const auto data = wrap (c.text);
            restoreExactly (data.getData(), data.getSize());
            EXPECT_EQ (rawValue (processor, "a_in"), 3.25f) << c.name;
        }
        else
        {
            expectIgnored (wrap (c.text), c.name);
        }
    }
}

// As large as the restore accepts: the text check refuses more than a megabyte or 4,096 elements.
TEST_F (BadState, HugeContentStaysInRange)
{
    // 2^18 = 262,144 nines, 4000 elements of "<x/>", and 2^17 repeats of "text ", which is 655,360
    // bytes: all under the limits that the comment above states.
    const auto digits = juce::String::repeatedString ("9", 1 << 18);
    const auto manyChildren = juce::String::repeatedString ("<x/>", 4000);
    const auto longText = juce::String::repeatedString ("text ", 1 << 17);

    const struct
    {
        const char* name;
        juce::String children;
        // Nines clamp mode to 2 and a_in to -12. "0.999…" snaps mode to 1. The long ID matches
        // nothing, and the exponents touch no mode, so mode keeps its default 1.
        float expectedMode;
    } cases[] = {
        { "a quarter of a million digits", paramElement ("mode", digits) + paramElement ("a_in", "-" + digits), 2.0f },
        { "a fraction of a quarter of a million digits", paramElement ("mode", "0." + digits), 1.0f },
        { "four thousand unknown children", manyChildren + paramElement ("mode", "0"), 0.0f },
        { "hundreds of kilobytes of text", paramElement ("mode", "2") + longText, 2.0f },
        { "a long id", paramElement (juce::String::repeatedString ("mode", 100000), "0"), 1.0f },
        // Exponents past an int's range, which the framework's number parser wrapped around.
        { "endless exponents", paramElement ("a_in", "1e9999999999") + paramElement ("a_out", "-1e4294967297") + paramElement ("b_in", "2e-99999999999"), 1.0f },
    };

    for (const auto& c : cases)
    {
        TarnwickProcessor fresh;
        restore (fresh, stateWith (c.children));
        EXPECT_EQ (rawValue (fresh, "mode"), c.expectedMode) << c.name;
        expectEveryParameterFiniteAndInRange (fresh, c.name);

        const auto saved = save (fresh);
        restore (fresh, saved);
        EXPECT_EQ (save (fresh), saved) << c.name;
    }
}

// The save writes characters beyond ASCII as references and adds an element for every parameter the
// text did not name: a restore whose save would then be refused is refused itself, so that a project
// never saves what it cannot load. Escaped characters cost a save only their length.
TEST_F (BadState, RestoresOnlyWhatItsSaveRestoresAgain)
{
    const auto note = [] (int characters) { return "<Note text=\"" + juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), characters) + "\"/>"; };
    // Splits the characters into notes of 1024 each plus one for the remainder.
    const auto notes = [&note] (int characters) { return juce::String::repeatedString (note (1024), characters / 1024) + note (characters % 1024); };
    const auto elements = [] (int count) { return juce::String::repeatedString ("<x/>", count); };
    const auto namedElements = [] (int count) { juce::String result; for (int i = 0; i < count; ++i) result << "<e" << i << "/>"; return result; };

    // Every parameter is named with value 0, so the save appends nothing.
    juce::String everyParameter;
    for (auto* parameter : parametersOf (processor))
        everyParameter += paramElement (parameter->getParameterID(), "0");

    // The counts include the root. 4096 - 1 - 59 empty elements, 59 PARAMs and the root make
    // 4,096. Mode, 4,094 empty elements and the root also make 4,096, but the 58 appended
    // parameters would bring the save to 4,154. With 58 fewer empty elements the save comes to
    // exactly 4,096. The 1,020 names plus the root, PARAM, id and value make 1,024 distinct names.
    const struct
    {
        const char* name;
        juce::String children;
        bool restored;
    } cases[] = {
        // Each "\xc3\xa9" becomes "&#233;": three times as long.
        { "characters a save escapes, 900 KB saved", paramElement ("mode", "0") + note (150000), true },
        { "characters a save escapes, 1.08 MB saved", paramElement ("mode", "0") + note (180000), false },
        { "characters a save escapes, spread over notes", paramElement ("mode", "0") + notes (150000), true },
        { "4,096 elements, every parameter named", elements (4096 - 1 - 59) + everyParameter, true },
        { "4,096 elements, 58 parameters unnamed", paramElement ("mode", "0") + elements (4096 - 2), false },
        { "4,038 elements, 58 parameters unnamed", paramElement ("mode", "0") + elements (4096 - 2 - 58), true },
        // The save names "PARAM", "id" and "value" beside the root and the elements' own names.
        { "1,020 names of its own, no parameter named", namedElements (1020), true },
        { "1,021 names of its own, no parameter named", namedElements (1021), false },
    };

    for (const auto& c : cases)
    {
        restore (processor, before);
        const auto state = stateWith (c.children);
        const auto saved = restoreExactly (state.getData(), state.getSize());
        // The save differs from before exactly when the restore took effect.
        EXPECT_EQ (saved != before, c.restored) << c.name;

        TarnwickProcessor loadedLater;
        restore (loadedLater, saved);
        // Whichever way it went, the result loads back to itself.
        EXPECT_EQ (save (loadedLater), saved) << c.name;
    }
}

// Hosts call setlocale, and the framework's parser takes a character beyond ASCII for part of a name, or
// for white space, as the C library's locale classifies it. Whatever a restore makes of a text, it makes
// the same in every locale, and its save restores to itself in every locale.
TEST (State, RestoresTheSameWhateverLocaleTheHostSet)
{
    // The C library's own, UTF-8, Latin-1 and Turkish: tools/install-dependencies.sh makes the last two.
    const char* locales[] = { "C", "C.UTF-8", "en_US.ISO-8859-1", "tr_TR.UTF-8" };

    const juce::String eAcute (juce::CharPointer_UTF8 ("\xc3\xa9")), emSpace (juce::CharPointer_UTF8 ("\xe2\x80\x83"));
    const juce::String texts[] = {
        "<" + eAcute + "/>" + paramElement ("mode", "0"),
        paramElement ("mode", "0") + "<a" + eAcute + " x=\"1\"/>",
        paramElement ("mode", "0") + "<a x=\"1\"" + emSpace + "y=\"2\"/>",
        paramElement ("mode", "0") + emSpace + "<Note text=\"Caf" + eAcute + emSpace + "\"/>",
        paramElement ("mode", emSpace + "0") + paramElement ("a_in", " \t" + emSpace + "6"),
    };

    for (const auto& text : texts)
    {
        // The first locale's save is the one every other locale must match.
        std::optional<juce::MemoryBlock> firstSave;

        for (const auto* locale : locales)
        {
            const ScopedLocale scoped (locale);
            ASSERT_TRUE (scoped.isSet()) << locale;

            TarnwickProcessor processor;
            restore (processor, stateWith (text));
            const auto saved = save (processor);

            if (firstSave.has_value())
                EXPECT_EQ (saved, *firstSave) << locale << ": " << text;
            else
                firstSave = saved;
        }

        // The second pass restores that save under each locale and requires the same bytes back.
        for (const auto* locale : locales)
        {
            const ScopedLocale scoped (locale);
            TarnwickProcessor loadedLater;
            restore (loadedLater, *firstSave);
            EXPECT_EQ (save (loadedLater), *firstSave) << locale << ": " << text;
        }
    }
}

TEST (State, SaveReplacesWhateverTheBlockHeld)
{
    TarnwickProcessor processor;
    const auto expected = save (processor);

    // Blocks smaller than, equal to and larger than a save, filled with 0x5a. Each must end up
    // exactly the save, with no leftover bytes and no leftover size.
    for (size_t size : { (size_t) 3, expected.getSize(), (size_t) 100000 })
    {
        juce::MemoryBlock block (size, true);
        block.fillWith (0x5a);
        processor.getStateInformation (block);
        EXPECT_EQ (block, expected) << size;
    }
}
