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

std::string String(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.Str();
}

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
        m_PreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                m_Messages.push_back(request.text.ToStdString());
                return kAlertOk;
            });
        m_PreviousFlags = RApplication::m_gsApplicationGlobals.m_uFlags;
        RApplication::m_gsApplicationGlobals.m_uFlags = kPaperSetLetter;
    }
    ~PrintCalibrationWizardTest() override
    {
        RApplication::m_gsApplicationGlobals.m_uFlags = m_PreviousFlags;
        SetMessageBoxSink(m_PreviousSink);
        SetStringSource(m_PreviousStrings);
        m_Runner.CheckAllUsed();
        PumpPostedMessages();
        AfxSetResourceHandle(m_SavedResources);
        FreeLibrary(m_Library);
    }

    static PrintCalibrationWizard& Wizard(CDialog& dialog) { return dynamic_cast<PrintCalibrationWizard&>(dialog); }
    static bool NextEnabled(CDialog& dialog) { return dialog.GetDlgItem(ID_WIZNEXT)->IsWindowEnabled() != FALSE; }
    static bool Shown(CDialog& page, int id) { return page.GetDlgItem(id)->IsWindowVisible() != FALSE; }

    // Types the readings of a page, all on the edge but the ones given.
    static RDialogScript::RStep Read(bool wide, std::string left, std::string down, std::string across)
    {
        return [=](CDialog& dialog)
        {
            PrintCalibrationWizard& wizard = Wizard(dialog);
            PrinterTestPageThree& reading = wide ? wizard.m_PageFour : wizard.m_PageThree;
            reading.SetDlgItemText(PrinterTestPageThree::kLeftEdit, left.c_str());
            reading.SetDlgItemText(PrinterTestPageThree::kDownLetterEdit, down.c_str());
            reading.SetDlgItemText(PrinterTestPageThree::kAcrossLettersEdit, across.c_str());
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
    m_Runner.Queue(PrintCalibrationWizard::kCaptionId, script);
    PrintCalibrationWizard wizard;
    wizard.DoModal();

    EXPECT_EQ(papers, (std::vector<std::string>{"Letter", "Legal", "Tabloid"}));
    EXPECT_EQ(printedPages, 2u);
    EXPECT_EQ(finishText, String(PrinterTestPageFive::kFinishText));
    const LONG s = kCalibrationStep;
    const auto& tall = printer.GetCalibration(RPrinter::kPortrait);
    const auto& wide = printer.GetCalibration(RPrinter::kLandscape);
    ASSERT_TRUE(tall.has_value());
    ASSERT_TRUE(wide.has_value());
    // Left 20 is three steps in; jj is one step right, g one step up.
    EXPECT_EQ(*tall, (RPrinter::RCalibration{RIntRect(kTallArea.left + 3 * s + s, kTallArea.top - s,
                                                      kTallArea.right + s, kTallArea.bottom - s),
                                             RPrinter::kLetter, RIntSize(s, -s)}));
    EXPECT_EQ(*wide, (RPrinter::RCalibration{RIntRect(kWideArea), RPrinter::kLetter, RIntSize()}));
    EXPECT_EQ(printer.GetPaperSize(), RPrinter::kLetter);
    EXPECT_EQ(printer.GetOrientation(), RPrinter::kPortrait);
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0], String(PrinterTestPageFive::kFinishedNotice));
}

TEST_F(PrintCalibrationWizardTest, ReadingsTheScalesCannotShowKeepThePage)
{
    StartManager();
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
        m_Messages.clear();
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
        EXPECT_EQ(m_Messages[0].substr(0, 12), String(row.message).substr(0, 12)) << row.down << " " << row.across;
    }
    // Numbers outside 1 to 32 get the range message and keep the page too.
    for (const char* number : {"0", "33"})
    {
        m_Messages.clear();
        int stayed = -1;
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
                page.SendMessage(WM_COMMAND, MAKEWPARAM(PrintTestPageOne::kPrinterCombo, CBN_SELCHANGE),
                                 static_cast<LPARAM>(page.GetDlgItem(PrintTestPageOne::kPrinterCombo)->GetSafeHwnd().id));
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
    m_First.SetSupportedPapers({EPrinterPaper::kA4});
    RPrintManager& manager = StartManager();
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

} // namespace
