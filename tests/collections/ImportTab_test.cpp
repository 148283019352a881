/*
 * Opens the graphics browser dialog on its import page over a temporary folder tree and checks the
 * folder tree, the picture grid, the preview and the components the dialog hands back. A test
 * builds a browser, queues a script with the modal runner and then calls DoModal, which plays the
 * script; the script has to be queued first. Checks inside the script see live windows, while
 * checks after DoModal see the dialog result, the created component or the remembered folder. The
 * fixture lays out the files and the remembered folder beforehand, and puts back the process-wide
 * settings it replaces. Files in the grid are addressed by their index in name order, so adding a
 * file to the fixture shifts the numbers used in several tests.
 */
#include "collections/RGrcBrowser.h"
#include "collections/RGrcImportTab.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/images/RImage.h"
#include "framework/resources/RResourceManager.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/shell/CWinApp.h"
#include "platform/shellns/ShellIcons.h"
#include "platform/system/Drives.h"
#include "platform/system/StoreRoot.h"
#include "platform/system/VolumeMonitor.h"
#include "tests/collections/ItemComponentFixtures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// A 2 x 1 picture: a BMP of 24-bit pixels, rows padded to four bytes.
std::string TinyBmp()
{
    // The sizes must agree with the data: 14 bytes of file header and 40 of info header put the
    // pixels at offset 54, and one row of 2 x 3 = 6 bytes padded to 8 brings the total to 62.
    // Pixels are stored blue, green, red, so 0, 0, 255 is the red one.
    const unsigned char bytes[] = {
        'B', 'M', 62,  0,   0,    0,    0, 0, 0,    0,    54, 0, 0, 0, // file header
        40,  0,   0,   0,   2,    0,    0, 0, 1,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
        8,   0,   0,   0,   0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, // info header
        0,   0,   255, 255, 0,    0,    0, 0, // red, blue, padding
    };
    // The length is passed explicitly because the data is full of zero bytes; building the string
    // from the pointer alone would stop at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The browser on its import page, over a home folder whose Pictures folder
// holds pictures of several types, a text file and a sub-folder.
class ImportTabTest : public testing::Test
{
protected:
    // A message from the runner becomes a test failure without stopping the test. The members
    // below are initialized before this body runs, so the library is already loaded and the old
    // store root already saved when the settings are replaced here.
    ImportTabTest() : m_Runner([](const std::string& message) { ADD_FAILURE() << message; })
    {
        SetStoreRoot(m_Folder.Path() + "/store/");
        // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(m_Library) << "Resource.dll is not in the program folder";
        // The handle has to be read before the next line replaces it; the destructor puts it back.
        m_SavedResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_Library);
        RResourceManager::GetResourceManager().AddResourceFile(m_Library);
        m_Home = m_Folder.Path() + "/home";
        m_Pictures = m_Home + "/Pictures";
        std::filesystem::create_directories(m_Pictures + "/Summer");
        // The content is a BMP whatever the extension says. The type filter is tested by file
        // name, while the tests that load c.jpg rely on the picture being recognized by its bytes.
        for (const char* name : {"a.BMP", "c.jpg"})
            Write(m_Pictures + "/" + name, TinyBmp());
        Write(m_Pictures + "/b.jpeg", TinyBmp());
        // Listed in the grid because of its extension, yet impossible to decode. The failure tests
        // depend on it, at index 3.
        Write(m_Pictures + "/d.png", "not really a picture");
        Write(m_Pictures + "/notes.txt", "text");
        Write(m_Pictures + "/Summer/photo.bmp", TinyBmp());
        SetShellHomeFolder(m_Home);
        // The folder a browser opens on unless a test remembers another one first.
        RememberFolder(m_Pictures + "/");
    }
    ~ImportTabTest() override
    {
        // Checked before anything is torn down, so a script that was queued but not played is
        // reported against the test that queued it.
        m_Runner.CheckAllUsed();
        // Messages still waiting are delivered while the resources and the store root they may
        // need are in place.
        PumpPostedMessages();
        SetShellHomeFolder(std::string());
        RResourceManager::GetResourceManager().RemoveResourceFile(m_Library);
        // The resource manager and the application's resource handle both let go of the library
        // before it is freed; the other order would leave them holding a module that is gone.
        AfxSetResourceHandle(m_SavedResources);
        FreeLibrary(m_Library);
        SetStoreRoot(m_SavedStore);
    }

    static void Write(const std::string& path, const std::string& bytes)
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read straight afterwards. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Stores the path under the preference that RememberedFolder reads back. Callers pass it with
    // a trailing slash, the form the browser itself is expected to write, whereas the paths in the
    // folder records have none.
    void RememberFolder(const std::string& path)
    {
        m_App.WriteProfileString("Preferences", "ImagePath", path.c_str());
    }
    std::string RememberedFolder() { return m_App.GetProfileString("Preferences", "ImagePath", "").Str(); }

    static HWND Tree(RGrcBrowser& browser)
    {
        // Meaningful while the dialog is open, since the page's window handle is read at each
        // call. Call it from inside a script.
        return ::GetDlgItem(browser.GetImportPage()->m_hWnd, kImportTreeId);
    }

    // The path of the folder selected in the tree.
    static std::string SelectedFolder(RGrcBrowser& browser)
    {
        const HTREEITEM selected(
            static_cast<std::uint32_t>(::SendMessage(Tree(browser), TVM_GETNEXTITEM, TVGN_CARET, 0)));
        const CWebImportTabDlg::FolderInfo* record = browser.GetImportPage()->FindFolderRecord(selected);
        return record != nullptr ? record->path.Str() : std::string("<none>");
    }

    // The names the import grid shows.
    static std::vector<std::string> GridNames(RGrcBrowser& browser)
    {
        // Reduces full paths to file names, keeping the grid's order, so a comparison checks the
        // sorting as well as the contents.
        std::vector<std::string> names;
        RImportGridCtrl& grid = browser.GetImportGrid();
        for (int i = 0; i < grid.GetFileCount(); ++i)
            names.push_back(std::filesystem::path(grid.GetFilePath(i)).filename().string());
        return names;
    }

    // Selects the tree item of the folder path, as the user would.
    static void SelectFolder(RGrcBrowser& browser, const std::string& path)
    {
        // Searches the records already in the tree, so the folder must have been listed by an
        // earlier expansion; otherwise the test fails with the path. The loop is left straight
        // after the selection and is not resumed, so it does not matter whether selecting a folder
        // changes the records being walked.
        for (const CWebImportTabDlg::FolderInfo& record : browser.GetImportPage()->GetFolderRecords())
            if (record.path.Str() == path)
            {
                ::SendMessage(Tree(browser), TVM_SELECTITEM, TVGN_CARET,
                              static_cast<LPARAM>(record.item.hItem.id));
                // Lets work that the selection has posted finish, so callers can check the grid at
                // once.
                PumpPostedMessages();
                return;
            }
        ADD_FAILURE() << "no folder " << path;
    }

    ScopedServers m_Servers;
    // Loaded by the initializer so that the constructor body can register it; the destructor body
    // frees it.
    HMODULE m_Library = LoadLibrary("Resource.dll");
    RTestFolder m_Folder;
    // Has to be read here, before the constructor body points the store at the test folder.
    std::string m_SavedStore = StoreRoot();
    CWinApp m_App{"Designer"};
    std::string m_Home;
    std::string m_Pictures;
    RFixedComponentInfo m_Info;
    RScriptedModalRunner m_Runner;
    HINSTANCE m_SavedResources{};
};
} // namespace

// The last constructor argument, 2, asks for the import page. The folder comes from the preference
// the fixture wrote, and cancelling must leave no component to create.
TEST_F(ImportTabTest, StartModeTwoOpensTheRememberedFolderWithItsPictures)
{
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               EXPECT_EQ(browser.GetMode(), 2);
                               // An ASSERT inside a lambda leaves the lambda alone, not the test
                               // body, so DoModal is still checked below.
                               ASSERT_NE(browser.GetImportPage(), nullptr);
                               EXPECT_TRUE(browser.GetImportPage()->IsWindowVisible());
                               EXPECT_TRUE(browser.GetImportGrid().IsWindowVisible());
                               EXPECT_FALSE(browser.GetItemGrid().IsWindowVisible());
                               // Mode numbers and tab positions differ: mode 2 is the import page,
                               // which sits at tab index 1.
                               EXPECT_EQ(browser.GetDlgItem(kGrcTabControlId)->SendMessage(TCM_GETCURSEL), 1);
                               EXPECT_EQ(SelectedFolder(browser), m_Pictures);
                               // notes.txt and the Summer sub-folder must not appear. The names
                               // come sorted, so a.BMP is index 0 and d.png is index 3, numbers
                               // that later tests use.
                               EXPECT_EQ(GridNames(browser),
                                         (std::vector<std::string>{"a.BMP", "b.jpeg", "c.jpg", "d.png"}));
                               EXPECT_EQ(browser.GetImportGrid().GetFolder(), m_Pictures + "/");
                               EXPECT_EQ(browser.GetImportGrid().GetCurSel(), 0);
                               // The tree goes down from the desktop through the home folder.
                               const auto& records = browser.GetImportPage()->GetFolderRecords();
                               // Guards the indexing below. Desktop, home and computer make three
                               // records, and a fourth must exist because Pictures was opened
                               // under home.
                               ASSERT_GE(records.size(), 4u);
                               EXPECT_EQ(records[0].path.Str(), "//Desktop");
                               EXPECT_EQ(records[1].path.Str(), m_Home);
                               EXPECT_EQ(records[2].path.Str(), "//Computer");
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_FALSE(browser.CreateComponent());
}

// Steps through the entries of the file type box and compares the grid for each. The number in a
// case is the index in the box, with 0 listing every picture type.
TEST_F(ImportTabTest, FileTypeChoiceListsThatTypeOnly)
{
    const struct
    {
        int type;
        std::vector<std::string> names;
    } cases[] = {
        {0, {"a.BMP", "b.jpeg", "c.jpg", "d.png"}},
        {1, {"a.BMP"}}, // extensions match ignoring case
        {2, {"b.jpeg", "c.jpg"}},
        {3, {"d.png"}},
        {4, {}},
    };
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               const HWND page = browser.GetImportPage()->m_hWnd;
                               const HWND combo = ::GetDlgItem(page, kImportFileTypeComboId);
                               EXPECT_EQ(::SendMessage(combo, CB_GETCOUNT, 0, 0), kImportFileTypeCount);
                               for (const auto& test : cases)
                               {
                                   // As in Win32, setting the selection of a combo box by message
                                   // sends no change notice to its parent. The notice is therefore
                                   // sent by hand; without it the page would not learn of the new
                                   // type.
                                   SCOPED_TRACE(test.type);
                                   ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(test.type), 0);
                                   ::SendMessage(page, WM_COMMAND,
                                                 MAKEWPARAM(kImportFileTypeComboId, CBN_SELCHANGE),
                                                 static_cast<LPARAM>(combo.id));
                                   PumpPostedMessages();
                                   EXPECT_EQ(GridNames(browser), test.names);
                                   EXPECT_EQ(SelectedFolder(browser), m_Pictures) << "the folder stays";
                               }
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

// Follows a picture from the grid to a placed component: the script selects index 2, c.jpg, OK
// ends the dialog, and CreateComponent is called once the dialog is closed.
TEST_F(ImportTabTest, OkMakesAnImageComponentHoldingTheChosenPicture)
{
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript().Do([&](CDialog&) { browser.GetImportGrid().SetCurSel(2); }).Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> component = browser.CreateComponent();
    ASSERT_TRUE(component);
    EXPECT_EQ(component->GetComponentType(), RMBCString("Image"));
    std::unique_ptr<RInterface> object = component->GetInterface(kImageInterfaceId);
    // The cast yields a plain pointer into what object owns, so object has to stay alive as long
    // as image is used.
    auto* image = dynamic_cast<RImageInterface*>(object.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(std::string(image->GetFilePath().c_str()), m_Pictures + "/c.jpg");
    EXPECT_TRUE(image->IsImageReady());
    ASSERT_NE(image->GetImage(), nullptr);
    // Placed at the picture's own proportions, 2 : 1.
    const RRealSize size = component->GetSize();
    // Checked first so that the ratio below is not formed from a zero or tiny height.
    EXPECT_GT(size.height, 1.0f);
    EXPECT_NEAR(size.width / size.height, 2.0f, 0.01f);
    // The component carries the page it was chosen on. The browser data is read back from it here,
    // and the editing test relies on a placed picture reopening on the import page.
    RGraphicBrowserContextData record;
    record.ReadFrom(*component);
    EXPECT_EQ(record.m_Page, static_cast<std::uint32_t>(kGrcImportPage));
}

// Two ways to end up without a component. With nothing to choose, OK itself comes back as a
// cancel; with a damaged file, OK succeeds and the failure shows when the component is made.
TEST_F(ImportTabTest, NoChoiceOrAnUnreadableFileGivesNoComponent)
{
    {
        SCOPED_TRACE("an empty folder");
        std::filesystem::create_directories(m_Home + "/Empty");
        RememberFolder(m_Home + "/Empty/");
        RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
        m_Runner.Queue(kGrcBrowserTemplate,
                       RDialogScript()
                           .Do([&](CDialog&) { EXPECT_EQ(browser.GetImportGrid().GetCount(), 0); })
                           .Click(IDOK));
        // The script clicked OK, but with an empty grid there is no choice to confirm, so the
        // dialog reports a cancel.
        EXPECT_EQ(browser.DoModal(), IDCANCEL);
        EXPECT_FALSE(browser.CreateComponent());
    }
    {
        SCOPED_TRACE("a damaged picture");
        RememberFolder(m_Pictures + "/");
        RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
        m_Runner.Queue(
            kGrcBrowserTemplate,
            RDialogScript().Do([&](CDialog&) { browser.GetImportGrid().SetCurSel(3); }).Click(IDOK));
        // Choosing d.png is accepted, because the dialog result does not depend on the file being
        // readable.
        ASSERT_EQ(browser.DoModal(), IDOK);
        int alerts = 0;
        // The sink is installed after the dialog has closed, so the count covers CreateComponent
        // alone. It refers to the local counter and must be replaced by the saved sink before that
        // counter goes out of scope.
        const RAlertMessageSink saved = SetMessageBoxSink(
            [&](const RMessageBoxRequest&)
            {
                ++alerts;
                return kAlertOk;
            });
        EXPECT_FALSE(browser.CreateComponent());
        SetMessageBoxSink(saved);
        EXPECT_EQ(alerts, 1) << "the user is told";
    }
}

// Separates two failures. A picture too large to decode still gets a thumbnail, the placeholder,
// while a file that is no picture gives no thumbnail and one message, delivered after painting
// instead of during it.
TEST_F(ImportTabTest, ThumbnailFailuresShowThePlaceholderOrAreToldOnceAfterThePaint)
{
    // A header asking for 65,536 x 65,536 pixels: too large to decode.
    std::string huge = TinyBmp();
    // Bytes 18 to 21 hold the width and 22 to 25 the height, low byte first. A 1 in the third byte
    // of each adds 65,536, so 2 x 1 becomes 65,538 x 65,537 while the file still holds a single
    // short row of pixels.
    huge[20] = huge[24] = 1;
    Write(m_Pictures + "/huge.bmp", huge);
    int alerts = 0;
    // Installed before the browser opens, since thumbnails may be drawn, and fail, as soon as the
    // dialog is shown.
    const RAlertMessageSink saved = SetMessageBoxSink(
        [&](const RMessageBoxRequest&)
        {
            ++alerts;
            return kAlertOk;
        });
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               RImportGridCtrl& grid = browser.GetImportGrid();
                               // The fixture's four pictures plus huge.bmp, which sorts last and
                               // so has index 4.
                               ASSERT_EQ(grid.GetFileCount(), 5);
                               // Taken as the base for the check below, so that a message which
                               // arrived while the dialog was opening is not mistaken for one
                               // raised by the calls here. The total is checked at the end.
                               const int shown = alerts;
                               for (int index : {0, 4})
                               {
                                   SCOPED_TRACE(index);
                                   std::unique_ptr<RComponentDocument> thumbnail =
                                       grid.CreateComponent(index, 1);
                                   ASSERT_TRUE(thumbnail);
                                   std::unique_ptr<RInterface> object =
                                       thumbnail->GetInterface(kImageInterfaceId);
                                   auto* image = dynamic_cast<RImageInterface*>(object.get());
                                   ASSERT_NE(image, nullptr);
                                   ASSERT_NE(image->GetImage(), nullptr);
                                   // The picture is 2 x 1 pixels, the placeholder square.
                                   const RRealSize size = thumbnail->GetSize();
                                   // Index 0 is a.BMP and keeps its 2 : 1 shape. Index 4 is
                                   // huge.bmp, and a ratio of 1 shows that the placeholder was
                                   // used instead of the size in its header.
                                   EXPECT_NEAR(size.width / size.height, index == 0 ? 2.0f : 1.0f, 0.01f);
                               }
                               // d.png is no picture: an empty cell, however often it is drawn.
                               for (int paint = 0; paint < 10; ++paint)
                                   EXPECT_FALSE(grid.CreateComponent(3, 1));
                               EXPECT_EQ(alerts, shown) << "no alert inside the paint";
                               EXPECT_FALSE(grid.CreateComponent(5, 1)) << "past the last file";
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    // A message that was posted and not shown has to reach the counting sink, so the queue is
    // emptied before the saved sink is put back.
    PumpPostedMessages();
    SetMessageBoxSink(saved);
    EXPECT_EQ(alerts, 1) << "the broken file is told once, after the paint";
}

// The first browser moves to Summer and is cancelled; the second must open there although nothing
// else set the preference in between. Leaving by cancel therefore still saves the folder.
TEST_F(ImportTabTest, TheFolderLeftIsRememberedAndReopens)
{
    {
        RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
        m_Runner.Queue(kGrcBrowserTemplate, RDialogScript()
                                                .Do(
                                                    [&](CDialog&)
                                                    {
                                                        SelectFolder(browser, m_Pictures + "/Summer");
                                                        EXPECT_EQ(GridNames(browser),
                                                                  (std::vector<std::string>{"photo.bmp"}));
                                                    })
                                                .Click(IDCANCEL));
        EXPECT_EQ(browser.DoModal(), IDCANCEL);
    }
    // Read after the first browser has been destroyed, so the check does not depend on whether the
    // folder is written on closing or on destruction.
    EXPECT_EQ(RememberedFolder(), m_Pictures + "/Summer/");
    RGrcBrowser again(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(kGrcBrowserTemplate, RDialogScript()
                                            .Do(
                                                [&](CDialog&)
                                                {
                                                    EXPECT_EQ(SelectedFolder(again), m_Pictures + "/Summer");
                                                    EXPECT_EQ(GridNames(again),
                                                              (std::vector<std::string>{"photo.bmp"}));
                                                })
                                            .Click(IDCANCEL));
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// When the remembered folder no longer exists, the browser must settle on its nearest existing
// parent. The cases cover two missing levels, one missing level directly under home, and a path
// outside home.
TEST_F(ImportTabTest, AVanishedFolderOpensTheDeepestOneLeft)
{
    const struct
    {
        std::string remembered;
        std::string opened;
    } cases[] = {
        {m_Pictures + "/Gone/Deeper/", m_Pictures},
        {m_Home + "/Gone/", m_Home},
        {m_Folder.Path() + "/elsewhere/Gone/", m_Folder.Path() + "/elsewhere"},
    };
    // The parent in the third case exists but lies outside the home folder, so simply falling back
    // to home would fail that case.
    std::filesystem::create_directories(m_Folder.Path() + "/elsewhere");
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.remembered);
        RememberFolder(test.remembered);
        RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
        m_Runner.Queue(kGrcBrowserTemplate,
                       RDialogScript()
                           .Do([&](CDialog&) { EXPECT_EQ(SelectedFolder(browser), test.opened); })
                           .Click(IDCANCEL));
        EXPECT_EQ(browser.DoModal(), IDCANCEL);
    }
}

// Places photo.bmp from Summer, then opens a second browser on the placed component and expects
// the import page, the folder and the file to be found again.
TEST_F(ImportTabTest, EditingAPlacedPictureReopensOnItsFile)
{
    // Declared outside the block because the second browser is given a plain pointer to it; the
    // component has to outlive that browser.
    std::unique_ptr<RComponentDocument> placed;
    {
        RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
        // The script selects a folder and no picture. OK still succeeds because opening a folder
        // selects its first picture, here photo.bmp, the one file in Summer.
        m_Runner.Queue(
            kGrcBrowserTemplate,
            RDialogScript().Do([&](CDialog&) { SelectFolder(browser, m_Pictures + "/Summer"); }).Click(IDOK));
        ASSERT_EQ(browser.DoModal(), IDOK);
        placed = browser.CreateComponent();
        ASSERT_TRUE(placed);
    }
    // Points the preference elsewhere, so that reopening on Summer can come from the placed
    // component alone.
    RememberFolder(m_Home + "/");
    // other.bmp sorts before photo.bmp and moves it from index 0 to 1. The selection expected
    // below is then right only if the file is found by name and not by its old position.
    Write(m_Pictures + "/Summer/other.bmp", TinyBmp());
    RGrcBrowser edit(&m_Info, placed.get(), 2, 0, 0);
    m_Runner.Queue(
        kGrcBrowserTemplate,
        RDialogScript()
            .Do(
                [&](CDialog&)
                {
                    EXPECT_EQ(edit.GetMode(), 2);
                    EXPECT_EQ(SelectedFolder(edit), m_Pictures + "/Summer");
                    EXPECT_EQ(GridNames(edit), (std::vector<std::string>{"other.bmp", "photo.bmp"}));
                    EXPECT_EQ(edit.GetImportGrid().GetCurSel(), 1);
                })
            .Click(IDCANCEL));
    EXPECT_EQ(edit.DoModal(), IDCANCEL);
}

// Switches to the search tab and back within one dialog. The folder chosen before leaving must be
// selected again and its pictures listed, without the dialog closing and reopening.
TEST_F(ImportTabTest, LeavingForTheSearchTabAndComingBackReopensTheFolderLeft)
{
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               SelectFolder(browser, m_Pictures + "/Summer");
                               CWnd* tabs = dialog.GetDlgItem(kGrcTabControlId);
                               for (int tab : {0, 1})
                               {
                                   tabs->SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(tab));
                                   // As in Win32, TCM_SETCURSEL does not send TCN_SELCHANGE, so
                                   // the notice is built and sent by hand. Sending, rather than
                                   // posting, matters because the structure is local to this pass
                                   // of the loop.
                                   NMHDR notice{tabs->m_hWnd, kGrcTabControlId, TCN_SELCHANGE};
                                   dialog.SendMessage(WM_NOTIFY, kGrcTabControlId,
                                                      reinterpret_cast<LPARAM>(&notice));
                                   PumpPostedMessages();
                                   // Tab 0 is the search page, mode 0, and tab 1 the import page,
                                   // mode 2.
                                   EXPECT_EQ(browser.GetMode(), tab == 0 ? 0 : 2);
                               }
                               EXPECT_FALSE(dialog.IsModalEnded());
                               EXPECT_EQ(SelectedFolder(browser), m_Pictures + "/Summer");
                               EXPECT_EQ(GridNames(browser), (std::vector<std::string>{"photo.bmp"}));
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

// Both keys are pressed with the focus target being the tree, not a button. The script holds no
// click, because the key itself has to end the dialog with the matching result.
TEST_F(ImportTabTest, EnterInTheTreeConfirmsAndEscapeCancels)
{
    for (const auto& [key, result] : {std::pair{VK_RETURN, IDOK}, std::pair{VK_ESCAPE, IDCANCEL}})
    {
        SCOPED_TRACE(key);
        RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
        m_Runner.Queue(kGrcBrowserTemplate, RDialogScript().Do(
                                                [&](CDialog& dialog)
                                                {
                                                    ::PostMessage(Tree(browser), WM_KEYDOWN, key, 0);
                                                    // The key was posted, so it is handled here, as it
                                                    // passes through the message pump. The dialog must
                                                    // have ended by the time the queue is empty.
                                                    PumpPostedMessages();
                                                    EXPECT_TRUE(dialog.IsModalEnded());
                                                }));
        EXPECT_EQ(browser.DoModal(), result);
    }
}

// Home was already expanded to reach Pictures. Two more expand notices for it must leave the
// records as they were, since the page would otherwise list the same folders twice.
TEST_F(ImportTabTest, ExpandingAFolderAgainAddsNoSecondCopyOfItsFolders)
{
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               CWebImportTabDlg& page = *browser.GetImportPage();
                               const std::size_t before = page.GetFolderRecords().size();
                               // Record 1 is the home folder, as the first test checks. The handle
                               // is copied, so it stays usable even if the list of records
                               // changes.
                               const HTREEITEM home = page.GetFolderRecords()[1].item.hItem;
                               for (int time = 0; time < 2; ++time)
                               {
                                   NMTREEVIEW notice;
                                   notice.hdr = {Tree(browser), kImportTreeId, TVN_ITEMEXPANDING};
                                   notice.action = TVE_EXPAND;
                                   notice.itemNew.hItem = home;
                                   // A state of 0 tells the page that the item has not been
                                   // expanded before, so it cannot lean on the tree's
                                   // expanded-once flag to skip the second filling.
                                   notice.itemNew.state = 0;
                                   ::SendMessage(page.m_hWnd, WM_NOTIFY, kImportTreeId,
                                                 reinterpret_cast<LPARAM>(&notice));
                               }
                               EXPECT_EQ(page.GetFolderRecords().size(), before);
                               int homeFolders = 0;
                               // An unchanged total could hide one folder being replaced by a copy
                               // of another, so the records for Pictures are counted as well.
                               for (const CWebImportTabDlg::FolderInfo& record : page.GetFolderRecords())
                                   homeFolders += record.path.Str() == m_Pictures ? 1 : 0;
                               EXPECT_EQ(homeFolders, 1);
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

// The fourth constructor argument, 1, sets the type lock. Start mode 2 is still asked for and must
// give way: two tabs remain and the browser opens in some other mode.
TEST_F(ImportTabTest, WithTheTypeLockThereIsNoImportTab)
{
    RGrcBrowser browser(&m_Info, nullptr, 0, 1, 2);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               EXPECT_EQ(dialog.GetDlgItem(kGrcTabControlId)->SendMessage(TCM_GETITEMCOUNT),
                                         2);
                               EXPECT_NE(browser.GetMode(), 2);
                               // The page object exists even here, but its window was not created.
                               // Code that reaches the page through GetImportPage has to allow for
                               // an empty window handle.
                               EXPECT_EQ(browser.GetImportPage()->m_hWnd, HWND());
                           })
                       .Click(IDCANCEL));
    browser.DoModal();
}

// The preview follows the selection in the names view and stays empty in the thumbnail view, which
// is the one the grid starts in.
TEST_F(ImportTabTest, InTheNamesViewThePreviewShowsTheSelectedPicture)
{
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               RImportGridCtrl& grid = browser.GetImportGrid();
                               // Sets the selection and then sends the list notice to the dialog,
                               // as a click by the user would, so that the dialog gets the chance
                               // to update the preview.
                               const auto select = [&](int index)
                               {
                                   grid.SetCurSel(index);
                                   dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kGrcImportGridId, LBN_SELCHANGE),
                                                      static_cast<LPARAM>(grid.m_hWnd.id));
                               };
                               select(1);
                               EXPECT_EQ(browser.GetPreview().GetComponent(), nullptr)
                                   << "thumbnails: no preview";
                               grid.SetDisplayMode(kGridNames);
                               select(2);
                               // The preview keeps ownership of the component, so this pointer is
                               // used before the next selection and not after it.
                               const RComponentDocument* shown = browser.GetPreview().GetComponent();
                               ASSERT_NE(shown, nullptr);
                               EXPECT_EQ(shown->GetComponentType(), RMBCString("Image"));
                               // An index of -1 clears the selection, and the preview must drop
                               // its picture with it.
                               select(-1);
                               EXPECT_EQ(browser.GetPreview().GetComponent(), nullptr);
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

// The stick lies beside the home folder, not under it, so the tree has to reach it through the
// computer item and the volume mounted there.
TEST_F(ImportTabTest, AFolderOutsideHomeOpensThroughTheComputerAndItsVolume)
{
    const std::string stick = m_Folder.Path() + "/stick";
    std::filesystem::create_directories(stick + "/Photos");
    Write(stick + "/Photos/p.bmp", TinyBmp());
    // The text follows the Linux mount table: device, mount point, file system, options and two
    // numbers. The first line is the root volume, the second the stick. The temporary stream
    // closes the file before the table below is put to use.
    std::ofstream(m_Folder.Path() + "/mounts")
        << "/dev/sda2 / ext4 rw 0 0\n/dev/sdb1 " << stick << " vfat rw 0 0\n";
    // In force until the end of the test, and set up before the browser opens so that the browser
    // finds the stick among the volumes.
    RScopedMountTable table(m_Folder.Path() + "/mounts");
    RememberFolder(stick + "/Photos/");
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(
        kGrcBrowserTemplate,
        RDialogScript()
            .Do(
                [&](CDialog&)
                {
                    EXPECT_EQ(SelectedFolder(browser), stick + "/Photos");
                    EXPECT_EQ(GridNames(browser), (std::vector<std::string>{"p.bmp"}));
                    std::vector<std::string> paths;
                    for (const auto& record : browser.GetImportPage()->GetFolderRecords())
                        paths.push_back(record.path.Str());
                    EXPECT_NE(std::find(paths.begin(), paths.end(), "//Computer"), paths.end());
                    // Both steps on the way must have records: the computer, and the volume under
                    // its mount point.
                    EXPECT_NE(std::find(paths.begin(), paths.end(), stick), paths.end());
                    // The tree draws the platform's icons, each item those of its kind.
                    EXPECT_EQ(::SendMessage(Tree(browser), TVM_GETIMAGELIST, TVSIL_NORMAL, 0),
                              static_cast<LRESULT>(ShellSmallIconList().id));
                    // The record itself is needed here, for its icons, so the lookup made in
                    // SelectedFolder is repeated.
                    const auto* selected =
                        browser.GetImportPage()->FindFolderRecord(HTREEITEM(static_cast<std::uint32_t>(
                            ::SendMessage(Tree(browser), TVM_GETNEXTITEM, TVGN_CARET, 0))));
                    ASSERT_NE(selected, nullptr);
                    // Two icons belong to a folder item: the closed one for its normal state and
                    // the open one for when it is selected.
                    EXPECT_EQ(selected->item.iImage, static_cast<int>(EShellIcon::kFolder));
                    EXPECT_EQ(selected->item.iSelectedImage, static_cast<int>(EShellIcon::kOpenFolder));
                })
            .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

// Rewrites the mount table while the dialog is open and polls for changes: first a card is added,
// then the stick is removed while its folder is on show. The tree must follow, and no item, file
// or record of the stick may remain.
TEST_F(ImportTabTest, WithTheComputerOpenAVolumeMountedOrUnmountedComesOrGoesWithItsFolders)
{
    const std::string stick = m_Folder.Path() + "/stick";
    const std::string card = m_Folder.Path() + "/card";
    std::filesystem::create_directories(stick + "/Photos");
    std::filesystem::create_directories(card);
    Write(stick + "/Photos/p.bmp", TinyBmp());
    const std::string mounts = m_Folder.Path() + "/mounts";
    const std::string root = "/dev/sda2 / ext4 rw 0 0\n";
    std::ofstream(mounts) << root << "/dev/sdb1 " << stick << " vfat rw 0 0\n";
    RScopedMountTable table(mounts);
    RememberFolder(stick + "/Photos/");
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    // Copies the paths afresh at each call, so a check made after a poll sees the records as they
    // are then.
    const auto paths = [&]
    {
        std::vector<std::string> all;
        for (const auto& record : browser.GetImportPage()->GetFolderRecords())
            all.push_back(record.path.Str());
        return all;
    };
    const auto holds = [&](const std::string& path)
    {
        // Kept in a local because both ends of the search must come from the same vector; calling
        // paths twice would give iterators of two different ones.
        const std::vector<std::string> all = paths();
        return std::find(all.begin(), all.end(), path) != all.end();
    };
    // The computer's volumes in tree order.
    const auto volumes = [&]
    {
        std::vector<std::string> names;
        // Finds the computer by its path, since its position depends on how many folders precede
        // it. The computer must be among the records, as the result is used as an index without a
        // further check.
        const int computer = [&]
        {
            const std::vector<std::string> all = paths();
            return static_cast<int>(std::find(all.begin(), all.end(), "//Computer") - all.begin());
        }();
        const HTREEITEM computerItem = browser.GetImportPage()->GetFolderRecords()[computer].item.hItem;
        // Walks the first child and then each next sibling until the tree returns 0. Asking the
        // tree, not the records, gives the order the user sees. Each item met must have a record,
        // because the lookup is dereferenced directly.
        for (auto item = static_cast<std::uint32_t>(
                 ::SendMessage(Tree(browser), TVM_GETNEXTITEM, TVGN_CHILD, computerItem.id));
             item; item = static_cast<std::uint32_t>(::SendMessage(Tree(browser), TVM_GETNEXTITEM, TVGN_NEXT, item)))
            names.push_back(browser.GetImportPage()->FindFolderRecord(HTREEITEM(item))->path.Str());
        return names;
    };
    m_Runner.Queue(
        kGrcBrowserTemplate,
        RDialogScript()
            .Do(
                [&](CDialog&)
                {
                    ASSERT_EQ(SelectedFolder(browser), stick + "/Photos");
                    // Opening the stream empties the file, so the root and stick lines are written
                    // again along with the new card; a line left out would count as an unmounted
                    // volume.
                    std::ofstream(mounts) << root << "/dev/sdb1 " << stick << " vfat rw 0 0\n"
                                          << "/dev/sdc1 " << card << " vfat rw 0 0\n";
                    PollVolumes();
                    // The table names the stick before the card, yet the card must come first in
                    // the tree. A new volume is thus put in its sorted place and not simply
                    // appended.
                    EXPECT_EQ(volumes(), (std::vector<std::string>{"/", card, stick})) << "sorted by name";
                    EXPECT_EQ(GridNames(browser), (std::vector<std::string>{"p.bmp"}))
                        << "the folder shown keeps its files";

                    // The stick goes while its folder is the one shown.
                    std::ofstream(mounts) << root << "/dev/sdc1 " << card << " vfat rw 0 0\n";
                    PollVolumes();
                    // Work posted as a result of the removal has to run before the tree and the
                    // grid are checked.
                    PumpPostedMessages();
                    EXPECT_EQ(volumes(), (std::vector<std::string>{"/", card}));
                    EXPECT_FALSE(holds(stick + "/Photos")) << "its folders went with it";
                    // The shown folder is gone, so the page must hold no current item; one left
                    // behind would refer to a removed record the next time the list is refreshed.
                    EXPECT_FALSE(browser.GetImportPage()->GetCurrentItem());
                    EXPECT_TRUE(GridNames(browser).empty());
                    // Another file type reads nothing of what was freed.
                    const HWND combo = ::GetDlgItem(browser.GetImportPage()->m_hWnd, kImportFileTypeComboId);
                    ::SendMessage(combo, CB_SETCURSEL, 1, 0);
                    ::SendMessage(browser.GetImportPage()->m_hWnd, WM_COMMAND,
                                  MAKEWPARAM(kImportFileTypeComboId, CBN_SELCHANGE), static_cast<LPARAM>(combo.id));
                    PumpPostedMessages();
                    EXPECT_TRUE(GridNames(browser).empty());
                })
            .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

// The remembered folder is under home, so the computer item is present but has not been opened. A
// stick mounted then must add no record and leave the grid alone.
TEST_F(ImportTabTest, BeforeTheComputerIsOpenedAVolumeChangeAltersNothing)
{
    const std::string stick = m_Folder.Path() + "/stick";
    std::filesystem::create_directories(stick);
    const std::string mounts = m_Folder.Path() + "/mounts";
    std::ofstream(mounts) << "/dev/sda2 / ext4 rw 0 0\n";
    RScopedMountTable table(mounts);
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 2);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               ASSERT_EQ(SelectedFolder(browser), m_Pictures);
                               // The number of records before the mount is the yardstick: a volume
                               // added beneath the unopened computer would raise it by at least
                               // one.
                               const std::size_t before = browser.GetImportPage()->GetFolderRecords().size();
                               std::ofstream(mounts) << "/dev/sda2 / ext4 rw 0 0\n/dev/sdb1 " << stick
                                                     << " vfat rw 0 0\n";
                               PollVolumes();
                               EXPECT_EQ(browser.GetImportPage()->GetFolderRecords().size(), before);
                               EXPECT_EQ(GridNames(browser), (std::vector<std::string>{"a.BMP", "b.jpeg", "c.jpg", "d.png"}));
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}
