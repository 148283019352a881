// The merge list chooser: a list file opened through it fills its rows with
// every entry, all selected, and is remembered; All and None select every
// row or none; OK makes the selected rows the entries that print, Cancel
// leaves the selection as it was; a file without entries is alerted.
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/MessageBoxSink.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "printing/RAddressMergeData.h"
#include "printing/RMergeListChooserDialog.h"
#include "platform/system/StoreRoot.h"
#include "tests/framework/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
constexpr int kList = RMergeListChooserDialog::kEntryList;
const RMBCString kValueName("TestListPath");

// Gives each test its own store, a runner that plays scripts into modal dialogs and a sink that
// counts alerts. Store root and sink are global, so the destructor puts both back.
class MergeListChooserTest : public testing::Test
{
protected:
    MergeListChooserTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        // A store of its own: the remembered file must not leak between tests run side by side.
        SetStoreRoot(m_Folder.File("store") + "/");
        // Starts with nothing remembered, so an empty result from Remembered later means that no
        // file was stored during the test.
        RListConfiguration().SetStringValue(kValueName, "");
        // Alerts are answered with OK at once, so no message box waits for a user, and the count
        // lets a test tell one alert from none or several.
        m_PreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest&)
            {
                ++m_nAlerts;
                return kAlertOk;
            });
    }
    ~MergeListChooserTest() override
    {
        SetMessageBoxSink(m_PreviousSink);
        // Reports scripts that no dialog used up, so a dialog that failed to open doesn't pass
        // unnoticed.
        m_Runner.CheckAllUsed();
        SetStoreRoot(DefaultStoreRoot());
    }

    // Binary mode writes the line ends as given. The stream is a temporary, closed at the end of
    // its statement, so the file is complete when the path is returned.
    std::string WriteList(const std::string& name, const std::string& lines)
    {
        const std::string path = m_Folder.File(name);
        std::ofstream(path, std::ios::binary) << lines;
        return path;
    }

    static std::string Remembered()
    {
        RMBCString path;
        RListConfiguration().GetStringValue(kValueName, path);
        return path.ToStdString();
    }

    // Which rows are selected, and what they say.
    static std::vector<std::pair<std::string, bool>> Rows(CDialog& dialog)
    {
        std::vector<std::pair<std::string, bool>> rows;
        const int count = static_cast<int>(dialog.SendDlgItemMessage(kList, LB_GETCOUNT));
        for (int row = 0; row < count; ++row)
        {
            // LB_GETTEXT writes a closing zero after the text, so the buffer is one longer than
            // LB_GETTEXTLEN says. The resize below cuts it to the length LB_GETTEXT returns, which
            // leaves the zero out.
            std::string text(
                static_cast<std::size_t>(dialog.SendDlgItemMessage(kList, LB_GETTEXTLEN, row)) + 1, '\0');
            text.resize(static_cast<std::size_t>(
                dialog.SendDlgItemMessage(kList, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
            // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and -1
            // on error, so an error counts as not selected.
            rows.emplace_back(text, dialog.SendDlgItemMessage(kList, LB_GETSEL, row) > 0);
        }
        return rows;
    }

    // Reads the entries themselves, not the list box, and so shows what a dialog has written back
    // to the data.
    static std::vector<bool> Selection(const RMergeData& data)
    {
        std::vector<bool> selected;
        for (auto it = data.GetMergeListStart(); it != data.GetMergeListEnd(); ++it)
            selected.push_back((*it)->IsSelected());
        return selected;
    }

    TempFolder m_Folder;
    RScriptedModalRunner m_Runner;
    RAlertMessageSink m_PreviousSink;
    int m_nAlerts = 0;
    RAddressMergeData m_Data;
};

using YRows = std::vector<std::pair<std::string, bool>>;

// The script is queued before DoModal because that call blocks until the dialog closes; the steps
// run inside it and store what they see in the three variables, compared afterwards.
TEST_F(MergeListChooserTest, AnOpenedFileFillsTheRowsAndOkPrintsTheSelectedOnes)
{
    const std::string path =
        WriteList("people.adr", "Ann\tSmith\t\t\t\t\t\t\t\t\nBob\tJones\t\t\t\t\t\t\t\t\n"
                                "Cy\tYoung\t\t\t\t\t\t\t\t\n");
    YRows opened, none, all;
    m_Runner.Queue(RMergeListChooserDialog::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // The runner hands over a plain CDialog. A cast to a reference
                               // throws if another dialog has opened, so the script can't go on
                               // with the wrong one.
                               EXPECT_TRUE(dynamic_cast<RMergeListChooserDialog&>(dialog).OpenListFile(
                                   RMBCString(path.c_str())));
                               opened = Rows(dialog);
                           })
                       .Click(RMergeListChooserDialog::kSelectNoneButton)
                       .Do([&](CDialog& dialog) { none = Rows(dialog); })
                       .Click(RMergeListChooserDialog::kSelectAllButton)
                       .Do(
                           [&](CDialog& dialog)
                           {
                               all = Rows(dialog);
                               // For LB_SETSEL the first value is the new state and the second the
                               // row, so this clears row 1, Bob. The entries selected after OK are
                               // therefore true, false, true.
                               dialog.SendDlgItemMessage(kList, LB_SETSEL, FALSE, 1);
                           })
                       .Click(IDOK));
    RMergeListChooserDialog dialog(m_Data, kValueName);
    EXPECT_EQ(dialog.DoModal(), IDOK);

    EXPECT_EQ(opened, (YRows{{"Smith, Ann", true}, {"Jones, Bob", true}, {"Young, Cy", true}}));
    EXPECT_EQ(none, (YRows{{"Smith, Ann", false}, {"Jones, Bob", false}, {"Young, Cy", false}}));
    EXPECT_EQ(all, opened);
    EXPECT_EQ(Selection(m_Data), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Remembered(), path);
}

TEST_F(MergeListChooserTest, CancelKeepsTheSelectionAndAFileWithoutEntriesIsAlerted)
{
    const std::string path =
        WriteList("people.adr", "Ann\tSmith\t\t\t\t\t\t\t\t\nBob\tJones\t\t\t\t\t\t\t\t\n");
    // Opened through the data and not through the dialog, so the path is not remembered, and the
    // last check can expect an empty string.
    ASSERT_TRUE(m_Data.OpenFile(RMBCString(path.c_str()), 0));
    (*m_Data.GetMergeListStart())->SetSelected(true);
    YRows shown;
    m_Runner.Queue(RMergeListChooserDialog::kTemplateId,
                   RDialogScript()
                       .Do([&](CDialog& dialog) { shown = Rows(dialog); })
                       .Click(RMergeListChooserDialog::kSelectAllButton)
                       .Click(IDCANCEL));
    EXPECT_EQ(RMergeListChooserDialog(m_Data, kValueName).DoModal(), IDCANCEL);
    // The dialog starts from the entries' own selection: only the first was selected above.
    EXPECT_EQ(shown, (YRows{{"Smith, Ann", true}, {"Jones, Bob", false}}));
    // All selected both rows in the list box, but Cancel discards that, and the entries keep true,
    // false.
    EXPECT_EQ(Selection(m_Data), (std::vector<bool>{true, false}));

    // The file has a line, but its fields are all empty, which makes no entry.
    const std::string empty = WriteList("empty.adr", "\t\t\n");
    m_Runner.Queue(RMergeListChooserDialog::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               EXPECT_FALSE(dynamic_cast<RMergeListChooserDialog&>(dialog).OpenListFile(
                                   RMBCString(empty.c_str())));
                               // The dialog opened with the two earlier entries, so the failed
                               // open has also cleared the rows.
                               EXPECT_TRUE(Rows(dialog).empty());
                           })
                       .Click(IDCANCEL));
    RMergeListChooserDialog(m_Data, kValueName).DoModal();
    EXPECT_EQ(m_nAlerts, 1);
    EXPECT_EQ(Remembered(), "") << "a file without entries is not remembered";
}
} // namespace
