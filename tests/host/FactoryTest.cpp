#include "HostFixture.h"

#include <pluginterfaces/vst/ivstcomponent.h>

#include <array>
#include <cstring>

namespace
{
using vst3host::ClassInfoLevel;

struct ExpectedClass
{
    const char* category;
    std::array<Steinberg::uint32, 4> words;
    // The 16 bytes as the platform's SDK lays the words out: COM order on Windows, most significant byte first elsewhere.
    std::array<unsigned char, 16> bytes;
};

const ExpectedClass expectedClasses[] {
    { "Audio Module Class",
      { 0xABCDEF01, 0x9182FAEB, 0x4672776E, 0x54774551 },
#if COM_COMPATIBLE
      { 0x01, 0xEF, 0xCD, 0xAB, 0x82, 0x91, 0xEB, 0xFA, 0x46, 0x72, 0x77, 0x6E, 0x54, 0x77, 0x45, 0x51 } },
#else
      { 0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB, 0x46, 0x72, 0x77, 0x6E, 0x54, 0x77, 0x45, 0x51 } },
#endif
    { "Component Controller Class",
      { 0xABCDEF01, 0x1234ABCD, 0x4672776E, 0x54774551 },
#if COM_COMPATIBLE
      { 0x01, 0xEF, 0xCD, 0xAB, 0x34, 0x12, 0xCD, 0xAB, 0x46, 0x72, 0x77, 0x6E, 0x54, 0x77, 0x45, 0x51 } },
#else
      { 0xAB, 0xCD, 0xEF, 0x01, 0x12, 0x34, 0xAB, 0xCD, 0x46, 0x72, 0x77, 0x6E, 0x54, 0x77, 0x45, 0x51 } },
#endif
};

std::string factoryInterfaceName (const ::testing::TestParamInfo<ClassInfoLevel>& level)
{
    const char* names[] { "PluginFactory", "PluginFactory2", "PluginFactory3" };
    return names[(int) level.param];
}

class FactoryTest : public HostTest
{
};

class ClassInfoTest : public HostTest, public ::testing::WithParamInterface<ClassInfoLevel>
{
};
} // namespace

TEST_F (FactoryTest, FactoryNamesTheVendorAndUnicodeStrings)
{
    const auto info = pluginModule().factoryInfo();

    EXPECT_EQ (info.vendor, "Ferrowyn");
    EXPECT_EQ (info.flags, 16);
    EXPECT_NE (info.url.find ("://"), std::string::npos) << info.url;
    EXPECT_NE (info.email.find ('@'), std::string::npos) << info.email;
}

TEST_P (ClassInfoTest, EachFactoryLevelDescribesTheComponentThenTheController)
{
    const auto level = GetParam();
    ASSERT_EQ (pluginModule().classCount(), 2);

    for (int index = 0; index < 2; ++index)
    {
        SCOPED_TRACE (index);
        const auto info = pluginModule().classInfo (index, level);
        ASSERT_TRUE (info.has_value());

        EXPECT_EQ (info->category, expectedClasses[index].category);
        EXPECT_EQ (info->name, "Tarnwick");
        EXPECT_EQ (info->cardinality, 0x7FFFFFFF);

        if (level == ClassInfoLevel::basic)
            continue;

        EXPECT_EQ (info->subCategories, "Fx");
        EXPECT_EQ (info->vendor, "Ferrowyn");
        EXPECT_EQ (info->version, "1.0.0");
        EXPECT_EQ (info->sdkVersion, "VST 3.7.2");
        EXPECT_EQ (info->classFlags, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P (FactoryLevels, ClassInfoTest, ::testing::Values (ClassInfoLevel::basic, ClassInfoLevel::extended, ClassInfoLevel::unicode), factoryInterfaceName);

TEST_F (FactoryTest, ClassIdsAreFormedFromTheMakerAndPluginCodes)
{
    for (int index = 0; index < 2; ++index)
    {
        SCOPED_TRACE (index);
        const auto info = pluginModule().classInfo (index, ClassInfoLevel::basic);
        ASSERT_TRUE (info.has_value());
        const auto& expected = expectedClasses[index];

        EXPECT_EQ (info->classId.getLong1(), expected.words[0]);
        EXPECT_EQ (info->classId.getLong2(), expected.words[1]);
        EXPECT_EQ (info->classId.getLong3(), expected.words[2]);
        EXPECT_EQ (info->classId.getLong4(), expected.words[3]);

        std::array<unsigned char, 16> bytes {};
        std::memcpy (bytes.data(), info->classId.toTUID(), bytes.size());
        EXPECT_EQ (bytes, expected.bytes);
        EXPECT_EQ (std::string (reinterpret_cast<const char*> (bytes.data()) + 8, 8), "FrwnTwEQ");
    }
}

TEST_F (FactoryTest, TheComponentNamesTheControllerClass)
{
    Steinberg::TUID controllerClassId {};
    ASSERT_EQ (plugin().component().getControllerClassId (controllerClassId), Steinberg::kResultOk);

    const auto controllerClass = pluginModule().classInfo (1, ClassInfoLevel::basic);
    ASSERT_TRUE (controllerClass.has_value());
    EXPECT_TRUE (Steinberg::FUID::fromTUID (controllerClassId) == controllerClass->classId);
}
