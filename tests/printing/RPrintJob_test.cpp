/*
 * Runs whole print jobs against a recording test printer and checks the order of its calls, which
 * panels drew where, and what was reported to the user. Most tests set merge entries with SetList,
 * build a project, change its preferences and call Print; a few drive the job object directly to
 * reach its page count, failures or transform. Trace gives one letter per printer call: D and d
 * open and close a document, P and p a page, and A aborts. Calls, alerts and questions pile up in
 * the fixture within a test, so a second run there needs a reset or an offset.
 */
#include "printing/RPrintJob.h"

#include "framework/printing/RCancelPrintingSignal.h"
#include "framework/printing/RPrinterStatus.h"
#include "framework/printing/RPrinterStatusWindow.h"
#include "platform/controls/ControlDefs.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "printing/RPrintPrefs.h"
#include "projects/RLabelProject.h"
#include "tests/printing/PrintJobFixture.h"
#include "tests/projects/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Two panels with one per side, so panel 0 is the whole first side and panel 1 the whole second.
// Tests can therefore tell the sides apart by panel index alone.
RProjInfo TwoSidedRecord()
{
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_PanelCount = 2;
    record.m_PanelsPerSide = 1;
    return record;
}

// Gives the number of draws per panel, indexed like the panels, so a side that never printed shows
// up as 0.
std::vector<std::size_t> CallCounts(RJobProject& project)
{
    std::vector<std::size_t> counts;
    for (int i = 0; i < project.GetPanelCount(); ++i)
        counts.push_back(project.Panel(i).m_Calls.size());
    return counts;
}

// Answer 0 means the window is still busy and is asked again, 1 lets the second side print, and 2
// cancels it. With {0, 0, 1} the question is put three times before the second document starts.
// Each side is its own document, so cancelling between them leaves a properly ended "DPpd" and no
// abort.
TEST_F(PrintJobTest, ATwoSidedProjectPrintsEachSideAsADocumentAndAsksBetween)
{
    const struct
    {
        int firstSide;
        std::deque<LRESULT> answers;
        const char* trace;
        int asked;
    } cases[] = {
        {0, {0, 0, 1}, "DPpdDPpd", 3},
        {1, {1}, "DPpdDPpd", 1},
        // Cancel at the question: side one is out, nothing else, nothing reported.
        {0, {0, 2}, "DPpd", 2},
    };
    for (const auto& c : cases)
    {
        // The fixture lives for the whole test, not for one case, so alerts, pauses and questions
        // from the case before have to be cleared here.
        m_Shown.clear();
        m_nWaits = 0;
        m_Window.m_nAsked = 0;
        m_Window.m_Answers = c.answers;
        // The printer log is not cleared between cases. Its length before the run equals the
        // number of trace letters to skip, since each call adds one letter.
        const std::size_t before = m_TestPrinter.Calls().size();
        RJobProject& project = MakeJobProject(TwoSidedRecord());
        project.GetPrintPrefs()->m_nSide = c.firstSide;
        // Paint order tells the sides apart: the first side's panel draws before the question.
        project.Print(nullptr);
        std::string trace = Trace().substr(before);
        EXPECT_EQ(trace, c.trace) << c.firstSide;
        EXPECT_EQ(m_Window.m_nAsked, c.asked);
        EXPECT_EQ(m_nWaits, c.asked) << "one pause after every answer";
        EXPECT_TRUE(m_Shown.empty());
        EXPECT_EQ(project.GetPrintPrefs()->m_nSide, c.firstSide) << "printing leaves the project as it was";
        const std::vector<std::size_t> printed = CallCounts(project);
        EXPECT_EQ(printed[static_cast<std::size_t>(c.firstSide)], 1u);
        // One side gives the four letters "DPpd", so a longer trace means that the other side went
        // out too. 1 - firstSide is the index of that other side: 1 for 0, and 0 for 1.
        EXPECT_EQ(printed[static_cast<std::size_t>(1 - c.firstSide)],
                  std::string(c.trace).size() > 4 ? 1u : 0u);
    }
}

// No answers are queued, so the window never gives the go-ahead. The limit on busy answers is what
// ends the loop; without it the job would go on asking. Giving up counts as a cancel, so the
// finished first side stays printed and no alert appears.
TEST_F(PrintJobTest, AMainWindowThatStaysBusyCancelsTheSecondSideAfterSixtyAnswers)
{
    RJobProject& project = MakeJobProject(TwoSidedRecord());
    project.Print(nullptr);
    EXPECT_EQ(m_Window.m_nAsked, RPrintJob::kMostBusyAnswers);
    EXPECT_EQ(Trace(), "DPpd");
    EXPECT_TRUE(m_Shown.empty());
}

// Three of the four entries are selected and three copies are wanted, so 3 x 3 = 9 pages go out
// between a single D and d. The entry cursor has to go back to A for each copy; if it did not, the
// second copy would find the list used up.
TEST_F(PrintJobTest, CopiesWithMergingShareOneDocumentAndEachRestartsAtTheFirstSelectedEntry)
{
    SetList({"A", "B", "C", "D"}, {true, false, true, true});
    RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f), true);
    project.GetPrintPrefs()->m_nCopies = 3;
    project.Print(nullptr);
    EXPECT_EQ(Trace(), "DPpPpPpPpPpPpPpPpPpd");
    EXPECT_EQ(project.MergePanel(0).m_Shown,
              (std::vector<std::string>{"A", "C", "D", "A", "C", "D", "A", "C", "D"}));
    EXPECT_TRUE(m_Shown.empty());
}

// An entry the panel refuses costs no page: A and C give two pages, not three with a blank in the
// middle. The run goes on past the refusal and the alert comes once for the whole job.
TEST_F(PrintJobTest, ARefusedEntryIsLeftOutNamedAndAlertedOnce)
{
    SetList({"A", "B", "C"}, {true, true, true});
    RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f), true);
    project.MergePanel(0).m_Refused = {"B"};
    project.Print(nullptr);
    EXPECT_EQ(project.MergePanel(0).m_Shown, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Trace(), "DPpPpd");
    EXPECT_EQ(m_Shown.size(), 1u) << "alert 6532, once";

    // Print keeps its job to itself, so a second job is run by hand to read the list of failures.
    // Prepare has to come before PrintCopies, as it ties the job to the project.
    RPrintJob job;
    job.Prepare(&project, nullptr);
    job.PrintCopies();
    ASSERT_EQ(job.GetFailures().Count(), 1);
    EXPECT_EQ(job.GetFailures().Start()->ToStdString(), "B");
}

// Two cases that look alike end differently. With no entry selected the sheet prints as if there
// were no merge, shown as "-". With entries selected but all refused, nothing goes out, and not
// even a document is opened.
TEST_F(PrintJobTest, AListWithNothingUsableEndsAtOnceWithoutASheet)
{
    SetList({"A", "B"}, {false, false});
    RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f), true);
    project.Print(nullptr);
    // Nothing selected: merging is off and the sheet prints once with no entry.
    EXPECT_EQ(project.MergePanel(0).m_Shown, (std::vector<std::string>{"-"}));

    SetList({"A"}, {true});
    RJobProject& refusing = MakeJobProject(MakeRecord(4.0f, 5.0f), true);
    refusing.MergePanel(0).m_Refused = {"A"};
    const std::size_t before = m_TestPrinter.Calls().size();
    refusing.Print(nullptr);
    EXPECT_TRUE(refusing.MergePanel(0).m_Shown.empty()) << "no record prints twice";
    EXPECT_EQ(Trace().substr(before), "");
}

// Four poster pages make a 2 x 2 grid, numbered along the row first: tiles 0 and 1 share the top
// row, 2 and 3 the one below. The same panel is drawn four times, each time with another offset.
TEST_F(PrintJobTest, APosterOfFourPagesPrintsItsTilesRowByRow)
{
    RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f));
    project.GetPrintPrefs()->m_nPosterPages = 4;
    project.Print(nullptr);
    EXPECT_EQ(Trace(), "DPpPpPpPpd");
    const std::vector<RFillingPanel::RCall>& calls = project.Panel(0).m_Calls;
    ASSERT_EQ(calls.size(), 4u);
    // Along a row the page moves left over the panel, down the rows it moves up.
    EXPECT_LT(calls[1].transform.tx, calls[0].transform.tx);
    EXPECT_FLOAT_EQ(calls[1].transform.ty, calls[0].transform.ty);
    EXPECT_FLOAT_EQ(calls[2].transform.tx, calls[0].transform.tx);
    EXPECT_LT(calls[2].transform.ty, calls[0].transform.ty);
    EXPECT_FLOAT_EQ(calls[3].transform.tx, calls[1].transform.tx);
    EXPECT_FLOAT_EQ(calls[3].transform.ty, calls[2].transform.ty);
}

// Seven entries over four cells take three sheets. Sheet one uses the selected cells 1 and 3 for
// entries 1 and 2; sheet two uses cells 0, 1 and 3 for entries 3 to 5; sheet three uses cells 0
// and 1 for 6 and 7. Cell 2 is excluded and stays empty throughout.
TEST_F(PrintJobTest, TheLabelJobPrintsTheChosenCellsFirstThenFullSheetsAndGivesTheChoiceBack)
{
    SetList({"1", "2", "3", "4", "5", "6", "7"}, std::vector<bool>(7, true));
    RProjInfo record = MakeLabelRecord(2, 2, 2.0f, 1.0f);
    RJobProject& project = MakeJobProject(record, true);
    project.m_bLabelJob = true;
    RIInfoArray& cells = project.GetPanel(0)->GetItemInfos();
    ASSERT_EQ(cells.Count(), 4);
    const std::vector<std::int32_t> chosen = {RIInfo::kNotSelected, RIInfo::kSelected, RIInfo::kExcluded,
                                              RIInfo::kSelected};
    for (int i = 0; i < 4; ++i)
        cells[i].m_State = chosen[static_cast<std::size_t>(i)];
    project.Print(nullptr);
    // Sheet one: cells 1 and 3; then every cell but the excluded one.
    EXPECT_EQ(project.MergePanel(0).m_Shown, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(Trace(), "DPpPpPpd");
    std::vector<RIntRect> placed;
    for (const RFillingPanel::RCall& call : project.Panel(0).m_Calls)
        placed.push_back(call.rect);
    ASSERT_EQ(placed.size(), 7u);
    // Draws are numbered across sheets: 0 and 1 are sheet one, 2 to 4 sheet two, 5 and 6 sheet
    // three. Draws 0 and 3 are thus both cell 1, and draws 2 and 5 both cell 0.
    EXPECT_EQ(placed[0], placed[3]) << "cell 1 on sheets one and two";
    EXPECT_EQ(placed[2], placed[5]) << "cell 0 on sheets two and three";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cells[i].m_State, chosen[static_cast<std::size_t>(i)]) << i;
}

// With no cell selected the count still allows one sheet per copy, so two copies give 2. The count
// is an estimate made before printing: the run itself opens no document, and it has to stop by
// itself although entries A and B are never used up.
TEST_F(PrintJobTest, ALabelJobWithoutSelectedCellsCountsOneSheetPerCopy)
{
    RJobProject& project = MakeJobProject(MakeLabelRecord(2, 1, 2.0f, 1.0f), true);
    project.m_bLabelJob = true;
    for (int p = 0; p < project.GetPanelCount(); ++p)
        for (int i = 0; i < project.GetPanel(p)->GetItemInfos().Count(); ++i)
            project.GetPanel(p)->GetItemInfos()[i].m_State = RIInfo::kNotSelected;
    SetList({"A", "B"}, {true, true});
    project.GetPrintPrefs()->m_nCopies = 2;
    {
        // The inner scope ends this job before Print starts a run of its own on the same project.
        RLabelPrintJob job;
        RCancelPrintingSignal signal;
        job.Prepare(&project, &signal);
        EXPECT_EQ(job.GetPageCount(), 2);
    }
    // Nothing to print on: the sheet loop ends after a sheet that took no entry.
    project.Print(nullptr);
    EXPECT_EQ(Trace(), "");
    for (int p = 0; p < project.GetPanelCount(); ++p)
        EXPECT_TRUE(project.MergePanel(p).m_Shown.empty()) << p;
}

// Three cells are free on the first sheet, so six entries need a second one, and its start fails.
// Full sheets also use cells that were not selected, so the user's choice must come back on the
// failure path too, or cell 0 would stay selected.
TEST_F(PrintJobTest, ALabelRunThatFailsStillGivesTheChoiceOfCellsBack)
{
    SetList({"1", "2", "3", "4", "5", "6"}, std::vector<bool>(6, true));
    RJobProject& project = MakeJobProject(MakeLabelRecord(2, 2, 2.0f, 1.0f), true);
    project.m_bLabelJob = true;
    RIInfoArray& cells = project.GetPanel(0)->GetItemInfos();
    cells[0].m_State = RIInfo::kNotSelected;
    // The second sheet cannot start.
    m_TestPrinter.FailCall(EPrintCall::kStartPage, 2);
    project.Print(nullptr);
    EXPECT_EQ(Trace(), "DPpPA");
    EXPECT_EQ(m_Shown.size(), 1u);
    EXPECT_EQ(cells[0].m_State, RIInfo::kNotSelected);
    for (int i = 1; i < cells.Count(); ++i)
        EXPECT_EQ(cells[i].m_State, RIInfo::kSelected) << i;
}

// A banner's sheets are the item infos of panel 0, and the tile grid of 3 x 1 lays them in a row.
// Deselecting sheet 1 skips its page but does not close the gap: sheet 2 keeps its own offset.
TEST_F(PrintJobTest, ABannerPrintsEachOfItsSelectedSheetsAsATile)
{
    RProjInfo record = MakeRecord(4.0f, 5.0f);
    record.m_MaxItemCount = 3;
    RJobProject& project = MakeJobProject(record);
    project.m_bBannerJob = true;
    project.m_TileGrid = RIntSize(3, 1);
    RIInfoArray& sheets = project.GetPanel(0)->GetItemInfos();
    ASSERT_GE(sheets.Count(), 3);
    sheets[1].m_State = RIInfo::kNotSelected;
    project.Print(nullptr);
    EXPECT_EQ(Trace(), "DPpPpd");
    const std::vector<RFillingPanel::RCall>& calls = project.Panel(0).m_Calls;
    ASSERT_EQ(calls.size(), 2u);
    // Sheets 0 and 2 of the row: the page moves two sheets along the banner.
    EXPECT_LT(calls[1].transform.tx, calls[0].transform.tx);
    EXPECT_FLOAT_EQ(calls[1].transform.ty, calls[0].transform.ty);
}

// The preferences ask for three copies, nine poster pages and two sides, and a preview must ignore
// all of that. It draws on the given surface, so the printer log stays empty. Entry A is not
// selected, which makes B the first usable entry.
TEST_F(PrintJobTest, APreviewIsOnePassOneCopyOneTileWithTheFirstEntryOrNone)
{
    SetList({"A", "B"}, {false, true});
    RJobProject& project = MakeJobProject(TwoSidedRecord(), true);
    project.GetPrintPrefs()->m_nCopies = 3;
    project.GetPrintPrefs()->m_nPosterPages = 9;
    RRecordingSurface surface;
    project.PrintToSurface(surface, R2dTransform(), &Printer(), RIntRect(0, 0, 100, 100), nullptr);
    EXPECT_EQ(project.MergePanel(0).m_Shown, (std::vector<std::string>{"B"}));
    EXPECT_TRUE(project.MergePanel(1).m_Shown.empty()) << "one pass: the first side";
    EXPECT_EQ(Trace(), "");

    // When the only selected entry is refused, the preview still draws the sheet, with no entry. A
    // real print run would leave the sheet out.
    project.MergePanel(0).m_Refused = {"B"};
    project.MergePanel(0).m_Shown.clear();
    project.PrintToSurface(surface, R2dTransform(), &Printer(), RIntRect(0, 0, 100, 100), nullptr);
    EXPECT_EQ(project.MergePanel(0).m_Shown, (std::vector<std::string>{"-"}));
    EXPECT_TRUE(m_Shown.empty()) << "a preview reports no refused entry";
}

// A status window whose user presses Cancel as the first sheet goes out.
class RCancellingDisplay : public RPrinterStatusDisplay
{
public:
    explicit RCancellingDisplay(RPrinterStatus& status) : m_Status(status) {}
    void Show(const RPrinterStatus& status) override
    {
        m_nPages = status.GetPageCount();
        ++m_nShown;
    }
    void Changed(const RPrinterStatus& status) override
    {
        // The count reaches 1 once the first page is done. Checking IsCancelled keeps a further
        // change, arriving while the count is still 1, from cancelling again.
        if (status.GetPagesPrinted() == 1 && !status.IsCancelled())
            m_Status.Cancel();
    }
    void Hide() override { ++m_nHidden; }

    // Show and Changed get the status as const, so cancelling needs this separate reference. The
    // status must outlive the display.
    RPrinterStatus& m_Status;
    int m_nPages = 0;
    int m_nShown = 0;
    int m_nHidden = 0;
};

// Of the four poster pages one is finished before the cancel is seen. The window is still told all
// four pages at the start, and is shown and hidden once each, even though the run ends early.
TEST_F(PrintJobTest, CancelInTheStatusWindowAbortsTheDocumentSoNothingIsSubmitted)
{
    RPrinterStatus& status = *RPrintManager::GetPrintManager().GetStatus();
    RCancellingDisplay display(status);
    status.SetDisplay(&display);
    RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f));
    project.GetPrintPrefs()->m_nPosterPages = 4;
    project.Print(nullptr);
    // The display is a local object while the status belongs to the print manager, so it has to be
    // detached before it goes out of scope.
    status.SetDisplay(nullptr);
    EXPECT_EQ(display.m_nShown, 1);
    EXPECT_EQ(display.m_nPages, 4);
    EXPECT_EQ(display.m_nHidden, 1);
    // The next page is refused once the signal is set; the document is aborted, never ended.
    EXPECT_EQ(Trace(), "DPpA");
    EXPECT_TRUE(m_Shown.empty()) << "a cancel is not reported";
}

// The user clicks Cancel as soon as the window is up.
class RClickedStatusWindow : public RPrinterStatusWindow
{
public:
    using RPrinterStatusWindow::RPrinterStatusWindow;
    // The click is posted, not sent, so Show returns first and the cancel takes effect only when
    // the run dispatches messages. The base Show goes first.
    void Show(const RPrinterStatus& status) override
    {
        RPrinterStatusWindow::Show(status);
        ::PostMessage(GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                      static_cast<LPARAM>(::GetDlgItem(GetSafeHwnd(), IDCANCEL).id));
    }
};

// Nothing hands the window to the project; the two meet only through the shared status given to
// the constructor. The click is handled by the time the first page is done, hence "DPpA" and not
// four pages.
TEST_F(PrintJobTest, TheStatusWindowsCancelStopsTheRunThroughTheSignalItSharesWithTheSurface)
{
    RClickedStatusWindow window(*RPrintManager::GetPrintManager().GetStatus(), nullptr);
    RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f));
    project.GetPrintPrefs()->m_nPosterPages = 4;
    project.Print(nullptr);
    EXPECT_EQ(Trace(), "DPpA");
    EXPECT_TRUE(m_Shown.empty());
    EXPECT_FALSE(::IsWindowVisible(window.GetSafeHwnd()));
}

// The click is queued while the question is being asked and handled during the pause that follows.
// A pause that did not dispatch messages would leave the click waiting, and the question would be
// put again.
TEST_F(PrintJobTest, TheStatusWindowsCancelEndsTheWaitForThePaper)
{
    // The real pause: one second of dispatched messages, cut short by the click.
    RPrintJob::SetTurnPaperWait(nullptr);
    RPrinterStatusWindow window(*RPrintManager::GetPrintManager().GetStatus(), nullptr);
    m_Window.m_OnAsk = [&]
    {
        ::PostMessage(window.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                      static_cast<LPARAM>(::GetDlgItem(window.GetSafeHwnd(), IDCANCEL).id));
    };
    RJobProject& project = MakeJobProject(TwoSidedRecord());
    project.Print(nullptr);
    // The callback holds a reference to the local window, so it is dropped before that window is
    // destroyed.
    m_Window.m_OnAsk = nullptr;
    EXPECT_EQ(m_Window.m_nAsked, 1) << "asked once, then cancelled inside the pause";
    EXPECT_EQ(Trace(), "DPpd");
    EXPECT_TRUE(m_Shown.empty());
}

// The failed start is logged as well, which is why a P without its p stands before the A. A cancel
// gives "DPpA" and no alert; a failure nobody asked for must raise one.
TEST_F(PrintJobTest, AFailingPageStartIsReportedAndAbortsTheDocument)
{
    m_TestPrinter.FailCall(EPrintCall::kStartPage, 2);
    RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f));
    project.GetPrintPrefs()->m_nPosterPages = 4;
    project.Print(nullptr);
    EXPECT_EQ(Trace(), "DPpPA");
    EXPECT_EQ(m_Shown.size(), 1u) << "a refusal no one asked for is a failure";
}

// Zero panels per side would make the division fail, so one is used instead: 2 panels / 1 = 2
// sheets, times 3 selected entries = 6 pages.
TEST_F(PrintJobTest, ThePageCountDividesByOneWhenTheFirstSideHasNoPanels)
{
    RProjInfo record = TwoSidedRecord();
    record.m_PanelsPerSide = 0;
    SetList({"A", "B", "C"}, {true, true, true});
    RJobProject& project = MakeJobProject(record, true);
    RPrintJob job;
    RCancelPrintingSignal signal;
    job.Prepare(&project, &signal);
    EXPECT_EQ(job.GetPageCount(), 2 * 3);
}

// BuildPageTransform on the test printer: 100 dots per inch, Letter, the tall
// area (720, 540, 11520, 15300) and the wide area (540, 360, 15300, 11880).
TEST_F(PrintJobTest, ThePageTransformPlacesEachTileAndItsPrintableRect)
{
    struct RPoint
    {
        float x;
        float y;
    };
    // Lengths are in 1/1440 inch. The tall area is 10800 x 14760, so a 2 x 2 tile covers 5400 x
    // 7380 of it and tile 3 starts at 720 + 5400 = 6120, 540 + 7380 = 7920. A 3 x 3 tile covers
    // 3600 x 4920, which puts tile 8 at 720 + 7200 = 7920, 540 + 9840 = 10380. Each tile's own
    // corner must land on 0, 0.
    const struct
    {
        const char* name;
        int posterPages;
        int tile;
        std::int32_t orientation;
        bool mirror;
        bool preview;
        RIntSize grid;
        RPoint paper;  // a point of the project's sheet
        // For the quarter turn, x becomes 11520 - y and y becomes x - 540: the point 540, 360
        // lands on 11160, 0, and 15300, 11880 on -360, 14760. A mirrored page flips only x, so its
        // left edge lands at 10800.
        RPoint device; // where it lands, in 1/1440 inch from the printable corner
        RIntRect printable;
    } cases[] = {
        {"1x1", 1, 0, 0, false, false, {1, 1}, {720, 540}, {0, 0}, {720, 540, 11520, 15300}},
        {"1x1 far corner",
         1,
         0,
         0,
         false,
         false,
         {1, 1},
         {11520, 15300},
         {10800, 14760},
         {720, 540, 11520, 15300}},
        {"2x2 tile 0", 4, 0, 0, false, false, {1, 1}, {720, 540}, {0, 0}, {720, 540, 11520, 15300}},
        {"2x2 tile 1", 4, 1, 0, false, false, {1, 1}, {6120, 540}, {0, 0}, {720, 540, 11520, 15300}},
        {"2x2 tile 2", 4, 2, 0, false, false, {1, 1}, {720, 7920}, {0, 0}, {720, 540, 11520, 15300}},
        {"2x2 tile 3", 4, 3, 0, false, false, {1, 1}, {6120, 7920}, {0, 0}, {720, 540, 11520, 15300}},
        {"3x3 tile 1", 9, 1, 0, false, false, {1, 1}, {4320, 540}, {0, 0}, {720, 540, 11520, 15300}},
        {"3x3 tile 4", 9, 4, 0, false, false, {1, 1}, {4320, 5460}, {0, 0}, {720, 540, 11520, 15300}},
        {"3x3 tile 8", 9, 8, 0, false, false, {1, 1}, {7920, 10380}, {0, 0}, {720, 540, 11520, 15300}},
        // The wide page turned a quarter onto the tall sheet.
        {"wide on tall", 1, 0, 1, false, false, {1, 1}, {540, 360}, {11160, 0}, {540, 360, 11520, 15300}},
        {"wide on tall, far",
         1,
         0,
         1,
         false,
         false,
         {1, 1},
         {15300, 11880},
         {-360, 14760},
         {540, 360, 11520, 15300}},
        {"mirror", 1, 0, 0, true, false, {1, 1}, {720, 540}, {10800, 0}, {720, 540, 11520, 15300}},
        // The preview shifts by the hidden right margin of the sheets before,
        // and reaches the printable part of both sheets.
        {"preview, banner grid",
         1,
         0,
         0,
         false,
         true,
         {2, 1},
         {720, 540},
         {720, 0},
         {720, 540, 22320, 15300}},
    };
    for (const auto& c : cases)
    {
        RJobProject& project = MakeJobProject(MakeRecord(4.0f, 5.0f), false, c.orientation);
        project.m_TileGrid = c.grid;
        project.GetPrintPrefs()->m_nPosterPages = c.posterPages;
        project.GetPrintPrefs()->m_bMirror = c.mirror ? 1 : 0;
        RPrintJob job;
        RCancelPrintingSignal signal;
        RRecordingSurface surface;
        // A print run works in printer dots, so the expected values are scaled: 10800 becomes 750
        // dots at 100 dots per inch. A preview with an identity transform stays in 1/1440 inch,
        // hence the scale of 1 below.
        float scale = 100.0f / 1440.0f;
        if (c.preview)
        {
            job.Initialize(&project, &surface, R2dTransform(), &Printer(), RIntRect(), nullptr);
            scale = 1.0f;
        }
        else
        {
            job.Prepare(&project, &signal);
        }
        // The tile has to be set before the transform is built, because the offset depends on it.
        job.SetTileIndex(c.tile);
        job.BuildPageTransform();
        const R2dTransform& t = job.GetOutputTransform();
        const float x = t.a * c.paper.x + t.c * c.paper.y + t.tx;
        const float y = t.b * c.paper.x + t.d * c.paper.y + t.ty;
        EXPECT_NEAR(x, c.device.x * scale, 0.05f) << c.name;
        EXPECT_NEAR(y, c.device.y * scale, 0.05f) << c.name;
        EXPECT_EQ(job.GetPrintableRect(), c.printable) << c.name;
    }
}

} // namespace

namespace
{

// A label panel that takes merge fields and logs which label showed which entry.
class RMergeLabel : public RLabelPanel
{
public:
    RMergeLabel(std::uint16_t index, RPrinter* printer, RProject* project, RCorvaneDocument* document,
                int flag, std::vector<std::string>& log)
        : RLabelPanel(index, printer, project, document, flag), m_nIndex(index), m_Log(log)
    {
    }
    bool HasMergeFields() const override { return true; }
    // Remembers the entry's name until the label is drawn; a null entry is kept as "-". Returning
    // true accepts each entry, so no label is skipped for a refusal.
    bool Associate(RMergeEntry* entry) override
    {
        m_Current = entry != nullptr ? entry->GetName().ToStdString() : "-";
        return true;
    }
    // Logs at drawing time, not when the entry is set, so the log holds only labels that reached a
    // sheet, in drawing order.
    void RenderComponents(RDrawingSurface&, const R2dTransform&, const RIntRect&, int) override
    {
        m_Log.push_back(std::to_string(m_nIndex) + ":" + m_Current);
    }

private:
    int m_nIndex;
    // Refers to the log owned by the project, so all panels write into one list and the order
    // across labels is kept. The panel must not draw once the project is gone.
    std::vector<std::string>& m_Log;
    std::string m_Current = "-";
};

class RMergeLabelProject : public RLabelProject
{
public:
    using RLabelProject::RLabelProject;
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override
    {
        return new RMergeLabel(index, printer, this, GetDocument(), flag, m_Log);
    }
    std::vector<std::string> m_Log;
};

// Here each label is a panel of its own, 3 x 2 = 6 on a sheet. Label 0 is not selected, so sheet
// one gives a to e to labels 1 to 5, and sheet two starts again at label 0 with f, g and h. The
// choice is put back afterwards.
TEST_F(PrintJobTest, OnASheetOfLabelPanelsEachLabelTakesTheNextEntry)
{
    SetList({"a", "b", "c", "d", "e", "f", "g", "h"}, std::vector<bool>(8, true));
    RProjInfo record = MakeRecord(2.0f, 1.0f);
    record.m_Category = 6;
    record.m_ProjectType = 44;
    record.m_Layout.m_Columns = 3;
    record.m_Layout.m_Rows = 2;
    record.m_Layout.m_Pitch = {2.5f, 1.5f};
    record.m_Layout.m_Margins = {0.5f, 0.5f};
    RMergeLabelProject& project = MakeProject<RMergeLabelProject>(record);
    ASSERT_EQ(project.GetPanelCount(), 6);
    project.GetPanel(0)->GetItemInfos()[0].m_State = RIInfo::kNotSelected;
    project.Print(nullptr);
    EXPECT_EQ(project.m_Log,
              (std::vector<std::string>{"1:a", "2:b", "3:c", "4:d", "5:e", "0:f", "1:g", "2:h"}));
    EXPECT_EQ(Trace(), "DPpPpd");
    EXPECT_EQ(project.GetPanel(0)->GetItemInfos()[0].m_State, RIInfo::kNotSelected);
}

} // namespace
