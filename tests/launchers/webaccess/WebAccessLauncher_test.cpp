/*
 * Drives the launcher from start-up to the browser's start: the first configuration, the
 * single-copy rule, automatic configuration, the hand-off of an old dialer to the sibling program,
 * and a full run with a click on the main button. Most tests prepare the INI file, registry or
 * shared store, call InitializeLauncher and then look at the INI file or the window. Those with a
 * window must pump messages, because its first actions happen only then.
 */
#include "launchers/webaccess/WebAccessLauncher.h"

#include "commconfig/CommConfig.h"
#include "launchers/webaccess/ConfigurationDialog.h"
#include "launchers/webaccess/store/SharedConfiguration.h"
#include "launchers/webaccess/store/StoreLocation.h"
#include "netlib/NetApi.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/system/Files.h"
#include "platform/system/Process.h"
#include "platform/system/SingleInstance.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"
#include "platform/window/Window.h"
#include "tests/launchers/webaccess/LauncherFixture.h"

#include <QCoreApplication>

#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>

namespace
{
using WebAccessLauncherTest = LauncherFixture;

TEST_F(WebAccessLauncherTest, SettingsThatCannotBeUsedOpenTheConfigurationFirst)
{
    RScriptedModalRunner runner([](const std::string& message) { ADD_FAILURE() << message; });
    // Queued before the window exists, so the modal dialog finds its answer waiting and does not
    // block. There is no INI file, which leaves the settings without a browser.
    runner.Queue(kConfigureDialog, RDialogScript().Click(IDCANCEL));
    InitializeLauncher(fSettings.instance);
    const HWND window = CreateLauncherWindow(SW_SHOWNORMAL);
    // The window has to survive its own creation; the cancelled dialog closes it only during the
    // pump below.
    ASSERT_TRUE(IsWindow(window));
    PumpPostedMessages();
    runner.CheckAllUsed();
    EXPECT_FALSE(IsWindow(window)) << "cancelling the configuration closes the launcher";
}

TEST_F(WebAccessLauncherTest, ASecondStartAsksTheFirstCopyToComeForward)
{
    // The test itself plays the first copy by holding the token before the launcher starts.
    RSingleInstanceToken first("brellin32");
    ASSERT_TRUE(first.IsHeld());
    int raised = 0;
    ASSERT_TRUE(first.OnRaiseRequest([&raised] { ++raised; }));
    EXPECT_EQ(RunWebAccessLauncher(fSettings.instance, "", SW_SHOWNORMAL), 0);
    // The request arrives through Qt's event loop, so events must be processed until it does. 100
    // tries of 10 ms give it at least a second.
    for (int attempt = 0; attempt < 100 && raised == 0; ++attempt)
    {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(std::filesystem::exists(fSettings.iniPath)) << "the second copy touched nothing";
}

// With type 1 the trail goes from win.ini to netscape.ini, and the browser is taken to lie in the
// same folder. No NETSCAPE.EXE is created here, so the path is stored without the program being
// there.
TEST_F(WebAccessLauncherTest, AutomaticConfigurationFindsTheBrowserOnce)
{
    const std::string netscape = fScratch.Path() + "netscape/";
    std::filesystem::create_directories(netscape);
    std::ofstream(netscape + "netscape.ini") << "[Main]\nHome Page=http://home.example.org/\n";
    std::ofstream(fScratch.Root() + "win.ini") << "[Netscape]\nini=" << netscape << "netscape.ini\n";
    WriteIni("[AutoConfigure]\nBrowserType=1\n");
    InitializeLauncher(fSettings.instance);
    EXPECT_EQ(Ini("Connect", "Browse"), netscape + "NETSCAPE.EXE");
    EXPECT_EQ(Ini("Connect", "Steps"), "1");
    // The tilde is what Ini returns for a key that does not exist.
    EXPECT_EQ(Ini("AutoConfigure", "BrowserType"), "~") << "the section goes after use";
}

// With type 2 the folder comes from the registry. A default dial-up connection is present too, so
// the result is two steps with its dial-up command, where the test before got one step.
TEST_F(WebAccessLauncherTest, AutomaticConfigurationFromTheRegistryDialsTheDefaultConnection)
{
    SeedKey(HKEY_CURRENT_USER, "SOFTWARE\\Netscape\\Netscape Navigator\\Main", "Install Directory",
            "/opt/netscape");
    SeedKey(HKEY_CLASSES_ROOT, "CLSID\\{992CFFA0-F557-101A-88EC-00DD010CCC48}");
    SeedKey(HKEY_CURRENT_USER, "RemoteAccess", "Default", "Office");
    WriteIni("[AutoConfigure]\nBrowserType=2\n");
    InitializeLauncher(fSettings.instance);
    EXPECT_EQ(Ini("Connect", "Browse"), "/opt/netscape/NETSCAPE.EXE");
    EXPECT_EQ(Ini("Connect", "Steps"), "2");
    EXPECT_EQ(Ini("Connect", "Connect"), MakeDialUpCommand("Office"));
}

TEST_F(WebAccessLauncherTest, ASixteenBitDialerIsHandedToTheSiblingWhenItCanStart)
{
    const std::string oldDialer = fScratch.Path() + "old dialer.exe";
    // Two letters and 62 zeros fill the 64-byte header, so the new-header offset is 0 and the
    // program counts as 16-bit.
    std::ofstream(oldDialer) << "MZ" << std::string(62, '\0') << "NE";
    int root = 0;
    char machinePath[512];
    GetNIMBRELInternalCfgLocDLL(machinePath, sizeof machinePath, &root, 0);
    NetConnectionConfig config;
    // Type 6 with startDialer 1 is imported as two steps with another dialer, the case in which
    // the dialer's program is examined.
    config.IPConnectionType = 6;
    config.startDialer = 1;
    // Quoted because the file name contains a blank.
    std::snprintf(config.IPConnectionString, sizeof config.IPConnectionString, "\"%s\"", oldDialer.c_str());
    netSetConfig(&config);
    CreateStoreFolders(machinePath);
    netSaveConfig(machinePath, HKEY());
    CommConfigRecord user{};
    std::strcpy(user.browser, "browser");
    char userPath[512];
    GetNIMBRELParamCfgLocDLL(userPath, sizeof userPath, &root, 0);
    comm_cfgSetConfigurationDLL(&user, userPath, 0);

    // The failing round comes first and must leave the stored settings usable, since the second
    // round starts from the same store.
    for (const bool siblingStarts : {false, true})
    {
        RSpawnRecorder recorder;
        recorder.failStarts = !siblingStarts;
        RScopedProcessStarter starter(recorder);
        InitializeLauncher(fSettings.instance);
        const HWND window = CreateLauncherWindow(SW_SHOWNORMAL);
        PumpPostedMessages();
        EXPECT_EQ(IsWindow(window), siblingStarts ? FALSE : TRUE)
            << "a failed hand-off leaves the launcher open";
        if (siblingStarts)
        {
            ASSERT_EQ(recorder.records.size(), 1u);
            // The sibling is started from the program's own folder and without arguments.
            EXPECT_EQ(recorder.records[0].arguments, std::vector<std::string>{ProgramFolder() + "brellin16"});
        }
        // Needed for the first round, in which the window is still open.
        DestroyWindow(window);
    }
}

// The start-up pumps messages before the main window exists (the network
// library's start waits so): the timer fires again until there is a button.
void ClickAccessTheWeb(HWND, UINT, std::uintptr_t id, DWORD)
{
    const HWND button = GetDlgItem(TheLauncherSettings().mainWindow, kAccessWebButton);
    if (!button)
        return;
    // Stopped before the click, because the click may pump messages and the timer would then press
    // the button again.
    KillTimer(HWND(), id);
    SendMessage(button, BM_CLICK, 0, 0);
}

// The browser is a script that writes each argument on a line of its own, so the test sees exactly
// how the command was split. The run goes from the stored settings through the import, the click
// and the start to the export at the end.
TEST_F(WebAccessLauncherTest, AccessTheWebRunsTheStoredBrowserAndStoresTheSettingsBack)
{
    const std::string record = fScratch.Path() + "browser-arguments.txt";
    const std::string browser =
        Script("my browser", "for a in \"$@\"; do echo \"$a\"; done > \"" + record + "\"");
    int root = 0;
    CommConfigRecord user{};
    std::snprintf(user.browser, sizeof user.browser, "\"%s\" --new", browser.c_str());
    char userPath[512];
    GetNIMBRELParamCfgLocDLL(userPath, sizeof userPath, &root, 0);
    ASSERT_EQ(comm_cfgSetConfigurationDLL(&user, userPath, 0), 1);
    char machinePath[512];
    GetNIMBRELInternalCfgLocDLL(machinePath, sizeof machinePath, &root, 0);
    NetConnectionConfig config;
    config.IPConnectionType = 1;
    netSetConfig(&config);
    CreateStoreFolders(machinePath);
    netSaveConfig(machinePath, HKEY());
    WriteIni("[Web]\nURL=www.example.org/start page\n");
    const auto before = std::filesystem::last_write_time(userPath);

    // Set beforehand, because RunWebAccessLauncher returns only when the launcher has closed. The
    // timer belongs to no window, as none exists yet.
    SetTimer(HWND(), 0, 10, ClickAccessTheWeb);
    EXPECT_EQ(RunWebAccessLauncher(fSettings.instance, "", SW_SHOWNORMAL), 0);
    std::string arguments;
    // The browser runs as a separate process and may still be writing when the launcher returns.
    // 200 tries of 20 ms allow it about four seconds.
    for (int attempt = 0; attempt < 200 && arguments.empty(); ++attempt)
    {
        std::ifstream stream(record);
        std::ostringstream text;
        text << stream.rdbuf();
        arguments = text.str();
        if (arguments.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Two lines mean two arguments: the option from the stored command, and the page with its
    // scheme added and its blank kept.
    EXPECT_EQ(arguments, "--new\nhttp://www.example.org/start page\n");
    EXPECT_GE(std::filesystem::last_write_time(userPath), before);
    CommConfigRecord read{};
    comm_cfgGetConfigurationDLL(&read, userPath, 0);
    EXPECT_STREQ(read.browser, user.browser);
}
} // namespace
