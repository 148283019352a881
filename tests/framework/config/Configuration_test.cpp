/*
 * Checks the configuration levels, each of which keeps named values under a registry key of its
 * own. The store's root is the fixture's scratch folder, and setting that root again stands for
 * the next run of the program. Some tests go through the configuration classes alone, while others
 * use plain registry calls to see where a value landed or whether a key handle is still open.
 */
#include "framework/config/ProgramConfigurations.h"

#include "platform/system/SystemErrors.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
class ConfigurationTest : public testing::Test
{
protected:
    // A fresh store over the same root, as the next run of the program sees it.
    void Restart() { SetStoreRoot(m_Scratch.Root()); }

    // GoogleTest builds a new fixture for each test, so each test has a scratch folder object of
    // its own.
    CScratchFolder m_Scratch;
};

TEST_F(ConfigurationTest, EachLevelAnswersItsOwnKeyName)
{
    // Key names leave out the registry root, so the user and system levels can share one path.
    const struct
    {
        const char* name;
        std::unique_ptr<RTopLevelConfiguration> configuration;
        const char* keyName;
    } cases[] = {
        {"user", std::make_unique<TConfiguration<RUserConfiguration>>(), "Software\\Kettleridge Software"},
        {"system", std::make_unique<TConfiguration<RSystemConfiguration>>(),
         "Software\\Kettleridge Software"},
        {"main frame", std::make_unique<RMainframeConfiguration>(),
         "Software\\Kettleridge Software\\Corvane"},
        {"preferences", std::make_unique<RCorvaneUserPreferences>(),
         "Software\\Kettleridge Software\\Corvane"},
        {"power user", std::make_unique<RPowerUserConfiguration>(),
         "Software\\Kettleridge Software\\Corvane"},
        {"family", std::make_unique<RCorvaneConfiguration>(),
         "Software\\Kettleridge Software\\The Inkhaven Family"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.configuration->GetKeyName(), RMBCString(test.keyName));
        // The key must be there to open although this test has stored no value under it.
        EXPECT_TRUE(test.configuration->GetKey());
    }
    // The class library's key handling supplies the nine-character root itself.
    EXPECT_EQ(RCorvaneConfiguration().GetKeyName().Left(9), RMBCString("Software\\"));
}

TEST_F(ConfigurationTest, ValuesSurviveANewStoreAndLieUnderTheirLevelsKey)
{
    {
        // The inner block destroys both objects, and so closes their keys, before the store is
        // started again.
        RCorvaneUserPreferences preferences;
        EXPECT_TRUE(preferences.SetStringValue(RCorvaneUserPreferences::kDefaultFont, "Gill Säns"));
        EXPECT_TRUE(preferences.SetLongValue("GrcSortOrder", 3));
        RCorvaneConfiguration family;
        // The largest 32-bit number shows that the full unsigned range is kept.
        EXPECT_TRUE(family.SetLongValue("Installed", 0xFFFFFFFFu));
    }
    Restart();

    RCorvaneUserPreferences preferences;
    RMBCString font;
    std::uint32_t order = 0;
    EXPECT_TRUE(preferences.GetStringValue(RCorvaneUserPreferences::kDefaultFont, font));
    EXPECT_EQ(font, RMBCString("Gill Säns"));
    EXPECT_TRUE(preferences.GetLongValue("GrcSortOrder", order));
    EXPECT_EQ(order, 3u);
    std::uint32_t installed = 0;
    EXPECT_TRUE(RCorvaneConfiguration().GetLongValue("Installed", installed));
    EXPECT_EQ(installed, 0xFFFFFFFFu);

    HKEY key;
    // Plain registry calls pass by the classes. They show that preferences lie under the current
    // user, while the family level further down lies under the local machine.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Kettleridge Software\\Corvane", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    DWORD number = 0;
    // The query reads this as the room in the buffer and writes back the bytes used, so it must be
    // set beforehand.
    DWORD size = sizeof number;
    EXPECT_EQ(RegQueryValueEx(key, "GrcSortOrder", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 3u);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Kettleridge Software\\The Inkhaven Family", 0,
                           KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(ConfigurationTest, AMissingOrMistypedValueAnswersFalseAndKeepsTheDefault)
{
    RMainframeConfiguration configuration;
    // Text "12" and number 12 look alike, so only the stored type can make the crossed reads below
    // fail; nothing may be converted.
    ASSERT_TRUE(configuration.SetStringValue("Text", "12"));
    ASSERT_TRUE(configuration.SetLongValue("Number", 12));

    // Values to recognise: a failed read must leave both untouched, so 77 and "default" are still
    // there at the end.
    std::uint32_t number = 77;
    RMBCString text("default");
    EXPECT_FALSE(configuration.GetLongValue(RMainframeConfiguration::kPath2Project, number));
    EXPECT_FALSE(configuration.GetStringValue("Missing", text));
    EXPECT_FALSE(configuration.GetLongValue("Text", number));
    EXPECT_FALSE(configuration.GetStringValue("Number", text));
    EXPECT_EQ(number, 77u);
    EXPECT_EQ(text, RMBCString("default"));

    // A value of one level is not seen by the level beneath it.
    EXPECT_FALSE(TConfiguration<RUserConfiguration>().GetLongValue("Number", number));
}

TEST_F(ConfigurationTest, DestructionClosesEveryKeyTheObjectOpened)
{
    // Declared outside the block so that the handles can be tried after the object is gone.
    HKEY userKey;
    HKEY productKey;
    {
        RPowerUserConfiguration configuration;
        // The qualified call reaches the user level's own key; the plain call on the next line
        // gives the key of the most derived level.
        userKey = configuration.TConfiguration<RUserConfiguration>::GetKey();
        productKey = configuration.GetKey();
        EXPECT_NE(userKey, productKey);
    }
    // Closing a handle a second time gives ERROR_INVALID_HANDLE. A key the destructor had left
    // open would close here with success.
    EXPECT_EQ(RegCloseKey(productKey), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(userKey), ERROR_INVALID_HANDLE);
}
} // namespace
