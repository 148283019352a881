/*
 * Checks the exchange between the launcher's INI file and the store it shares with other programs.
 * Import goes from the store to the INI file and Export goes back; the connection lies in the
 * machine part and the browser command in the user part. The tests seed one side, run one or both
 * directions and read the other side, to show which values are translated, which stay as they were
 * and who may read the files.
 */
#include "launchers/webaccess/store/SharedConfiguration.h"

#include "commconfig/CommConfig.h"
#include "launchers/webaccess/store/StoreLocation.h"
#include "launchers/webaccess/store/UserStore.h"
#include "netlib/NetApi.h"
#include "tests/launchers/webaccess/LauncherFixture.h"

#include <cstring>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// Both parts of the store as the configuration library names them.
class SharedConfigurationTest : public LauncherFixture
{
protected:
    // Asks the library for both paths instead of spelling them out, so the tests and the code
    // under test meet in the same files. LauncherFixture has set up the scratch store by then.
    SharedConfigurationTest()
    {
        int root = 0;
        GetNIMBRELParamCfgLocDLL(fUserPath, sizeof fUserPath, &root, 0);
        GetNIMBRELInternalCfgLocDLL(fMachinePath, sizeof fMachinePath, &root, 0);
    }

    void StoreConnection(std::uint32_t type, std::uint16_t startDialer, const std::string& connection,
                         std::uint32_t timeout = 60) const
    {
        NetConnectionConfig config;
        config.IPConnectionType = type;
        config.startDialer = startDialer;
        config.IPConnectionTimeout = timeout;
        std::strcpy(config.IPConnectionString, connection.c_str());
        std::strcpy(config.knownHostName, "known.example.org");
        // The library saves the configuration it holds in memory, so the record has to be set
        // before the save, and the folders must exist by then.
        netSetConfig(&config);
        CreateStoreFolders(fMachinePath);
        netSaveConfig(fMachinePath, HKEY());
    }
    NetConnectionConfig StoredConnection() const
    {
        NetConnectionConfig config;
        // Overwrites the library's configuration in memory with a fresh record first, so that
        // values left from an earlier set cannot pass for values read from the file.
        netSetConfig(&config);
        netLoadConfig(fMachinePath, HKEY());
        netGetConfig(&config);
        return config;
    }
    void Import() const { ImportSharedConfiguration(fSettings.instance, fSettings.iniPath.c_str()); }
    void Export() const { ExportSharedConfiguration(fSettings.instance, fSettings.iniPath.c_str()); }

    char fUserPath[512] = {};
    char fMachinePath[512] = {};
};

// The store holds the bare name, the INI file a whole command made from it. Importing gives two
// steps although startDialer is 0, and exporting must take the name out of the command again and
// leave startDialer at 0.
TEST_F(SharedConfigurationTest, ADialUpConnectionTravelsByItsName)
{
    StoreConnection(2, 0, "Office");
    Import();
    EXPECT_EQ(Ini("Connect", "Connect"), MakeDialUpCommand("Office"));
    EXPECT_EQ(Ini("Connect", "Steps"), "2");
    EXPECT_EQ(Ini("Connect", "ConnectionType"), "2");
    WriteIni("[Connect]\nSteps=2\nConnectionType=2\nConnect=" + MakeDialUpCommand("Office") + "\n");
    Export();
    const NetConnectionConfig stored = StoredConnection();
    EXPECT_STREQ(stored.IPConnectionString, "Office");
    EXPECT_EQ(stored.startDialer, 0u);
    EXPECT_STREQ(stored.knownHostName, "known.example.org") << "what the launcher does not hold stays";
}

// The other dialer is type 5 in the INI file and type 6 in the store, so the number has to be
// translated in each direction while the command, quotes included, passes unchanged.
TEST_F(SharedConfigurationTest, AnOtherDialerKeepsItsTypeBothWays)
{
    WriteIni("[Connect]\nSteps=2\nConnectionType=5\nConnect=\"/opt/my dialer\" --now\nBrowse=firefox\n");
    Export();
    NetConnectionConfig stored = StoredConnection();
    EXPECT_EQ(stored.IPConnectionType, 6u);
    EXPECT_EQ(stored.startDialer, 1u);
    EXPECT_STREQ(stored.IPConnectionString, "\"/opt/my dialer\" --now");
    // Emptied so that everything read below must have come from the store.
    WriteIni("");
    Import();
    EXPECT_EQ(Ini("Connect", "Steps"), "2");
    EXPECT_EQ(Ini("Connect", "ConnectionType"), "5");
    EXPECT_EQ(Ini("Connect", "Connect"), "\"/opt/my dialer\" --now");
    EXPECT_EQ(Ini("Connect", "Browse"), "firefox");

    // Stored as type 5 without dialling first: still the other dialer.
    StoreConnection(5, 0, "dialer");
    Import();
    EXPECT_EQ(Ini("Connect", "ConnectionType"), "5");
    // The step count follows startDialer for this dialer: 0 gives one step, whereas the 1 stored
    // above gave two.
    EXPECT_EQ(Ini("Connect", "Steps"), "1");
    Export();
    stored = StoredConnection();
    // The export writes the other dialer as 6 even when it was stored as 5.
    EXPECT_EQ(stored.IPConnectionType, 6u);
    EXPECT_STREQ(stored.IPConnectionString, "dialer");
}

// Two steps alone do not set startDialer; with type 5 the same step count stores 1.
TEST_F(SharedConfigurationTest, DialUpNetworkingInTwoStepsDoesNotStartADialer)
{
    WriteIni("[Connect]\nSteps=2\nConnectionType=2\nConnect=Home\n");
    Export();
    EXPECT_EQ(StoredConnection().startDialer, 0u);
}

// Both parts get a short value first, then an export with a command of 600 and a browser of 300
// characters. The old values must survive whole: a command cut to fit would be a different
// command.
TEST_F(SharedConfigurationTest, AValueTooLongForTheStoreLeavesTheStoredOne)
{
    StoreConnection(6, 1, "dialer");
    const std::string longCommand(600, 'x');
    WriteIni("[Connect]\nSteps=2\nConnectionType=5\nConnect=" + longCommand +
             "\nBrowse=" + std::string(300, 'b') + "\n");
    UserStoreRecord user;
    std::strcpy(user.browser, "firefox");
    WriteUserStore(user, fUserPath, HKEY());
    Export();
    EXPECT_STREQ(StoredConnection().IPConnectionString, "dialer");
    UserStoreRecord read;
    ReadUserStore(read, fUserPath, HKEY());
    EXPECT_STREQ(read.browser, "firefox");
}

// A TimeOut of 0 in the INI file is otherwise read as the default of 60 seconds. The round trip
// must not turn the stored 0 into that default.
TEST_F(SharedConfigurationTest, ADirectConnectionKeepsItsNoWait)
{
    StoreConnection(1, 0, "", 0);
    Import();
    Export();
    EXPECT_EQ(StoredConnection().IPConnectionTimeout, 0u);
}

// The user part also holds the mail settings of the other program. An export has to change the
// browser in that record and leave the address, server and port alone.
TEST_F(SharedConfigurationTest, BothProgramsShareTheBrowserAndTheConnection)
{
    CommConfigRecord record{};
    std::strcpy(record.address, "me@example.org");
    std::strcpy(record.name, "Me");
    std::strcpy(record.server, "mail.example.org");
    std::strcpy(record.browser, "prog --new");
    record.port = 2525;
    ASSERT_EQ(comm_cfgSetConfigurationDLL(&record, fUserPath, 0), 1);
    StoreConnection(1, 0, "");
    Import();
    EXPECT_EQ(Ini("Connect", "Browse"), "prog --new");
    EXPECT_EQ(Ini("Connect", "ConnectionType"), "1");

    WriteIni("[Connect]\nSteps=1\nConnectionType=1\nBrowse=\"/opt/My Browser/run\" -p\n");
    Export();
    CommConfigRecord read{};
    comm_cfgGetConfigurationDLL(&read, fUserPath, 0);
    EXPECT_STREQ(read.browser, "\"/opt/My Browser/run\" -p");
    EXPECT_STREQ(read.address, "me@example.org");
    EXPECT_STREQ(read.server, "mail.example.org");
    EXPECT_EQ(read.port, 2525u);

    // Walks the scratch folder after both directions have run: each file must lie below the store
    // root, and each store file must be readable and writable by its owner only.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fScratch.Path()))
    {
        if (!entry.is_regular_file())
            continue;
        EXPECT_TRUE(entry.path().string().starts_with(fScratch.Root())) << entry.path();
        if (entry.path().filename() == "NIMBREL.INI")
        {
            EXPECT_EQ(fs::status(entry).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
        }
    }
}
} // namespace
