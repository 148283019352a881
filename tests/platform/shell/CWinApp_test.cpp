/*
 * Exercises the application object: its stored profile, command line, help requests, document
 * templates, message loop, activation notices, screen facts and failed start-up. Each test
 * constructs its own application as a local object, and the constructor makes it the one AfxGetApp
 * answers. Local subclasses record what the framework passes to their overrides or supply an exit
 * code to look for. Tests that enter Run set a timer beforehand, because Run comes back only when
 * the Qt event loop is told to exit.
 */
#include "platform/shell/CWinApp.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DeviceFacts.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/system/Profile.h"
#include "platform/system/Registry.h"
#include "platform/system/SystemErrors.h"
#include "platform/system/SystemFacts.h"
#include "platform/window/Messages.h"
#include "tests/platform/shell/ShellTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <filesystem>

#include <string>
#include <utility>
#include <vector>

using namespace shell_test;

namespace
{
class CWinAppTest : public RShellFixture
{
protected:
    // Lives as long as the fixture of one test. The ini test expects its profile file directly
    // under this folder's root.
    CScratchFolder m_store;
};

TEST_F(CWinAppTest, RegistryProfileLivesUnderTheApplicationsKey)
{
    CWinApp app("Designer");
    app.SetRegistryKey("Maker\\Product\\"); // a trailing backslash names the same key
    EXPECT_STREQ(app.m_pszRegistryKey, "Maker\\Product");
    EXPECT_STREQ(app.m_pszProfileName, "Designer");

    // Nothing has been written yet, so both reads answer the caller's default.
    EXPECT_EQ(app.GetProfileString("Preferences", "ImagePath", "none"), "none");
    EXPECT_EQ(app.GetProfileInt("Preferences", "Zoom", 75), 75u);
    EXPECT_TRUE(app.WriteProfileString("Preferences", "ImagePath", "/home/ann/pictures/"));
    EXPECT_TRUE(app.WriteProfileInt("Preferences", "Zoom", -3));
    EXPECT_EQ(app.GetProfileString("Preferences", "ImagePath"), "/home/ann/pictures/");
    // GetProfileInt returns an unsigned number, so the stored -3 comes back as its unsigned
    // counterpart and the expected value needs the cast.
    EXPECT_EQ(app.GetProfileInt("Preferences", "Zoom", 75), static_cast<UINT>(-3));
    EXPECT_EQ(app.GetProfileInt("Preferences", "ImagePath", 9), 9u) << "a string is not a number";

    HKEY key;
    // Opens the key without the application object to show where the values went: Software, the
    // registry key, the profile name and then the section.
    ASSERT_EQ(
        RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Maker\\Product\\Designer\\Preferences", 0, KEY_READ, &key),
        ERROR_SUCCESS);
    RegCloseKey(key);

    // A null value deletes one entry, after which the default is answered again. A null entry name
    // deletes the whole section, so its key can no longer be opened.
    EXPECT_TRUE(app.WriteProfileString("Preferences", "ImagePath", nullptr));
    EXPECT_EQ(app.GetProfileString("Preferences", "ImagePath", "gone"), "gone");
    EXPECT_TRUE(app.WriteProfileString("Preferences", nullptr, nullptr));
    EXPECT_NE(
        RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Maker\\Product\\Designer\\Preferences", 0, KEY_READ, &key),
        ERROR_SUCCESS);
}

TEST_F(CWinAppTest, ProfileWithoutRegistryKeyIsTheApplicationsIniFile)
{
    // No registry key is set here, and that alone sends the same profile calls to an ini file.
    CWinApp app("Designer");
    EXPECT_TRUE(app.WriteProfileString("Recent", "File1", "/tmp/a.card"));
    EXPECT_TRUE(app.WriteProfileInt("Recent", "Count", 1));
    EXPECT_EQ(app.GetProfileString("Recent", "File1"), "/tmp/a.card");
    EXPECT_EQ(app.GetProfileInt("Recent", "Count", 0), 1u);
    EXPECT_EQ(app.GetProfileString("Recent", "File2", "-"), "-");
    // File names are turned to lower case, so Designer.INI and designer.ini lead to the same file.
    EXPECT_EQ(ProfilePath("Designer.INI"), m_store.Root() + "designer.ini");
    EXPECT_TRUE(std::filesystem::exists(m_store.Root() + "designer.ini"));
}

TEST_F(CWinAppTest, CommandLineSwitchesStartWithOneOrTwoDashesOnly)
{
    class RRecordingInfo : public CCommandLineInfo
    {
    public:
        std::vector<std::pair<std::string, bool>> seen;
        void ParseParam(const char* param, BOOL isSwitch, BOOL last) override
        {
            // Folds the last flag into the text, so one pair holds all three arguments. The base
            // call below is still needed, as it fills in the shell command and the file name
            // checked later.
            seen.emplace_back(std::string(param) + (last ? " (last)" : ""), isSwitch != FALSE);
            CCommandLineInfo::ParseParam(param, isSwitch, last);
        }
    };
    CWinApp app("Designer");
    // One or two leading dashes are removed if something follows them: --Wide gives Wide, and ---x
    // loses two and becomes the switch -x. A bare - or -- stays a plain parameter, and so does
    // /Tall, which thereby becomes the file to open ahead of card.cdr.
    app.SetCommandLine({"-Banner", "--Wide", "/Tall", "-", "--", "card.cdr", "other.cdr", "---x"});
    RRecordingInfo info;
    app.ParseCommandLine(info);
    const std::vector<std::pair<std::string, bool>> expected{
        {"Banner", true}, {"Wide", true},      {"/Tall", false},     {"-", false},
        {"--", false},    {"card.cdr", false}, {"other.cdr", false}, {"-x (last)", true},
    };
    EXPECT_EQ(info.seen, expected);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(info.m_strFileName, "/Tall") << "the first plain parameter is the file";

    // Switches name no file, so the command stays FileNew.
    CCommandLineInfo switchesOnly;
    app.SetCommandLine({"-Banner"});
    app.ParseCommandLine(switchesOnly);
    EXPECT_EQ(switchesOnly.m_nShellCommand, CCommandLineInfo::FileNew);
}

TEST_F(CWinAppTest, HelpRequestsAreRecordedAndTemplatesKept)
{
    CWinApp app("Designer");
    EXPECT_EQ(AfxGetApp(), &app);
    app.WinHelp(0x2371C, HELP_CONTEXT);
    app.WinHelp(0, HELP_QUIT);
    // Requests are kept in the order they were made, the quit request included.
    ASSERT_EQ(app.WinHelpRequests().size(), 2u);
    EXPECT_EQ(app.WinHelpRequests()[0].data, 0x2371Cu);
    EXPECT_EQ(app.WinHelpRequests()[0].command, HELP_CONTEXT);
    EXPECT_EQ(app.WinHelpRequests()[1].command, HELP_QUIT);

    auto* docTemplate = new CDocTemplate(
        kDocumentTemplate, [] { return new CDocument; }, [] { return new CMDIChildWnd; },
        [] { return new RBlankView; });
    // The application takes ownership: its list holds smart pointers, so the test must not delete
    // the template.
    app.AddDocTemplate(docTemplate);
    ASSERT_EQ(app.GetDocTemplates().size(), 1u);
    EXPECT_EQ(app.GetDocTemplates()[0].get(), docTemplate);
    EXPECT_EQ(docTemplate->GetResourceId(), kDocumentTemplate);
}

TEST_F(CWinAppTest, RunCallsOnIdleWhenTheLoopWaitsAndAnswersExitInstance)
{
    class RIdleApp : public CWinApp
    {
    public:
        RIdleApp() : CWinApp("Idle") {}
        std::vector<LONG> counts;
        BOOL OnIdle(LONG count) override
        {
            counts.push_back(count);
            // The base decides whether another idle pass follows. Without its answer the count
            // would not move from 0 to 1 as expected below.
            return CWinApp::OnIdle(count);
        }
        int ExitInstance() override { return 7; }
    };
    RIdleApp app;
    // Has to be set before Run, which would otherwise never return. The loop's exit code of 0 also
    // differs from the 7 of ExitInstance, so the check shows which of them Run answers.
    QTimer::singleShot(20, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(app.Run(), 7);
    // How many idle passes fit into the 20 ms depends on timing, so only the first two counts are
    // compared.
    ASSERT_GE(app.counts.size(), 2u);
    EXPECT_EQ(app.counts[0], 0);
    EXPECT_EQ(app.counts[1], 1) << "each pass runs the update, then the clean-up, then stops";
}

TEST_F(CWinAppTest, WhileRunningTheMainWindowHearsWhenTheProgramTurnsActiveOrInactive)
{
    class RActivationFrame : public CFrameWnd
    {
    public:
        std::vector<WPARAM> heard;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Records the message and still passes it on, so the frame behaves as usual.
            if (message == WM_ACTIVATEAPP)
                heard.push_back(wParam);
            return CFrameWnd::WindowProc(message, wParam, lParam);
        }
    };
    CWinApp app("Activation");
    auto* frame = new RActivationFrame;
    ASSERT_TRUE(frame->LoadFrame(kMainFrame));
    app.m_pMainWnd = frame;
    // What the window system says as the user goes to another program and
    // back; a state of neither kind tells nothing.
    QTimer::singleShot(0,
                       []
                       {
                           Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
                           Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
                           Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
                       });
    // The timer above has no delay, so its signals are sent once the loop is running and before
    // this one ends it.
    QTimer::singleShot(20, [] { QCoreApplication::exit(0); });
    app.Run();
    EXPECT_EQ(frame->heard, (std::vector<WPARAM>{FALSE, TRUE}));

    // Outside the loop nobody listens.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    // Delivers anything still queued, so the unchanged count is not just a matter of a late
    // message.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->heard.size(), 2u);
    // Cleared before the window goes, so the application does not keep a pointer to a destroyed
    // frame.
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

TEST_F(CWinAppTest, TheApplicationTellsDeviceContextsTheScreenOfTheSystemFacts)
{
    // The screen facts are shared by the whole process and outlive the applications made here, so
    // they are put back at the end.
    const RDeviceFacts saved = GetScreenFacts();
    {
        CWinApp machine("Machine");
        EXPECT_EQ(GetScreenFacts().width, MachineFacts().screenWidth) << "not the drawing layer's default";
        EXPECT_EQ(GetScreenFacts().height, MachineFacts().screenHeight);
    }
    RSystemFacts facts;
    facts.screenWidth = 640;
    facts.screenHeight = 480;
    facts.colourDepth = 16;
    facts.dpiX = 120;
    facts.dpiY = 144;
    // Must be in place before the application is constructed, because the constructor hands the
    // facts on to the drawing layer.
    const RScopedSystemFacts scoped(facts);
    CWinApp app("Facts");
    // A null source asks for a memory context that matches the screen.
    const HDC screen = CreateCompatibleDC(HDC());
    struct RCase
    {
        int index;
        int expected;
    } const cases[] = {{HORZRES, 640}, {VERTRES, 480}, {BITSPIXEL, 16}, {LOGPIXELSX, 120}, {LOGPIXELSY, 144}};
    for (const RCase& c : cases)
        EXPECT_EQ(GetDeviceCaps(screen, c.index), c.expected) << c.index;
    DeleteDC(screen);
    SetScreenFacts(saved);
}

TEST_F(CWinAppTest, StartUpThatFailsEndsWithExitInstance)
{
    class RFailingApp : public CWinApp
    {
    public:
        RFailingApp() : CWinApp("Failing") {}
        BOOL InitInstance() override
        {
            // The list seen here lacks the program name, which is the first element of argv.
            // Returning FALSE skips the message loop, so this test needs no timer to end it.
            arguments = CommandLineArguments();
            return FALSE;
        }
        int ExitInstance() override { return 3; }
        std::vector<std::string> arguments;
    };
    // AfxWinMain is not given the application; it finds the object that was constructed last, so
    // this line has to come before the call.
    RFailingApp app;
    char program[] = "designer";
    char switchArgument[] = "-Banner";
    char* argv[] = {program, switchArgument};
    EXPECT_EQ(AfxWinMain(2, argv), 3);
    EXPECT_EQ(app.arguments, std::vector<std::string>{"-Banner"});
}
} // namespace
