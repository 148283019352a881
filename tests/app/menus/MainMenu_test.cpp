// The program's main menu as a user meets it with a project window open:
// every item reaches a handler through the frame's route, the component
// items are enabled by the shipped servers, and File > Save As / Save write
// the project's file.
#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/RProjInfoTable.h"
#include "app/ViewCommandTables.h"
#include "framework/application/RStandaloneApplication.h"
#include "framework/documents/RStandaloneDocument.h"
#include "framework/views/RView.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/menus/CMenu.h"
#include "platform/menus/Menus.h"
#include "platform/menus/PopupTracking.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CCmdUI.h"
#include "projects/RProject.h"
#include "tests/app/StartupTestSupport.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
struct RMenuCommand
{
    UINT id;
    std::string path;
};

// Every command item below the menu, with its place for messages.
void CollectCommands(HMENU menu, const std::string& path, std::vector<RMenuCommand>& commands)
{
    CMenu* wrapper = CMenu::FromHandle(menu);
    for (UINT position = 0; position < wrapper->GetMenuItemCount(); ++position)
    {
        std::string text;
        wrapper->GetMenuString(position, text, MF_BYPOSITION);
        const std::string place = path + " > " + text;
        if (CMenu* popup = wrapper->GetSubMenu(static_cast<int>(position)))
            CollectCommands(popup->GetSafeHmenu(), place, commands);
        else if (const UINT id = wrapper->GetMenuItemID(static_cast<int>(position)); id != 0)
            commands.push_back({id, place});
    }
}

class MainMenuTest : public StartedProgramTest
{
protected:
    // A new side-fold quarter-page card in its project window.
    RCorvaneDocument* OpenCard() { return NewProject(11); }

    // The frame's menu bar, which the program loads from menu 200.
    std::vector<RMenuCommand> MainMenuCommands()
    {
        std::vector<RMenuCommand> commands;
        if (m_pFrame)
            if (const HMENU menu = ::GetMenu(m_pFrame->GetSafeHwnd()))
                CollectCommands(menu, "", commands);
        return commands;
    }

    // The update pass the frame runs when a popup opens.
    void ShowPopup(HMENU popup, UINT position)
    {
        RunMenuUpdatePass(m_pFrame->GetSafeHwnd(), popup, position);
    }

    static std::optional<RMenuItemInfo> FindItem(HMENU popup, UINT id)
    {
        if (const auto items = GetMenuItems(popup))
            for (const RMenuItemInfo& item : *items)
                if (item.id == id)
                    return item;
        return std::nullopt;
    }

    void SendCommand(UINT id) { m_pFrame->SendMessage(WM_COMMAND, id, 0); }
};

TEST_F(MainMenuTest, EveryItemReachesAHandlerWithAProjectOpen)
{
    ASSERT_TRUE(m_fStarted);
    ASSERT_NE(m_pFrame, nullptr);
    ASSERT_NE(OpenCard(), nullptr);

    const std::vector<RMenuCommand> commands = MainMenuCommands();
    ASSERT_GT(commands.size(), 40u);
    for (const RMenuCommand& command : commands)
    {
        AFX_CMDHANDLERINFO info;
        EXPECT_TRUE(m_pFrame->OnCmdMsg(command.id, CN_COMMAND, nullptr, &info))
            << command.path << " (" << command.id << ") has no handler";
    }
    // The probe itself tells a command nobody takes.
    AFX_CMDHANDLERINFO info;
    EXPECT_FALSE(m_pFrame->OnCmdMsg(12345, CN_COMMAND, nullptr, &info));
}

TEST_F(MainMenuTest, TheMenuOffersTheEditingAndFileCommands)
{
    ASSERT_TRUE(m_fStarted);
    std::vector<UINT> ids;
    for (const RMenuCommand& command : MainMenuCommands())
        ids.push_back(command.id);
    // Open, Close, Save, Save As, Print; undo to select all and edit; the
    // component commands; zoom and fit.
    for (UINT id :
         {8001u, 0xE102u, 0xE103u, 0xE104u, 0xE107u, 8100u, 8101u, 8102u, 8103u, 8104u, 8106u, 8108u,
          8109u, 8700u,   8351u,   8352u,   8369u,   8250u, 8251u, 8252u, 8253u, 8254u, 8255u, 8202u})
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id << " is not on the menu";
}

TEST_F(MainMenuTest, TheShownPopupsFollowTheViewAndTheShippedServers)
{
    ASSERT_TRUE(m_fStarted);
    ASSERT_NE(OpenCard(), nullptr);
    const HMENU bar = ::GetMenu(m_pFrame->GetSafeHwnd());
    ASSERT_TRUE(bar);
    const HMENU edit = ::GetSubMenu(bar, 1);
    const HMENU add = ::GetSubMenu(bar, 2);
    ASSERT_TRUE(edit && add);

    // Graphic, headline, text and return address: the card takes each of them.
    ShowPopup(add, 2);
    for (UINT id : {8700u, 8351u, 8352u, 8369u})
    {
        const std::optional<RMenuItemInfo> item = FindItem(add, id);
        ASSERT_TRUE(item.has_value()) << id;
        EXPECT_TRUE(item->IsEnabled()) << id;
    }
    // Nothing selected: the edit item shows the view's general text, grayed.
    ShowPopup(edit, 1);
    std::optional<RMenuItemInfo> item = FindItem(edit, kEditCommand);
    ASSERT_TRUE(item.has_value());
    EXPECT_FALSE(item->IsEnabled());
    EXPECT_FALSE(item->text.empty());
    EXPECT_EQ(item->text, ResourceString(kEditComponentTextId));

    // A new text is selected: the item names the text's edit command.
    SendCommand(8352);
    ShowPopup(edit, 1);
    item = FindItem(edit, kEditCommand);
    ASSERT_TRUE(item.has_value());
    EXPECT_TRUE(item->IsEnabled());
    EXPECT_NE(item->text, ResourceString(kEditComponentTextId));
    EXPECT_EQ(item->text, ResourceString(FindComponentCommandInfo(RMBCString("Text"))->editCommandTextId));
    // And the action it made can be undone from the menu.
    item = FindItem(edit, kUndoCommand);
    ASSERT_TRUE(item.has_value());
    EXPECT_TRUE(item->IsEnabled());
}

TEST_F(MainMenuTest, SaveAsAsksForAFileAndSaveThenWritesWithoutAsking)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = OpenCard();
    ASSERT_NE(document, nullptr);
    const std::string path = m_Scratch.Path() + "card";

    m_Runner.Queue(kSaveDialogName, RDialogScript().Do(SelectFile(path)).Click(IDOK));
    SendCommand(RStandaloneDocument::kFileSaveAsCommand);
    m_Runner.CheckAllUsed();
    // The dialog adds the card's extension; the file is the document's now.
    const std::string written = document->GetPathName().GetString();
    const std::string extension = document->GetProject()->GetProjInfo().m_FileExtension.c_str();
    ASSERT_FALSE(extension.empty());
    EXPECT_EQ(written, path + "." + extension);
    ASSERT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(document->IsModified());

    // A change, then Save: the same file again, no dialog queued.
    std::filesystem::remove(written);
    document->SetModifiedFlag(TRUE);
    SendCommand(RStandaloneDocument::kFileSaveCommand);
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetPathName().GetString(), written);
}

TEST_F(MainMenuTest, OpenReadsASavedProjectIntoAWindowOfItsOwn)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* saved = OpenCard();
    ASSERT_NE(saved, nullptr);
    m_Runner.Queue(kSaveDialogName, RDialogScript().Do(SelectFile(m_Scratch.Path() + "card")).Click(IDOK));
    SendCommand(RStandaloneDocument::kFileSaveAsCommand);
    const std::string written = saved->GetPathName().GetString();
    ASSERT_FALSE(written.empty());

    m_Runner.Queue(kOpenDialogName, RDialogScript().Do(SelectFile(written)).Click(IDOK));
    SendCommand(RStandaloneApplication::kFileOpenCommand);
    m_Runner.CheckAllUsed();
    auto* opened = dynamic_cast<RCorvaneDocument*>(m_pFrame->GetActiveStandaloneDocument());
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, saved);
    EXPECT_EQ(opened->GetPathName().GetString(), written);
    ASSERT_NE(opened->GetProject(), nullptr);
    EXPECT_EQ(opened->GetProject()->GetProjectType(), saved->GetProject()->GetProjectType());
    ASSERT_FALSE(m_Application.GetRecentFileList().empty());
    EXPECT_EQ(m_Application.GetRecentFileList().front(), RMBCString(written.c_str()));
}

TEST_F(MainMenuTest, SaveOfAnUnnamedProjectAsksAndCancelKeepsItUnsaved)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = OpenCard();
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);

    m_Runner.Queue(kSaveDialogName, RDialogScript().Click(IDCANCEL));
    SendCommand(RStandaloneDocument::kFileSaveCommand);
    m_Runner.CheckAllUsed();
    EXPECT_TRUE(document->GetPathName().IsEmpty());
    EXPECT_TRUE(document->IsModified());
}

TEST_F(MainMenuTest, ASaveThatCannotWriteIsReportedAndKeepsTheChanges)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = OpenCard();
    ASSERT_NE(document, nullptr);
    // The project's file is in a folder that is gone.
    const std::string lost = m_Scratch.Path() + "gone/card.ikd";
    document->SetPathName(lost.c_str());
    document->SetModifiedFlag(TRUE);

    m_Runner.QueueMessageBoxAnswer(IDOK);
    SendCommand(RStandaloneDocument::kFileSaveCommand);
    m_Runner.CheckAllUsed();
    EXPECT_TRUE(document->IsModified());
    EXPECT_FALSE(std::filesystem::exists(lost));

    // Closing asks; Yes tries the save again, and its failure keeps the window.
    m_Runner.QueueMessageBoxAnswer(IDYES);
    m_Runner.QueueMessageBoxAnswer(IDOK);
    SendCommand(RStandaloneDocument::kFileCloseCommand);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(m_pFrame->GetActiveStandaloneDocument(), document);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(MainMenuTest, CloseAsksBeforeDroppingChanges)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = OpenCard();
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);

    // Cancel keeps the window; No closes it unsaved.
    m_Runner.QueueMessageBoxAnswer(IDCANCEL);
    SendCommand(RStandaloneDocument::kFileCloseCommand);
    ASSERT_EQ(m_pFrame->GetActiveStandaloneDocument(), document);
    // The question is the library's, naming the project.
    ASSERT_FALSE(m_Runner.MessageBoxes().empty());
    std::string question = ResourceString(RStandaloneDocument::kSaveChangesQuestion);
    ASSERT_NE(question.find("%s"), std::string::npos);
    question.replace(question.find("%s"), 2, document->GetTitle().GetString());
    EXPECT_EQ(m_Runner.MessageBoxes().back().text, question);
    m_Runner.QueueMessageBoxAnswer(IDNO);
    SendCommand(RStandaloneDocument::kFileCloseCommand);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(m_pFrame->GetActiveStandaloneDocument(), nullptr);
}
TEST_F(MainMenuTest, CloseAllAndExitAskBeforeDroppingChanges)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = OpenCard();
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);

    // Cancel keeps the project open, through Close All and through Exit.
    m_Runner.QueueMessageBoxAnswer(IDCANCEL);
    m_pFrame->SendMessage(WM_COMMAND, kCmdCloseAll);
    ASSERT_EQ(m_pFrame->GetActiveStandaloneDocument(), document);
    m_Runner.QueueMessageBoxAnswer(IDCANCEL);
    m_pFrame->SendMessage(WM_CLOSE);
    m_Runner.CheckAllUsed();
    ASSERT_TRUE(::IsWindow(m_pFrame->GetSafeHwnd()));
    EXPECT_EQ(m_pFrame->GetActiveStandaloneDocument(), document);

    // No closes it unsaved.
    m_Runner.QueueMessageBoxAnswer(IDNO);
    m_pFrame->SendMessage(WM_COMMAND, kCmdCloseAll);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(m_pFrame->GetActiveStandaloneDocument(), nullptr);
}
} // namespace
