// The printer calibration wizard, scripted: the printer and paper pages
// guard Next, the test pages print tall and wide, the readings are checked
// and looked up, Finish stores both orientations and gives the printer its
// own paper back, Cancel restores the default printer and stores nothing.
#include "printing/PrintCalibrationWizard.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/RAlert.h"
#include "framework/core/StringSource.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "framework/printing/RPrinterTestPage.h"
#include "printing/RCalibrationMaps.h"
#include "tests/framework/printing/PrintingFixture.h"

#include <gtest/gtest.h>

namespace
{

// Loads a text from the resource library the fixture selects, so expected messages follow the
// resources instead of being repeated here. Call it only while the fixture is alive.
std::string String(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.Str();
}


// What a user reads off a printed test page: the lowest edge line printed
// whole at each edge, counted from the inside, and the fold lines through the
// sheet's centre lines, at the test page's own places.
struct RTestPageReading
{
    std::string left, top, right, bottom, down, across;
};

// Plays the user with a ruler: it scans the pixels of a printed test page for dark lines and turns
// their count and place into the numbers and letters the wizard asks for. Positions are kept in
// twips and converted to pixels only when the sheet is read. The printer is held by reference and
// must outlive the reader.
class RTestPageReader
{
public:
    RTestPageReader(const RTestPrinter& printer, std::size_t page, const RIntRect& printable)
        : m_Printer(printer), m_Page(page), m_P(printable)
    {
        // The sheet's size comes in printer dots; the printable area is in twips, so the size is
        // converted to match it.
        const SIZE size = printer.SheetSize(page);
        m_Sheet = RIntSize(size.cx * 1440 / RTestPrinter::kDotsPerInch, size.cy * 1440 / RTestPrinter::kDotsPerInch);
    }

    RTestPageReading Read() const
    {
        // The scan lines avoid the sheet's centre. The integer division counts half-inch steps
        // from the printable edge to just past the centre, and 360 more lands in the middle of a
        // step. With a top of 360 on a sheet 15840 high, 8280 / 720 gives 11, so sideY is 360 +
        // 7920 + 360 = 8640, half an inch below the centre at 7920.
        const LONG halfInch = 720;
        const LONG sideY = m_P.top + (m_Sheet.height / 2 + halfInch - m_P.top) / halfInch * halfInch + 360;
        const LONG endX = m_P.left + (m_Sheet.width / 2 + halfInch - m_P.left) / halfInch * halfInch + 360;
        RTestPageReading reading;
        // Lines k to 32 printed: the lowest whole one is 33 less their count.
        reading.left = std::to_string(33 - Runs(true, sideY, 0, m_Sheet.width / 2).size());
        reading.right = std::to_string(33 - Runs(true, sideY, m_Sheet.width / 2, m_Sheet.width).size());
        reading.top = std::to_string(33 - Runs(false, endX, 0, m_Sheet.height / 2).size());
        reading.bottom = std::to_string(33 - Runs(false, endX, m_Sheet.height / 2, m_Sheet.height).size());
        // The across reading is the letter typed twice, the down reading the letter once, as the
        // two calibration maps expect their keys.
        reading.across = std::string(2, Letter(true));
        reading.down = std::string(1, Letter(false));
        return reading;
    }

private:
    // Centres (twips) of the dark runs along a row (across) or a column, between from and to.
    std::vector<LONG> Runs(bool across, LONG at, LONG from, LONG to) const
    {
        const auto px = [](LONG twips) { return static_cast<int>(twips * RTestPrinter::kDotsPerInch / 1440); };
        std::vector<LONG> centres;
        int start = -1;
        // The loop goes one step past the last pixel that counts. There dark is forced to false,
        // so a run that reaches the end is still closed and recorded.
        for (int i = px(from); i <= px(to); ++i)
        {
            const COLORREF pixel = across ? m_Printer.SheetPixel(m_Page, i, px(at)) : m_Printer.SheetPixel(m_Page, px(at), i);
            const bool dark = i < px(to) && GetRValue(pixel) < 128;
            if (dark && start < 0)
                start = i;
            if (!dark && start >= 0)
            {
                // Here i is the first light pixel, so the run ends at i - 1. Multiplying before
                // halving keeps the half pixel: a run from 10 to 13 sums to 23 and is centred on
                // 11.5.
                centres.push_back((start + i - 1) * 1440 / 2 / RTestPrinter::kDotsPerInch);
                start = -1;
            }
        }
        return centres;
    }

    // The letter of the fold line that lies nearest the centre line; the
    // fifteen lines run from value 7 (first) to -7.
    char Letter(bool across) const
    {
        const LONG centre = across ? m_Sheet.width / 2 : m_Sheet.height / 2;
        const LONG at = across ? m_Sheet.height / 4 + 180 : m_Sheet.width / 4 + 180;
        // Only an inch around the centre line is searched, half an inch to each side. The index of
        // a line found here stands for its value, so the window has to take in the first of the
        // fifteen lines.
        const std::vector<LONG> lines = Runs(across, at, centre - 720, centre + 720);
        std::size_t nearest = 0;
        // The strict comparison keeps the earlier line when two lie equally far from the centre.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (std::abs(lines[i] - centre) < std::abs(lines[nearest] - centre))
                nearest = i;
        // If the output moved right or down, a line drawn before the centre now lies on it, which
        // gives a lower index and a positive value. Index 5 gives 2 and the letter k; index 8
        // gives -1 and g. Zero is written as h here, though the maps also take i for it.
        const int v = 7 - static_cast<int>(nearest);
        return static_cast<char>(v < 0 ? 'a' + v + 7 : v == 0 ? 'h' : 'i' + v);
    }

    const RTestPrinter& m_Printer;
    std::size_t m_Page;
    RIntRect m_P;
    RIntSize m_Sheet;
};

// Runs the real wizard against two test printers, First being the default, with scripts queued in
// m_Runner taking the user's part. Alerts are caught in m_Messages instead of being shown.
// Resource handle, string source, alert sink and application flags are global to the process, so
// the constructor saves what it replaces and the destructor puts it back for the tests that
// follow.
class PrintCalibrationWizardTest : public PrintingTest
{
protected:
    PrintCalibrationWizardTest()
        : m_Runner([](const std::string& message) { ADD_FAILURE() << message; }),
          m_First("First", kTallArea, kWideArea), m_Second("Second", kTallArea, kWideArea),
          m_Library(LoadLibrary("Resource.dll")), m_SavedResources(AfxGetResourceHandle())
    {
        // The pages' templates and the alerts' texts come from the program's resource library.
        AfxSetResourceHandle(m_Library);
        // An id without a text gives nullopt rather than an empty string, so a missing resource
        // stays distinguishable.
        m_PreviousStrings = SetStringSource(
            [](YResourceId id) -> std::optional<RMBCString>
            {
                CString text;
                if (!text.LoadString(id))
                    return std::nullopt;
                return RMBCString(text.Str());
            });
        m_Set.Add(m_First);
        m_Set.Add(m_Second);
        m_Set.SetDefault("First");
        // The sink captures this fixture, so the destructor has to take it out again before
        // m_Messages goes away. Answering OK at once keeps an alert from stopping the script.
        m_PreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                m_Messages.push_back(request.text.ToStdString());
                return kAlertOk;
            });
        m_PreviousFlags = RApplication::m_gsApplicationGlobals.m_uFlags;
        // Replaces all the flags, not just the paper set, so nothing left by another test plays a
        // part. With this set the paper page offers Letter, Legal and Tabloid.
        RApplication::m_gsApplicationGlobals.m_uFlags = kPaperSetLetter;
    }
    ~PrintCalibrationWizardTest() override
    {
        RApplication::m_gsApplicationGlobals.m_uFlags = m_PreviousFlags;
        SetMessageBoxSink(m_PreviousSink);
        SetStringSource(m_PreviousStrings);
        // Reports script steps and answers that were queued but not used, so a wizard that closed
        // too early does not pass unnoticed.
        m_Runner.CheckAllUsed();
        // Messages still waiting are handled while the resource library is loaded and selected.
        // After that the old handle is restored before the library is freed, so the current handle
        // does not name an unloaded module.
        PumpPostedMessages();
        AfxSetResourceHandle(m_SavedResources);
        FreeLibrary(m_Library);
    }

    // The cast to a reference throws if the dialog running the script is not the calibration
    // wizard.
    static PrintCalibrationWizard& Wizard(CDialog& dialog) { return dynamic_cast<PrintCalibrationWizard&>(dialog); }
    static bool NextEnabled(CDialog& dialog) { return dialog.GetDlgItem(ID_WIZNEXT)->IsWindowEnabled() != FALSE; }
    static bool Shown(CDialog& page, int id) { return page.GetDlgItem(id)->IsWindowVisible() != FALSE; }

    // Types the readings of a page, all on the edge but the ones given.
    static RDialogScript::RStep Read(bool wide, std::string left, std::string down, std::string across)
    {
        // 17 is the reading that moves an edge by nothing, so only the left edge and the two
        // letters affect the result.
        return Type(wide, RTestPageReading{left, "17", "17", "17", down, across});
    }
    static RDialogScript::RStep Type(bool wide, RTestPageReading reading)
    {
        // The step runs later, inside DoModal, so it captures the reading by value; a reference to
        // the parameter would be dead by then.
        return [=](CDialog& dialog)
        {
            PrintCalibrationWizard& wizard = Wizard(dialog);
            // Both orientations use the same page class: page three takes the readings of the tall
            // sheet, page four those of the wide one.
            PrinterTestPageThree& page = wide ? wizard.m_PageFour : wizard.m_PageThree;
            page.SetDlgItemText(PrinterTestPageThree::kLeftEdit, reading.left.c_str());
            page.SetDlgItemText(PrinterTestPageThree::kTopEdit, reading.top.c_str());
            page.SetDlgItemText(PrinterTestPageThree::kRightEdit, reading.right.c_str());
            page.SetDlgItemText(PrinterTestPageThree::kBottomEdit, reading.bottom.c_str());
            page.SetDlgItemText(PrinterTestPageThree::kDownLetterEdit, reading.down.c_str());
            page.SetDlgItemText(PrinterTestPageThree::kAcrossLettersEdit, reading.across.c_str());
        };
    }

    RScriptedModalRunner m_Runner;
    RTestPrinter m_First;
    RTestPrinter m_Second;
    HMODULE m_Library;
    HINSTANCE m_SavedResources;
    RAlertMessageSink m_PreviousSink;
    RStringSource m_PreviousStrings;
    std::uint32_t m_PreviousFlags = 0;
    std::vector<std::string> m_Messages;
};

TEST(CalibrationMapsTest, LettersGiveTheirStepsInAnyCase)
{
    // The letters a to h stand for -7 to 0 and i to p for 0 to 7, so h and i both mean no shift.
    // The doubled map wants the same letter twice: "ab" and a single "h" are not found.
    const struct
    {
        const char* key;
        bool doubled;
        bool found;
        int value;
    } rows[] = {{"a", false, true, -7}, {"h", false, true, 0},  {"i", false, true, 0},  {"p", false, true, 7},
                {"H", false, true, 0},  {"q", false, false, 99}, {"aa", true, true, -7}, {"PP", true, true, 7},
                {"ii", true, true, 0},  {"ab", true, false, 99}, {"h", true, false, 99}};
    for (const auto& row : rows)
    {
        // 99 is no letter's value; finding it unchanged shows that a failed lookup leaves the
        // output alone.
        int value = 99;
        const BOOL found = row.doubled ? TheVerticalCalibrationMap().Lookup(row.key, value)
                                       : TheHorizontalCalibrationMap().Lookup(row.key, value);
        EXPECT_EQ(found != FALSE, row.found) << row.key;
        EXPECT_EQ(value, row.value) << row.key;
    }
}

TEST_F(PrintCalibrationWizardTest, FinishStoresBothOrientationsAndGivesThePrinterItsOwnPaperBack)
{
    RPrintManager& manager = StartManager();
    RPrinter& printer = *manager.GetDefaultPrinter();
    // The script's steps fill these variables by reference while DoModal runs, so they are checked
    // only after it returns.
    std::vector<std::string> papers;
    std::string finishText;
    std::size_t printedPages = 0;
    RDialogScript script;
    script.Do([&](CDialog& dialog) { EXPECT_TRUE(NextEnabled(dialog)); })
        .Click(ID_WIZNEXT)
        .Do(
            [&](CDialog& dialog)
            {
                CPropertyPage& page = Wizard(dialog).m_PageTwo;
                for (int item = 0; item < 3; ++item)
                {
                    char name[32] = {};
                    page.SendDlgItemMessage(PrintTestPageTwo::kPaperCombo, CB_GETLBTEXT, static_cast<WPARAM>(item),
                                            reinterpret_cast<LPARAM>(name));
                    papers.emplace_back(name);
                }
            })
        .Click(ID_WIZNEXT)
        .Do(
            [&](CDialog& dialog)
            {
                // Page indexes count from 0, so 2 is the page for the tall readings. Both test
                // pages, tall and wide, must have been printed on the way to it.
                EXPECT_EQ(Wizard(dialog).GetActiveIndex(), 2);
                printedPages = m_First.PageCount();
            })
        .Do(Read(false, "20", "G", "JJ"))
        .Click(ID_WIZNEXT)
        .Do(Read(true, "17", "h", "hh"))
        .Click(ID_WIZNEXT)
        .Do(
            [&](CDialog& dialog)
            {
                CString text;
                dialog.GetDlgItemText(ID_WIZNEXT, text);
                finishText = text.Str();
            })
        .Click(ID_WIZNEXT);
    // The script must be queued before DoModal, which does not return until the wizard is closed.
    m_Runner.Queue(PrintCalibrationWizard::kCaptionId, script);
    PrintCalibrationWizard wizard;
    wizard.DoModal();

    EXPECT_EQ(papers, (std::vector<std::string>{"Letter", "Legal", "Tabloid"}));
    EXPECT_EQ(printedPages, 2u);
    EXPECT_EQ(finishText, String(PrinterTestPageFive::kFinishText));
    // The shift moves the whole area, not just the edge that was read in. The left edge therefore
    // goes 20 - 17 = 3 steps in and one more to the right, 4 in all, while the right edge moves
    // one step right and the top and bottom one step up.
    const LONG s = kCalibrationStep;
    const auto& tall = printer.GetCalibration(RPrinter::kPortrait);
    const auto& wide = printer.GetCalibration(RPrinter::kLandscape);
    ASSERT_TRUE(tall.has_value());
    ASSERT_TRUE(wide.has_value());
    // Left 20 is three steps in; jj is one step right, g one step up.
    EXPECT_EQ(*tall, (RPrinter::RCalibration{RIntRect(kTallArea.left + 3 * s + s, kTallArea.top - s,
                                                      kTallArea.right + s, kTallArea.bottom - s),
                                             RPrinter::kLetter, RIntSize(s, -s)}));
    // Readings of 17 with h and hh change nothing, yet the wide calibration is still stored, with
    // the original area and a zero shift.
    EXPECT_EQ(*wide, (RPrinter::RCalibration{RIntRect(kWideArea), RPrinter::kLetter, RIntSize()}));
    // Printing the wide test page must not leave the printer in landscape.
    EXPECT_EQ(printer.GetPaperSize(), RPrinter::kLetter);
    EXPECT_EQ(printer.GetOrientation(), RPrinter::kPortrait);
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0], String(PrinterTestPageFive::kFinishedNotice));
}

TEST_F(PrintCalibrationWizardTest, ReadingsTheScalesCannotShowKeepThePage)
{
    StartManager();
    // Each row breaks one rule: a letter past p, an empty field, two different letters, one letter
    // where two are needed. In "hi" both letters are worth 0, but they still differ, so the pair
    // is refused.
    const struct
    {
        const char* down;
        const char* across;
        UINT message;
    } rows[] = {{"q", "hh", PrinterTestPageThree::kDownLetterMessage},
                {"", "hh", PrinterTestPageThree::kEmptyReadingMessage},
                {"h", "ab", PrinterTestPageThree::kAcrossLettersMessage},
                {"h", "h", PrinterTestPageThree::kAcrossLettersMessage},
                {"h", "hi", PrinterTestPageThree::kAcrossLettersMessage}};
    for (const auto& row : rows)
    {
        // The rows share one fixture, so the alerts of the row before must go or the count of one
        // would fail.
        m_Messages.clear();
        // No page has index -1, so a script that never gets to the check cannot pass for one that
        // stayed on page 2.
        int stayed = -1;
        RDialogScript script;
        script.Click(ID_WIZNEXT)
            .Click(ID_WIZNEXT)
            .Do(Read(false, "17", row.down, row.across))
            .Click(ID_WIZNEXT)
            .Do([&](CDialog& dialog) { stayed = dynamic_cast<CPropertySheet&>(dialog).GetActiveIndex(); })
            .Click(IDCANCEL);
        m_Runner.Queue(PrintCalibrationWizard::kCaptionId, script);
        PrintCalibrationWizard wizard;
        wizard.DoModal();
        EXPECT_EQ(stayed, 2) << row.down << " " << row.across;
        ASSERT_EQ(m_Messages.size(), 1u) << row.down << " " << row.across;
        // Only the first 12 characters are compared, so the texts may differ further on.
        EXPECT_EQ(m_Messages[0].substr(0, 12), String(row.message).substr(0, 12)) << row.down << " " << row.across;
    }
    // Numbers outside 1 to 32 get the range message and keep the page too.
    for (const char* number : {"0", "33"})
    {
        m_Messages.clear();
        int stayed = -1;
        // The range message is a real message box and does not reach the alert sink. It needs its
        // own queued answer and is looked up in the runner, not in m_Messages.
        m_Runner.QueueMessageBoxAnswer(IDOK);
        m_Runner.Queue(PrintCalibrationWizard::kCaptionId,
                       RDialogScript()
                           .Click(ID_WIZNEXT)
                           .Click(ID_WIZNEXT)
                           .Do(Read(false, number, "h", "hh"))
                           .Click(ID_WIZNEXT)
                           .Do([&](CDialog& dialog)
                               { stayed = dynamic_cast<CPropertySheet&>(dialog).GetActiveIndex(); })
                           .Click(IDCANCEL));
        PrintCalibrationWizard wizard;
        wizard.DoModal();
        EXPECT_EQ(stayed, 2) << number;
        // This has to stop the test, since back() on an empty list is undefined.
        ASSERT_FALSE(m_Runner.MessageBoxes().empty()) << number;
        EXPECT_NE(m_Runner.MessageBoxes().back().text.find("32"), std::string::npos) << number;
    }
}

TEST_F(PrintCalibrationWizardTest, CancelRestoresTheDefaultPrinterAndStoresNothing)
{
    RPrintManager& manager = StartManager();
    RDialogScript script;
    script
        .Do(
            [&](CDialog& dialog)
            {
                CPropertyPage& page = Wizard(dialog).m_PageOne;
                page.SendDlgItemMessage(PrintTestPageOne::kPrinterCombo, CB_SETCURSEL, 1);
                // CB_SETCURSEL does not send CBN_SELCHANGE, so the notification is sent by hand;
                // without it the page would not learn of the new choice.
                page.SendMessage(WM_COMMAND, MAKEWPARAM(PrintTestPageOne::kPrinterCombo, CBN_SELCHANGE),
                                 static_cast<LPARAM>(page.GetDlgItem(PrintTestPageOne::kPrinterCombo)->GetSafeHwnd().id));
                // The default printer changes as soon as it is picked, not at Finish, which is why
                // Cancel has something to restore.
                EXPECT_EQ(manager.GetDefaultPrinter()->GetPrinterName(), RMBCString("Second"));
            })
        .Click(ID_WIZNEXT)
        .Click(ID_WIZNEXT)
        .Click(ID_WIZNEXT)
        .Click(ID_WIZNEXT)
        .Click(IDCANCEL);
    m_Runner.Queue(PrintCalibrationWizard::kCaptionId, script);
    PrintCalibrationWizard wizard;
    wizard.DoModal();
    EXPECT_EQ(manager.GetDefaultPrinter()->GetPrinterName(), RMBCString("First"));
    // Both printers are checked, since each was the default at some time during the wizard. The
    // stored areas are looked up by printer name as well, so a value written there but not set on
    // the printer would show.
    for (int index = 0; index < 2; ++index)
    {
        EXPECT_FALSE(manager.GetPrinter(index)->GetCalibration(RPrinter::kPortrait).has_value());
        RIntRect area;
        EXPECT_FALSE(manager.GetDatabaseArea(manager.GetPrinter(index)->GetPrinterName(), RPrinter::kPortrait, area));
    }
    EXPECT_TRUE(m_Messages.empty());
}

TEST_F(PrintCalibrationWizardTest, APrinterWithoutItsPaperOrAFailedTestPrintGoesNoFurther)
{
    // A4 is not among the papers of the Letter set, so the first page has nothing to offer for
    // this printer: it shows its warning and keeps Next disabled.
    m_First.SetSupportedPapers({EPrinterPaper::kA4});
    RPrintManager& manager = StartManager();
    // Both start at the opposite of what is expected, so a step that did not run makes the test
    // fail.
    bool nextEnabled = true;
    bool warned = false;
    m_Runner.Queue(PrintCalibrationWizard::kCaptionId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               nextEnabled = NextEnabled(dialog);
                               warned = Shown(Wizard(dialog).m_PageOne, PrintTestPageOne::kWarning);
                           })
                       .Click(IDCANCEL));
    PrintCalibrationWizard first;
    first.DoModal();
    EXPECT_FALSE(nextEnabled);
    EXPECT_TRUE(warned);

    // The second printer still has its papers, so the wizard gets past the first page and the
    // failure comes from printing. When the document cannot be started, Next stays on the paper
    // page, index 1.
    manager.SetDefaultPrinter(1);
    m_Second.FailCall(EPrintCall::kStartDoc);
    int stayed = -1;
    m_Runner.Queue(PrintCalibrationWizard::kCaptionId,
                   RDialogScript()
                       .Click(ID_WIZNEXT)
                       .Click(ID_WIZNEXT)
                       .Do([&](CDialog& dialog) { stayed = dynamic_cast<CPropertySheet&>(dialog).GetActiveIndex(); })
                       .Click(IDCANCEL));
    PrintCalibrationWizard second;
    second.DoModal();
    EXPECT_EQ(stayed, 1);
}

TEST_F(PrintCalibrationWizardTest, AfterCalibrationAMisprintingPrinterPrintsWhereThingsAreDrawn)
{
    // It moves its output 1/16 inch right and 1/32 inch up, and prints only
    // inside a part of the sheet smaller than the part it reports.
    const SIZE shift{90, -45};
    const RECT tallInk{1000, 800, 11200, 15000};
    const RECT wideInk{800, 600, 15000, 11500};
    m_First.SetMisprint(shift, tallInk, wideInk);
    RPrintManager& manager = StartManager();
    RPrinter& printer = *manager.GetDefaultPrinter();
    // Taken before the wizard runs, because the reader counts its scan positions from the area in
    // force when the test pages are printed, not from a calibrated one.
    const RIntRect tallP = printer.GetPrintableArea(RPrinter::kLetter, RPrinter::kPortrait);
    const RIntRect wideP = printer.GetPrintableArea(RPrinter::kLetter, RPrinter::kLandscape);
    RTestPageReading tall, wide;
    std::size_t verificationPages = 0;
    m_Runner.Queue(PrintCalibrationWizard::kCaptionId,
                   RDialogScript()
                       .Click(ID_WIZNEXT)
                       .Click(ID_WIZNEXT)
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // A failed ASSERT leaves only this lambda, which is enough to keep
                               // the readers off pages that were not printed.
                               ASSERT_EQ(m_First.PageCount(), 2u);
                               tall = RTestPageReader(m_First, 0, tallP).Read();
                               wide = RTestPageReader(m_First, 1, wideP).Read();
                               // The readings exist only now that the pages are printed, so the
                               // typing step is made and called at once instead of being queued
                               // with the script.
                               Type(false, tall)(dialog);
                           })
                       .Click(ID_WIZNEXT)
                       .Do([&](CDialog& dialog) { Type(true, wide)(dialog); })
                       .Click(ID_WIZNEXT)
                       .Do(
                           [&](CDialog& dialog)
                           {
                               CPropertyPage& page = Wizard(dialog).m_PageFive;
                               page.SendDlgItemMessage(PrinterTestPageFive::kVerifyButton, BM_CLICK);
                               // The two test pages came before, so they are taken off the count.
                               verificationPages = m_First.PageCount() - 2;
                           })
                       .Click(ID_WIZNEXT));
    PrintCalibrationWizard wizard;
    wizard.DoModal();
    ASSERT_EQ(verificationPages, 2u);
    // k stands for 2 steps and g for -1. Matching the shift of 90 and -45 twips, that makes one
    // step 45 twips.
    EXPECT_EQ(tall.across, "kk");
    EXPECT_EQ(tall.down, "g");

    const LONG s = kCalibrationStep;
    const std::pair<RPrinter::EOrientation, RECT> sides[] = {{RPrinter::kPortrait, tallInk},
                                                             {RPrinter::kLandscape, wideInk}};
    for (const auto& [orientation, ink] : sides)
    {
        const auto& calibration = printer.GetCalibration(orientation);
        ASSERT_TRUE(calibration.has_value()) << orientation;
        EXPECT_EQ(calibration->shift, RIntSize(shift.cx, shift.cy)) << orientation;
        // The area found lies within a step inside the part that prints (give or take the sheet's pixel).
        const RIntRect& area = calibration->area;
        const LONG pixel = 1440 / RTestPrinter::kDotsPerInch;
        // An edge reading names the innermost line that is needed to print whole, so the area may
        // fall short of the inked part by less than one step. It may go beyond it by no more than
        // one pixel.
        EXPECT_TRUE(area.left >= ink.left - pixel && area.left < ink.left + s) << area.left;
        EXPECT_TRUE(area.top >= ink.top - pixel && area.top < ink.top + s) << area.top;
        EXPECT_TRUE(area.right <= ink.right + pixel && area.right > ink.right - s) << area.right;
        EXPECT_TRUE(area.bottom <= ink.bottom + pixel && area.bottom > ink.bottom - s) << area.bottom;

        // The verification page's centre lines, drawn at the sheet's centre, land there.
        const std::size_t page = orientation == RPrinter::kPortrait ? 2 : 3;
        const SIZE size = m_First.SheetSize(page);
        const int centreX = size.cx / 2;
        // A third of the way down the scan keeps clear of the horizontal centre line, which would
        // make the whole row dark.
        const int row = size.cy / 3;
        // Far off the sheet, so finding no dark pixel fails the check below. Otherwise this ends
        // as the rightmost dark pixel within 3 of the centre.
        int darkest = -100;
        for (int x = centreX - 3; x <= centreX + 3; ++x)
            if (GetRValue(m_First.SheetPixel(page, x, row)) < 128)
                darkest = x;
        EXPECT_LE(std::abs(darkest - centreX), 1) << orientation;
    }
}

} // namespace
