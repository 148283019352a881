// Address merge as a user meets it: a text on a 5160 label sheet gets the
// address block through Edit > Insert Merge Field, an address list is opened
// and its entries picked through File > Merge List, and File > Print to the
// PDF printer gives one label per entry, read back from the PDF by cell. The
// label bar's Paste to all puts label 1's design onto every label.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "app/frame/RLabelNavigatorDialogBar.h"
#include "framework/components/RComponentDocument.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/core/RAlert.h"
#include "framework/merge/RMergeData.h"
#include "framework/views/RView.h"
#include "printing/RAddressMergeData.h"
#include "printing/RKindPrintDialogs.h"
#include "printing/RMergeListChooserDialog.h"
#include "printing/RPrintCommand.h"
#include "printing/RSelectAddrListFieldDialog.h"
#include "printing/RSelectListTypeDialog.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"
#include "tests/app/ChildProgram.h"
#include "tests/app/EndToEndFixture.h"
#include "tests/components/ServerTestSupport.h"
#include "tests/support/PdfWords.h"
#include "tests/support/RunTool.h"

#include <fstream>
#include <map>

namespace
{
constexpr EProjType kLabel5160Type = 43;
constexpr YCommandId kAddTextCommand = 8352;
constexpr YCommandId kMergeListCommand = RCorvaneDocument::kMergeListCommand;
// The field dialog's row of the whole address block (field number 10).
constexpr int kAddressBlockRow = 9;

// The 5160 sheet: three columns and ten rows of 2.625 x 1 inch labels, the
// first at (0.1875, 0.5) inch, 2.75 inch apart across; in points.
constexpr double kLeft = 13.5, kTop = 36, kPitchX = 198, kPitchY = 72;
constexpr int kColumns = 3, kRows = 10;

std::string FirstName(int entry)
{
    return "Ann" + std::to_string(100 + entry).substr(1);
}

// The words of each printed label, sheet by sheet, cells across then down.
using YCells = std::vector<std::string>;

class MergePrintingTest : public EndToEndTest
{
protected:
    // An address list of count entries: first name AnnNN, last name SmithNN,
    // a street, city, state and postal code.
    std::string WriteAddressList(int count)
    {
        const std::string path = m_Scratch.Path() + "addresses.adr";
        std::ofstream out(path, std::ios::binary);
        for (int i = 1; i <= count; ++i)
            out << FirstName(i) << "\tSmith" << std::to_string(100 + i).substr(1) << "\t" << i
                << " Main St\tSpringfield\tIL\t627" << std::to_string(100 + i).substr(1) << "\t\t\t\t\n";
        return path;
    }

    RCorvaneDocument* NewLabelSheet()
    {
        RCorvaneDocument* document = m_Application.CreateProjectDocument(RProjectParams(
            kLabel5160Type, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(kLabel5160Type)));
        if (document != nullptr)
            document->InitialUpdate();
        return document;
    }

    // Add > Text over the whole label, then Edit > Edit and its own word
    // typed away, as a user clears it.
    RComponentDocument* AddEmptyText(RCorvaneDocument& document)
    {
        SendCommand(kAddTextCommand);
        RView* panelView = document.GetActiveView();
        const auto& components = panelView->GetRDocument()->GetComponentCollection();
        if (components.Count() == 0)
            return nullptr;
        panelView->GetComponentView(components.GetAt(components.Count() - 1))->FitToParent();
        SendCommand(kEditCommand);
        RView* window = document.RDocument::GetActiveView();
        for (int i = 0; i < 4; ++i)
            window->OnXCharacter(kBackspaceCharacter, 0);
        return components.GetAt(components.Count() - 1);
    }

    // Edit > Insert Merge Field: the address block, the list made first as
    // an address list when the document has none.
    void InsertAddressBlock(bool fListMade)
    {
        if (fListMade)
            m_Runner.Queue(RSelectListTypeDialog::kTemplateId, RDialogScript().Click(IDOK));
        m_Runner.Queue(
            RSelectAddrListFieldDialog::kTemplateId,
            RDialogScript()
                .Do([](CDialog& dialog) { dialog.SendDlgItemMessage(1001, LB_SETCURSEL, kAddressBlockRow); })
                .Click(IDOK));
        SendCommand(kInsertMergeFieldCommand);
    }

    // The label bar's Paste to all from label 1, its question answered Yes.
    void PasteFirstLabelToAll(RCorvaneDocument& document)
    {
        RLabelNavigatorDialogBar* bar = m_pFrame->GetLabelNavigatorDialogBar();
        ASSERT_TRUE(bar->IsShownFor(document.GetProject()));
        std::vector<UINT> questions;
        const RAlertMessageSink old = SetMessageBoxSink(
            [&questions](const RMessageBoxRequest& request)
            {
                questions.push_back(
                    request.text == RAlert::FormatAlertString(RLabelNavigatorDialogBar::kPasteToAllQuestion)
                        ? RLabelNavigatorDialogBar::kPasteToAllQuestion
                        : 0);
                return kAlertYes;
            });
        bar->SendMessage(UM_LABEL_CLICKED, 0, 0);
        bar->SendMessage(WM_COMMAND, RLabelNavigatorDialogBar::kPasteToAllButton, 0);
        SetMessageBoxSink(old);
        EXPECT_EQ(questions, std::vector<UINT>{RLabelNavigatorDialogBar::kPasteToAllQuestion});
        EXPECT_EQ(bar->GetCurrentLabel(), 0);
        EXPECT_EQ(document.GetProject()->GetCurrentPanelIndex(), 0);
    }

    // File > Merge List: the list file opened, the given entries (from 1)
    // deselected.
    void ChooseEntries(const std::string& list, std::vector<int> deselected = {})
    {
        m_Runner.Queue(RMergeListChooserDialog::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   auto& chooser = dynamic_cast<RMergeListChooserDialog&>(dialog);
                                   EXPECT_TRUE(chooser.OpenListFile(RMBCString(list.c_str())));
                                   for (int entry : deselected)
                                       dialog.SendDlgItemMessage(RMergeListChooserDialog::kEntryList,
                                                                 LB_SETSEL, FALSE, entry - 1);
                               })
                           .Click(IDOK));
        SendCommand(kMergeListCommand);
    }

    // Each page of the printed file, its labels as text by cell.
    static std::vector<YCells> SheetsOf(const std::string& pdf)
    {
        std::vector<YCells> sheets;
        const std::optional<std::vector<RPdfWord>> words = ReadPdfWords(pdf);
        if (!words)
            return sheets;
        std::map<int, YCells> pages;
        for (const RPdfWord& word : *words)
        {
            const int column = static_cast<int>((word.x - kLeft) / kPitchX);
            const int row = static_cast<int>((word.y - kTop) / kPitchY);
            if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
                continue;
            YCells& cells = pages[word.page];
            cells.resize(kColumns * kRows);
            std::string& cell = cells[static_cast<std::size_t>(row * kColumns + column)];
            cell += (cell.empty() ? "" : " ") + word.text;
        }
        for (auto& [page, cells] : pages)
            sheets.push_back(cells);
        return sheets;
    }

    // File > Print to the PDF printer; each sheet's labels as text by cell.
    std::vector<YCells> PrintSheets()
    {
        const std::size_t before = PrintedFiles().size();
        m_Runner.Queue(RLabelPrintDialog::kTemplateId, RDialogScript().Do(ChoosePdfPrinter()).Click(IDOK));
        SendCommand(kFilePrintCommand);
        m_Runner.CheckAllUsed();
        std::vector<YCells> sheets;
        const std::vector<std::string> files = PrintedFiles();
        if (files.size() == before)
            return sheets;
        for (const std::string& file : files)
            for (YCells& cells : SheetsOf(PdfFolder() + file))
                sheets.push_back(std::move(cells));
        // Printed files from earlier runs are not this run's.
        std::error_code error;
        for (const std::string& file : files)
            std::filesystem::remove(PdfFolder() + file, error);
        return sheets;
    }

    static std::string Label(int entry)
    {
        const std::string number = std::to_string(100 + entry).substr(1);
        return FirstName(entry) + " Smith" + number + " " + std::to_string(entry) +
               " Main St Springfield, IL 627" + number;
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_fStarted);
        if (!RunTool({"which", "pdftotext"}).has_value())
            GTEST_SKIP() << "pdftotext is not installed";
    }

    // The document saved, every window closed and the file opened again; null
    // when a step fails.
    RCorvaneDocument* SavedAndOpenedAgain(RCorvaneDocument* document)
    {
        const std::string path = m_Scratch.Path() + "labels.gds";
        if (document == nullptr || !document->DoSave(RMBCString(path.c_str())))
            return nullptr;
        m_pFrame->CloseAllDocuments();
        return dynamic_cast<RCorvaneDocument*>(
            m_Application.GetDocTemplates().front()->OpenDocumentFile(path.c_str()));
    }

    // Whether the label's text looks as it does with entry (from 1) of the list.
    static bool ShowsEntry(RCorvaneDocument& document, int label, int entry)
    {
        RComponentDocument* text =
            document.GetProject()->GetPanel(label)->GetPanelView()->GetRDocument()->GetComponentCollection().GetAt(0);
        const RBitmapImage shown = RenderToBitmap(*text);
        auto it = document.GetMergeData(false)->GetMergeListStart();
        for (int i = 1; i < entry; ++i)
            ++it;
        text->Associate(*it);
        return SamePixels(RenderToBitmap(*text), shown);
    }

    // A 5160 sheet whose every label holds the address block, merging from
    // a list of count entries with the given ones deselected.
    RCorvaneDocument* NewAddressSheet(int count, std::vector<int> deselected = {})
    {
        RCorvaneDocument* document = NewLabelSheet();
        if (document == nullptr || AddEmptyText(*document) == nullptr)
            return nullptr;
        InsertAddressBlock(true);
        PasteFirstLabelToAll(*document);
        ChooseEntries(WriteAddressList(count), std::move(deselected));
        return document;
    }
};

TEST_F(MergePrintingTest, ThirtyEntriesFillOneSheetInOrder)
{
    RCorvaneDocument* document = NewAddressSheet(30);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->GetMergeData(false), nullptr);
    EXPECT_EQ(document->GetMergeDataKind(), 1u);
    ASSERT_TRUE(document->GetProject()->HasMergeFields());

    const std::vector<YCells> sheets = PrintSheets();
    ASSERT_EQ(sheets.size(), 1u);
    for (int cell = 0; cell < 30; ++cell)
        EXPECT_EQ(sheets[0][cell], Label(cell + 1)) << "cell " << cell;
    EXPECT_TRUE(ShowsEntry(*document, 0, 1)) << "label 1 shows its own entry, not the last one printed";
    EXPECT_TRUE(ShowsEntry(*document, 29, 30));
}

TEST_F(MergePrintingTest, FortyFiveEntriesTakeTwoSheetsAndADeselectedEntryIsSkipped)
{
    ASSERT_NE(NewAddressSheet(46, {7}), nullptr);

    const std::vector<YCells> sheets = PrintSheets();
    ASSERT_EQ(sheets.size(), 2u);
    std::vector<std::string> expected;
    for (int entry = 1; entry <= 46; ++entry)
        if (entry != 7)
            expected.push_back(Label(entry));
    for (int cell = 0; cell < 30; ++cell)
        EXPECT_EQ(sheets[0][cell], expected[cell]) << "first sheet, cell " << cell;
    for (int cell = 0; cell < 30; ++cell)
        EXPECT_EQ(sheets[1][cell], cell < 15 ? expected[30 + cell] : "") << "second sheet, cell " << cell;
}

TEST_F(MergePrintingTest, ASavedProjectReopensWithItsFieldsAndListKind)
{
    RCorvaneDocument* opened = SavedAndOpenedAgain(NewAddressSheet(30, {2}));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetMergeDataKind(), 1u);
    RMergeData* list = opened->GetMergeData(false);
    ASSERT_NE(dynamic_cast<RAddressMergeData*>(list), nullptr);
    EXPECT_EQ(list->GetMergeListCount(), 30);
    EXPECT_EQ(list->CountSelected(), 29);
    ASSERT_TRUE(opened->GetProject()->HasMergeFields());

    const std::vector<YCells> sheets = PrintSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0][0], Label(1));
    EXPECT_EQ(sheets[0][1], Label(3));
    EXPECT_EQ(sheets[0][28], Label(30));
    EXPECT_EQ(sheets[0][29], "");
}

// The label bar's sheet picture merges the sheet again; each label it shows
// in the window keeps its own entry.
TEST_F(MergePrintingTest, AReopenedProjectShowsEachLabelItsOwnEntryAtOnce)
{
    RCorvaneDocument* opened = SavedAndOpenedAgain(NewAddressSheet(40, {2}));
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetProject()->GetCurrentPanelIndex(), 0);
    // The program's first idle pass, before the user can look: the bar draws the sheet.
    m_Application.OnIdle(0);
    EXPECT_TRUE(ShowsEntry(*opened, 0, 1)) << "not the first sheet's last entry";
    EXPECT_TRUE(ShowsEntry(*opened, 1, 3)) << "the deselected entry is passed over";
    EXPECT_TRUE(ShowsEntry(*opened, 29, 31));
}

TEST_F(MergePrintingTest, AProjectWithoutFieldsPrintsItsTextOnEveryLabelOnce)
{
    RCorvaneDocument* document = NewLabelSheet();
    ASSERT_NE(document, nullptr);
    SendCommand(kAddTextCommand);
    PasteFirstLabelToAll(*document);
    const std::vector<YCells> withoutList = PrintSheets();
    ASSERT_EQ(withoutList.size(), 1u);
    EXPECT_EQ(withoutList[0], YCells(30, "Text"));

    // A list of its own does not make a text without fields a merge.
    m_Runner.Queue(RSelectListTypeDialog::kTemplateId, RDialogScript().Click(IDOK));
    ChooseEntries(WriteAddressList(45));
    EXPECT_FALSE(document->GetProject()->HasMergeFields());
    EXPECT_EQ(PrintSheets(), withoutList);
}

TEST_F(MergePrintingTest, APrintFromTheShellPrintsEverySelectedEntryOfTheStoredList)
{
    RCorvaneDocument* document = NewAddressSheet(46, {7});
    ASSERT_NE(document, nullptr);
    const std::string path = m_Scratch.Path() + "labels.gds";
    ASSERT_TRUE(document->DoSave(RMBCString(path.c_str())));

    const std::string home = m_Scratch.Path() + "home";
    const RRun run = RunProgram(DESIGNER_PROGRAM, m_Scratch.Path() + "errors.txt",
                                {"--print-to", "PDF file", path}, {}, home);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> printed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        if (entry.path().extension() == ".pdf")
            printed.push_back(entry.path().string());
    ASSERT_EQ(printed.size(), 1u) << run.errors;
    // 45 selected entries in order on sheets of 30 labels, without the deselected one.
    const std::string info = RunTool({"pdfinfo", printed[0]}).value_or("");
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    const std::vector<YCells> sheets = SheetsOf(printed[0]);
    ASSERT_EQ(sheets.size(), 2u);
    std::vector<std::string> labels;
    for (const YCells& sheet : sheets)
        for (const std::string& label : sheet)
            if (!label.empty())
                labels.push_back(label);
    std::vector<std::string> expected;
    for (int entry = 1; entry <= 46; ++entry)
        if (entry != 7)
            expected.push_back(Label(entry));
    EXPECT_EQ(labels, expected);
}
TEST_F(MergePrintingTest, AShellPrintEndedPartWayExits130AndLeavesNoPdf)
{
    // A hundred sheets: the job is still running when the PDF file appears.
    RCorvaneDocument* document = NewAddressSheet(3000);
    ASSERT_NE(document, nullptr);
    const std::string path = m_Scratch.Path() + "labels.gds";
    ASSERT_TRUE(document->DoSave(RMBCString(path.c_str())));

    const std::string home = m_Scratch.Path() + "home";
    const auto pdfs = [&home]
    {
        std::vector<std::string> found;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(home, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->path().extension() == ".pdf")
                found.push_back(it->path().string());
        return found;
    };
    bool printing = false;
    const RRun run = RunProgramUntil(DESIGNER_PROGRAM, m_Scratch.Path() + "errors.txt",
                                     {"--print-to", "PDF file", path}, home,
                                     [&] { return printing = !pdfs().empty(); });
    ASSERT_TRUE(printing) << run.errors;
    EXPECT_EQ(run.status, 130) << run.errors;
    EXPECT_TRUE(pdfs().empty());
}
} // namespace
