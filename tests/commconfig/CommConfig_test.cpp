/*
 * Checks locating, writing, reading and verifying the settings against real files under a
 * temporary store root. The store root is shared by the whole process, so the fixture saves the
 * old one, points it at its own directory and puts it back. In the round trip a locator supplies
 * the path and root number that the set and get calls are then given.
 */
#include "commconfig/CommConfig.h"

#include "platform/system/StoreRoot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

class CommConfigTest : public testing::Test
{
protected:
    void SetUp() override
    {
        fPrevious = StoreRoot();
        // The process id keeps test programs that run at the same time out of each other's
        // directory.
        fRoot = fs::temp_directory_path() / ("commconfig-" + std::to_string(::getpid()));
        fs::remove_all(fRoot);
        SetStoreRoot(fRoot.string() + "/");
    }
    void TearDown() override
    {
        SetStoreRoot(fPrevious);
        fs::remove_all(fRoot);
    }
    static CommConfigRecord Complete()
    {
        CommConfigRecord record{};
        std::strcpy(record.address, "anna@example.org");
        std::strcpy(record.name, "Anna");
        std::strcpy(record.server, "mail.example.org");
        return record;
    }
    std::string fPrevious;
    fs::path fRoot;
};

TEST_F(CommConfigTest, LocatorsNameTheTwoFilesUnderTheStoreRoot)
{
    char path[260] = "";
    // Starts at 7 so that the 0 checked below must have been written by the call.
    int root = 7;
    ASSERT_NE(GetNIMBRELParamCfgLocDLL(path, sizeof path, &root, 0), 0);
    EXPECT_EQ(std::string(path), fRoot.string() + "/KRSTORE/SCOPEUSR/SOFTWARE/KettSoft/The InFa/NIMBREL.INI");
    EXPECT_EQ(root, 0);
    ASSERT_NE(GetNIMBRELInternalCfgLocDLL(path, sizeof path, &root, 0), 0);
    EXPECT_EQ(std::string(path), fRoot.string() + "/KRSTORE/SCOPELOC/SOFTWARE/KettSoft/The InFa/NIMBREL.INI");
    // Eight bytes cannot hold the path, and the call has to say so by returning 0.
    char small[8];
    EXPECT_EQ(GetNIMBRELParamCfgLocDLL(small, sizeof small, &root, 0), 0);
}

TEST_F(CommConfigTest, RecordRoundTripsInAPrivateFile)
{
    char path[260];
    int root = 0;
    ASSERT_NE(GetNIMBRELParamCfgLocDLL(path, sizeof path, &root, 0), 0);
    CommConfigRecord record = Complete();
    std::strcpy(record.browser, "/usr/bin/firefox");
    record.port = 2525;
    ASSERT_NE(comm_cfgSetConfigurationDLL(&record, path, root), 0);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path, &info), 0);
    // Masking with 0777 drops the file type bits; 0600 lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    CommConfigRecord read;
    // The filler has no terminator, so the string checks also show that the call ended each string
    // itself.
    std::memset(&read, 'x', sizeof read);
    ASSERT_NE(comm_cfgGetConfigurationDLL(&read, path, root), 0);
    EXPECT_STREQ(read.address, "anna@example.org");
    EXPECT_STREQ(read.name, "Anna");
    EXPECT_STREQ(read.server, "mail.example.org");
    EXPECT_STREQ(read.browser, "/usr/bin/firefox");
    EXPECT_EQ(read.port, 2525);
}

TEST_F(CommConfigTest, MissingFileGivesEmptyFields)
{
    CommConfigRecord read;
    std::memset(&read, 'x', sizeof read);
    // A file that is not there counts as success, with the filler replaced by empty strings.
    ASSERT_NE(comm_cfgGetConfigurationDLL(&read, (fRoot / "none.ini").c_str(), 0), 0);
    EXPECT_STREQ(read.address, "");
    EXPECT_STREQ(read.browser, "");
}

TEST_F(CommConfigTest, VerifyNeedsWhatTheKindNeeds)
{
    NetConnectionConfig direct;
    direct.IPConnectionType = 1;
    NetConnectionConfig none;
    none.IPConnectionType = 0;
    struct RCase
    {
        const char* what;
        void (*change)(CommConfigRecord&);
        const NetConnectionConfig* config;
        int email;
        int web;
    };
    // Mail needs an address, a name, a server and a connection type other than 0; web fails only
    // for the connection type. The last row fills the address with no terminator at all, which
    // must be refused as mail.
    const RCase cases[] = {
        {"complete", [](CommConfigRecord&) {}, &direct, 1, 1},
        {"bad address", [](CommConfigRecord& r) { std::strcpy(r.address, "anna"); }, &direct, 0, 1},
        {"no name", [](CommConfigRecord& r) { r.name[0] = '\0'; }, &direct, 0, 1},
        {"no server", [](CommConfigRecord& r) { r.server[0] = '\0'; }, &direct, 0, 1},
        {"connection type 0", [](CommConfigRecord&) {}, &none, 0, 0},
        {"address filling its field",
         [](CommConfigRecord& r) { std::memset(r.address, 'a', sizeof r.address); }, &direct, 0, 1},
    };
    for (const RCase& item : cases)
    {
        CommConfigRecord record = Complete();
        item.change(record);
        EXPECT_EQ(comm_cfgVerifyEmailConfigDLL(&record, item.config), item.email) << item.what;
        EXPECT_EQ(comm_cfgVerifyConfigDLL(&record, item.config, kCommConfigEmail), item.email) << item.what;
        EXPECT_EQ(comm_cfgVerifyConfigDLL(&record, item.config, kCommConfigWeb), item.web) << item.what;
    }
}
} // namespace
