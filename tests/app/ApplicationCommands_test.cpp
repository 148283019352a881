// The commands the application answers itself: custom label sheets, the
// in-place headline switch, templates made into ready-mades, and printer
// changes passed on to the open projects.
#include "app/RIkd5ReadyMadeFileFormat.h"
#include "app/RProjInfoTable.h"
#include "framework/printing/RPrintManager.h"
#include "framework/storage/RFileStream.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/printing/TestPrinters.h"
#include "platform/shell/CDocTemplate.h"
#include "printing/PrintCalibrationWizard.h"
#include "printing/RNewLabelDlg.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"
#include "projects/picker/RCustomLabelFiles.h"
#include "tests/app/StartupTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
// Gives an empty string for a file that cannot be opened as well as for an empty one, so callers
// check for emptiness before they compare.
std::string Contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The new-label dialog's fields as a user types them.
struct RLabelEntry
{
    // The defaults fill a Letter sheet: across, 0.1875 + 2 * 2.75 + 2.625 = 8.3125, which leaves
    // the same 0.1875 at the right of 8.5; down, 0.5 + 9 * 1 + 1 = 10.5 of 11.
    std::string width = "2.625";
    std::string height = "1";
    std::string horizontalMargin = "0.1875";
    std::string verticalMargin = "0.5";
    std::string horizontalPitch = "2.75";
    std::string verticalPitch = "1";
    std::string columns = "3";
    std::string rows = "10";
    std::string name = "Party labels";
};

// Runs commands whose dialogs are answered by scripts. Scripts and alert answers are queued first
// and the command is sent after them; CheckAllUsed then shows that each expected dialog really
// came up.
class ApplicationCommandsTest : public StartedProgramTest
{
protected:
    // SendMessage returns only when the command has been handled, dialogs included. Whatever a
    // dialog needs must therefore be queued before this call, and results can be checked right
    // after it.
    void SendCommand(YCommandId id) { m_pFrame->SendMessage(WM_COMMAND, id, 0); }

    // Fills in all nine fields but presses no button, so that each test can add its own ending,
    // such as OK, Cancel or a look at the dialog after a refusal.
    RDialogScript Typed(const RLabelEntry& entry)
    {
        return RDialogScript()
            .SetText(RNewLabelDlg::kLabelWidthEdit, entry.width)
            .SetText(RNewLabelDlg::kLabelHeightEdit, entry.height)
            .SetText(RNewLabelDlg::kHorizontalMarginEdit, entry.horizontalMargin)
            .SetText(RNewLabelDlg::kVerticalMarginEdit, entry.verticalMargin)
            .SetText(RNewLabelDlg::kHorizontalPitchEdit, entry.horizontalPitch)
            .SetText(RNewLabelDlg::kVerticalPitchEdit, entry.verticalPitch)
            .SetText(RNewLabelDlg::kColumnsEdit, entry.columns)
            .SetText(RNewLabelDlg::kRowsEdit, entry.rows)
            .SetText(RNewLabelDlg::kNameEdit, entry.name);
    }

    // 8951 with the entry, saved under path.
    void NewCustomLabel(const RLabelEntry& entry, const std::string& path)
    {
        // OK in the label dialog leads to the save dialog, so both scripts have to be waiting
        // before the command is sent.
        m_Runner.Queue(RNewLabelDlg::kTemplateId, Typed(entry).Click(IDOK));
        m_Runner.Queue(kSaveDialogName, RDialogScript().Do(SelectFile(path)).Click(IDOK));
        SendCommand(RCorvaneApplication::kNewCustomLabelCommand);
        m_Runner.CheckAllUsed();
    }

    std::string LabelPath() const { return m_Scratch.Path() + "party.LBL"; }
};

// Reads the saved sheet back in two ways: directly as project parameters, and through the folder
// search that lists custom labels.
TEST_F(ApplicationCommandsTest, ACustomLabelSheetReadsBackAsTheTypedTallLetterLabelAndThePickerListsIt)
{
    ASSERT_TRUE(m_fStarted);
    NewCustomLabel(RLabelEntry(), LabelPath());

    RFileStream stream(RMBCString(LabelPath().c_str()), 0);
    RProjectParams params;
    params.Read(stream);
    EXPECT_TRUE(params.IsValid());
    // The type is stored both in the parameters and in the record they carry, and the two have to
    // agree.
    EXPECT_EQ(params.GetProjectType(), 43);
    EXPECT_EQ(params.GetProjInfo().m_ProjectType, 43);
    EXPECT_EQ(params.GetOrientation(), 0);
    EXPECT_EQ(params.GetPaperSize(), 0);
    const RProjInfo& record = params.GetProjInfo();
    EXPECT_EQ(record.m_SecondName, RMBCString("Party labels"));
    EXPECT_FLOAT_EQ(record.m_Layout.m_PanelSize.x, 2.625f);
    EXPECT_FLOAT_EQ(record.m_Layout.m_PanelSize.y, 1.0f);
    EXPECT_EQ(record.m_Layout.m_Columns, 3);
    EXPECT_EQ(record.m_Layout.m_Rows, 10);
    EXPECT_FLOAT_EQ(record.m_Layout.m_Pitch.x, 2.75f);
    EXPECT_FLOAT_EQ(record.m_Layout.m_Pitch.y, 1.0f);
    EXPECT_FLOAT_EQ(record.m_Layout.m_Margins.x, 0.1875f);
    EXPECT_FLOAT_EQ(record.m_Layout.m_Margins.y, 0.5f);
    // Each label is a panel holding one item.
    EXPECT_EQ(record.m_MaxItemCount, 1);

    // The scratch folder holds just the one sheet, so the list must have exactly one entry. The
    // assertion on the size guards the access to listed[0].
    const std::vector<RProjInfo> listed = ReadCustomLabelFiles(m_Scratch.Path());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].m_SecondName, RMBCString("Party labels"));
}

// Runs the command twice. The first run stops at the label dialog, so no save script is queued for
// it; the second gets as far as the save dialog and cancels there with a path already selected.
TEST_F(ApplicationCommandsTest, ACancelInEitherDialogOrAnEmptyPathWritesNothing)
{
    ASSERT_TRUE(m_fStarted);
    m_Runner.Queue(RNewLabelDlg::kTemplateId, Typed(RLabelEntry()).Click(IDCANCEL));
    SendCommand(RCorvaneApplication::kNewCustomLabelCommand);
    m_Runner.Queue(RNewLabelDlg::kTemplateId, Typed(RLabelEntry()).Click(IDOK));
    m_Runner.Queue(kSaveDialogName, RDialogScript().Do(SelectFile(LabelPath())).Click(IDCANCEL));
    SendCommand(RCorvaneApplication::kNewCustomLabelCommand);
    m_Runner.CheckAllUsed();
    EXPECT_FALSE(std::filesystem::exists(LabelPath()));
    // A cancel is no error, so no message may appear either.
    EXPECT_TRUE(Alerts().empty());
}

// Changes one thing at a time in the otherwise valid default entry, so a refusal can come only
// from that field. The accepted rows mark the near side of the limits: a width of 19.99 passes and
// 20 does not. The 99 x 99 row passes with the default pitches, so the labels are not required to
// fit on a Letter sheet.
TEST_F(ApplicationCommandsTest, TheDialogStaysOpenOnTheFieldOfASheetTheProgramCouldNotUse)
{
    ASSERT_TRUE(m_fStarted);
    // Takes a function that edits a default entry and returns the result, which lets each row name
    // only the field it is about.
    const auto with = [](auto change)
    {
        RLabelEntry entry;
        change(entry);
        return entry;
    };
    // Ranges the dialog's own checks refuse, and the sheet's limits past them.
    const struct
    {
        const char* what;
        RLabelEntry entry;
        // The id of the edit field that must have the focus after the refusal.
        int refusedField; // 0: accepted
    } rows[] = {
        {"width 19.99", with([](RLabelEntry& e) { e.width = "19.99"; }), 0},
        {"width 20", with([](RLabelEntry& e) { e.width = "20"; }), RNewLabelDlg::kLabelWidthEdit},
        {"down pitch 11", with([](RLabelEntry& e) { e.verticalPitch = "11"; }), RNewLabelDlg::kVerticalPitchEdit},
        {"side margin 16", with([](RLabelEntry& e) { e.horizontalMargin = "16"; }),
         RNewLabelDlg::kHorizontalMarginEdit},
        {"width 0", with([](RLabelEntry& e) { e.width = "0"; }), RNewLabelDlg::kLabelWidthEdit},
        {"100 rows", with([](RLabelEntry& e) { e.rows = "100"; }), RNewLabelDlg::kRowsEdit},
        {"45-letter name", with([](RLabelEntry& e) { e.name = std::string(45, 'n'); }), RNewLabelDlg::kNameEdit},
        {"no name", with([](RLabelEntry& e) { e.name = ""; }), RNewLabelDlg::kNameEdit},
        {"99 x 99", with([](RLabelEntry& e) { e.rows = e.columns = "99"; }), 0},
        {"no top margin", with([](RLabelEntry& e) { e.verticalMargin = "0"; }), 0},
    };
    // Counts the refused rows, since each of them must have raised one alert by the end.
    std::size_t refusals = 0;
    for (const auto& row : rows)
    {
        // Without this the sheet of an earlier accepted row would still be there: a refused row
        // would seem to have written it, and an accepted one would meet the overwrite question.
        std::filesystem::remove(LabelPath());
        // Both keep these values if the script's step below never runs, and the row then fails.
        bool stayedOpen = false;
        int focused = 0;
        RDialogScript script = Typed(row.entry).Click(IDOK);
        if (row.refusedField != 0)
        {
            ++refusals;
            // The refusal shows an alert while the script's click on OK is being handled, so its
            // answer must be queued beforehand.
            AnswerAlerts(1);
            // After a refused OK the same dialog is still up and its script goes on: it notes the
            // window and the focus, then cancels so that the command can return. The step captures
            // locals by reference, which works because it runs inside SendCommand, within this
            // round of the loop.
            script
                .Do([&](CDialog& dialog)
                    {
                        stayedOpen = ::IsWindow(dialog.GetSafeHwnd()) != FALSE;
                        focused = ::GetDlgCtrlID(::GetFocus());
                    })
                .End(IDCANCEL);
        }
        else
            m_Runner.Queue(kSaveDialogName, RDialogScript().Do(SelectFile(LabelPath())).Click(IDOK));
        // Here the save script is queued ahead of this one although the label dialog opens first.
        // The order does not matter between different dialogs, as each script is queued under its
        // own dialog's id or name.
        m_Runner.Queue(RNewLabelDlg::kTemplateId, std::move(script));
        SendCommand(RCorvaneApplication::kNewCustomLabelCommand);
        m_Runner.CheckAllUsed();
        if (row.refusedField != 0)
        {
            EXPECT_TRUE(stayedOpen) << row.what;
            EXPECT_EQ(focused, row.refusedField) << row.what;
            EXPECT_FALSE(std::filesystem::exists(LabelPath())) << row.what;
            // A refused row has no file to read back.
            continue;
        }
        RFileStream stream(RMBCString(LabelPath().c_str()), 0);
        RProjectParams params;
        params.Read(stream);
        EXPECT_TRUE(params.IsValid()) << row.what;
    }
    // The sheet's own limits show their alert; the ranges show the dialog's messages.
    const std::vector<std::string> alerts = Alerts();
    // An assertion, because the loop below uses fixed indexes into the list.
    ASSERT_EQ(alerts.size(), refusals);
    // Indexes count refused rows only: 0 is width 20, 1 the down pitch of 11, 2 the side margin of
    // 16 and 6 the missing name. Adding or moving a refused row in the table changes these
    // numbers.
    for (const std::size_t sheetLimit : {0u, 1u, 2u, 6u})
        EXPECT_EQ(alerts[sheetLimit], ResourceString(RNewLabelDlg::kUnusableSheetAlert));
}

// Saves a second sheet over the first while writing is made to fail, then compares the folder with
// its earlier state.
TEST_F(ApplicationCommandsTest, AFailedWriteKeepsTheEarlierSheetAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(m_fStarted);
    NewCustomLabel(RLabelEntry(), LabelPath());
    const std::string before = Contents(LabelPath());
    // An empty result would make the comparison at the end pass for a missing file as well.
    ASSERT_FALSE(before.empty());

    // Files of this process may grow no further than a few bytes, so the
    // new version's write fails part way.
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write returns an error instead, the case wanted here. It is set before the limit
    // is lowered and put back after the limit is restored, so no write in between can end the test
    // program.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered; a process may raise that again up to its hard limit, which
    // is how the old value comes back below.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    RLabelEntry other;
    // Another name makes the new sheet's contents differ from the old, so a write that went
    // through would show in the comparison.
    other.name = "Other labels";
    m_Runner.Queue(RNewLabelDlg::kTemplateId, Typed(other).Click(IDOK));
    m_Runner.Queue(kSaveDialogName, RDialogScript().Do(SelectFile(LabelPath())).Click(IDOK));
    m_Runner.QueueMessageBoxAnswer(IDYES); // the save dialog's overwrite question
    AnswerAlerts(1);                       // the failure's report
    SendCommand(RCorvaneApplication::kNewCustomLabelCommand);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    m_Runner.CheckAllUsed();

    EXPECT_EQ(Contents(LabelPath()), before);
    // Looks at the names of all regular files in the folder, so a leftover temporary file is found
    // whatever it is called.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Scratch.Path()))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"party.LBL"});
    // The overwrite question and the report of the failure.
    EXPECT_EQ(Alerts().size(), 2u);
}

// Sends the command twice, so the mark must come and go again, and checks that the startup dialog
// mode is not changed along with it.
TEST_F(ApplicationCommandsTest, TheInPlaceSwitchFlipsOnlyItsCheckMark)
{
    ASSERT_TRUE(m_fStarted);
    const HMENU menu = ::GetMenu(m_pFrame->GetSafeHwnd());
    ASSERT_TRUE(menu);
    // Asks the menu afresh at each call, as the mark changes between calls.
    const auto checked = [&]
    {
        return (GetMenuState(menu, RCorvaneApplication::kEditHeadlinesInPlaceCommand, MF_BYCOMMAND) &
                MF_CHECKED) != 0;
    };
    const bool mode = m_Application.GetStartupDialogMode();
    EXPECT_FALSE(checked());
    SendCommand(RCorvaneApplication::kEditHeadlinesInPlaceCommand);
    EXPECT_TRUE(checked());
    SendCommand(RCorvaneApplication::kEditHeadlinesInPlaceCommand);
    EXPECT_FALSE(checked());
    EXPECT_EQ(m_Application.GetStartupDialogMode(), mode);
}

// Converts a folder with two templates and two entries that are not templates, a subfolder and a
// pipe. Just the two templates may give ready-mades, and no document may stay open.
TEST_F(ApplicationCommandsTest, TemplatesBecomeReadyMadesOfTheirNamesAndCloseAgain)
{
    ASSERT_TRUE(m_fStarted);
    const std::string program = m_Scratch.Path() + "program/";
    // Creates the templates folder together with a subfolder, which the conversion has to pass
    // over.
    std::filesystem::create_directories(program + "templates/sub");
    for (const char* name : {"sign.ikd", "card.ikd"})
    {
        RCorvaneDocument* document = NewProject(0);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(document->DoSave(RMBCString((program + "templates/" + name).c_str())));
        // Closed so that the conversion opens the templates from their files and the count of open
        // documents starts without them.
        document->OnCloseDocument();
    }
    // Opening a pipe for reading blocks until someone writes to it, so a conversion that tried to
    // read every entry would hang here.
    ASSERT_EQ(::mkfifo((program + "templates/pipe").c_str(), 0600), 0);
    SetProgramFolder(program);
    // The ready-made question of each, answered with Cancel: it saves anyway.
    m_Runner.Queue(1006, RDialogScript().End(IDCANCEL));
    // One script for each template; CheckAllUsed fails if the question comes only once.
    m_Runner.Queue(1006, RDialogScript().End(IDCANCEL));
    const std::size_t before = m_Application.GetDocumentList().size();
    SendCommand(RCorvaneApplication::kConvertTemplatesCommand);
    m_Runner.CheckAllUsed();

    // Each template opened for the conversion must have been closed again.
    EXPECT_EQ(m_Application.GetDocumentList().size(), before);
    // Each ready-made comes with the index line file of its format.
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(program + "templates.rdy"))
        if (entry.path().extension() == ".rdy")
            written.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"card.rdy", "sign.rdy"}));
    // The extension alone proves little, so the contents are checked for the ready-made format
    // too.
    for (const std::string& name : written)
        EXPECT_TRUE(IsReadyMadeFile(RMBCString((program + "templates.rdy/" + name).c_str()))) << name;
}

// A project document that keeps the printer changes it is told of.
class RRecordingDocument : public RCorvaneDocument
{
public:
    // Does not call the base class, so a change is only noted down and no project has to exist in
    // the document.
    void ChangePrinter(RPrinter* printer, std::uint32_t flags) override
    {
        m_Changes.emplace_back(printer, flags);
    }
    // In the order of the calls, which the tests compare as well.
    std::vector<std::pair<RPrinter*, std::uint32_t>> m_Changes;
};

// Not a project document. The tests put it between two that are, so a loop that stopped at it
// would miss the second one.
class RPlainDocument : public CDocument
{
};

// Sends three notices, one of them for a printer that does not exist, and expects two records in
// each project document.
TEST_F(ApplicationCommandsTest, APrinterChangeReachesEveryProjectDocumentAndNoOther)
{
    ASSERT_TRUE(m_fStarted);
    CDocTemplate& docTemplate = *m_Application.GetDocTemplates().front();
    RRecordingDocument first;
    RRecordingDocument second;
    RPlainDocument other;
    // The template is given pointers to documents on the stack, so the loop further down takes
    // them out again before they go out of scope.
    for (CDocument* document : std::initializer_list<CDocument*>{&first, &other, &second})
        docTemplate.AddDocument(document);

    RPrinter* pdf =
        RPrintManager::GetPrintManager().FindPrinter(RMBCString("PDF file"), RPrinter::kCompareName);
    ASSERT_NE(pdf, nullptr);
    m_Application.PrinterChanged(RMBCString("PDF file"), 0x9);
    // No printer has this name, so nothing may be passed on.
    m_Application.PrinterChanged(RMBCString("No such printer"), 0x9);
    m_Application.OnDevModeChange(RMBCString("PDF file"));

    for (CDocument* document : std::initializer_list<CDocument*>{&first, &other, &second})
        docTemplate.RemoveDocument(document);
    using YChanges = std::vector<std::pair<RPrinter*, std::uint32_t>>;
    // The first notice keeps its flags of 0x9 and the device mode change arrives as 4. The unknown
    // printer leaves no entry between them.
    const YChanges expected{{pdf, 0x9}, {pdf, 4}};
    EXPECT_EQ(first.m_Changes, expected);
    EXPECT_EQ(second.m_Changes, expected);
}

// Tries section names against both kinds of Windows. The spelling counts, capitals included:
// "devices" is heard on both, "Windows" on NT only and "windows" only on the other kind.
TEST_F(ApplicationCommandsTest, OnlyThePrinterSectionsOfTheProfileCount)
{
    ASSERT_TRUE(m_fStarted);
    CDocTemplate& docTemplate = *m_Application.GetDocTemplates().front();
    const struct
    {
        const char* section;
        bool nt;
        bool counts;
    } rows[] = {
        {"devices", true, true},  {"devices", false, true}, {"Windows", true, true},
        {"windows", true, false}, {"windows", false, true}, {"Windows", false, false},
        {"intl", true, false},    {"Devices", true, false},
    };
    for (const auto& row : rows)
    {
        RSystemFacts facts = PassingFacts();
        facts.platformId = row.nt ? VER_PLATFORM_WIN32_NT : VER_PLATFORM_WIN32_WINDOWS;
        // Has to exist before the notice is sent, as the platform decides which spelling is heard.
        // It lasts for one round, so each row sets its own platform.
        const RScopedSystemFacts scoped(facts);
        // A new document for each row, so the number of changes belongs to that row alone.
        RRecordingDocument document;
        docTemplate.AddDocument(&document);
        m_Application.OnWinIniChange(RMBCString(row.section));
        docTemplate.RemoveDocument(&document);
        EXPECT_EQ(document.m_Changes.size(), row.counts ? 1u : 0u) << row.section << " nt " << row.nt;
        if (!document.m_Changes.empty())
        {
            // The notice names a section and no printer, so the default printer is the one passed
            // on.
            EXPECT_EQ(document.m_Changes[0].first, RPrintManager::GetPrintManager().GetDefaultPrinter());
        }
    }
}

// Refreshes three times: with nothing changed, with a printer added and with one printer's papers
// changed. The first must pass nothing on, so two records are expected.
TEST_F(ApplicationCommandsTest, ARefreshPassesWhatTheSystemsPrintersDidToEveryProject)
{
    ASSERT_TRUE(m_fStarted);
    RTestPrinter office("Office", {720, 540, 11520, 15300}, {540, 360, 15300, 11880});
    RTestPrinter hall("Hall", {720, 540, 11520, 15300}, {540, 360, 15300, 11880});
    RTestPrinterSet printers;
    printers.Add(office);
    printers.SetDefault("Office");
    RPrintManager::SetPrintManager(std::make_unique<RPrintManager>(printers.CreateSource()));
    // The system's manager comes back, also after a failed assertion.
    const struct RSystemManagerBack
    {
        // Locals are destroyed in reverse order, so this runs before the test printers go and no
        // manager is left that was made from them.
        ~RSystemManagerBack() { RPrintManager::SetPrintManager(nullptr); }
    } back;
    // Taken after the manager was replaced; a reference from before would be to another one.
    RPrintManager& manager = RPrintManager::GetPrintManager();
    CDocTemplate& docTemplate = *m_Application.GetDocTemplates().front();
    RRecordingDocument first;
    RRecordingDocument second;
    RPlainDocument other;
    for (CDocument* document : std::initializer_list<CDocument*>{&first, &other, &second})
        docTemplate.AddDocument(document);

    m_Application.RefreshPrinters(); // nothing changed
    printers.Add(hall);
    m_Application.RefreshPrinters(); // a printer came
    // Changes a printer that is already listed, so the refresh has to notice new settings and not
    // just new names.
    office.SetSupportedPapers({EPrinterPaper::kLetter});
    m_Application.RefreshPrinters(); // one printer's settings changed

    for (CDocument* document : std::initializer_list<CDocument*>{&first, &other, &second})
        docTemplate.RemoveDocument(document);
    RPrinter* officePrinter = manager.FindPrinter(RMBCString("Office"), RPrinter::kCompareName);
    ASSERT_EQ(first.m_Changes.size(), 2u);
    // An added printer is reported with the default printer, Office, and not with Hall, the one
    // that came.
    EXPECT_EQ(first.m_Changes[0].first, manager.GetDefaultPrinter());
    // Changed settings are reported with the printer they belong to and the flag 4, as for a
    // device mode change.
    EXPECT_EQ(first.m_Changes[1], std::make_pair(officePrinter, std::uint32_t(4)));
    EXPECT_EQ(second.m_Changes, first.m_Changes);
}
} // namespace

// Calibrates the printer through the wizard while a sign is open, and expects the open project to
// take over the corrected area without being reopened.
TEST_F(ApplicationCommandsTest, AfterCalibrationAnOpenSignLaysOutInTheCorrectedArea)
{
    ASSERT_TRUE(m_fStarted);
    RTestPrinter office("Office", {720, 540, 11520, 15300}, {540, 360, 15300, 11880});
    RTestPrinterSet printers;
    printers.Add(office);
    printers.SetDefault("Office");
    RPrintManager::SetPrintManager(std::make_unique<RPrintManager>(printers.CreateSource()));
    // The wizard offers the Letter papers first, the sign's paper.
    const struct RSystemManagerBack
    {
        // Sets the paper set and keeps the old one in a single step. The destructor puts it back
        // even if an assertion leaves the test early, as these globals outlive the test.
        std::uint32_t paperSet = std::exchange(RApplication::m_gsApplicationGlobals.m_uFlags, kPaperSetLetter);
        ~RSystemManagerBack()
        {
            RPrintManager::SetPrintManager(nullptr);
            RApplication::m_gsApplicationGlobals.m_uFlags = paperSet;
        }
    } back;
    const EProjType sign = 0;
    RCorvaneDocument* document = m_Application.CreateProjectDocument(
        RProjectParams(sign, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(sign)));
    ASSERT_NE(document, nullptr);
    document->InitialUpdate();
    RProject& project = *document->GetProject();
    // The starting point: without it the check after the calibration could not show that the area
    // had moved.
    ASSERT_EQ(project.GetPrintableArea(), RIntRect(720, 540, 11520, 15300));

    // File > Calibrate Printer from its first page to Finish: the tall page's
    // left edge printed from line 20 on, everything else where it should.
    int firstPage = -1;
    // Two clicks on Next lead from the first page to m_PageThree, where the left edge is typed;
    // three more finish the wizard. A page added or removed would change these counts.
    RDialogScript script;
    script.Do([&](CDialog& dialog) { firstPage = dynamic_cast<CPropertySheet&>(dialog).GetActiveIndex(); })
        .Click(ID_WIZNEXT)
        .Click(ID_WIZNEXT)
        .Do([](CDialog& dialog)
            { dynamic_cast<PrintCalibrationWizard&>(dialog).m_PageThree.SetDlgItemText(PrinterTestPageThree::kLeftEdit, "20"); })
        .Click(ID_WIZNEXT)
        .Click(ID_WIZNEXT)
        .Click(ID_WIZNEXT);
    m_Runner.Queue(PrintCalibrationWizard::kCaptionId, script);
    AnswerAlerts(1);
    SendCommand(RStandaloneApplication::kCalibratePrinterCommand);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(firstPage, 0);
    // The left edge moves by 3 * 45 = 135, from 720 to 855. The other three edges stay, as nothing
    // was typed for them.
    EXPECT_EQ(project.GetPrintableArea(), RIntRect(720 + 3 * 45, 540, 11520, 15300));
    // The panel works out its area for the printer by itself, so it is checked apart from the
    // project.
    EXPECT_EQ(project.GetPanel(0)->GetPrintableArea(document->GetPrinterA()), RIntRect(720 + 3 * 45, 540, 11520, 15300));
    document->OnCloseDocument();
}
