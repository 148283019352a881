/*
 * Takes RCorvaneApplication through InitInstance and ExitInstance with chosen system facts,
 * library files and stored settings, and checks which alerts appear, what is loaded or installed
 * and what the exit leaves behind. Facts, settings and dialog answers have to be in place before
 * InitInstance, which reads the first two and shows its dialogs before it returns. Message boxes
 * pile up in the fixture's runner over a whole test, so loops that compare alerts note the count
 * before each case and look only at what came after it.
 */
#include "app/RCorvaneDocument.h"
#include "framework/core/RAlert.h"
#include "framework/graphics/RFont.h"
#include "framework/resources/RResourceManager.h"
#include "platform/window/CWnd.h"
#include "printing/RMergeFieldDialogs.h"
#include "tests/app/StartupTestSupport.h"

#include <functional>

namespace
{
// Read in two ways, through LibraryString with a null module and through ResourceString; the texts
// differ, so an alert shows which source it came from.
constexpr UINT kOwnMissingFile = 10345;

// One start: change edits a fresh set of passing facts, alerts holds the string ids expected in
// order. A warning gives an alert with starts true, a stop gives one with starts false.
struct RStartupCase
{
    const char* name;
    std::function<void(RSystemFacts&)> change;
    std::vector<UINT> alerts;
    bool starts;
};

TEST_F(StartupTest, SystemChecksStopOrWarnAtTheirBoundaries)
{
    // Limits are tried on both sides: 15,728,640 free bytes are 15 x 1,048,576 and pass, one byte
    // less gives 6509.
    const RStartupCase cases[] = {
        {"version 4.0 passes", [](RSystemFacts&) {}, {}, true},
        // The later checks would each alert too: none of them runs.
        {"version 0x3FF stops",
         [](RSystemFacts& f)
         {
             // Major 3 and minor 0xFF, packed as high and low byte, make 0x3FF, one below 0x400
             // for version 4.0.
             f.majorVersion = 3;
             f.minorVersion = 0xFF;
             f.processorType = PROCESSOR_INTEL_386;
             f.colourDepth = 8;
         },
         {6507},
         false},
        {"a 386 warns and runs",
         [](RSystemFacts& f) { f.processorType = PROCESSOR_INTEL_386; },
         {6508},
         true},
        {"exactly enough temporary space",
         [](RSystemFacts& f) { f.temporaryFreeBytes = 15'728'640; },
         {},
         true},
        {"one byte less warns", [](RSystemFacts& f) { f.temporaryFreeBytes = 15'728'639; }, {6509}, true},
        {"a relative temporary path warns without its free space",
         [](RSystemFacts& f)
         {
             // The alert must come from the path alone: the next case also has no free-space
             // figure, but keeps its path and expects no alert.
             f.temporaryPath = "tmp";
             f.temporaryFreeBytes.reset();
         },
         {6509},
         true},
        {"a failing free-space query says nothing",
         [](RSystemFacts& f) { f.temporaryFreeBytes.reset(); },
         {},
         true},
        {"no temporary folder says nothing", [](RSystemFacts& f) { f.temporaryPath.reset(); }, {}, true},
        {"800 x 600 at 16 bits passes",
         [](RSystemFacts& f)
         {
             // The lowest values that pass, all three at once; the cases below take one off each
             // in turn and stop.
             f.screenWidth = 800;
             f.screenHeight = 600;
             f.colourDepth = 16;
         },
         {},
         true},
        {"799 wide stops", [](RSystemFacts& f) { f.screenWidth = 799; }, {6512}, false},
        {"599 high stops", [](RSystemFacts& f) { f.screenHeight = 599; }, {6512}, false},
        {"15 bits stop before the size is looked at",
         [](RSystemFacts& f)
         {
             // Both values are too low. The single 6510, without a 6512, shows that the depth is
             // checked first and ends the start.
             f.colourDepth = 15;
             f.screenWidth = 640;
         },
         {6510},
         false},
    };
    for (const RStartupCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        RSystemFacts facts = PassingFacts();
        test.change(facts);
        m_Facts.reset();
        m_Facts.emplace(facts);
        // Used below as an offset into Alerts(), which relies on both lists growing together.
        const std::size_t before = m_Runner.MessageBoxes().size();
        // Only a start that passes the checks gets as far as the picker; after a stop the queued
        // answer would be left over.
        if (test.starts)
            QueueClosedPicker();
        AnswerAlerts(test.alerts.size());
        RCorvaneApplication application;
        EXPECT_EQ(application.InitInstance() != FALSE, test.starts);
        std::vector<std::string> expected;
        for (UINT id : test.alerts)
            expected.push_back(ResourceString(id));
        const std::vector<std::string> all = Alerts();
        // Skips the alerts of earlier cases. The 386 case, for example, has before = 1 from the
        // version stop, so only the second text is compared.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), expected);
        // ExitInstance is called after a failed InitInstance too, and its result then is 1.
        EXPECT_EQ(application.ExitInstance(), test.starts ? 0 : 1);
    }
}

// What is loaded or running after a stop, and after the framework's exit.
struct RStopCase
{
    const char* name;
    // The program folder is emptied for each case, so a library that is not copied cannot be
    // loaded from it.
    bool copyResourceLibrary;
    bool copyPickerLibrary;
    std::function<void(RSystemFacts&)> change;
    // A text and not an id, because the two missing-library cases use the same id from different
    // sources.
    std::string alert;
};

TEST_F(StartupTest, AStopAtEachStepIsUndoneByTheExit)
{
    const std::string program = m_Scratch.Path() + "program/";
    // Read before SetProgramFolder points elsewhere: it is the source of the copies and the folder
    // restored after each case.
    const std::filesystem::path built = ProgramFolder();
    // The last three cases have both libraries, so they stop with both loaded and the exit has two
    // to release.
    const RStopCase cases[] = {
        // The stopping checks would alert too: none of steps 3 to 7 runs.
        {"no resource library", false, true, [](RSystemFacts& f) { f.colourDepth = 8; },
         LibraryString(nullptr, kOwnMissingFile)},
        {"no picker library", true, false, [](RSystemFacts& f) { f.colourDepth = 8; },
         ResourceString(kOwnMissingFile)},
        {"old system", true, true, [](RSystemFacts& f) { f.majorVersion = 3; }, ResourceString(6507)},
        {"too few colours", true, true, [](RSystemFacts& f) { f.colourDepth = 8; }, ResourceString(6510)},
        {"small screen", true, true, [](RSystemFacts& f) { f.screenHeight = 480; }, ResourceString(6512)},
    };
    // With equal texts the first two cases could not show where their message was read from.
    ASSERT_NE(LibraryString(nullptr, kOwnMissingFile), ResourceString(kOwnMissingFile));
    for (const RStopCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::filesystem::remove_all(program);
        std::filesystem::create_directories(program);
        if (test.copyResourceLibrary)
            std::filesystem::copy_file(built / "Resource.dll", program + "Resource.dll");
        if (test.copyPickerLibrary)
            std::filesystem::copy_file(built / "Picker.dll", program + "Picker.dll");
        // A library of the same name in the current folder is never used.
        SetProgramFolder(program);
        RSystemFacts facts = PassingFacts();
        test.change(facts);
        m_Facts.reset();
        m_Facts.emplace(facts);
        const std::size_t before = m_Runner.MessageBoxes().size();
        AnswerAlerts(1);
        {
            // The block ends the application's life before the process-wide checks below it.
            RCorvaneApplication application;
            EXPECT_FALSE(application.InitInstance());
            // Without a new box, back() would give the text of the case before, or read an empty
            // list in the first case.
            ASSERT_EQ(m_Runner.MessageBoxes().size(), before + 1);
            EXPECT_EQ(m_Runner.MessageBoxes().back().text, test.alert);
            // A stop unloads nothing by itself: a library that was found stays loaded until
            // ExitInstance.
            EXPECT_EQ(application.GetResourceLibrary() != HMODULE(), test.copyResourceLibrary);
            // The picker library is loaded second. In the first case its file is in the folder,
            // yet it must not be loaded, because the resource library failed before it.
            EXPECT_EQ(application.GetPickerLibrary() != HMODULE(),
                      test.copyResourceLibrary && test.copyPickerLibrary);
            EXPECT_FALSE(application.GetOnlineServices().IsStarted());
            EXPECT_EQ(application.m_pMainWnd, nullptr);
            EXPECT_EQ(RMergeFieldChooser::GetInstalled(), nullptr);
            EXPECT_EQ(application.ExitInstance(), 1);
            EXPECT_EQ(application.GetResourceLibrary(), HMODULE());
            EXPECT_EQ(application.GetPickerLibrary(), HMODULE());
        }
        // Asks for the module itself, not the application's handle, so a load without its matching
        // free would show here.
        EXPECT_EQ(GetModuleHandle("Resource.dll"), HMODULE());
        EXPECT_EQ(GetModuleHandle("Picker.dll"), HMODULE());
        // Resource lookups must be back on the program's module, as the library they used is no
        // longer loaded.
        EXPECT_EQ(AfxGetResourceHandle(), ModuleTable::ProgramModule());
        EXPECT_TRUE(RResourceManager::GetResourceManager().GetResourceFiles().empty());
        SetProgramFolder(built.string());
    }
}

TEST_F(StartupTest, ACompleteStartRunsUntilExitAndTakesEverythingDown)
{
    QueueClosedPicker();
    // Starts at a value other than the expected 0 and outlives the application, so that it can be
    // checked after the block.
    int code = -1;
    {
        RCorvaneApplication application;
        ASSERT_TRUE(application.InitInstance());
        EXPECT_TRUE(application.GetOnlineServices().IsStarted());
        ASSERT_NE(application.m_pMainWnd, nullptr);
        EXPECT_TRUE(application.m_pMainWnd->IsWindowVisible());
        // The start makes the program folder the current one; current_path gives it without the
        // final slash that ProgramFolder has.
        EXPECT_EQ(std::filesystem::current_path().string() + "/", ProgramFolder());
        EXPECT_EQ(RAlert::GetCaption(), RMBCString(ResourceString(200)));
        EXPECT_EQ(std::string(application.m_pszRegistryKey), "Kettleridge Software\\The Inkhaven Family");
        // The exit command as the menu posts it, handled by the loop.
        application.m_pMainWnd->PostMessage(WM_COMMAND, RStandaloneApplication::kExitCommand, 0);
        // Run returns the exit code with the window gone and the services stopped, so no separate
        // ExitInstance call follows.
        code = application.Run();
        EXPECT_EQ(application.m_pMainWnd, nullptr);
        EXPECT_FALSE(application.GetOnlineServices().IsStarted());
    }
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(GetModuleHandle("Resource.dll"), HMODULE());
    EXPECT_EQ(GetModuleHandle("Picker.dll"), HMODULE());
}

TEST_F(StartupTest, AStartInstallsTheMergeFieldDialogsUntilTheExit)
{
    QueueClosedPicker();
    {
        RCorvaneApplication application;
        ASSERT_TRUE(application.InitInstance());
        // The cast gives null both when nothing is installed and when the chooser is of another
        // class.
        EXPECT_NE(dynamic_cast<RMergeFieldDialogs*>(RMergeFieldChooser::GetInstalled()), nullptr);
        application.ExitInstance();
        EXPECT_EQ(RMergeFieldChooser::GetInstalled(), nullptr);
    }
    EXPECT_EQ(RMergeFieldChooser::GetInstalled(), nullptr);
}

// The stored 5 counts only together with the authoring flag; 0 and a missing value both give
// false.
TEST_F(StartupTest, TheStartupDialogModeIsRestoredOnlyInAuthoringMode)
{
    const struct
    {
        const char* name;
        bool authoring;
        std::optional<std::uint32_t> stored;
        bool simpleList;
    } cases[] = {
        {"outside authoring mode", false, 5, false},
        {"authoring, 5", true, 5, true},
        {"authoring, 0", true, 0, false},
        {"authoring, no value", true, std::nullopt, false},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        {
            RMainframeConfiguration configuration;
            // The stored value outlasts a case, so the last one has to delete the 0 written before
            // it.
            if (test.stored)
                configuration.SetLongValue(RMainframeConfiguration::kPath2Project, *test.stored);
            else
                RegDeleteValue(configuration.GetKey(), RMainframeConfiguration::kPath2Project.c_str());
        }
        // A global that outlives each application, so every case sets it before InitInstance.
        RApplication::m_gsApplicationGlobals.m_fAuthoring = test.authoring;
        // The mode chooses the dialog that start-up shows.
        m_Runner.Queue(test.simpleList ? 1700 : 1705, RDialogScript().End(IDCANCEL));
        RCorvaneApplication application;
        ASSERT_TRUE(application.InitInstance());
        EXPECT_EQ(application.GetStartupDialogMode(), test.simpleList);
        EXPECT_TRUE(application.WasStartupDialogShown());
        application.ExitInstance();
    }
}

TEST_F(StartupTest, AMissingDefaultFontIsToldAndStartUpGoesOn)
{
    const RMBCString resourceFont(ResourceString(10001));
    ASSERT_EQ(resourceFont, RMBCString("DejaVu Sans"));
    const struct
    {
        const char* name;
        std::optional<std::string> stored;
        // The font that start-up should look for: the stored one, or the resource font when the
        // value is missing or empty.
        RMBCString tested;
    } cases[] = {
        {"no value tests the resource font", std::nullopt, resourceFont},
        {"an empty value tests the resource font", "", resourceFont},
        {"a font that is not installed", "No Such Family 7", RMBCString("No Such Family 7")},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        {
            RCorvaneUserPreferences preferences;
            // An optional holding "" counts as set and is stored as an empty value; only nullopt
            // deletes the value.
            if (test.stored)
                preferences.SetStringValue(RCorvaneUserPreferences::kDefaultFont, RMBCString(*test.stored));
            else
                RegDeleteValue(preferences.GetKey(), RCorvaneUserPreferences::kDefaultFont.c_str());
        }
        const std::size_t before = m_Runner.MessageBoxes().size();
        std::vector<std::string> expected;
        // The outcome depends on the machine: with the resource font installed the first two cases
        // expect no alert, otherwise one that names it.
        if (!RFont::IsFontOnSystem(test.tested))
            expected.push_back(
                RAlert::FormatAlertString(RMBCString(ResourceString(6526)), {test.tested}).ToStdString());
        AnswerAlerts(expected.size());
        QueueClosedPicker();
        RCorvaneApplication application;
        ASSERT_TRUE(application.InitInstance());
        const std::vector<std::string> all = Alerts();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), expected);
        application.ExitInstance();
    }
}
} // namespace
