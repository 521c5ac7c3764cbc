/*
 * Tests how the editor width is kept in a settings file inside a temporary home that each test
 * gets empty. A processor reads the width only when it is built. A store writes a PROPERTIES file
 * with a VALUE element as soon as the width changes. It reads the stored text the way atoi does,
 * with the key matched in exact case. Unreadable files give the default, an unchanged width is not
 * written again unless the last save failed, and between two instances the later save wins.
 */
#include "engine/SettingsStore.h"
#include "TemporaryHome.h"
#include "engine/TarnwickProcessor.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets its own empty home.
class SettingsStoreTest : public ::testing::Test
{
protected:
    // Aborts the test before any store touches a home that was not created.
    void SetUp() override { ASSERT_TRUE (home.exists()); }

    juce::File settingsFile() const { return home.settingsFile(); }

    void writeSettings (const juce::String& text) const
    {
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithText (text));
    }

    // Builds the PROPERTIES/VALUE layout that the first save writes, so a test can plant any key
    // and any value text.
    static juce::String storedWidthFile (const juce::String& key, const juce::String& value)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"" + key + "\" val=\"" + value
               + "\"/>\n</PROPERTIES>\n";
    }

    TemporaryHome home;
};
} // namespace

TEST_F (SettingsStoreTest, FirstRunReadsTheDefaultAndWritesNothing)
{
    TarnwickProcessor processor;
    EXPECT_EQ (processor.editorWidth, 1000);
    // Reading alone never creates the file.
    EXPECT_FALSE (settingsFile().exists());
}

TEST_F (SettingsStoreTest, AWidthIsWrittenAtOnceAndReadByTheNextProcessor)
{
    {
        TarnwickProcessor processor;
        processor.settingsStore.setEditorWidth (1500);
        ASSERT_TRUE (settingsFile().existsAsFile());
        const auto xml = juce::parseXML (settingsFile());
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
        EXPECT_EQ (xml->getChildByAttribute ("name", "editorWidth")->getStringAttribute ("val"), "1500");
        EXPECT_EQ (processor.editorWidth, 1000) << "the processor reads the width only when it is built";
    }

    TarnwickProcessor later;
    EXPECT_EQ (later.editorWidth, 1500);
}

TEST_F (SettingsStoreTest, StoredTextIsReadLikeAtoi)
{
    struct Case
    {
        const char* key;
        const char* value;
        int expected;
    };
    // "  -40" shows that leading spaces are skipped and the sign is read. The last two rows show
    // that a key cased differently is not found, so the default 1000 comes back.
    const Case cases[] = {
        { "editorWidth", "1200", 1200 },
        { "editorWidth", "1200abc", 1200 },
        { "editorWidth", "abc", 0 },
        { "editorWidth", "  -40", -40 },
        { "EditorWidth", "1200", 1000 },
        { "editorwidth", "1200", 1000 },
    };

    for (const auto& c : cases)
    {
        writeSettings (storedWidthFile (c.key, c.value));
        EXPECT_EQ (SettingsStore().getEditorWidth (1000), c.expected) << c.key << "=" << c.value;
    }
}

TEST_F (SettingsStoreTest, UnreadableFilesGiveTheDefaultAndAreReplacedByTheFirstSave)
{
    // Empty text, text that is not XML, and XML under a root other than PROPERTIES all read as
    // missing. The first save then replaces the file as a whole.
    for (const auto* content : { "", "not xml at all", "<OTHER><VALUE name=\"editorWidth\" val=\"1200\"/></OTHER>" })
    {
        writeSettings (content);
        SettingsStore store;
        EXPECT_EQ (store.getEditorWidth (1000), 1000) << content;

        store.setEditorWidth (1234);
        EXPECT_EQ (SettingsStore().getEditorWidth (1000), 1234) << content;
    }
}

TEST_F (SettingsStoreTest, AnUnchangedWidthWritesNothing)
{
    SettingsStore store;
    // After this call the store holds 1300 as written, so the later call with the same width
    // compares equal and skips the write.
    store.setEditorWidth (1300);

    // Another writer replaces the file; an unchanged width must not overwrite it.
    writeSettings (storedWidthFile ("editorWidth", "1700"));
    store.setEditorWidth (1300);
    EXPECT_EQ (SettingsStore().getEditorWidth (1000), 1700);
}

TEST_F (SettingsStoreTest, AFailedSaveIsRetriedAtTheNextCallEvenWithTheSameWidth)
{
    SettingsStore store;

    // A folder where the file should be makes every save fail, even for root.
    ASSERT_TRUE (settingsFile().createDirectory());
    // With a directory at the file's path replaceWithText cannot succeed. The directory still
    // being there shows that the store did not remove it.
    store.setEditorWidth (1100);
    EXPECT_TRUE (settingsFile().isDirectory());

    ASSERT_TRUE (settingsFile().deleteRecursively());
    // This is the same 1100 as before, and it is written now, so the earlier failed save did not
    // count as a stored width.
    store.setEditorWidth (1100);
    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_EQ (SettingsStore().getEditorWidth (1000), 1100);
}

TEST_F (SettingsStoreTest, OfTwoInstancesTheLaterSaveWins)
{
    SettingsStore first;
    SettingsStore second;

    first.setEditorWidth (1200);
    second.setEditorWidth (1600);
    EXPECT_EQ (SettingsStore().getEditorWidth (1000), 1600);

    // Each store compares only against its own last write and never rereads the file. So first's
    // 1400 replaces second's 1600 even though first never saw it.
    first.setEditorWidth (1400);
    EXPECT_EQ (SettingsStore().getEditorWidth (1000), 1400);
}
