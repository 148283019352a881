// The File menu's recent files through the program: kept across starts in the
// settings store, shown as numbered items, reopened when chosen, and taken
// off when they are gone.
#include "app/RCorvaneDocument.h"
#include "framework/application/RRecentFileList.h"
#include "framework/core/RAlert.h"
#include "platform/menus/PopupTracking.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CDocTemplate.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageQueue.h"
#include "tests/app/StartupTestSupport.h"

#include <filesystem>

namespace
{
// Each test runs a real program object against settings kept under the scratch folder. A restart
// is played by leaving the scope of one application, or at least calling its ExitInstance, then
// setting the store root to the same folder and starting another.
class RecentFilesTest : public StartupTest
{
protected:
    // The popup script lives outside the fixture, so it is emptied here; one left behind would
    // answer the menus of a later test.
    ~RecentFilesTest() override { SetPopupScript({}); }

    // A program started with a sign, as a user would see it.
    static void Start(RCorvaneApplication& application)
    {
        // The switch leaves one document open after InitInstance, and SaveAndOpen depends on it. A
        // failed ASSERT here returns only from Start, not from the calling test.
        application.SetCommandLine({"-Sign"});
        ASSERT_TRUE(application.InitInstance());
        ASSERT_NE(application.m_pMainWnd, nullptr);
    }

    // Saves a sign of the program under name and opens it as File Open does.
    std::string SaveAndOpen(RCorvaneApplication& application, const std::string& name)
    {
        const std::string path = m_Scratch.Path() + name;
        // The same front document is saved again under each new name. The cast may give null,
        // which the && below turns into a failed expectation instead of a null call.
        auto* sign = dynamic_cast<RCorvaneDocument*>(application.GetDocumentList().front());
        EXPECT_TRUE(sign && sign->DoSave(RMBCString(path.c_str())));
        EXPECT_NE(application.GetDocTemplates().front()->OpenDocumentFile(path.c_str()), nullptr);
        return path;
    }

    static HMENU FileMenu(const RCorvaneApplication& application)
    {
        // File is the first popup of the menu bar, at position 0.
        return GetSubMenu(GetMenu(application.m_pMainWnd->GetSafeHwnd()), 0);
    }

    // The recent-file items of the File menu after its update pass, as shown.
    static std::vector<std::pair<std::string, bool>> RecentItems(const RCorvaneApplication& application)
    {
        const HMENU file = FileMenu(application);
        // The update pass must come before the items are read, since it brings their text and
        // enabled state in line with the list. The last argument is the popup's position in the
        // bar.
        RunMenuUpdatePass(application.m_pMainWnd->GetSafeHwnd(), file, 0);
        std::vector<std::pair<std::string, bool>> items;
        // The optional has a name so that it outlives the loop; a range-for over value() of a
        // temporary would read a destroyed vector. If the menu has no items to give, value()
        // throws and the test fails.
        const std::optional<std::vector<RMenuItemInfo>> shown = GetMenuItems(file);
        for (const RMenuItemInfo& item : shown.value())
            if (item.id >= ID_FILE_MRU_FILE1 && item.id <= ID_FILE_MRU_FILE4)
                items.emplace_back(item.text, item.IsEnabled());
        return items;
    }

    // Opens the File menu, chooses the recent-file item of the number and
    // hands the command to the main window as the menu would.
    static void Choose(RCorvaneApplication& application, UINT number)
    {
        // Numbers count from 1 as on the menu: 1 gives ID_FILE_MRU_FILE1 itself and 4 gives
        // ID_FILE_MRU_FILE1 + 3.
        SetPopupScript([number](HMENU) { return std::optional<UINT>(ID_FILE_MRU_FILE1 + number - 1); });
        const HWND frame = application.m_pMainWnd->GetSafeHwnd();
        // TPM_RETURNCMD makes the call return the chosen id instead of sending the command, so the
        // command is sent by hand below. That send is synchronous: the open, or its failure, is
        // over when Choose returns.
        const UINT chosen =
            static_cast<UINT>(TrackPopupMenu(FileMenu(application), TPM_RETURNCMD, 0, 0, 0, frame, nullptr));
        // Emptied before the assertion, which leaves the function when it fails.
        SetPopupScript({});
        ASSERT_EQ(chosen, ID_FILE_MRU_FILE1 + number - 1) << "the item was not there or not enabled";
        SendMessage(frame, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    }

    // What the store holds, read again from its files by a new program.
    std::vector<RMBCString> ListAfterRestart()
    {
        // The store root is set before the program is built. The callers have already run
        // ExitInstance on the earlier program, so its list is in the store by now.
        SetStoreRoot(m_Scratch.Root());
        RCorvaneApplication application;
        Start(application);
        std::vector<RMBCString> list = application.GetRecentFileList();
        application.ExitInstance();
        return list;
    }

    static std::string Caption(int number, const std::string& path)
    {
        // The ampersand makes the digit the item's access key: number 1 gives "&1 " followed by
        // the display name.
        return "&" + std::to_string(number) + " " + RRecentFileList::GetDisplayName(path);
    }
};

TEST_F(RecentFilesTest, TheListSurvivesARestartAndItsFirstItemReopensTheFile)
{
    std::string card;
    {
        RCorvaneApplication application;
        Start(application);
        // With an empty list the range still holds one item, the disabled placeholder "Recent
        // File".
        EXPECT_EQ(RecentItems(application),
                  (std::vector<std::pair<std::string, bool>>{{"Recent File", false}}));
        card = SaveAndOpen(application, "card.ikd");
        EXPECT_EQ(RecentItems(application),
                  (std::vector<std::pair<std::string, bool>>{{Caption(1, card), true}}));
        application.ExitInstance();
    }
    SetStoreRoot(m_Scratch.Root());
    RCorvaneApplication application;
    Start(application);
    ASSERT_EQ(application.GetRecentFileList(), std::vector<RMBCString>{RMBCString(card)});
    EXPECT_EQ(RecentItems(application),
              (std::vector<std::pair<std::string, bool>>{{Caption(1, card), true}}));

    Choose(application, 1);
    const std::vector<CDocument*> documents = application.GetDocumentList();
    // Two documents: the sign from Start and the card just reopened.
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(std::string(documents.back()->GetPathName().GetString()), card);
    EXPECT_TRUE(Alerts().empty());
    // Reopening the file must not add a second entry for it.
    EXPECT_EQ(application.GetRecentFileList(), std::vector<RMBCString>{RMBCString(card)});
    application.ExitInstance();
}

TEST_F(RecentFilesTest, TheMenuHoldsTheFourNewestFirstWithoutDuplicates)
{
    RCorvaneApplication application;
    Start(application);
    std::vector<std::string> paths;
    for (const char* name : {"a.ikd", "b.ikd", "c.ikd", "d.ikd", "e.ikd"})
        paths.push_back(SaveAndOpen(application, name));
    // a went with the fifth. A name that differs from c's only by case is
    // another file; d opened again moves to the front.
    const std::string upper = SaveAndOpen(application, "C.ikd");
    ASSERT_NE(application.GetDocTemplates().front()->OpenDocumentFile(paths[3].c_str()), nullptr);
    // Traced newest first: after five files the list is e, d, c, b; C pushes b out and gives C, e,
    // d, c; opening d again gives d, C, e, c. In paths, d is 3, e is 4 and c is 2.
    EXPECT_EQ(RecentItems(application),
              (std::vector<std::pair<std::string, bool>>{{Caption(1, paths[3]), true},
                                                         {Caption(2, upper), true},
                                                         {Caption(3, paths[4]), true},
                                                         {Caption(4, paths[2]), true}}));
    application.ExitInstance();
    EXPECT_EQ(ListAfterRestart(), (std::vector<RMBCString>{RMBCString(paths[3]), RMBCString(upper),
                                                           RMBCString(paths[4]), RMBCString(paths[2])}));
}

TEST_F(RecentFilesTest, AFileThatIsGoneIsReportedAndTakenOffTheList)
{
    std::string kept;
    std::string gone;
    {
        RCorvaneApplication application;
        Start(application);
        kept = SaveAndOpen(application, "kept.ikd");
        gone = SaveAndOpen(application, "gone.ikd");
        std::filesystem::remove(gone);
        // Counted before the choice, so a document left over from a failed open would show as one
        // too many.
        const std::size_t open = application.GetDocumentList().size();

        // The answer is queued first because the alert comes up inside Choose, before it returns.
        // gone.ikd was opened last, so it is number 1.
        AnswerAlerts(1);
        Choose(application, 1);
        EXPECT_EQ(Alerts(),
                  std::vector<std::string>{
                      RAlert::FormatAlertString(RStandaloneApplication::kRecentFileMissingAlert, {gone})
                          .ToStdString()});
        // The comparison above would also hold if the format dropped its argument; this makes sure
        // the path is really in the text.
        EXPECT_NE(Alerts().front().find(gone), std::string::npos);
        EXPECT_EQ(application.GetDocumentList().size(), open);
        EXPECT_EQ(application.GetRecentFileList(), std::vector<RMBCString>{RMBCString(kept)});
        EXPECT_EQ(RecentItems(application),
                  (std::vector<std::pair<std::string, bool>>{{Caption(1, kept), true}}));
        application.ExitInstance();
    }
    // The removal has to reach the store as well, or the entry would be back at the next start.
    EXPECT_EQ(ListAfterRestart(), std::vector<RMBCString>{RMBCString(kept)});
}

TEST_F(RecentFilesTest, AFileThatFailsToOpenIsTakenOffAfterTheDocumentsReport)
{
    RCorvaneApplication application;
    Start(application);
    const std::string damaged = SaveAndOpen(application, "damaged.ikd");
    // Half the file remains, so it still exists and the failure comes from reading it, not from a
    // missing file.
    std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);
    const std::size_t open = application.GetDocumentList().size();
    AnswerAlerts(1);
    Choose(application, 1);
    // The reader's own report, and no second alert of the list's.
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(application.GetDocumentList().size(), open);
    EXPECT_TRUE(application.GetRecentFileList().empty());
    application.ExitInstance();
}

TEST_F(RecentFilesTest, AStoredPathThatIsNoRegularFileIsNeverOpened)
{
    // The settings are outside input: a folder where a file was named.
    const std::string folder = m_Scratch.Path() + "folder.ikd";
    // The folder exists and carries the right extension, so a test of the name or of mere
    // existence would let it through.
    std::filesystem::create_directory(folder);
    {
        RCorvaneApplication application;
        Start(application);
        ASSERT_TRUE(application.WriteProfileString(RRecentFileList::kSection, "File1", folder.c_str()));
        ASSERT_TRUE(application.WriteProfileString(RRecentFileList::kSection, "File2", "not a path"));
        application.ExitInstance();
    }
    SetStoreRoot(m_Scratch.Root());
    RCorvaneApplication application;
    Start(application);
    // The text that is no path is dropped when the list is loaded, while the folder stays listed
    // until it is chosen.
    ASSERT_EQ(application.GetRecentFileList(), std::vector<RMBCString>{RMBCString(folder)});
    const std::size_t open = application.GetDocumentList().size();
    AnswerAlerts(1);
    Choose(application, 1);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts().front().find(folder), std::string::npos);
    EXPECT_EQ(application.GetDocumentList().size(), open);
    EXPECT_TRUE(application.GetRecentFileList().empty());
    EXPECT_EQ(RecentItems(application), (std::vector<std::pair<std::string, bool>>{{"Recent File", false}}));
    application.ExitInstance();
}
} // namespace
