/*
 * Drives the project picker page by page from scripts run inside its modal loop, then checks the
 * page states, alerts, pending or posted commands and the documents that OK opens. RunPicker
 * queues a script and starts the dialog; it returns when the picker has ended, so documents are
 * examined after it. A script has to end the picker itself, by an OK that finishes, by cancelling
 * from the first page or by EndDialog. The paper-set flags, the main window and the user data
 * folder are shared by the process, so the fixtures save and restore them. The last fixture builds
 * collection files of its own, some of them damaged.
 */
#include "app/RCorvaneDocument.h"
#include "app/RIkd5FileFormat.h"
#include "app/RProjInfoTable.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RReadymadeSearchCollection.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/RComponentServer.h"
#include "framework/components/interfaces/RContentFitInterface.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/controls/BitmapFace.h"
#include "framework/images/RBitmapImage.h"
#include "framework/resources/RResourceManager.h"
#include "framework/storage/RFileStream.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/system/Files.h"
#include "platform/window/MessageQueue.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "projects/RProjectPickerDlg.h"
#include "platform/shell/CMDIFrameWnd.h"
#include "projects/picker/RPickerPageRules.h"
#include "projects/picker/RPickerRules.h"
#include "projects/picker/RProjectEntry.h"
#include "projects/picker/RProjectList.h"
#include "tests/app/StartupTestSupport.h"
#include "tests/collections/CollectionFixtures.h"
#include "tests/support/WindowScreenshot.h"

#include <algorithm>
#include <utility>

namespace
{
using YStep = std::function<void(RProjectPickerDlg& picker)>;

// Stands in for the main window while a picker runs: it keeps the commands
// posted to it, which the script's message pump delivers.
class RCommandRecorder : public CWnd
{
public:
    // After the program's start: the control classes exist from then on.
    void Create() { CreateEx(0, "Static", "", 0, 0, 0, 10, 10, HWND(), HMENU()); }

    // Gives the commands since the last call and forgets them. Those WindowProc was already handed
    // come first, then those still waiting in the queue, which PM_REMOVE takes off so that they
    // are not delivered and counted a second time.
    std::vector<WPARAM> Take()
    {
        MSG message;
        while (PeekMessage(&message, m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            m_Commands.push_back(message.wParam);
        // The exchange leaves an empty list behind, so a second call with nothing new in between
        // gives an empty result.
        return std::exchange(m_Commands, {});
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A command is kept and goes no further: handing it to CWnd::WindowProc would let it be
        // routed and carried out. Other messages are handled as usual.
        if (message == WM_COMMAND)
        {
            m_Commands.push_back(wParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<WPARAM> m_Commands;
};

// The dates the calendars of the document's panels show.
std::vector<RDateTime> PanelCalendarDates(RCorvaneDocument& document)
{
    // Goes through the panels in order and collects one date for each calendar found on them, so
    // the size of the result is the number of calendars. A document without a project gives an
    // empty list.
    std::vector<RDateTime> dates;
    RProject* project = document.GetProject();
    for (int i = 0; project != nullptr && i < project->GetPanelCount(); ++i)
        for (const auto& found : project->GetPanel(i)->GetPanelView()->CreateInterfaceCollection(kCalendarDateInterfaceId))
            if (auto* calendar = dynamic_cast<RCalendarDateInterface*>(found.get()))
                dates.push_back(calendar->GetDateTime());
    return dates;
}

// Starts the application in the constructor and shuts it down in the destructor, so each test has
// its own run of it. The tests check m_fStarted first, since a constructor cannot report a fatal
// failure to them.
class ProjectPickerTest : public StartupTest
{
protected:
    ProjectPickerTest()
    {
        // Queued before InitInstance because the program's start shows the picker itself; without
        // an answer waiting, that first dialog would have no script.
        QueueClosedPicker();
        m_fStarted = m_Application.InitInstance() != FALSE;
        // Saved after the start, so that the destructor puts back what the start left there and
        // not what stood before it.
        m_SavedFlags = RApplication::m_gsApplicationGlobals.m_uFlags;
    }

    // The table loads once a process; ctest runs each test on its own, but a
    // whole run of this binary may come here after a test that left it empty.
    void SetUp() override
    {
        // Skipping keeps a whole run of the binary from reporting failures that come from test
        // order and not from the picker.
        if (RProjInfoTable::TheProjInfoTable().GetRecordCount() == 0)
            GTEST_SKIP() << "an earlier test of this process left the project-info table empty";
    }
    // The real main window goes back before ExitInstance, which would otherwise shut down with the
    // recorder in its place. Tests that never called RecordMainWindowCommands have no window to
    // put back.
    ~ProjectPickerTest() override
    {
        if (m_pRealMain)
            m_Application.m_pMainWnd = m_pRealMain;
        RApplication::m_gsApplicationGlobals.m_uFlags = m_SavedFlags;
        m_Application.ExitInstance();
    }

    // Runs the start-up dialog with the steps as its script; the steps end
    // the picker themselves.
    void RunPicker(const std::vector<YStep>& steps)
    {
        // Each step is copied into the script, and the cast to a reference throws if a dialog of
        // another class is handed to it. Steps may refer to the test's locals, since this call
        // does not return before the dialog has ended.
        RDialogScript script;
        for (const YStep& step : steps)
            script.Do([step](CDialog& dialog) { step(dynamic_cast<RProjectPickerDlg&>(dialog)); });
        // The script is queued first because DoStartupDialog runs the dialog's own loop and
        // returns only after it.
        m_Runner.Queue(RProjectPickerDlg::kTemplateId, script);
        m_Application.DoStartupDialog();
    }

    // The newest document of the application's first template, or null when none is open or the
    // newest is of another class. The application owns it. A test that opens several documents in
    // turn sees the latest here.
    RCorvaneDocument* LastDocument() const
    {
        const auto documents = m_Application.GetDocTemplates().front()->GetDocuments();
        return documents.empty() ? nullptr : dynamic_cast<RCorvaneDocument*>(documents.back());
    }

    // The commands the picker posts go to the recorder from now on.
    void RecordMainWindowCommands()
    {
        // Has to run after the application has started and before the picker under test is run. A
        // failed assertion leaves this helper only, not the calling test.
        m_Recorder.Create();
        ASSERT_TRUE(m_Recorder.GetSafeHwnd());
        m_pRealMain = m_Application.m_pMainWnd;
        m_Application.m_pMainWnd = &m_Recorder;
    }

    // Declared before the application, so it is destroyed after it and the application never holds
    // a pointer to a recorder that is gone.
    RCommandRecorder m_Recorder;
    CWnd* m_pRealMain = nullptr;

    RCorvaneApplication m_Application;
    bool m_fStarted = false;
    std::uint32_t m_SavedFlags = 0;
};

// Walks from the project kinds through construction to formats and checks the values each page
// adds: format 2 makes the type 13, wide, on paper 0.
TEST_F(ProjectPickerTest, ABlankGreetingCardOfFormatTwoIsTheWideCard)
{
    ASSERT_TRUE(m_fStarted);
    // The flags choose the paper set and are set before the picker is built. The tests with value
    // 1 expect paper 0 where paper is checked, those with value 2 expect paper 2.
    RApplication::m_gsApplicationGlobals.m_uFlags = 1;
    std::vector<std::uint32_t> states;
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   states.push_back(picker.GetState());
                   picker.GetProjectPage().ChooseKind(1);
                   // A greeting card leads to the construction page, state 3. The state is noted
                   // before and after each move, so a page that is skipped or shown twice changes
                   // the list.
                   states.push_back(picker.GetState());
                   EXPECT_EQ(picker.GetConstructionPage().GetOption(), 2); // a fresh entry
                   picker.GetConstructionPage().SelectOption(1);
                   picker.GetConstructionPage().OnPageOK();
                   states.push_back(picker.GetState());
                   picker.GetFormatsPage().SelectFormat(2);
                   EXPECT_EQ(picker.GetFormatsPage().GetPreviewBitmap(), 25220u);
                   // This OK finishes the picker, so no fourth state is noted.
                   picker.GetFormatsPage().OnPageOK();
               }});
    EXPECT_EQ(states, (std::vector<std::uint32_t>{1, 3, 4}));
    RCorvaneDocument* document = LastDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetProjectParams(), nullptr);
    EXPECT_EQ(document->GetProjectParams()->GetProjectType(), 13u);
    EXPECT_EQ(document->GetProjectParams()->GetOrientation(), 1);
    EXPECT_EQ(document->GetProjectParams()->GetPaperSize(), 0);
    // The type is held both in the parameters and in the record they carry; the two must agree.
    EXPECT_EQ(document->GetProjectParams()->GetProjInfo().m_ProjectType, 13u);
}

// Checks the way of a date from the type page into a calendar on a panel, including a day the
// month does not have. The picker is a local object here, because its choices are read and applied
// again after its loop has ended.
TEST_F(ProjectPickerTest, AMonthlyWideCalendarGetsItsMonthAndAValidDay)
{
    ASSERT_TRUE(m_fStarted);
    RApplication::m_gsApplicationGlobals.m_uFlags = 2;
    RProjectPickerDlg* chosen = nullptr;
    RDialogScript script;
    script.Do(
        [&](CDialog& dialog)
        {
            auto& picker = dynamic_cast<RProjectPickerDlg&>(dialog);
            chosen = &picker;
            // Kind 9 with option 1 goes to the type page, state 2, and not to formats as the
            // greeting card does.
            picker.GetProjectPage().ChooseKind(9);
            picker.GetConstructionPage().SelectOption(1);
            picker.GetConstructionPage().OnPageOK();
            ASSERT_EQ(picker.GetState(), 2u);
            RTypeDlg& type = picker.GetTypePage();
            EXPECT_EQ(type.GetOption1(), 2); // monthly and tall at first
            EXPECT_EQ(type.GetOption2(), 1);
            char title[128] = {};
            ::GetWindowText(type.GetDlgItem(1091)->GetSafeHwnd(), title, sizeof title);
            EXPECT_EQ(std::string(title), "Choose the month and year");
            // Option 1 stays monthly; turning option 2 from tall to wide is what makes the type 4
            // below.
            type.SelectOption2(2);
            EXPECT_EQ(type.GetPreviewBitmap(), 25683u);
            // The month calendar control takes a SYSTEMTIME, in which March is 3. The first of the
            // month is chosen, so the day 31 expected later can come only from the day index set
            // next.
            SYSTEMTIME march{};
            march.wYear = 2001;
            march.wMonth = 3;
            march.wDay = 1;
            type.GetDlgItem(RTypeDlg::kCalendarId)
                ->SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&march));
            // The index counts from 0, so 30 stands for the 31st. March has that day and keeps it.
            type.GetDate().m_DayIndex = 30; // chosen on the 31st
            type.OnPageOK();
        });
    m_Runner.Queue(RProjectPickerDlg::kTemplateId, script);

    // The application's own hook, with a calendar component in the new document.
    RProjectPickerDlg picker(m_Application.m_pMainWnd, true);
    ASSERT_EQ(picker.DoModal(), IDOK);
    ASSERT_TRUE(picker.IsProjectChosen());
    RProjectParams params;
    // Read after DoModal has returned, so the choices have to outlast the dialog's windows.
    picker.GetProjectParams(params);
    EXPECT_EQ(params.GetProjectType(), 4u);
    EXPECT_EQ(params.GetOrientation(), 1);
    EXPECT_EQ(params.GetPaperSize(), 2);
    RCorvaneDocument* document = m_Application.CreateProjectDocument(params);
    ASSERT_NE(document, nullptr);
    // Creating the document alone does not bring in the chosen month; this step sets it on the
    // calendars of the panels.
    picker.ApplyToDocument(document);
    const std::vector<RDateTime> dates = PanelCalendarDates(*document);
    // Exactly one calendar is expected, which also keeps the index 0 in the next checks within the
    // list.
    ASSERT_EQ(dates.size(), 1u);
    EXPECT_EQ(dates[0].GetDate().GetMonth(), 3);
    EXPECT_EQ(dates[0].GetDate().GetYear(), 2001);
    EXPECT_EQ(dates[0].GetDate().GetDay(), 31);
    EXPECT_EQ(dates[0].GetTime().GetHour(), 8);

    // February on the 31st is the 28th.
    picker.GetTypePage().GetDate().SetMonthYear(2, 2001);
    // Applied to the same document again: the day index is still 30, but February 2001 has 28
    // days, so the date becomes the 28th and does not run over into March.
    picker.ApplyToDocument(document);
    EXPECT_EQ(PanelCalendarDates(*document).at(0).GetDate().GetDay(), 28);
    document->SetModifiedFlag(FALSE);
    document->OnCloseDocument();
    (void)chosen;
}

// Two runs in one test, one with a sheet list and one with a paper combo. In both the choice is
// made by message on the control itself, so the page has to read the control when OK is pressed.
TEST_F(ProjectPickerTest, StickerSheetsAndPostCardsGetTheirTypeAndPaper)
{
    ASSERT_TRUE(m_fStarted);
    RApplication::m_gsApplicationGlobals.m_uFlags = 1;
    RunPicker({[](RProjectPickerDlg& picker)
               {
                   picker.GetProjectPage().ChooseKind(14);
                   picker.GetConstructionPage().SelectOption(1);
                   picker.GetConstructionPage().OnPageOK();
                   CWnd* list = picker.GetFormatsPage().GetDlgItem(RFormatsDlg::kSheetList);
                   ASSERT_NE(list, nullptr);
                   EXPECT_EQ(list->SendMessage(LB_GETCOUNT), 6);
                   // List positions count from 0, so 4 is the fifth of the six sheets and gives
                   // type 51. LB_SETCURSEL sends no notification to the page.
                   list->SendMessage(LB_SETCURSEL, 4);
                   picker.GetFormatsPage().OnPageOK();
               }});
    ASSERT_NE(LastDocument(), nullptr);
    EXPECT_EQ(LastDocument()->GetProjectParams()->GetProjectType(), 51u);

    RApplication::m_gsApplicationGlobals.m_uFlags = 2;
    // The earlier document is still open. LastDocument takes the back of the list, so the checks
    // below see the one from this run.
    RunPicker({[](RProjectPickerDlg& picker)
               {
                   picker.GetProjectPage().ChooseKind(10);
                   picker.GetConstructionPage().SelectOption(1);
                   picker.GetConstructionPage().OnPageOK();
                   CWnd* combo = picker.GetFormatsPage().GetDlgItem(RFormatsDlg::kPaperCombo);
                   ASSERT_NE(combo, nullptr);
                   EXPECT_EQ(combo->SendMessage(CB_GETCOUNT), 2);
                   // Choosing a format puts the paper back to the first item.
                   combo->SendMessage(CB_SETCURSEL, 1);
                   // The message a click on the second format's button sends to its page: the
                   // control id in the low word, the notification code in the high word.
                   picker.GetFormatsPage().SendMessage(WM_COMMAND, MAKEWPARAM(1044, BN_CLICKED));
                   EXPECT_EQ(combo->SendMessage(CB_GETCURSEL), 0);
                   EXPECT_EQ(picker.GetFormatsPage().GetFormat(), 2);
                   // Set after the format, since choosing a format puts the combo back to item 0.
                   combo->SendMessage(CB_SETCURSEL, 1); // the large sheet: corrected to A4
                   picker.GetFormatsPage().OnPageOK();
               }});
    ASSERT_NE(LastDocument(), nullptr);
    EXPECT_EQ(LastDocument()->GetProjectParams()->GetProjectType(), 82u);
    // Item 1 was selected, yet the document has paper 2: the paper is corrected on the way out and
    // not taken from the combo as it stands.
    EXPECT_EQ(LastDocument()->GetProjectParams()->GetPaperSize(), 2);
}

// Photo Fun up to its photo theme page, with the photo theme of index chosen.
void ChoosePhotoTheme(RProjectPickerDlg& picker, int index)
{
    picker.GetProjectPage().ChooseKind(5);
    ASSERT_EQ(picker.GetState(), 6u);
    RPhotoThemeDlg& page = picker.GetPhotoThemePage();
    // Theme 0 is left as the page opens, without a selection message, so the tests on it also
    // check the page's own starting values.
    if (index == 0)
        return;
    // The selection is followed by the message that a choice by hand would bring, with the grid's
    // window as its sender, so the page's own handler updates number and picture.
    page.GetGrid().SetCurSel(index);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1171, LBN_SELCHANGE), static_cast<LPARAM>(page.GetGrid().GetSafeHwnd().id));
}

// The second photo theme asks for photo album pages, of which there is no sample.
TEST_F(ProjectPickerTest, PhotoFunWithoutReadyMadesReturnsToTheProjectTypePage)
{
    ASSERT_TRUE(m_fStarted);
    // One alert is expected, and its answer has to be ready before the picker runs, because the
    // alert comes up inside the OK below.
    AnswerAlerts(1);
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   ChoosePhotoTheme(picker, 1);
                   EXPECT_EQ(picker.GetPhotoThemePage().GetPhotoNumber(), 2);
                   EXPECT_EQ(picker.GetPhotoThemePage().GetPreviewBitmap(), 25342u);
                   // The search comes up empty, so the picker alerts and goes back to state 1
                   // instead of showing an empty ready-made page.
                   picker.GetPhotoThemePage().OnPageOK();
                   EXPECT_EQ(picker.GetState(), 1u);
                   EXPECT_EQ(picker.GetCurrentPage(), &picker.GetProjectPage());
                   // The types of the failed search must be gone, or they would still be there for
                   // the kind chosen next.
                   EXPECT_EQ(picker.GetCandidateTypes().size(), 0u);
                   picker.GetProjectPage().SendMessage(WM_COMMAND, IDCANCEL); // Escape: leaves
               }});
    // Compares the whole list, so a second alert or another text fails as well.
    EXPECT_EQ(Alerts(), std::vector<std::string>{LibraryString("Picker.dll", 27861)});
    EXPECT_EQ(LastDocument(), nullptr);
}

// The first photo theme searches the photo sheets: its ready-mades are listed,
// and OK opens the chosen one as a photo project.
TEST_F(ProjectPickerTest, PhotoFunsFirstThemeOffersThePhotoSheets)
{
    ASSERT_TRUE(m_fStarted);
    std::vector<std::string> names;
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   ChoosePhotoTheme(picker, 0);
                   EXPECT_EQ(picker.GetPhotoThemePage().GetPhotoNumber(), -1);
                   EXPECT_EQ(picker.GetPhotoThemePage().GetPreviewBitmap(), 25341u);
                   picker.GetPhotoThemePage().OnPageOK();
                   ASSERT_EQ(picker.GetState(), 7u);
                   EXPECT_EQ(picker.GetCandidateTypes().size(), 8u);
                   RCustomizeDlg& page = picker.GetCustomizePage();
                   // Names are copied into strings while the page exists, since they are checked
                   // after the picker has closed.
                   for (int i = 0; i < page.GetGrid().GetCount(); ++i)
                       names.push_back(page.GetGrid().GetItemName(i).c_str());
                   ASSERT_FALSE(names.empty());
                   page.OnPageOK();
               }});
    EXPECT_TRUE(Alerts().empty());
    // The sample only has to be among the names; others may stand beside it.
    EXPECT_TRUE(std::ranges::find(names, "Holiday Photo Prints") != names.end());
    RCorvaneDocument* document = LastDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetProject(), nullptr);
    // Which of the eight types opens depends on the first ready-made listed, so the test checks
    // the range and the category and not one number.
    const EProjType type = document->GetProject()->GetProjectType();
    EXPECT_GE(type, 117u);
    EXPECT_LE(type, 124u);
    EXPECT_EQ(RProjInfoTable::TheProjInfoTable().GetProjInfo(type)->m_Category, 15);
    document->SetModifiedFlag(FALSE);
    document->OnCloseDocument();
}

// Covers the theme page's starting choice, the name label shown while the scroll bar is dragged, a
// change of theme and the way back.
TEST_F(ProjectPickerTest, ThemesOfTheKindShowTheirPicturesAndNumber)
{
    ASSERT_TRUE(m_fStarted);
    RunPicker({[](RProjectPickerDlg& picker)
               {
                   picker.GetProjectPage().ChooseKind(1);
                   // A new entry starts on option 2, so OK without a choice leads to the themes.
                   picker.GetConstructionPage().OnPageOK(); // option 2: the theme page
                   ASSERT_EQ(picker.GetState(), 5u);
                   RThemeDlg& theme = picker.GetThemePage();
                   // Birthday|12|7 is the card group's first theme.
                   EXPECT_EQ(theme.GetThemeNumber(), 7);
                   EXPECT_EQ(theme.GetPreviewBitmap(), 25448u);
                   EXPECT_EQ(theme.GetGrid().GetCount(), 5);
                   EXPECT_EQ(theme.GetGrid().GetName(0), "Birthday");
                   // Dragging the thumb to row 1 names its first theme (two columns).
                   RThemeGridCtrl& grid = theme.GetGrid();
                   // The row in the scroll message is turned into an item by the column count: row
                   // 1 times 2 columns is item 2, the third theme, "Holiday".
                   ASSERT_EQ(grid.GetNumCols(), 2);
                   const int top = grid.GetTopIndex();
                   // SB_THUMBTRACK comes while the thumb is held and SB_THUMBPOSITION when it is
                   // let go. The first shows the label and leaves the rows where they are; the
                   // second takes the label away.
                   grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1));
                   EXPECT_TRUE(grid.GetNameLabel().IsWindowVisible());
                   char name[64] = {};
                   ::GetWindowText(grid.GetNameLabel().GetSafeHwnd(), name, sizeof name);
                   EXPECT_EQ(std::string(name), "Holiday");
                   EXPECT_EQ(grid.GetTopIndex(), top); // not scrolled while dragging
                   grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1));
                   EXPECT_FALSE(grid.GetNameLabel().IsWindowVisible());
                   // Choosing the second theme takes its number.
                   grid.SetCurSel(1);
                   theme.SendMessage(WM_COMMAND, MAKEWPARAM(1098, LBN_SELCHANGE),
                                     static_cast<LPARAM>(grid.GetSafeHwnd().id));
                   EXPECT_EQ(theme.GetThemeNumber(), 9);
                   EXPECT_EQ(theme.GetPreviewBitmap(), 25437u);
                   // Back from the themes is the construction page. Two cancels follow: the first
                   // steps from state 3 to the project kinds, the second leaves the picker.
                   theme.OnPageBack();
                   EXPECT_EQ(picker.GetState(), 3u);
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
               }});
    EXPECT_EQ(LastDocument(), nullptr);
}

// The same click on the Open button has two outcomes, chosen by the picker's second constructor
// argument: false keeps the command pending in the application, true posts it to the main window.
TEST_F(ProjectPickerTest, FileOpenAtFirstStartIsLeftPendingLaterPostedAtOnce)
{
    ASSERT_TRUE(m_fStarted);
    RecordMainWindowCommands();
    // Sends the page what button 1025 sends when clicked. Shared by both halves, so they differ in
    // nothing but the constructor argument.
    const auto clickOpen = [](RProjectPickerDlg& picker)
    { picker.GetProjectPage().SendMessage(WM_COMMAND, MAKEWPARAM(1025, BN_CLICKED)); };
    RProjectPickerDlg first(nullptr, false);
    m_Runner.Queue(
        RProjectPickerDlg::kTemplateId,
        RDialogScript().Do([&](CDialog& dialog) { clickOpen(dynamic_cast<RProjectPickerDlg&>(dialog)); }));
    // Opening a file ends the picker as a cancel, so a caller does not go on to create a project.
    EXPECT_EQ(first.DoModal(), IDCANCEL);
    EXPECT_EQ(m_Application.GetPendingStartupCommand(), RCorvaneApplication::kOpenCommand);
    EXPECT_TRUE(m_Application.IsOpenFromStartupDialog());
    // Nothing may be posted here, since the command is to be carried out later from its pending
    // place; posting as well would run it twice.
    EXPECT_TRUE(m_Recorder.Take().empty());
    // Put back to 0 so that the check for no pending command in the second half is not met by this
    // one.
    m_Application.SetPendingStartupCommand(0);

    RProjectPickerDlg later(nullptr, true);
    m_Runner.Queue(
        RProjectPickerDlg::kTemplateId,
        RDialogScript().Do([&](CDialog& dialog) { clickOpen(dynamic_cast<RProjectPickerDlg&>(dialog)); }));
    EXPECT_EQ(later.DoModal(), IDCANCEL);
    EXPECT_EQ(m_Application.GetPendingStartupCommand(), 0u);
    // The list holds the command exactly once. Taking it also removes it from the queue, so the
    // application's later message handling never sees it.
    EXPECT_EQ(m_Recorder.Take(), std::vector<WPARAM>{RCorvaneApplication::kOpenCommand});
}

// Runs the four combinations of first or later start with Escape or the close box. The ending is
// the same cancel in all four; what differs is the pending exit command.
TEST_F(ProjectPickerTest, EscapeOrTheCloseBoxLeaveTheProgramOnlyAtFirstStart)
{
    ASSERT_TRUE(m_fStarted);
    RecordMainWindowCommands();
    struct Case
    {
        // Handed to the picker as its second argument; false stands for the program's first start.
        bool notFirstStart;
        bool closeBox;
        YCommandId pending;
    };
    // The exit waits until the picker has ended; nothing reaches the main
    // window under its loop.
    const Case cases[] = {{false, false, RStandaloneApplication::kExitCommand},
                          {false, true, RStandaloneApplication::kExitCommand},
                          {true, false, 0},
                          {true, true, 0}};
    for (const Case& c : cases)
    {
        // Names the combination in a failure message, since the four runs share the same checks.
        SCOPED_TRACE(std::to_string(c.notFirstStart) + " " + std::to_string(c.closeBox));
        RProjectPickerDlg picker(nullptr, c.notFirstStart);
        m_Runner.Queue(RProjectPickerDlg::kTemplateId, RDialogScript().Do(
                                                           [&](CDialog& dialog)
                                                           {
                                                               auto& p =
                                                                   dynamic_cast<RProjectPickerDlg&>(dialog);
                                                               // From a later page: the close box ends the
                                                               // picker at once.
                                                               p.GetProjectPage().ChooseKind(2);
                                                               if (c.closeBox)
                                                               {
                                                                   // The press on the close box closes the
                                                                   // window.
                                                                   p.SendMessage(WM_NCLBUTTONDOWN, 20);
                                                               }
                                                               else
                                                               {
                                                                   // Escape goes one page back at a time: from the
                                                                   // construction page to the kinds, state 1, and out
                                                                   // of the picker with the second press. The close box
                                                                   // needs no such steps.
                                                                   p.SendMessage(WM_COMMAND, IDCANCEL);
                                                                   EXPECT_EQ(p.GetState(), 1u);
                                                                   p.SendMessage(WM_COMMAND, IDCANCEL);
                                                               }
                                                           }));
        EXPECT_EQ(picker.DoModal(), IDCANCEL);
        // Read after DoModal has returned, which is when the exit may take effect.
        EXPECT_EQ(m_Application.GetPendingStartupCommand(), c.pending);
        EXPECT_TRUE(m_Recorder.Take().empty());
        // Cleared so that a later-start row does not find the exit left by a first-start row
        // before it.
        m_Application.SetPendingStartupCommand(0);
    }
}

// A kind through its construction and theme pages to the sample ready-mades
// of its first theme, and OK on the first of them.
struct ReadyMadeCase
{
    int kind;
    // The names in the grid's order; the first one is opened, and the type and headline below
    // belong to it.
    std::vector<std::string> names;
    EProjType type;
    const char* headline;
};

// The text of the first headline of the project's first panel; empty without one.
std::string FirstHeadline(RProject& project)
{
    // Looks at the first panel only and stops at the first component that answers the headline
    // interface. An empty text of that headline is returned as it is; the search does not go on to
    // the next.
    RPanel* panel = project.GetPanel(0);
    if (panel == nullptr)
        return {};
    for (const auto& component : panel->GetPanelView()->GetRDocument()->GetComponentCollection())
        if (const std::unique_ptr<RHeadlineInterface> headline =
                GetTypedInterface<RHeadlineInterface>(*component, kHeadlineInterfaceId))
        {
            // GetText fills the string it is given, which is then copied into the result before
            // the interface is released.
            RMBCString text;
            headline->GetText(text);
            return text.c_str();
        }
    return {};
}

// OK is pressed on each page without a choice, so this also fixes the starting selections: option
// 2, the first theme and the first ready-made. For kind 1 that path ends on "Birthday Card", type
// 11.
TEST_F(ProjectPickerTest, OKOnASampleReadyMadeOpensItsProjectWithItsHeadline)
{
    ASSERT_TRUE(m_fStarted);
    const ReadyMadeCase cases[] = {
        {1,
         {"Birthday Card", "Birthday Kit Card", "Birthday Kit Spread", "Birthday Kit Top Fold Card",
          "Birthday Kit Top Fold Spread"},
         11,
         "Happy Birthday!"},
        {2, {"Garage Sale Sign", "Yard Sale Sign"}, 0, "Garage Sale"},
        {4, {"Birthday Banner"}, 21, "Happy Birthday"},
    };
    for (const ReadyMadeCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        std::vector<std::string> names;
        int state = 0;
        RunPicker({[&](RProjectPickerDlg& picker)
                   {
                       picker.GetProjectPage().ChooseKind(c.kind);
                       picker.GetConstructionPage().OnPageOK();
                       ASSERT_EQ(picker.GetState(), 5u);
                       picker.GetThemePage().OnPageOK();
                       // The state is carried out of the script and compared after the run, along
                       // with the names.
                       state = static_cast<int>(picker.GetState());
                       RCustomizeDlg& page = picker.GetCustomizePage();
                       for (int i = 0; i < page.GetGrid().GetCount(); ++i)
                           names.push_back(page.GetGrid().GetItemName(i).c_str());
                       // The grid's selection and the page's own record of it are separate values;
                       // OK opens the right item only when both are 0.
                       EXPECT_EQ(page.GetGrid().GetCurSel(), 0);
                       EXPECT_EQ(page.GetSelection(), 0);
                       page.OnPageOK();
                   }});
        EXPECT_EQ(state, 7);
        // The order counts too, since item 0 is the one that OK opens.
        EXPECT_EQ(names, c.names);
        EXPECT_TRUE(Alerts().empty());
        RCorvaneDocument* document = LastDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->GetProject(), nullptr);
        EXPECT_EQ(document->GetProject()->GetProjectType(), c.type);
        EXPECT_EQ(FirstHeadline(*document->GetProject()), c.headline);
        // Closed before the next row, so that the documents do not pile up and LastDocument cannot
        // answer with one from an earlier row.
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

// The picker up to the ready-made page of kind and theme index, with the
// grid on the ready-made named readyMade.
void OpenReadyMadePage(RProjectPickerDlg& picker, int kind, int theme, const char* readyMade)
{
    picker.GetProjectPage().ChooseKind(kind);
    if (picker.GetState() == 3u)
        picker.GetConstructionPage().OnPageOK();
    if (picker.GetState() == 5u)
    {
        RThemeDlg& page = picker.GetThemePage();
        page.GetGrid().SetCurSel(theme);
        // The theme page learns of the new selection from this message, and its OK searches by the
        // theme it was told of.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(1098, LBN_SELCHANGE),
                         static_cast<LPARAM>(page.GetGrid().GetSafeHwnd().id));
        page.OnPageOK();
    }
    // A failure from here on returns to the script, not to the test, so the script still runs its
    // remaining lines.
    ASSERT_EQ(picker.GetState(), 7u);
    RCustomizeDlg& customize = picker.GetCustomizePage();
    RReadyGridCtrl& grid = customize.GetGrid();
    for (int i = 0; i < grid.GetCount(); ++i)
        if (grid.GetItemName(i) == RMBCString(readyMade))
        {
            // The first item of that name is taken. The message after it makes the page update
            // what depends on the choice, such as the kit line and the whole-kit box.
            grid.SetCurSel(i);
            customize.SendMessage(WM_COMMAND, MAKEWPARAM(RCustomizeDlg::kGridId, LBN_SELCHANGE),
                                  static_cast<LPARAM>(grid.GetSafeHwnd().id));
            return;
        }
    // Reached only when no item had the name, since a match returns from the loop.
    FAIL() << readyMade << " is not on the page";
}

// The page must have a control of this id, since the pointer is used without a check. Text beyond
// 511 characters is cut to fit the buffer.
std::string WindowText(CWnd& page, int id)
{
    char text[512] = {};
    ::GetWindowText(page.GetDlgItem(id)->GetSafeHwnd(), text, sizeof text);
    return text;
}

// The name the table holds for the type, which must exist there.
std::string ListName(EProjType type)
{
    return RProjInfoTable::TheProjInfoTable().GetProjInfo(type)->m_SecondName.c_str();
}

// One ready-made with what its kit should look like on the page and how many documents OK should
// open for it.
struct KitCase
{
    int kind;
    int theme;
    const char* readyMade;
    // Either the id of a fixed text in the picker's library or 0, in which case the line is
    // expected to list the names joined by commas.
    UINT lineText; // 0: the members' names
    bool checked;
    std::vector<EProjType> members; // the chosen one first, then in kit order
    std::size_t documents;          // opened by OK
};

// The commands posted to the main window so far, taken off the queue.
std::vector<WPARAM> TakePostedCommands(CWnd& main)
{
    std::vector<WPARAM> commands;
    MSG message;
    while (PeekMessage(&message, main.GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        commands.push_back(message.wParam);
    return commands;
}

// The tiling is posted to the main frame: delivers what waits, then answers
// whether the active project window is narrower than the frame's client area.
bool ActiveChildIsNarrowerThanTheFrame(CWnd* main)
{
    // Tiling is itself one of the waiting commands. Sending each one carries it out at once, so
    // the sizes below are read after the windows have moved.
    for (WPARAM command : TakePostedCommands(*main))
        main->SendMessage(WM_COMMAND, command);
    // A main window of another class, such as the recorder, or a frame without an open child
    // answers false.
    auto* frame = dynamic_cast<CMDIFrameWnd*>(main);
    if (frame == nullptr || frame->MDIGetActive() == nullptr)
        return false;
    // One rectangle is in client and the other in screen coordinates. Only widths are compared, so
    // the different origins do not matter.
    RECT client{}, child{};
    ::GetClientRect(frame->m_hWndMDIClient, &client);
    ::GetWindowRect(frame->MDIGetActive()->GetSafeHwnd(), &child);
    return child.right - child.left < client.right - client.left;
}

// The rows cover the ways a kit can show. The birthday kit is checked from the start and opens its
// four members; the wedding card shows the whole-kit text but is not checked, so one document
// opens; the notepad lists the names. The gift box shows no kit line and no box, yet opens both of
// its parts.
TEST_F(ProjectPickerTest, TheKitOfTheChosenReadyMadeIsShownAndOpened)
{
    ASSERT_TRUE(m_fStarted);
    ASSERT_NE(m_Application.m_pMainWnd, nullptr);
    const KitCase cases[] = {
        {3, 0, "Birthday Kit Card", RCustomizeDlg::kWholeKitText, true, {140, 21, 142, 0}, 4},
        {1, 3, "Wedding Card", RCustomizeDlg::kWholeKitText, false, {11, 2, 13, 19, 23, 21}, 1},
        {1, 1, "Thank You Top Fold Card", RCustomizeDlg::kPartOfKitText, false, {13, 11, 27, 19, 2}, 1},
        {6, 0, "Business Notepad", 0, false, {19, 2, 22}, 1},
        {11, 0, "Gift Box", 0, false, {148, 149}, 2},
    };
    for (const KitCase& c : cases)
    {
        SCOPED_TRACE(c.readyMade);
        // The documents already open are counted first, so that the run is judged by what it adds.
        const std::size_t before = m_Application.GetDocTemplates().front()->GetDocuments().size();
        std::vector<std::string> names;
        RunPicker({[&](RProjectPickerDlg& picker)
                   {
                       OpenReadyMadePage(picker, c.kind, c.theme, c.readyMade);
                       RCustomizeDlg& page = picker.GetCustomizePage();
                       for (const RMBCString& name : page.GetKitNames())
                           names.push_back(name.c_str());
                       // Kind 11, the craft, is the one row in which both the line and the box are
                       // hidden.
                       const bool kitShown = c.kind != 11;
                       EXPECT_EQ(page.GetDlgItem(RCustomizeDlg::kKitLineId)->IsWindowVisible() != FALSE, kitShown);
                       EXPECT_EQ(page.GetDlgItem(RCustomizeDlg::kWholeKitId)->IsWindowVisible() != FALSE,
                                 kitShown);
                       EXPECT_EQ(page.IsDlgButtonChecked(RCustomizeDlg::kWholeKitId) == BST_CHECKED, c.checked);
                       std::string joined;
                       // Builds the expected list with a comma between names and none before the
                       // first, in the order of the row's members.
                       for (EProjType type : c.members)
                           joined += (joined.empty() ? "" : ", ") + ListName(type);
                       if (kitShown)
                       {
                           EXPECT_EQ(WindowText(page, RCustomizeDlg::kKitLineId),
                                     c.lineText ? LibraryString("Picker.dll", c.lineText) : joined);
                       }
                       page.OnPageOK();
                   }});
        std::vector<std::string> expected;
        for (EProjType type : c.members)
            expected.push_back(ListName(type));
        EXPECT_EQ(names, expected);
        EXPECT_TRUE(Alerts().empty());
        const auto documents = m_Application.GetDocTemplates().front()->GetDocuments();
        // Fatal, because the loop below uses the position of each new document as an index into
        // the members.
        ASSERT_EQ(documents.size() - before, c.documents);
        // A whole kit lies side by side; one document fills the frame.
        EXPECT_EQ(ActiveChildIsNarrowerThanTheFrame(m_Application.m_pMainWnd), c.documents > 1);
        std::size_t index = 0;
        // New documents stand at the end of the list in the order they were opened, which has to
        // be the chosen one first and then the kit's order.
        for (auto it = std::next(documents.begin(), static_cast<std::ptrdiff_t>(before)); it != documents.end();
             ++it, ++index)
        {
            auto* document = dynamic_cast<RCorvaneDocument*>(*it);
            ASSERT_NE(document, nullptr);
            ASSERT_NE(document->GetProject(), nullptr);
            EXPECT_EQ(document->GetProject()->GetProjectType(), c.members[index]);
            // With several windows the title tells the parts apart, so it is expected to be the
            // type's name. For a single document the title is left unchecked.
            if (c.documents > 1)
            {
                EXPECT_EQ(std::string(document->GetTitle().GetString()), expected[index]);
            }
        }
        // A copy of the list, since closing a document removes it from the template while the loop
        // runs.
        const auto opened = m_Application.GetDocTemplates().front()->GetDocuments();
        for (CDocument* document : opened)
        {
            document->SetModifiedFlag(FALSE);
            document->OnCloseDocument();
        }
    }
}

// The ready-made counterpart of the blank calendar test: the month chosen on the type page has to
// reach a calendar that came out of a saved project and replace the date stored there.
TEST_F(ProjectPickerTest, AReadyMadeCalendarOfTheChosenOrientationShowsTheChosenMonth)
{
    ASSERT_TRUE(m_fStarted);
    std::vector<std::string> names;
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   picker.GetProjectPage().ChooseKind(9);
                   // Set explicitly although it is the starting option, so the path does not hang
                   // on that. Option 2 leads to ready-mades, but a calendar goes through the type
                   // page first.
                   picker.GetConstructionPage().SelectOption(2);
                   picker.GetConstructionPage().OnPageOK();
                   ASSERT_EQ(picker.GetState(), 2u);
                   RTypeDlg& type = picker.GetTypePage();
                   type.SelectOption2(2); // wide
                   SYSTEMTIME march{};
                   march.wYear = 2001;
                   march.wMonth = 3;
                   march.wDay = 1;
                   type.GetDlgItem(RTypeDlg::kCalendarId)
                       ->SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&march));
                   type.OnPageOK();
                   ASSERT_EQ(picker.GetState(), 7u);
                   RReadyGridCtrl& grid = picker.GetCustomizePage().GetGrid();
                   for (int i = 0; i < grid.GetCount(); ++i)
                       names.push_back(grid.GetItemName(i).c_str());
                   picker.GetCustomizePage().OnPageOK();
               }});
    // One name only: a tall calendar in the list would mean that the orientation was left out of
    // the search.
    EXPECT_EQ(names, std::vector<std::string>{"Family Month Wide"});
    RCorvaneDocument* document = LastDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetProject(), nullptr);
    // The same type that the blank wide monthly calendar gets.
    EXPECT_EQ(document->GetProject()->GetProjectType(), 4u);
    const std::vector<RDateTime> dates = PanelCalendarDates(*document);
    ASSERT_FALSE(dates.empty());
    EXPECT_EQ(dates[0].GetDate().GetMonth(), 3);
    EXPECT_EQ(dates[0].GetDate().GetYear(), 2001);
    document->SetModifiedFlag(FALSE);
    document->OnCloseDocument();
}

// A ready-made saved on Letter and opened on A4, narrower and taller: its
// components are fitted to the new page, none runs past its sides.
TEST_F(ProjectPickerTest, AReadyMadeOpenedOnTheMetricSetLiesWithinItsPage)
{
    ASSERT_TRUE(m_fStarted);
    // Set before the runs, so that the picker chooses the metric paper while the samples keep the
    // size they were saved with.
    RApplication::m_gsApplicationGlobals.m_uFlags = kPaperSetMetric;
    const struct
    {
        const char* readyMade;
        int option2; // the calendar's orientation: 1 tall, 2 wide
    } cases[] = {{"Family Month Tall", 1}, {"Family Month Wide", 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.readyMade);
        RunPicker({[&](RProjectPickerDlg& picker)
                   {
                       picker.GetProjectPage().ChooseKind(9);
                       picker.GetConstructionPage().SelectOption(2);
                       picker.GetConstructionPage().OnPageOK();
                       // Chosen for both rows, so that the row does not depend on which
                       // orientation the page starts with.
                       picker.GetTypePage().SelectOption2(c.option2);
                       picker.GetTypePage().OnPageOK();
                       ASSERT_EQ(picker.GetState(), 7u);
                       picker.GetCustomizePage().OnPageOK();
                   }});
        RCorvaneDocument* document = LastDocument();
        ASSERT_NE(document, nullptr);
        RProject* project = document->GetProject();
        ASSERT_NE(project, nullptr);
        // Confirms that the project really is on the other paper; otherwise the bounds below would
        // hold without any fitting.
        EXPECT_EQ(project->GetPaperSize(), 2);
        int components = 0;
        for (int i = 0; i < project->GetPanelCount(); ++i)
        {
            RPanelView& view = *project->GetPanel(i)->GetPanelView();
            // The page size is taken from each panel's own view, and the components' bounds are
            // measured from its top left corner.
            const RRealSize page = view.GetSize();
            for (const auto& component : view.GetRDocument()->GetComponentCollection())
            {
                ++components;
                const RRealRect bounds = component->GetBoundingRect();
                // One unit of tolerance on each side allows for rounding when sizes are scaled.
                // The component's type is printed to tell which one sticks out.
                EXPECT_GE(bounds.left, -1.0f) << component->GetComponentType().c_str();
                EXPECT_GE(bounds.top, -1.0f) << component->GetComponentType().c_str();
                EXPECT_LE(bounds.right, page.width + 1.0f) << component->GetComponentType().c_str();
                EXPECT_LE(bounds.bottom, page.height + 1.0f) << component->GetComponentType().c_str();
            }
        }
        // Without this, a project that opened with no components would pass, since the loops would
        // compare nothing.
        EXPECT_GT(components, 0);
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

// A sample banner keeps a long strip as its thumbnail, which the page's
// preview shows twice as tall.
TEST_F(ProjectPickerTest, ASampleBannersThumbnailIsAStripThePreviewShowsTwiceAsTall)
{
    ASSERT_TRUE(m_fStarted);
    std::vector<RIntSize> thumbnails;
    std::vector<RIntRect> previews;
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   // Only the kind and its page matter here; after this the loop visits every
                   // ready-made listed, not just the selected one.
                   OpenReadyMadePage(picker, 4, 0, "Birthday Banner");
                   RCustomizeDlg& page = picker.GetCustomizePage();
                   for (int i = 0; i < page.GetGrid().GetCount(); ++i)
                   {
                       // Each item's storage is opened on its own and has to stay open while the
                       // thumbnail is read from it.
                       const std::unique_ptr<RChunkStorage> storage = page.GetGrid().OpenItemStorage(i);
                       const std::unique_ptr<RBitmapImage> thumbnail = RIkd5FileFormat(nullptr).GetThumbnail(*storage);
                       ASSERT_NE(thumbnail, nullptr);
                       thumbnails.emplace_back(static_cast<LONG>(thumbnail->GetWidthInPixels()),
                                               static_cast<LONG>(thumbnail->GetHeightInPixels()));
                       // Gives the rectangle the picture takes up in the preview, which is
                       // compared with the thumbnail's own shape below.
                       previews.push_back(page.GetPreview().ShowPreview(i, 0.5));
                   }
                   // Leaves by EndDialog, since nothing is to be opened.
                   picker.EndDialog(IDCANCEL);
               }});
    ASSERT_FALSE(thumbnails.empty());
    for (std::size_t i = 0; i < thumbnails.size(); ++i)
    {
        // A strip of 400 by 100 is four times as wide as tall. Shown twice as tall it becomes 2 to
        // 1, so a picture 200 wide would be 100 high.
        EXPECT_EQ(thumbnails[i], RIntSize(400, 100));
        EXPECT_FALSE(previews[i].IsEmpty());
        // Two pixels are allowed for rounding the scaled sides. The check for an empty rectangle
        // before it matters, because 0 by 0 would pass here.
        EXPECT_NEAR(previews[i].Width(), 2 * previews[i].Height(), 2);
    }
}

// Stickers go through the sheet list and online greetings straight to the
// page; each finds its samples and opens the chosen one.
TEST_F(ProjectPickerTest, StickerAndOnlineGreetingReadyMadesOpenFromTheirPages)
{
    ASSERT_TRUE(m_fStarted);
    const struct
    {
        int kind;
        std::uint32_t paperSet;
        const char* readyMade;
        EProjType type;
    } cases[] = {
        {14, kPaperSetLetter, "Star Stickers", 144},
        {14, kPaperSetMetric, "Star Stickers A4", 88},
        {12, kPaperSetMetric, "Hello Online Greeting", 74},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.readyMade);
        RApplication::m_gsApplicationGlobals.m_uFlags = c.paperSet;
        std::vector<std::string> names;
        RunPicker({[&](RProjectPickerDlg& picker)
                   {
                       picker.GetProjectPage().ChooseKind(c.kind);
                       picker.GetConstructionPage().SelectOption(2);
                       picker.GetConstructionPage().OnPageOK();
                       // Stickers stop at the sheet list, where the first sheet is kept; the
                       // online greeting is already on the ready-made page at this point.
                       if (picker.GetState() == 4u)
                           picker.GetFormatsPage().OnPageOK();
                       ASSERT_EQ(picker.GetState(), 7u);
                       RReadyGridCtrl& grid = picker.GetCustomizePage().GetGrid();
                       for (int i = 0; i < grid.GetCount(); ++i)
                           names.push_back(grid.GetItemName(i).c_str());
                       picker.GetCustomizePage().OnPageOK();
                   }});
        // The whole list is compared, so a sample made for the other paper set would show up as a
        // second name.
        EXPECT_EQ(names, std::vector<std::string>{c.readyMade});
        EXPECT_TRUE(Alerts().empty());
        RCorvaneDocument* document = LastDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->GetProject(), nullptr);
        // The row's type also tells the two sticker samples apart, should their names be changed.
        EXPECT_EQ(document->GetProject()->GetProjectType(), c.type);
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

// The page is one for every kind: a kit line shown for stationery is gone
// when the user goes back and picks a craft, whose kit opens whole.
TEST_F(ProjectPickerTest, ACraftAfterStationeryShowsNoKitLine)
{
    ASSERT_TRUE(m_fStarted);
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   OpenReadyMadePage(picker, 6, 0, "Business Notepad");
                   RCustomizeDlg& page = picker.GetCustomizePage();
                   // Makes sure that there is a line to be hidden; without it the checks at the
                   // end could pass on a page that had never shown one.
                   ASSERT_TRUE(page.GetDlgItem(RCustomizeDlg::kKitLineId)->IsWindowVisible());
                   // Code 1 goes straight to the project kinds from any page, without stepping
                   // back through those between.
                   picker.OnPageMessage(1, 0);
                   OpenReadyMadePage(picker, 11, 0, "Gift Box");
                   // The craft does have a kit of two; only its line and its box are hidden.
                   EXPECT_EQ(page.GetKitMembers().size(), 2u);
                   EXPECT_FALSE(page.GetDlgItem(RCustomizeDlg::kKitLineId)->IsWindowVisible());
                   EXPECT_FALSE(page.GetDlgItem(RCustomizeDlg::kWholeKitId)->IsWindowVisible());
                   picker.EndDialog(IDCANCEL);
               }});
}

// The line is hidden when there is no kit, but the box is only disabled and so keeps its place.
// Compare the craft, which hides both.
TEST_F(ProjectPickerTest, AReadyMadeWithoutAKitDisablesTheWholeKitBox)
{
    ASSERT_TRUE(m_fStarted);
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   OpenReadyMadePage(picker, 1, 0, "Birthday Card");
                   RCustomizeDlg& page = picker.GetCustomizePage();
                   EXPECT_FALSE(page.GetDlgItem(RCustomizeDlg::kKitLineId)->IsWindowVisible());
                   EXPECT_FALSE(page.GetDlgItem(RCustomizeDlg::kWholeKitId)->IsWindowEnabled());
                   EXPECT_TRUE(page.GetKitMembers().empty());
                   // Four cancels for the four pages on the way: from the ready-mades to the
                   // themes, to construction, to the kinds and out.
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
               }});
}

// The empty path closes the collections; the next kind's page opens them
// again, and typing into its grid reads the new results only.
TEST_F(ProjectPickerTest, AfterAnEmptySearchTheNextPageFindsAndTypesIntoItsReadyMades)
{
    ASSERT_TRUE(m_fStarted);
    AnswerAlerts(1);
    std::string typed;
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   ChoosePhotoTheme(picker, 1);
                   picker.GetPhotoThemePage().OnPageOK();
                   // Confirms that the picker is back on the kinds before another kind is chosen.
                   ASSERT_EQ(picker.GetState(), 1u);
                   OpenReadyMadePage(picker, 1, 3, "Wedding Card");
                   RReadyGridCtrl& grid = picker.GetCustomizePage().GetGrid();
                   EXPECT_GT(grid.GetCount(), 1);
                   // One WM_CHAR for each letter, as typing would send them. The text is in lower
                   // case while the names begin with capitals, so the match has to ignore case.
                   for (const char key : std::string("wedding t"))
                       grid.SendMessage(WM_CHAR, static_cast<WPARAM>(key), 0);
                   // -1 means no selection and would be no valid index for the name read next.
                   ASSERT_NE(grid.GetCurSel(), -1);
                   typed = grid.GetItemName(grid.GetCurSel()).c_str();
                   picker.EndDialog(IDCANCEL);
               }});
    EXPECT_EQ(Alerts(), std::vector<std::string>{LibraryString("Picker.dll", 27861)});
    // Only the first word is checked, so the test does not fix which of the wedding ready-mades
    // the letter after it picks.
    EXPECT_TRUE(typed.starts_with("Wedding")) << typed;
}

// Back has to lead to the page the user came from, which depends on the kind: for an envelope that
// is the formats page, state 4, and not the themes as for a card.
TEST_F(ProjectPickerTest, BackFromTheCustomizePageByKind)
{
    ASSERT_TRUE(m_fStarted);
    RApplication::m_gsApplicationGlobals.m_uFlags = 1;
    RunPicker({[](RProjectPickerDlg& picker)
               {
                   // An envelope from a ready-made: formats, then the customize
                   // page with the sample envelopes, and back to the formats.
                   picker.GetProjectPage().ChooseKind(8);
                   picker.GetConstructionPage().OnPageOK();
                   ASSERT_EQ(picker.GetState(), 4u);
                   picker.GetFormatsPage().OnPageOK();
                   ASSERT_EQ(picker.GetState(), 7u);
                   // An empty grid would mean that the samples were not found, though the page was
                   // reached.
                   EXPECT_GT(picker.GetCustomizePage().GetGrid().GetCount(), 0);
                   picker.GetCustomizePage().OnPageBack();
                   EXPECT_EQ(picker.GetState(), 4u);
                   // Cancel on an inner page works as Back: 4 to 3, 3 to 1, and from 1 out of the
                   // picker.
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
                   EXPECT_EQ(picker.GetState(), 3u);
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
                   EXPECT_EQ(picker.GetState(), 1u);
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
               }});
}
} // namespace

namespace
{
// Tab and the arrow keys as the message loop would hand them to the page.
void PressKey(RPickerPage& page, UINT key)
{
    MSG message{};
    message.hwnd = CWnd::GetFocus() ? CWnd::GetFocus()->GetSafeHwnd() : page.GetSafeHwnd();
    message.message = WM_KEYDOWN;
    message.wParam = key;
    page.PreTranslateMessage(&message);
}

// The id of the focused control, or 0 without a focus, which equals none of the ids the tests
// expect.
int Focused()
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

// Tab and the arrows move along rings of controls that the page defines. The checks start from a
// control set by hand, so each move is judged from a known place.
TEST_F(ProjectPickerTest, FocusRingsSkip1021AndTakeInTheCalendar)
{
    ASSERT_TRUE(m_fStarted);
    RunPicker({[](RProjectPickerDlg& picker)
               {
                   RProjectDlg& kinds = picker.GetProjectPage();
                   kinds.GetDlgItem(1020)->SetFocus();
                   // The step from 1020 lands on 1022, and the one back from 1022 lands on 1020,
                   // so 1021 is passed over in both directions.
                   PressKey(kinds, VK_RIGHT);
                   EXPECT_EQ(Focused(), 1022);
                   PressKey(kinds, VK_LEFT);
                   EXPECT_EQ(Focused(), 1020);
                   kinds.GetDlgItem(1026)->SetFocus();
                   PressKey(kinds, VK_DOWN);
                   EXPECT_EQ(Focused(), 1025);

                   kinds.ChooseKind(9);
                   // Option 2 is in force here, but a calendar reaches the type page, state 2,
                   // with either option.
                   picker.GetConstructionPage().OnPageOK();
                   RTypeDlg& type = picker.GetTypePage();
                   ASSERT_EQ(picker.GetState(), 2u);
                   // Five tabs bring the focus back to the calendar: OK, Cancel, the type, the
                   // orientation and the calendar again. Of each pair of option buttons only the
                   // selected one is a stop.
                   type.GetDlgItem(RTypeDlg::kCalendarId)->SetFocus();
                   PressKey(type, VK_TAB);
                   EXPECT_EQ(Focused(), IDOK);
                   PressKey(type, VK_TAB);
                   EXPECT_EQ(Focused(), IDCANCEL);
                   PressKey(type, VK_TAB);
                   EXPECT_EQ(Focused(), 1079); // the selected type: monthly
                   PressKey(type, VK_TAB);
                   EXPECT_EQ(Focused(), 1081); // the selected orientation: tall
                   PressKey(type, VK_TAB);
                   EXPECT_EQ(Focused(), RTypeDlg::kCalendarId);
                   // Three cancels: from the type page to construction, to the kinds and out.
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
               }});
}

// The selection of a page's list, grid or combo.
int SelectionOf(CWnd& control, UINT getSelection)
{
    if (auto* grid = dynamic_cast<RGridCtrlBase*>(&control))
        return grid->GetCurSel();
    return static_cast<int>(control.SendMessage(getSelection));
}

// Lists, grids and combos keep their arrow keys: the focus stays and the
// selection moves.
TEST_F(ProjectPickerTest, ArrowKeysOnAListGridOrComboMoveItsSelection)
{
    ASSERT_TRUE(m_fStarted);
    struct Case
    {
        const char* what;
        int kind;
        // The option decides the page: kind 10 with option 2 comes to the theme page's combo, with
        // option 1 to the combo on the formats page.
        int start; // construction option, 0 for a kind without one
        int control;
        UINT getSelection; // 0 for a grid
        UINT key;
    };
    const Case cases[] = {
        {"theme grid", 1, 2, 1098, 0, VK_RIGHT},
        {"theme paper combo", 10, 2, RThemeDlg::kPaperCombo, CB_GETCURSEL, VK_DOWN},
        {"photo theme grid", 5, 0, 1171, 0, VK_RIGHT},
        {"sticker sheet list", 14, 1, RFormatsDlg::kSheetList, LB_GETCURSEL, VK_DOWN},
        {"post card paper combo", 10, 1, RFormatsDlg::kPaperCombo, CB_GETCURSEL, VK_DOWN},
        {"ready-made grid", 1, 2, RCustomizeDlg::kGridId, 0, VK_RIGHT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RunPicker({[&](RProjectPickerDlg& picker)
                   {
                       picker.GetProjectPage().ChooseKind(c.kind);
                       // Photo Fun has no construction page; choosing its kind already shows the
                       // photo themes.
                       if (c.start != 0)
                       {
                           picker.GetConstructionPage().SelectOption(c.start);
                           picker.GetConstructionPage().OnPageOK();
                       }
                       // The ready-made grid is one page further than the theme grid, which is
                       // reached by the same kind and option.
                       if (c.control == RCustomizeDlg::kGridId)
                           picker.GetThemePage().OnPageOK();
                       // Asked for after the steps above, since the page that has the control
                       // differs from row to row.
                       RPickerPage* page = picker.GetCurrentPage();
                       ASSERT_NE(page, nullptr);
                       CWnd* control = page->GetDlgItem(c.control);
                       ASSERT_NE(control, nullptr);
                       // A hidden control could still be found by its id, but a user could not put
                       // the focus there.
                       ASSERT_TRUE(control->IsWindowVisible());
                       control->SetFocus();
                       const int before = SelectionOf(*control, c.getSelection);
                       PressKey(*page, c.key);
                       EXPECT_EQ(Focused(), c.control);
                       // Holds only while the starting selection is not the last item, which a new
                       // row has to respect.
                       EXPECT_EQ(SelectionOf(*control, c.getSelection), before + 1);
                       picker.EndDialog(IDCANCEL);
                   }});
    }
}

// Sends the page codes straight to the picker, without the pages' own OK, and expects the state to
// take the value of the code.
TEST_F(ProjectPickerTest, TheStateIsThePageCodeHandled)
{
    ASSERT_TRUE(m_fStarted);
    RunPicker({[](RProjectPickerDlg& picker)
               {
                   picker.GetProjectPage().ChooseKind(2); // a sign: every page has its window
                   struct Case
                   {
                       std::uint32_t code;
                       std::uint32_t state;
                   };
                   // The customize page finds the sample sign.
                   const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {3, 3}};
                   for (const Case& c : cases)
                   {
                       picker.OnPageMessage(c.code, 0);
                       EXPECT_EQ(picker.GetState(), c.state) << c.code;
                       // The state alone could change while the old page stayed on screen, so the
                       // current page's window is checked too.
                       EXPECT_EQ(picker.GetCurrentPage()->IsWindowVisible(), TRUE) << c.code;
                   }
                   // Checked before code 9 is sent, so that the end of the loop is known to come
                   // from that code.
                   EXPECT_FALSE(picker.IsModalEnded());
                   picker.OnPageMessage(9, 0);
                   EXPECT_EQ(picker.GetState(), 9u);
                   EXPECT_TRUE(picker.IsModalEnded());
               }});
    // Ending through code 9 must not open a project, although a kind was chosen.
    EXPECT_EQ(LastDocument(), nullptr);
}

// The OK button's text tells whether the picker ends here or goes on. For an online greeting the
// blank option finishes at once, while the ready-made option leads to a further page.
TEST_F(ProjectPickerTest, ConstructionLooksAndRoutesByKind)
{
    ASSERT_TRUE(m_fStarted);
    RunPicker({[](RProjectPickerDlg& picker)
               {
                   picker.GetProjectPage().ChooseKind(12);
                   RConstructionDlg& construction = picker.GetConstructionPage();
                   // Selected explicitly, since a new entry starts on option 2 and the text has to
                   // be seen changing.
                   construction.SelectOption(1);
                   char text[64] = {};
                   ::GetWindowText(construction.GetDlgItem(IDOK)->GetSafeHwnd(), text, sizeof text);
                   EXPECT_EQ(std::string(text), LibraryString("Picker.dll", 27838));
                   EXPECT_EQ(construction.GetPreviewBitmap(), 25182u);
                   construction.SelectOption(2);
                   ::GetWindowText(construction.GetDlgItem(IDOK)->GetSafeHwnd(), text, sizeof text);
                   // The library holds the bare word; the ampersand for the access key and the
                   // arrow are added around it by the page.
                   EXPECT_EQ(std::string(text), "&" + LibraryString("Picker.dll", 27839) + " >");
                   EXPECT_EQ(construction.GetPreviewBitmap(), 25183u);
                   // Blank online greeting: finished at once, wide, the paper as it was.
                   construction.SelectOption(1);
                   construction.OnPageOK();
               }});
    ASSERT_NE(LastDocument(), nullptr);
    // Type 74 is also what the ready-made online greeting opens as.
    EXPECT_EQ(LastDocument()->GetProjectParams()->GetProjectType(), 74u);
    EXPECT_EQ(LastDocument()->GetProjectParams()->GetOrientation(), 1);
}
} // namespace

namespace
{
// Checks the order and the ownership of the shared project list: table types first, which the
// entries only refer to, then label files, whose records the entries own.
TEST_F(ProjectPickerTest, TheProjectListHoldsTheShownTypesThenTheLabelFiles)
{
    ASSERT_TRUE(m_fStarted);
    const std::string folder = m_Scratch.Path() + "labels";
    std::filesystem::create_directories(folder);
    // A copy of the table's record, renamed so that the entry read from the file cannot be
    // mistaken for the table's own type 57.
    RProjInfo record = *RProjInfoTable::TheProjInfoTable().GetProjInfo(57);
    record.m_SecondName = "My label";
    {
        // The inner block ends the stream's life before the folder is read, so the file is
        // complete and closed by then.
        RFileStream stream(RMBCString((folder + "/mine.LBL").c_str()), 1);
        RProjectParams(57, 0, 0, record).Write(stream);
        stream.Close();
    }
    FillProjectList(folder);
    const YProjectList& list = GetProjectList();
    ASSERT_GT(list.size(), 1u);
    EProjType previous = 0;
    // Stops one short of the end, because the last entry is the label file and follows other
    // rules.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
    {
        const RProjInfo& entry = list[i]->GetProjInfo();
        EXPECT_FALSE(entry.IsHidden());
        EXPECT_FALSE(list[i]->OwnsRecord());
        // Types have to rise strictly, so a duplicate fails too. The first entry is let through,
        // because its type may be 0, the value that previous starts with.
        EXPECT_TRUE(i == 0 || entry.m_ProjectType > previous);
        previous = entry.m_ProjectType;
    }
    EXPECT_TRUE(list.back()->OwnsRecord());
    EXPECT_EQ(list.back()->GetProjInfo().m_SecondName, RMBCString("My label"));
    // Releases the shared list, so that later tests in the process do not find this label in it.
    // The entries must not be used after this call.
    EmptyProjectList();
    EXPECT_TRUE(GetProjectList().empty());
}
} // namespace

namespace
{
// A theme page on a text the library does not have.
class RMissingThemesPage : public RThemePageBase
{
public:
    RMissingThemesPage() : RThemePageBase(RThemeDlg::kTemplateId, 999, 15, 1098, 65535, 25380, 25436) {}
    void OnPageOK() override {}
    void OnPageBack() override {}

protected:
    void OnThemeSelected() override {}
};

// A page that cannot read its themes still gets its window and marks itself as failed, so the
// caller has to ask HasFailed and not rely on the result of CreatePage.
TEST_F(ProjectPickerTest, AMissingThemeTextIsReportedInsideThePage)
{
    ASSERT_TRUE(m_fStarted);
    // The alert comes up while the page is being created, so the answer has to be queued before.
    AnswerAlerts(1);
    const HMODULE picker = LoadLibrary("Picker.dll");
    ASSERT_TRUE(picker);
    const HINSTANCE previous = AfxGetResourceHandle();
    // The dialog template is looked up through the current resource handle, which therefore has to
    // point to the picker's library while the page is created.
    AfxSetResourceHandle(picker);
    RMissingThemesPage page;
    EXPECT_TRUE(page.CreatePage(m_Application.m_pMainWnd));
    // Put back before the library is released, so that the application is not left with a handle
    // to a module that may be gone.
    AfxSetResourceHandle(previous);
    FreeLibrary(picker);
    EXPECT_TRUE(page.HasFailed());
    // Null and not an empty list, so callers have to check the pointer before use.
    EXPECT_EQ(page.GetThemes(), nullptr);
    EXPECT_EQ(Alerts().size(), 1u);
    // The window is destroyed while the page object still exists, since the object goes out of
    // scope right after.
    page.DestroyWindow();
}
} // namespace

namespace
{
// The picker is told that this is not the first start, under which Escape and the close box leave
// no exit pending. Alt+F4 on the project kinds page leaves one all the same.
TEST_F(ProjectPickerTest, AltF4OnTheProjectTypePageLeavesAsAtFirstStart)
{
    ASSERT_TRUE(m_fStarted);
    RecordMainWindowCommands();
    RProjectPickerDlg picker(nullptr, true);
    m_Runner.Queue(RProjectPickerDlg::kTemplateId,
                   RDialogScript().Do(
                       [](CDialog& dialog)
                       {
                           RProjectDlg& kinds = dynamic_cast<RProjectPickerDlg&>(dialog).GetProjectPage();
                           MSG message{};
                           message.hwnd = kinds.GetSafeHwnd();
                           // With Alt held, Windows sends a function key as WM_SYSKEYDOWN and not
                           // as WM_KEYDOWN. The page takes it before dispatch, and the true result
                           // says that it was handled.
                           message.message = WM_SYSKEYDOWN;
                           message.wParam = VK_F4;
                           EXPECT_TRUE(kinds.PreTranslateMessage(&message));
                       }));
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    EXPECT_EQ(m_Application.GetPendingStartupCommand(), RStandaloneApplication::kExitCommand);
    // Cleared so that the exit is not carried over into the application's shutdown.
    m_Application.SetPendingStartupCommand(0);
}
// Has two parts: the sizes of the stored pictures for every kind that has a formats page, then a
// comparison of screen and picture for one kind.
TEST_F(ProjectPickerTest, FormatButtonsShowTheirFacesWhole)
{
    ASSERT_TRUE(m_fStarted);
    RApplication::m_gsApplicationGlobals.m_uFlags = 1;
    RunPicker(
        {[](RProjectPickerDlg& picker)
         {
             // Every kind's faces are made for the 138 x 138 buttons.
             for (int kind : {picker::kGreetingCard, picker::kSign, picker::kBanner, picker::kStationary,
                              picker::kTradingCard, picker::kEnvelope, picker::kPostCard,
                              picker::kCertificate, picker::kBlankPage})
             {
                 // In each pair of ids the first is the face of the button when up and the second
                 // when down.
                 const picker::RFormatLook look = picker::FormatLook(kind, 1);
                 for (std::uint32_t id : {look.button1[0], look.button1[1], look.button2[0], look.button2[1]})
                 {
                     const HBITMAP face = RResourceManager::GetResourceManager().GetResourceBitmap(id);
                     const SIZE size = BitmapSize(face);
                     EXPECT_EQ(size.cx, 138) << "kind " << kind << " bitmap " << id;
                     EXPECT_EQ(size.cy, 138) << "kind " << kind << " bitmap " << id;
                     // Each bitmap is deleted after use; the loops load four for each of nine
                     // kinds.
                     DeleteObject(face);
                 }
             }

             // On screen the greeting card's buttons show them pixel for
             // pixel: format 1 checked shows its down face, 2 its up face.
             picker.GetProjectPage().ChooseKind(picker::kGreetingCard);
             picker.GetConstructionPage().SelectOption(1);
             picker.GetConstructionPage().OnPageOK();
             picker.GetFormatsPage().SelectFormat(1);
             const picker::RFormatLook look = picker::FormatLook(picker::kGreetingCard, 1);
             // Format 1 is checked, so button 1001 is compared with its down face. Button 1044 is
             // not and is compared with its up face.
             for (auto [buttonId, faceId] :
                  {std::pair{1001, look.button1[1]}, std::pair{1044, look.button2[0]}})
             {
                 CWnd* button = picker.GetFormatsPage().GetDlgItem(buttonId);
                 ASSERT_NE(button, nullptr);
                 // Painting is normally put off until the queue is idle. This paints now, so that
                 // the pixels read below are the finished ones.
                 button->UpdateWindow();
                 RECT area;
                 button->GetClientRect(&area);
                 const HBITMAP face = RResourceManager::GetResourceManager().GetResourceBitmap(faceId);
                 ASSERT_TRUE(face);
                 // With equal widths the face is drawn without stretching, and the pixels at the
                 // same position can be compared.
                 ASSERT_EQ(BitmapSize(face).cx, area.right);
                 const HDC shown = GetDC(button->GetSafeHwnd());
                 const HDC memory = CreateCompatibleDC(shown);
                 const HGDIOBJ previous = SelectObject(memory, face);
                 // Counts the pixels that differ instead of stopping at the first, so a failure
                 // shows whether a line or the whole face is wrong.
                 int differing = 0;
                 for (int y = 0; y < area.bottom; ++y)
                     for (int x = 0; x < area.right; ++x)
                         differing += GetPixel(shown, x, y) != GetPixel(memory, x, y);
                 EXPECT_EQ(differing, 0) << "button " << buttonId;
                 // The old bitmap goes back first: a bitmap cannot be deleted while it is selected
                 // into a device context.
                 SelectObject(memory, previous);
                 DeleteDC(memory);
                 ReleaseDC(button->GetSafeHwnd(), shown);
                 DeleteObject(face);
             }
             // Back to the construction page, then a cancel to the kinds and one more to leave.
             picker.GetFormatsPage().OnPageBack();
             picker.SendMessage(WM_COMMAND, IDCANCEL);
             picker.SendMessage(WM_COMMAND, IDCANCEL);
         }});
    EXPECT_EQ(LastDocument(), nullptr);
}

// A pressed or checked button must look pressed: each button's down face is
// darker than its up face (an up face drawn as the pressed one shows the
// other choice of a pair as the chosen one).
TEST_F(ProjectPickerTest, EveryButtonsDownFaceIsDarkerThanItsUpFace)
{
    ASSERT_TRUE(m_fStarted);
    // Measures brightness at one point, half way across and a quarter of the way down, as the sum
    // of red, green and blue. White gives 765 and black 0. A face of 138 by 138 is read at 69, 34.
    const auto centre = [](UINT id)
    {
        const HBITMAP face = RResourceManager::GetResourceManager().GetResourceBitmap(id);
        // Reported with its id but not fatal, so the remaining pairs are still looked at.
        EXPECT_TRUE(face) << id;
        const SIZE size = BitmapSize(face);
        const HDC memory = CreateCompatibleDC(HDC());
        const HGDIOBJ previous = SelectObject(memory, face);
        const COLORREF colour = GetPixel(memory, size.cx / 2, size.cy / 4);
        SelectObject(memory, previous);
        DeleteDC(memory);
        DeleteObject(face);
        return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
    };
    // Each pair is up first, then down. The order matters, since the comparison below is
    // one-sided.
    std::vector<std::pair<UINT, UINT>> pairs = {// construction page: blank, ready-made
                                                {25181, 25180},
                                                {25179, 25178},
                                                // type page
                                                {25681, 25680},
                                                {25673, 25672},
                                                {25671, 25670},
                                                // Next and Back
                                                {25730, 25728},
                                                {25727, 25733}};
    // Adds the buttons of the project kinds page from the same table the picker works with, so a
    // new kind is covered without a change here.
    for (const RProjectEntry& entry : kProjectEntryTable)
        pairs.emplace_back(entry.bitmap1, entry.bitmap2);
    for (int kind : {picker::kGreetingCard, picker::kSign, picker::kBanner, picker::kStationary, picker::kTradingCard,
                     picker::kEnvelope, picker::kPostCard, picker::kCertificate, picker::kBlankPage})
    {
        const picker::RFormatLook look = picker::FormatLook(kind, 1);
        pairs.emplace_back(look.button1[0], look.button1[1]);
        pairs.emplace_back(look.button2[0], look.button2[1]);
    }
    // The picker's pictures are reachable while it runs.
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   // Strictly darker: equal sums fail as well, which catches one picture used for
                   // both faces.
                   for (const auto& [up, down] : pairs)
                       EXPECT_LT(centre(down), centre(up)) << "up " << up << ", down " << down;
                   picker.SendMessage(WM_COMMAND, IDCANCEL);
               }});
}

// Saves the two pages for looking at by eye. The bound of 500 only tells a drawn page from a
// nearly blank one; it does not compare with a stored picture.
TEST_F(ProjectPickerTest, TheFirstPageAndTheCalendarTypePageAreSavedAsScreenshots)
{
    ASSERT_TRUE(m_fStarted);
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   // Drawings and smoothed captions hold many colours; flat
                   // boxes with block letters a handful.
                   EXPECT_GT(SaveWindowScreenshot(picker.GetSafeHwnd(), "picker-first-page"), 500u);
                   picker.GetProjectPage().ChooseKind(picker::kCalendar);
                   picker.GetConstructionPage().SelectOption(1);
                   picker.GetConstructionPage().OnPageOK();
                   EXPECT_GT(SaveWindowScreenshot(picker.GetSafeHwnd(), "picker-calendar-type-page"), 500u);
                   // Ends the picker from the type page without making a document.
                   picker.EndDialog(IDCANCEL);
               }});
}
} // namespace
namespace
{
// Counts every fit of a recording component's content to its frame.
int gContentFits = 0;

// A component that answers interface 55 by counting the fits asked of it.
class RFitRecorder : public RComponentImplementation
{
public:
    static constexpr const char* kType = "FitRecorder";

    // Nothing is stored or read: the type name is enough to make the component again from a saved
    // project.
    void Read(RArchive& /*data*/) override {}
    void Write(RArchive& /*data*/) const override {}
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& /*clip*/,
                const RRealSize& size) const override
    {
        surface.FillRectangle(RRealRect(size), transform);
    }
    // Answers null for every other interface, so it is passed over by searches for headlines or
    // calendars. Each request gets a new object, owned by the caller.
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument& /*owner*/) override
    {
        return id == kContentFitInterfaceId ? std::make_unique<Fit>() : nullptr;
    }
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        return std::make_unique<RFitRecorder>();
    }

private:
    class Fit : public RContentFitInterface
    {
    public:
        void FitContentToFrame() override { ++gContentFits; }
    };
};

// One ready-made of the fixture collection; a damaged one's stored size runs
// far past the end of the file.
struct RFixtureItem
{
    std::string name;
    EProjType type;
    int theme;
    std::uint32_t kit = 0; // 0: none
    bool damaged = false;
};

// Ready-mades with a fit recorder on their first panel, in a collection of
// the user's own beside the shipped ones.
class ReadyMadeFixtureTest : public ProjectPickerTest
{
protected:
    ReadyMadeFixtureTest()
    {
        // The base class has already started the application at this point, which is what makes
        // the manager available. The type has to be registered before a project with the recorder
        // is written or read.
        if (RComponentManager* manager = RComponentManager::GetComponentManager())
            manager->RegisterComponentType(RMBCString(RFitRecorder::kType),
                                           [](const RMBCString& type, const RComponentAttributes& attributes)
                                           {
                                               return std::make_unique<RComponentDocument>(
                                                   attributes, type, std::make_unique<RFitRecorder>());
                                           });
        SetUserDataFolder(m_Scratch.Path() + "data/");
        gContentFits = 0;
    }
    // Puts the folder back before the base class shuts the application down.
    ~ReadyMadeFixtureTest() override { SetUserDataFolder(m_SavedUserData); }

    // A project of the type whose first panel holds a fit recorder, saved
    // as the program saves it.
    void WriteProject(EProjType type, const std::string& path)
    {
        RCorvaneDocument* document = m_Application.CreateProjectDocument(
            RProjectParams(type, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(type)));
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->GetProject(), nullptr);
        // Done before the panel's view is used below.
        document->InitialUpdate();
        RPanelView* view = document->GetProject()->GetPanel(0)->GetPanelView();
        const RMBCString recorder(RFitRecorder::kType);
        std::unique_ptr<RComponentDocument> component =
            RComponentManager::GetComponentManager()->CreateNewComponent(
                recorder, view->GetRDocument(), view,
                RComponentAttributes::GetDefaultComponentAttributes(recorder),
                RRealVectorRect(RRealRect(0, 0, 1440, 1440)), 0);
        ASSERT_NE(component, nullptr);
        // The panel's document becomes the owner; the local pointer is empty afterwards.
        view->GetRDocument()->AddComponent(std::move(component));
        RIkd5FileFormat(document).Write(*document, RMBCString(path));
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }

    // Builds the items into the user's collections folder, then damages the
    // ones marked so.
    void InstallFixture(const std::vector<RFixtureItem>& items)
    {
        std::string manifest = "collection 3 1099\n";
        std::string kits;
        RBuildOptions options;
        options.projectFolder = m_Scratch.Path();
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            const RFixtureItem& item = items[i];
            const std::string file = "fixture" + std::to_string(i) + ".prj";
            WriteProject(item.type, options.projectFolder + file);
            // The item's number sits in the upper 16 bits and its kit in the lower 16. Item 1 in
            // kit 900 gives (901 << 16) | 900 = 59048836. A kit number above 65535 would spill
            // into the item's part.
            const std::uint32_t id = (static_cast<std::uint32_t>(900 + i) << 16) | item.kit;
            manifest += "item \"" + item.name + "\" id " + std::to_string(id) + " projtype " +
                        std::to_string(item.type) + " orient 0 theme " + std::to_string(item.theme) +
                        "\nproject " + file + "\n";
            // Kit lines are gathered apart and added after the items, so they refer to ids that
            // the manifest has already named. An item without a kit gets no line.
            if (item.kit != 0)
                kits +=
                    "kit " + std::to_string(item.kit) + " " + std::to_string(id) + " \"" + item.name + "\"\n";
        }
        std::vector<std::uint8_t> bytes = BuildCollection(ParseManifest(manifest + kits), options);
        const std::string folder = UserDataFolder() + "collections/";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "fixture.col";
        WriteBytes(path, bytes);
        // Damaged last, because the collection has to be intact for Damage to find the items in it
        // by a search.
        Damage(path, items);
    }

    // Each damaged item's embedded size is set far past the end of the file.
    static void Damage(const std::string& path, const std::vector<RFixtureItem>& items)
    {
        std::vector<std::uint32_t> positions;
        {
            // The storage lives in an inner block, so the file is closed before it is read and
            // written again below.
            RChunkStorage storage(RMBCString(path), 0);
            RArray<RChunkStorage*> collections;
            collections.Append(&storage);
            RCollectionSearcher<RReadymadeSearchCollection> searcher(collections);
            RArray<std::uint32_t> types;
            for (const RFixtureItem& item : items)
                types.Append(item.type);
            RReadymadeSearchCriteria criteria;
            // Leaves orientation and theme open, so the items are found whatever theme they were
            // written for. Only the types narrow the search.
            criteria.m_Orientation = 0xFFFF;
            criteria.m_Theme = 0xFFFF;
            // The criteria keep a pointer to this local list, so it has to outlive the search.
            criteria.m_pProjectTypes = &types;
            searcher.SetCriteria(criteria);
            const RArray<SearchResult>& results = searcher.Search(0);
            for (int i = 0; i < results.Count(); ++i)
                for (const RFixtureItem& item : items)
                    if (item.damaged && RMBCString(results[i].name) == RMBCString(item.name.c_str()))
                        positions.push_back(results[i].dataPosition);
        }
        const auto damaged =
            std::count_if(items.begin(), items.end(), [](const RFixtureItem& item) { return item.damaged; });
        // Every damaged item must have been found exactly once. With none marked, both sides are 0
        // and the file is written back unchanged.
        ASSERT_EQ(positions.size(), static_cast<std::size_t>(damaged));
        std::vector<std::uint8_t> bytes = ReadBytes(path);
        constexpr std::uint32_t kSizeOffset = 16;
        for (const std::uint32_t position : positions)
        {
            // Keeps the write within the file: the four bytes of the size end 20 bytes after the
            // item's data begins.
            ASSERT_LE(position + kSizeOffset + 4, bytes.size());
            for (std::uint32_t b = 0; b < 4; ++b)
                bytes[position + kSizeOffset + b] = 0x7F;
        }
        WriteBytes(path, bytes);
    }

    // Kind through its construction page and, where it has one, its theme
    // page (on the first theme) or formats page to the ready-made page, with
    // the fixture installed for the theme the page will search.
    void ReachReadyMadePage(RProjectPickerDlg& picker, int kind,
                            const std::function<std::vector<RFixtureItem>(int theme)>& items)
    {
        picker.GetProjectPage().ChooseKind(kind);
        if (picker.GetState() == 3u)
            picker.GetConstructionPage().OnPageOK();
        if (picker.GetState() == 5u)
        {
            RThemeDlg& page = picker.GetThemePage();
            page.GetGrid().SetCurSel(0);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(1098, LBN_SELCHANGE),
                             static_cast<LPARAM>(page.GetGrid().GetSafeHwnd().id));
            InstallFixture(items(page.GetThemeNumber()));
            page.OnPageOK();
        }
        else
        {
            // Kinds that come to the formats page have no theme to pass on, so the items are made
            // for theme 0.
            ASSERT_EQ(picker.GetState(), 4u);
            InstallFixture(items(0));
            picker.GetFormatsPage().OnPageOK();
        }
        ASSERT_EQ(picker.GetState(), 7u);
    }

    // Chooses by name, since shipped ready-mades may stand in the same grid and shift the
    // positions. The message lets the page take in the new selection.
    static void Select(RCustomizeDlg& page, const std::string& name)
    {
        RReadyGridCtrl& grid = page.GetGrid();
        for (int i = 0; i < grid.GetCount(); ++i)
            if (grid.GetItemName(i) == RMBCString(name.c_str()))
            {
                grid.SetCurSel(i);
                page.SendMessage(WM_COMMAND, MAKEWPARAM(RCustomizeDlg::kGridId, LBN_SELCHANGE),
                                 static_cast<LPARAM>(grid.GetSafeHwnd().id));
                return;
            }
        FAIL() << name << " is not on the page";
    }

    // The documents opened since the count was taken, oldest first. None of the earlier ones may
    // have been closed in between, or new ones would be skipped; a count above the present number
    // would run past the end.
    std::vector<RCorvaneDocument*> DocumentsAfter(std::size_t before) const
    {
        std::vector<RCorvaneDocument*> documents;
        const auto all = m_Application.GetDocTemplates().front()->GetDocuments();
        for (auto it = std::next(all.begin(), static_cast<std::ptrdiff_t>(before)); it != all.end(); ++it)
            documents.push_back(dynamic_cast<RCorvaneDocument*>(*it));
        return documents;
    }

    std::size_t DocumentCount() const
    {
        return m_Application.GetDocTemplates().front()->GetDocuments().size();
    }

    void CloseAll()
    {
        for (CDocument* document : m_Application.GetDocTemplates().front()->GetDocuments())
        {
            document->SetModifiedFlag(FALSE);
            document->OnCloseDocument();
        }
    }

    // Initialised before the constructor's body runs, so it holds the folder from before
    // SetUserDataFolder is called there.
    const std::string m_SavedUserData = UserDataFolder();
};

// A fit recorder of each type the kind may search, on the theme.
std::vector<RFixtureItem> FitRecorders(std::vector<EProjType> types, int theme)
{
    std::vector<RFixtureItem> items;
    for (const EProjType type : types)
        items.push_back({"Fit " + std::to_string(type), type, theme});
    return items;
}

// These kinds fit the first panel's content to its frame once after opening. The recorder counts
// the requests, so both a missing and a repeated fit fail.
TEST_F(ReadyMadeFixtureTest, StationeryTradingCardsAndEnvelopesFitTheFirstPanelsContentOnce)
{
    ASSERT_TRUE(m_fStarted);
    const struct
    {
        int kind;
        // Two types for each kind, because which of them the page searches is left to the picker;
        // the test installs both and asks the grid.
        std::vector<EProjType> types;
    } cases[] = {{6, {2, 19}}, {7, {22, 83}}, {8, {23, 27}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        gContentFits = 0;
        const std::size_t before = DocumentCount();
        EProjType searched = 0;
        RunPicker({[&](RProjectPickerDlg& picker)
                   {
                       ReachReadyMadePage(picker, c.kind,
                                          [&](int theme) { return FitRecorders(c.types, theme); });
                       RCustomizeDlg& page = picker.GetCustomizePage();
                       // The grid's id for its selected item is a project type. It tells which
                       // type was searched and so which fit recorder is on the page.
                       searched = page.GetGrid().GetItemId(page.GetGrid().GetCurSel());
                       Select(page, "Fit " + std::to_string(searched));
                       page.OnPageOK();
                   }});
        EXPECT_TRUE(Alerts().empty());
        const std::vector<RCorvaneDocument*> opened = DocumentsAfter(before);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0]->GetProject()->GetProjectType(), searched);
        EXPECT_EQ(gContentFits, 1);
        // Closes the row's document so that the next row starts its count without it.
        CloseAll();
    }
}

// The counter-check to the three kinds above: the same recorder, in a sign of type 0, is opened
// without a single fit.
TEST_F(ReadyMadeFixtureTest, ASignIsOpenedWithoutFittingItsContent)
{
    ASSERT_TRUE(m_fStarted);
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   ReachReadyMadePage(picker, 2, [](int theme) { return FitRecorders({0}, theme); });
                   Select(picker.GetCustomizePage(), "Fit 0");
                   picker.GetCustomizePage().OnPageOK();
               }});
    EXPECT_TRUE(Alerts().empty());
    ASSERT_NE(LastDocument(), nullptr);
    EXPECT_EQ(gContentFits, 0);
    CloseAll();
}

// The item is listed like any other, since the damage lies in the size of its data and not in its
// entry. It is noticed when OK tries to open it: one alert, no document, and the picker ends in
// state 8.
TEST_F(ReadyMadeFixtureTest, AReadyMadeWhoseSizeRunsPastTheFileIsReportedAndThePickerFinishes)
{
    ASSERT_TRUE(m_fStarted);
    // The alert comes up inside OnPageOK, so its answer is queued before the picker runs.
    AnswerAlerts(1);
    const std::size_t before = DocumentCount();
    std::uint32_t state = 0;
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   ReachReadyMadePage(
                       picker, 6,
                       [](int theme) {
                           return std::vector<RFixtureItem>{{"Damaged Notepad", 19, theme, 0, true}};
                       });
                   Select(picker.GetCustomizePage(), "Damaged Notepad");
                   picker.GetCustomizePage().OnPageOK();
                   state = picker.GetState();
               }});
    EXPECT_EQ(state, 8u);
    EXPECT_EQ(Alerts().size(), 1u);
    // The total has to be unchanged, so a half-made document left open would be noticed.
    EXPECT_EQ(DocumentCount(), before);
}

// One bad member must not stop the rest of the kit. Of three members the middle one is damaged, so
// the one after it shows that opening went on.
TEST_F(ReadyMadeFixtureTest, AKitWithOneDamagedMemberOpensTheOthersSideBySide)
{
    // The three items share kit 900 and are installed before the picker runs, since kind 3 leads
    // straight to the ready-made page and leaves no step in between.
    ASSERT_TRUE(m_fStarted);
    AnswerAlerts(1);
    const std::size_t before = DocumentCount();
    // A birthday kit's page comes straight after the kind, on any theme.
    InstallFixture({{"Fixture Card", 140, 0, 900},
                    {"Fixture Sign", 0, 0, 900, true},
                    {"Fixture Top Card", 142, 0, 900}});
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   picker.GetProjectPage().ChooseKind(3);
                   ASSERT_EQ(picker.GetState(), 7u);
                   Select(picker.GetCustomizePage(), "Fixture Card");
                   EXPECT_EQ(picker.GetCustomizePage().IsDlgButtonChecked(RCustomizeDlg::kWholeKitId),
                             static_cast<UINT>(BST_CHECKED));
                   // The damaged member still counts here; the page knows the kit from the
                   // collection's entries and has not opened the projects yet.
                   EXPECT_EQ(picker.GetCustomizePage().GetKitMembers().size(), 3u);
                   picker.GetCustomizePage().OnPageOK();
               }});
    EXPECT_EQ(Alerts().size(), 1u);
    const std::vector<RCorvaneDocument*> opened = DocumentsAfter(before);
    // Three members less the damaged one. The two that open are each fitted once, which gives the
    // count of 2 below.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(gContentFits, 2);
    // Tiling still happens with the two that are left.
    EXPECT_TRUE(ActiveChildIsNarrowerThanTheFrame(m_Application.m_pMainWnd)) << "side by side";
    CloseAll();
}

// The paper given to the page is overruled by the paper set: 1 is handed in, yet the project gets
// 0 on Letter and 2 on the metric set.
TEST_F(ProjectPickerTest, APostCardReadyMadeOpensOnThePaperSetsPaper)
{
    ASSERT_TRUE(m_fStarted);
    const struct
    {
        std::uint32_t paperSet;
        EProjType type;
        std::int32_t paper;
    } cases[] = {{kPaperSetLetter, 76, 0}, {kPaperSetMetric, 82, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.paperSet);
        RApplication::m_gsApplicationGlobals.m_uFlags = c.paperSet;
        RunPicker({[&](RProjectPickerDlg& picker)
                   {
                       // The sample differs with the paper set, and the page must list the one for
                       // the set in force or the helper fails.
                       OpenReadyMadePage(picker, 10, 0,
                                         c.type == 76 ? "Travel Post Card" : "Travel Post Card A4");
                       picker.GetCustomizePage().SetPaper(1); // Legal, chosen elsewhere
                       picker.GetCustomizePage().OnPageOK();
                   }});
        RCorvaneDocument* document = LastDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->GetProject(), nullptr);
        EXPECT_EQ(document->GetProject()->GetProjectType(), c.type);
        EXPECT_EQ(document->GetProject()->GetPaperSize(), c.paper);
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
}

// The picker's library and the main one hold other texts under some of the
// same ids: the post card's formats page shows the picker's.
TEST_F(ProjectPickerTest, ThePostCardFormatsPageShowsThePickersTexts)
{
    ASSERT_TRUE(m_fStarted);
    std::string title;
    std::string firstFormat;
    RunPicker({[&](RProjectPickerDlg& picker)
               {
                   picker.GetProjectPage().ChooseKind(picker::kPostCard);
                   picker.GetConstructionPage().SelectOption(1);
                   picker.GetConstructionPage().OnPageOK();
                   ASSERT_EQ(picker.GetState(), 4u);
                   // Read while the page exists and compared after the picker has ended.
                   title = WindowText(picker.GetFormatsPage(), 1091);
                   firstFormat = WindowText(picker.GetFormatsPage(), picker::kFormatLabelIds[0]);
                   picker.EndDialog(IDCANCEL);
               }});
    EXPECT_EQ(title, "Choose a paper size");
    EXPECT_EQ(firstFormat, LibraryString("Picker.dll", 27895));
    // Shows that the two libraries really differ under this id. If they held the same text, the
    // check before it could not tell which one was used.
    EXPECT_NE(firstFormat, ResourceString(27895));
}
} // namespace
