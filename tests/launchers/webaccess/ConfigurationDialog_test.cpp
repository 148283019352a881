#include "launchers/webaccess/ConfigurationDialog.h"

#include "launchers/webaccess/LauncherText.h"
#include "launchers/webaccess/store/SharedConfiguration.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/system/Registry.h"
#include "tests/launchers/webaccess/LauncherFixture.h"

#include <cstdlib>
#include <cstring>

namespace
{
// The dialogs scripted, with a desktop whose opener handles text files only.
class ConfigurationDialogTest : public LauncherFixture
{
protected:
    ConfigurationDialogTest() : fRunner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        const std::string bin = fScratch.Path() + "bin";
        std::filesystem::create_directories(bin);
        fOpener = bin + "/xdg-open";
        std::ofstream(fOpener) << "#!/bin/sh\n";
        std::filesystem::permissions(fOpener, std::filesystem::perms::owner_all);
        // Answers the two queries for a file's type and for a type's default application. The .txt
        // pattern must come before the general filetype one, since the shell takes the first
        // match. For application/x-unknown the default query prints nothing, so such a file has no
        // application to open it.
        std::ofstream(bin + "/xdg-mime") << "#!/bin/sh\n"
                                            "case \"$2 $3\" in\n"
                                            "  filetype*.txt) echo text/plain ;;\n"
                                            "  filetype*) echo application/x-unknown ;;\n"
                                            "  'default text/plain') echo editor.desktop ;;\n"
                                            "esac\n";
        std::filesystem::permissions(bin + "/xdg-mime", std::filesystem::perms::owner_all);
        // Saved before PATH is changed, for the destructor. The scratch folder goes in front so
        // that its tools are found before the installed ones.
        fPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin + ":" + fPath).c_str(), 1);
        fBrowser = Script("browser");
    }
    // The environment belongs to the whole process, so later tests would otherwise search a
    // scratch folder that is no longer theirs.
    ~ConfigurationDialogTest() override { ::setenv("PATH", fPath.c_str(), 1); }

    // With this key present, Two Step offers the list of dial-up connections first; without it,
    // the file chooser for a dialer opens at once.
    static void SeedDialUpNetworking()
    {
        SeedKey(HKEY_CLASSES_ROOT, "CLSID\\{992CFFA0-F557-101A-88EC-00DD010CCC48}");
    }

    // The script for one file chooser: select the path, then confirm.
    RDialogScript ChooseFile(const std::string& path) const
    {
        return RDialogScript().Do(SelectFile(path)).Click(IDOK);
    }

    // Scripts and message box answers must be queued before this call. A queued script that was
    // never played is reported here, so a dialog that fails to open does not go unnoticed.
    bool Run()
    {
        const bool confirmed = RunConfigurationDialog(fSettings);
        fRunner.CheckAllUsed();
        return confirmed;
    }

    RScriptedModalRunner fRunner;
    std::string fOpener;
    std::string fPath;
    std::string fBrowser;
};

// One chooser is enough here. The choice has to reach both the INI file and the settings object,
// which the caller goes on using.
TEST_F(ConfigurationDialogTest, OneStepWritesTheBrowserAndItsSteps)
{
    fRunner.Queue(kConfigureDialog, RDialogScript().Click(kOneStepButton));
    fRunner.Queue(kOpenDialogName, ChooseFile(fBrowser));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Ini("Connect", "Browse"), fBrowser);
    EXPECT_EQ(Ini("Connect", "Steps"), "1");
    EXPECT_EQ(Ini("Connect", "ConnectionType"), "1");
    EXPECT_EQ(fSettings.browseCommand, fBrowser);
}

TEST_F(ConfigurationDialogTest, ATextFileAsDialerIsOpenedByTheDesktopsOpener)
{
    // The blank in the name makes the quotes in the expected command necessary.
    const std::string notes = fScratch.Path() + "dial notes.txt";
    std::ofstream(notes) << "call the provider";
    fRunner.Queue(kConfigureDialog, RDialogScript().Click(kTwoStepButton));
    // Choosers are answered in the order queued: the dialer first, then the browser.
    fRunner.Queue(kOpenDialogName, ChooseFile(notes));
    fRunner.Queue(kOpenDialogName, ChooseFile(fBrowser));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Ini("Connect", "Connect"), fOpener + " \"" + notes + "\"");
    EXPECT_EQ(Ini("Connect", "Steps"), "2");
    EXPECT_EQ(Ini("Connect", "ConnectionType"), "5");
}

// The .bin file gets the type application/x-unknown, for which there is no default application.
// The dialer is then cleared in fSettings, while the INI file keeps old-dialer because the dialog
// is cancelled in the end.
TEST_F(ConfigurationDialogTest, AFileNothingOpensLeavesTheDialerAsItWas)
{
    WriteIni("[Connect]\nConnect=old-dialer\n");
    fSettings.connectCommand = "old-dialer";
    const std::string data = fScratch.Path() + "dialer.bin";
    std::ofstream(data) << "x";
    fRunner.Queue(kConfigureDialog, RDialogScript()
                                        .Click(kTwoStepButton)
                                        .Do(
                                            [this](CDialog& dialog)
                                            {
                                                EXPECT_FALSE(dialog.IsModalEnded());
                                                EXPECT_EQ(fSettings.connectCommand, "");
                                                // The type has already changed in memory although no
                                                // usable dialer was chosen.
                                                EXPECT_EQ(fSettings.connectionType, 5);
                                                EXPECT_EQ(Ini("Connect", "Connect"), "old-dialer");
                                            })
                                        .Click(IDCANCEL));
    fRunner.Queue(kOpenDialogName, ChooseFile(data));
    fRunner.Queue(kOpenDialogName, RDialogScript().Click(IDCANCEL)); // the browser chooser
    EXPECT_FALSE(Run());
}

TEST_F(ConfigurationDialogTest, ADialUpConnectionIsPickedFromTheList)
{
    SeedDialUpNetworking();
    // The list keeps the order in which these are added, so Home, though first by alphabet, is the
    // second entry.
    SeedKey(HKEY_CURRENT_USER, "RemoteAccess\\Addresses", "Office");
    SeedKey(HKEY_CURRENT_USER, "RemoteAccess\\Addresses", "Home");
    fRunner.Queue(kConfigureDialog, RDialogScript().Click(kTwoStepButton));
    fRunner.Queue(kDialUpDialog,
                  RDialogScript()
                      .Click(IDOK) // nothing chosen: nothing happens
                      .Do(
                          [](CDialog& dialog)
                          {
                              EXPECT_FALSE(dialog.IsModalEnded());
                              EXPECT_EQ(dialog.SendDlgItemMessage(kConnectionList, LB_GETCOUNT), 2);
                              // List box indexes start at 0, so 1 selects Home.
                              dialog.SendDlgItemMessage(kConnectionList, LB_SETCURSEL, 1);
                          })
                      .Click(IDOK));
    fRunner.Queue(kOpenDialogName, ChooseFile(fBrowser));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Ini("Connect", "Connect"), MakeDialUpCommand("Home"));
    EXPECT_EQ(Ini("Connect", "ConnectionType"), "2");
    EXPECT_EQ(Ini("Connect", "Steps"), "2");
}

// Cancelling the list is not the end of Two Step: the dialer chooser follows. Cancelling that one
// too leads back to the main dialog, whose own Cancel ends the run, and no browser chooser is
// queued.
TEST_F(ConfigurationDialogTest, CancellingTheConnectionListOpensTheDialerChooser)
{
    SeedDialUpNetworking();
    fRunner.Queue(kConfigureDialog, RDialogScript().Click(kTwoStepButton).Click(IDCANCEL));
    fRunner.Queue(kDialUpDialog, RDialogScript().Click(IDCANCEL));
    fRunner.Queue(kOpenDialogName, RDialogScript().Click(IDCANCEL));
    EXPECT_FALSE(Run());
}

TEST_F(ConfigurationDialogTest, CompuServe3EndsInTheTwoStepPath)
{
    const std::string cis = fScratch.Path() + "cis.ini";
    // The browser is found in two hops: CIS in cserve.ini names this file, and its http entry
    // holds the command. The trailing %s is not part of the expected browse command.
    std::ofstream(cis) << "[External Applications]\nhttp=/opt/cs3/browser %s\n";
    std::ofstream(fScratch.Root() + "cserve.ini") << "[CS3]\nCIS=" << cis << "\n";
    fRunner.QueueMessageBoxAnswer(IDOK);
    fRunner.Queue(kConfigureDialog, RDialogScript()
                                        .Click(kCompuServeButton)
                                        .Do([](CDialog&) { PumpPostedMessages(); })
                                        .Do(
                                            [this](CDialog& dialog)
                                            {
                                                EXPECT_FALSE(dialog.IsModalEnded());
                                                EXPECT_EQ(fSettings.browseCommand, "/opt/cs3/browser");
                                            })
                                        .Click(IDCANCEL));
    fRunner.Queue(kOpenDialogName, RDialogScript().Click(IDCANCEL)); // Two Step's dialer chooser
    EXPECT_FALSE(Run());
    // One box is expected, and its answer was queued before the run.
    ASSERT_EQ(fRunner.MessageBoxes().size(), 1u);
    EXPECT_EQ(fRunner.MessageBoxes()[0].text, LauncherString(fSettings.instance, 1012, ""));
    EXPECT_EQ(fRunner.MessageBoxes()[0].caption, "Internet Access");
}

// No files of either service are set up, so each button brings one message box, in click order.
// The dialog must survive both, as the closing Cancel still needs it.
TEST_F(ConfigurationDialogTest, MissingServicesAreToldAndTheDialogStays)
{
    fRunner.QueueMessageBoxAnswer(IDOK);
    fRunner.QueueMessageBoxAnswer(IDOK);
    fRunner.Queue(kConfigureDialog,
                  RDialogScript().Click(kAmericaOnlineButton).Click(kCompuServeButton).Click(IDCANCEL));
    EXPECT_FALSE(Run());
    ASSERT_EQ(fRunner.MessageBoxes().size(), 2u);
    EXPECT_EQ(fRunner.MessageBoxes()[0].text, LauncherString(fSettings.instance, 1043, ""));
    EXPECT_EQ(fRunner.MessageBoxes()[1].text, LauncherString(fSettings.instance, 1044, ""));
}

// AppPath in win.ini leads to the program folder. WAOL.EXE there becomes the browser and the
// socket file in TOOL becomes the Winsock entry, which is why both files are created first.
TEST_F(ConfigurationDialogTest, AmericaOnlineFoundThroughWinIniBringsItsSockets)
{
    const std::string aol = fScratch.Path() + "aol/";
    std::filesystem::create_directories(aol + "TOOL");
    std::ofstream(aol + "WAOL.EXE") << "x";
    std::ofstream(aol + "TOOL/AOLSOCK.AOL") << "x";
    std::ofstream(fScratch.Root() + "win.ini") << "[WAOL]\nAppPath=" << aol << "\n";
    // One click is the whole script: when the program is found, the dialog confirms and closes
    // without a chooser.
    fRunner.Queue(kConfigureDialog, RDialogScript().Click(kAmericaOnlineButton));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Ini("Connect", "Browse"), aol + "WAOL.EXE");
    EXPECT_EQ(Ini("TCPIP", "Winsock"), aol + "TOOL/AOLSOCK.AOL");
    EXPECT_EQ(Ini("Connect", "Steps"), "1");
    EXPECT_EQ(Ini("Connect", "ConnectionType"), "3");
}
} // namespace
