/*
 * Checks that connection settings load from and save to two stores, a profile file and the
 * registry. The root passed with the location picks the store: a null key means a file path, a
 * real one a registry path below it. Values are written by the test or by SaveConnectionConfig,
 * loaded into a fresh record and compared, including the corrections made on the way. The two
 * stores differ on missing strings: the file clears the field, the registry leaves it alone. Files
 * go into a scratch folder that belongs to the fixture.
 */
#include "netlib/NetConnectionConfig.h"

#include "platform/system/Profile.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace
{
// googletest builds a new fixture for each test, so no test sees the files of another.
class NetConnectionConfigTest : public testing::Test
{
protected:
    std::string WriteIni(const std::string& body)
    {
        const std::string path = fScratch.Path() + "net.ini";
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is returned. Opening also truncates, so entries of an earlier case
        // don't linger.
        std::ofstream(path) << body;
        return path;
    }

    CScratchFolder fScratch;
};

TEST_F(NetConnectionConfigTest, IniEntriesLoadWithCorrections)
{
    // The unknown type 9 becomes 0 and a time-out of 3 is raised to 5, while 0 stays 0 because it
    // means no waiting. Entries that are absent load as 0.
    const struct
    {
        const char* body;
        std::uint32_t type;
        std::uint32_t timeout;
        const char* dialer;
    } cases[] = {
        {"[IPConnection]\nIPConnectionType=2\n", 2, 0, ""},
        {"[IPConnection]\nIPConnectionType=9\nIPConnectionTimeout=3\n", 0, 5, ""},
        {"[IPConnection]\nIPConnectionType=1\nIPConnectionTimeout=0\n", 1, 0, ""},
        {"[IPConnection]\nIPConnectionTimeout=30\nIPConnectionString=~\n", 0, 30, ""},
        {"[IPConnection]\nIPConnectionType=4\nIPConnectionString=dialer --now\n", 4, 0, "dialer --now"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.body);
        NetConnectionConfig config;
        // Filled beforehand, so the check below can tell a cleared field from one that was not
        // touched.
        std::strcpy(config.winsockName, "kept?");
        ASSERT_EQ(LoadConnectionConfig(config, WriteIni(test.body).c_str(), HKEY{}), 1);
        EXPECT_EQ(config.IPConnectionType, test.type);
        EXPECT_EQ(config.IPConnectionTimeout, test.timeout);
        EXPECT_EQ(config.startDialer, 0);
        EXPECT_EQ(config.ISDNDelay, 0u);
        EXPECT_STREQ(config.IPConnectionString, test.dialer);
        EXPECT_STREQ(config.winsockName, "") << "an absent string loads empty";
        EXPECT_STREQ(config.knownHostName, "");
    }
}

TEST_F(NetConnectionConfigTest, MissingLocationsLoadNothing)
{
    NetConnectionConfig config;
    // A value other than the default, to show that the failed loads leave the record as it was.
    config.IPConnectionType = 3;
    EXPECT_EQ(LoadConnectionConfig(config, "", HKEY{}), 0);
    EXPECT_EQ(LoadConnectionConfig(config, nullptr, HKEY{}), 0);
    EXPECT_EQ(LoadConnectionConfig(config, (fScratch.Path() + "absent.ini").c_str(), HKEY{}), 0);
    EXPECT_EQ(config.IPConnectionType, 3u);
    EXPECT_EQ(SaveConnectionConfig(config, "", HKEY{}), 0);
}

TEST_F(NetConnectionConfigTest, SaveThenLoadGivesTheRecordBackInBothStores)
{
    NetConnectionConfig saved;
    saved.IPConnectionType = 4;
    saved.startDialer = 1;
    saved.IPConnectionTimeout = 45;
    saved.ISDNDelay = 3;
    // Starts with a quote but doesn't end with one, and has spaces inside, so it shows that quotes
    // come back unchanged from both stores.
    std::strcpy(saved.IPConnectionString, "\"/opt/dial er/dial\" -x");
    std::strcpy(saved.winsockName, "wsock32.dll");
    std::strcpy(saved.knownHostName, "host.test");
    std::memset(saved.winsockThunkLayer, 'T', sizeof saved.winsockThunkLayer); // no terminator
    const std::string ini = fScratch.Path() + "saved.ini";
    // The same record goes through both stores and must give the same result.
    const struct
    {
        const char* location;
        HKEY root;
    } stores[] = {{ini.c_str(), HKEY{}}, {"Software\\Test\\Net", HKEY_CURRENT_USER}};
    for (const auto& store : stores)
    {
        SCOPED_TRACE(store.location);
        ASSERT_EQ(SaveConnectionConfig(saved, store.location, store.root), 1);
        NetConnectionConfig loaded;
        ASSERT_EQ(LoadConnectionConfig(loaded, store.location, store.root), 1);
        EXPECT_EQ(loaded.IPConnectionType, 4u);
        EXPECT_EQ(loaded.startDialer, 1);
        EXPECT_EQ(loaded.IPConnectionTimeout, 45u);
        EXPECT_EQ(loaded.ISDNDelay, 3u);
        EXPECT_STREQ(loaded.IPConnectionString, saved.IPConnectionString);
        EXPECT_STREQ(loaded.winsockName, "wsock32.dll");
        EXPECT_STREQ(loaded.knownHostName, "host.test");
        EXPECT_EQ(std::string(loaded.winsockThunkLayer), std::string(255, 'T'))
            << "an unterminated field is cut inside its room";
    }
}

TEST_F(NetConnectionConfigTest, RegistryNumbersAreDecimalTextOrFourBinaryBytes)
{
    HKEY key;
    // The loader is given the parent path below and looks in this subkey, which has the same name
    // as the section in the file.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Nums\\IPConnection", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD binary = 30;
    // Four bytes are taken as a binary number, here 30.
    RegSetValueEx(key, "IPConnectionTimeout", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&binary), 4);
    // The size counts the terminator, so the text "1" takes two bytes.
    RegSetValueEx(key, "IPConnectionType", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
    // A short text that is no number reads 0, not its bytes taken as a number.
    RegSetValueEx(key, "ISDNDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab"), 3);
    // Two bytes are neither text nor a four-byte number, so the field reads 0 although the first
    // byte is 1.
    RegSetValueEx(key, "startDialer", 0, REG_BINARY, reinterpret_cast<const BYTE*>("\x01\x00"), 2);
    RegCloseKey(key);
    NetConnectionConfig config;
    std::strcpy(config.knownHostName, "kept.test");
    ASSERT_EQ(LoadConnectionConfig(config, "Software\\Nums", HKEY_CURRENT_USER), 1);
    EXPECT_EQ(config.IPConnectionTimeout, 30u);
    EXPECT_EQ(config.IPConnectionType, 1u);
    EXPECT_EQ(config.ISDNDelay, 0u);
    EXPECT_EQ(config.startDialer, 0);
    EXPECT_STREQ(config.knownHostName, "kept.test") << "a missing registry string keeps the field";
}

TEST_F(NetConnectionConfigTest, SaveAnswersZeroWhenAWriteFails)
{
    NetConnectionConfig config;
    std::strcpy(config.IPConnectionString, "line\nbreak"); // the profile file refuses it
    // One entry that can't be written is enough for the whole save to answer 0.
    EXPECT_EQ(SaveConnectionConfig(config, (fScratch.Path() + "bad.ini").c_str(), HKEY{}), 0);
}
} // namespace
