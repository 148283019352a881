/*
 * Runs the disc launcher in-process against a scratch folder and checks its return value and the
 * processes it tried to start. A test writes an INI file and a mount table, calls Run, and reads
 * the start requests from fRecorder, so no setup program really runs. The return value is 0 when a
 * needed setting is missing and 1 once the settings are complete, even if nothing was started. The
 * derived fixture adds a fixed screen size and scripted answers for the insert-disc dialog.
 */
#include "launchers/disc/DiscLauncher.h"

#include "launchers/disc/InsertDiscDialog.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/system/Drives.h"
#include "platform/system/Process.h"
#include "platform/system/SystemFacts.h"
#include "platform/window/MessageQueue.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using RArguments = std::vector<std::string>;

// The launcher as <scratch>/apps/Disc, two optical drives D and E mounted on
// empty folders, and a disc (a folder with data/check.dat and setup.exe)
// that a test mounts when it wants the disc in.
class DiscLauncherTest : public ::testing::Test
{
protected:
    // The table's path is handed over before the file exists; the Mount call at the end of the
    // constructor writes it.
    DiscLauncherTest() : fTable(fScratch.Path() + "mounts"), fStarter(fRecorder)
    {
        fDriveD = fScratch.Path() + "drive-d";
        fDriveE = fScratch.Path() + "drive-e";
        fDisc = fScratch.Path() + "disc";
        for (const std::string& folder : {fDriveD, fDriveE, fDisc + "/data", fScratch.Path() + "apps"})
            fs::create_directories(folder);
        std::ofstream(fDisc + "/data/check.dat") << "disc";
        std::ofstream(fDisc + "/setup.exe") << "#!/bin/sh\n";
        // A file made by ofstream has no execute permission, so it is added here.
        fs::permissions(fDisc + "/setup.exe", fs::perms::owner_all);
        Mount({fDriveD, fDriveE});
    }

    // Writes the whole table anew, so a call replaces the earlier mounts. Position decides the
    // letter: the first mount point becomes D and the second E. The ext4 row stands for an
    // ordinary disk and takes no letter. Paths are written unescaped, so a blank in one would
    // split the field.
    void Mount(const std::vector<std::string>& mountPoints) const
    {
        std::ofstream table(fScratch.Path() + "mounts");
        table << "/dev/sda1 / ext4 rw 0 0\n";
        for (const std::string& mountPoint : mountPoints)
            table << "/dev/sr0 " << mountPoint << " iso9660 ro 0 0\n";
    }

    // Replaces the file if it is already there. The default name is the program path used by Run
    // with .ini added.
    void WriteIni(const std::string& text, const std::string& name = "Disc.ini") const
    {
        std::ofstream(fScratch.Path() + "apps/" + name) << text;
    }

    // The fixture creates no file apps/Disc; the path matters for finding the INI file beside it.
    int Run(const RArguments& arguments = {"Designer"}) const
    {
        return RunDiscLauncher(ModuleTable::ProgramModule(), fScratch.Path() + "apps/Disc", arguments);
    }

    // Declaration order matters: the mount table needs the scratch path, and the starter needs the
    // recorder. Destruction runs the other way round, so the recorder outlives the starter that
    // refers to it.
    CScratchFolder fScratch;
    RScopedMountTable fTable;
    RSpawnRecorder fRecorder;
    RScopedProcessStarter fStarter;
    std::string fDriveD;
    std::string fDriveE;
    std::string fDisc;
};

// The paths are upper case with backslashes while the disc folder holds data/check.dat and
// setup.exe, so finding them depends on a lookup that ignores case.
constexpr const char* kDiscSection = "[Designer]\n"
                                     "Name=Designer\n"
                                     "FileCheck=D:\\DATA\\CHECK.DAT\n"
                                     "Exe=D:\\SETUP.EXE\n"
                                     "Message=Insert the Designer disc.\n";

TEST_F(DiscLauncherTest, TheDiscInAnotherDriveStartsTheProgramThereInItsFolder)
{
    WriteIni(kDiscSection);
    // The disc is second in the table and thus E, though the INI file says D. FileCheck is found
    // on E, and Exe moves to that drive with it.
    Mount({fDriveD, fDisc});
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(fRecorder.records.size(), 1u);
    EXPECT_EQ(fRecorder.records[0].arguments, RArguments{fDisc + "/setup.exe"});
    EXPECT_EQ(fRecorder.records[0].folder, fDisc);
}

TEST_F(DiscLauncherTest, TheIniFileIsTheProgramsOwnPathWithIniAdded)
{
    // Only the upper-cased name of the old rule holds the section.
    WriteIni("[Designer]\nName=x\nFileCheck=" + fDisc + "/data/check.dat\nExe=" + fDisc + "/setup.exe\n",
             "DISC.INI");
    // On a case-sensitive file system DISC.INI is a different file from Disc.ini, so no settings
    // are found.
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(fRecorder.records.empty());

    // The section name is in lower case here and still matches the argument Designer.
    WriteIni("[designer]\nName=x\nFileCheck=" + fDisc + "/data/check.dat\nExe=" + fDisc + "/setup.exe\n");
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(fRecorder.records.size(), 1u);
    EXPECT_EQ(fRecorder.records[0].arguments, RArguments{fDisc + "/setup.exe"});
}

TEST_F(DiscLauncherTest, AMissingSettingEndsWithZeroAndStartsNothing)
{
    const std::string check = "FileCheck=" + fDisc + "/data/check.dat\n";
    const std::string exe = "Exe=" + fDisc + "/setup.exe\n";
    struct RCase
    {
        const char* name;
        std::string ini;
        RArguments arguments;
    };
    // Each case lacks one thing. Exe has to stand in the section itself and is not taken from
    // [Product], and the arguments Designer and 2 ask for a section "Designer 2" that is not
    // there.
    const RCase cases[] = {
        {"no argument", "[Designer]\nName=x\n" + check + exe, {}},
        {"no Name", "[Designer]\n" + check + exe, {"Designer"}},
        {"no FileCheck", "[Designer]\nName=x\n" + exe, {"Designer"}},
        {"no Exe, even with the product's",
         "[Designer]\nName=x\n" + check + "[Product]\n" + exe,
         {"Designer"}},
        {"another section", "[Designer]\nName=x\n" + check + exe, {"Designer", "2"}},
    };
    for (const RCase& test : cases)
    {
        WriteIni(test.ini);
        EXPECT_EQ(Run(test.arguments), 0) << test.name;
    }
    // Removes the file left by the last case, so that this run has no INI file at all.
    fs::remove(fScratch.Path() + "apps/Disc.ini");
    EXPECT_EQ(Run(), 0) << "no INI file";
    EXPECT_TRUE(fRecorder.records.empty());
}

TEST_F(DiscLauncherTest, TheSectionIsTheArgumentsJoinedByBlanks)
{
    WriteIni("[Designer Deluxe 2]\nName=x\nFileCheck=" + fDisc + "/data/check.dat\nExe=" + fDisc +
             "/setup.exe\n");
    // Three arguments become the one section name "Designer Deluxe 2".
    EXPECT_EQ(Run({"Designer", "Deluxe", "2"}), 1);
    EXPECT_EQ(fRecorder.records.size(), 1u);
}

// The drive where FileCheck was found replaces the one in Exe only if both are written with a
// drive letter. The disc is E throughout and D is empty.
TEST_F(DiscLauncherTest, OnlyADrivePathTakesTheDriveWhereTheDiscWasFound)
{
    fs::create_directories(fScratch.Path() + "tools");
    std::ofstream(fScratch.Path() + "tools/setup") << "#!/bin/sh\n";
    fs::permissions(fScratch.Path() + "tools/setup", fs::perms::owner_all);
    Mount({fDriveD, fDisc});
    const std::string plainCheck = fDisc + "/data/check.dat";
    const std::string plainExe = fScratch.Path() + "tools/setup";
    struct RCase
    {
        std::string check;
        std::string exe;
        // Left empty where no process is expected to start.
        std::string started;
    };
    const RCase cases[] = {
        {"D:\\data\\check.dat", plainExe, plainExe},         // a plain Exe is never patched
        {plainCheck, "D:\\setup.exe", ""},                   // nor a plain FileCheck: D has no setup.exe
        {plainCheck, "E:\\setup.exe", fDisc + "/setup.exe"}, // the drive as written
        {"E:\\data\\check.dat", "D:\\setup.exe", fDisc + "/setup.exe"}, // found as written: E
    };
    for (const RCase& test : cases)
    {
        // The recorder keeps its entries between runs, so they are cleared for the size check
        // below to count this case alone.
        fRecorder.records.clear();
        WriteIni("[Designer]\nName=x\nFileCheck=" + test.check + "\nExe=" + test.exe + "\n");
        // The result is 1 even in the case where Exe does not exist and nothing starts.
        EXPECT_EQ(Run(), 1) << test.check << " " << test.exe;
        if (test.started.empty())
        {
            EXPECT_TRUE(fRecorder.records.empty()) << test.exe;
            continue;
        }
        ASSERT_EQ(fRecorder.records.size(), 1u) << test.exe;
        EXPECT_EQ(fRecorder.records[0].arguments, RArguments{test.started});
    }
}

// The insert-disc dialog, scripted.
class InsertDiscDialogTest : public DiscLauncherTest
{
protected:
    // The callback turns whatever the modal runner complains about into a test failure.
    InsertDiscDialogTest()
        : fFacts(ScreenOf(1000, 700)), fRunner([](const std::string& m) { ADD_FAILURE() << m; })
    {
    }

    // Sets just the screen size, which the centring check relies on, and leaves the other facts at
    // their defaults.
    static RSystemFacts ScreenOf(int width, int height)
    {
        RSystemFacts facts;
        facts.screenWidth = width;
        facts.screenHeight = height;
        return facts;
    }

    RScopedSystemFacts fFacts;
    RScriptedModalRunner fRunner;
};

// The first OK comes with the disc out: the dialog beeps and stays. The script then mounts the
// disc and the second OK ends the dialog and starts the program.
TEST_F(InsertDiscDialogTest, ShowsTheMessageCentredAndBeepsUntilTheDiscIsIn)
{
    WriteIni(kDiscSection);
    fRunner.Queue(kInsertDiscDialog, RDialogScript()
                                         .Do(
                                             [](CDialog& dialog)
                                             {
                                                 char text[256];
                                                 ::GetWindowText(dialog.GetSafeHwnd(), text, sizeof text);
                                                 EXPECT_STREQ(text,
                                                              "Designer"); // the title falls back to Name
                                                 dialog.GetDlgItemText(kInsertDiscMessage, text, sizeof text);
                                                 EXPECT_STREQ(text, "Insert the Designer disc.");
                                                 dialog.GetDlgItemText(IDOK, text, sizeof text);
                                                 EXPECT_STREQ(text, "&Ok");
                                                 dialog.GetDlgItemText(IDCANCEL, text, sizeof text);
                                                 EXPECT_STREQ(text, "&Annuleren");
                                                 RECT rect;
                                                 ::GetWindowRect(dialog.GetSafeHwnd(), &rect);
                                                 // Left plus right is twice the horizontal centre, so
                                                 // it equals the screen width for a centred window.
                                                 // An odd size costs one unit: 301 wide gives 349 +
                                                 // 650 = 999.
                                                 EXPECT_NEAR(rect.left + rect.right, 1000, 1);
                                                 EXPECT_NEAR(rect.top + rect.bottom, 700, 1);
                                             })
                                         .Click(IDOK)
                                         .Do(
                                             [this](CDialog& dialog)
                                             {
                                                 EXPECT_FALSE(dialog.IsModalEnded());
                                                 EXPECT_EQ(fRunner.Beeps(), std::vector<UINT>{0});
                                                 EXPECT_TRUE(fRecorder.records.empty());
                                                 // Mounted while the dialog is open, so the second OK
                                                 // has to look at the drives afresh.
                                                 Mount({fDriveD, fDisc});
                                             })
                                         .Click(IDOK));
    EXPECT_EQ(Run(), 1);
    fRunner.CheckAllUsed();
    ASSERT_EQ(fRecorder.records.size(), 1u);
    EXPECT_EQ(fRecorder.records[0].arguments, RArguments{fDisc + "/setup.exe"});
}

TEST_F(InsertDiscDialogTest, CancelEndsWithOneAndStartsNothing)
{
    WriteIni(kDiscSection);
    fRunner.Queue(kInsertDiscDialog, RDialogScript().Click(IDCANCEL));
    // Cancelling gives the same 1 as a started program; just the recorder tells the two apart.
    EXPECT_EQ(Run(), 1);
    fRunner.CheckAllUsed();
    EXPECT_TRUE(fRecorder.records.empty());
}

TEST_F(InsertDiscDialogTest, LeavingTheDialogWithTheDiscInStartsTheProgram)
{
    WriteIni(kDiscSection);
    // No button is clicked in this script: the deactivation message, sent once the disc is in, has
    // to end the dialog by itself.
    fRunner.Queue(kInsertDiscDialog, RDialogScript().Do(
                                         [this](CDialog& dialog)
                                         {
                                             // Coming back without the disc changes nothing.
                                             dialog.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
                                             EXPECT_FALSE(dialog.IsModalEnded());
                                             // The disc is now the sole mount and therefore D, the
                                             // drive the INI file names.
                                             Mount({fDisc});
                                             dialog.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
                                         }));
    EXPECT_EQ(Run(), 1);
    fRunner.CheckAllUsed();
    ASSERT_EQ(fRecorder.records.size(), 1u);
    EXPECT_EQ(fRecorder.records[0].folder, fDisc);
}

TEST_F(InsertDiscDialogTest, WithoutAMessageNoDialogOpens)
{
    // Name and FileCheck come from the product's section; Title would be Name.
    WriteIni("[Designer]\nExe=D:\\SETUP.EXE\n[Product]\nName=Designer\nFileCheck=D:\\DATA\\CHECK.DAT\n");
    // The disc is out and there is no Message, so the launcher gives up quietly, with 1 and no
    // start.
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(fRecorder.records.empty());
    // With the same INI file and the disc in D, the program starts, which shows that the settings
    // from both sections were complete.
    Mount({fDisc});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(fRecorder.records.size(), 1u);
}
} // namespace
