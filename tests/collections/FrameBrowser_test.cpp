/*
 * Runs the frame browser dialog from start to finish against collections built for each test. A
 * test installs manifests, queues a script for the dialog's template and then calls DoModal,
 * during which the script works the controls and checks the lists; the order matters because
 * DoModal returns only when the dialog has ended. After OK, CreateComponent turns the selection
 * into a document whose stored record can be examined. The display mode and the remembered
 * category outlive a dialog, so tests set them before relying on them.
 */
#include "collections/CategoryTree.h"
#include "collections/RFrameBrowserDlg.h"
#include "collections/RFramesBrowserContextData.h"
#include "platform/window/WindowSurface.h"
#include "tests/collections/BrowserTestFixture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{
// Manifest text for one frame. The fields go on the item line, where cat, second and itemcat are
// given; all frames share the same diamond outline, as these tests tell them apart by name, id and
// category.
std::string Frame(const char* name, int id, const char* fields)
{
    return std::string("item \"") + name + "\" id " + std::to_string(id) + " itemtype 6 " + fields +
           "\nsize 100 100\nfigure fill none stroke #604020 width 6 closed points 50 2 98 50 50 98 2 50\n";
}

// Categories 100, 200 and 300 are expected as main ones, with 150 below 100. Plain and Low share
// category 310, which is not declared, and differ in itemcat, which the test of the remembered
// category depends on.
const std::string kFrames = std::string("collection 11 71\n"
                                        "category CTGR 100 1 \"Ovals\"\n"
                                        "category CTGR 150 2 \"Small Ovals\"\n"
                                        "category CTGR 200 3 \"Squares\"\n"
                                        "category CTGR 300 4 \"Fancy\"\n") +
                            Frame("Oval", 41, "cat 100") + Frame("Tiny", 43, "cat 150 second 230") +
                            Frame("Square", 44, "cat 200") + Frame("Gold", 42, "cat 300") +
                            Frame("Plain", 45, "cat 310 itemcat 2350") + Frame("Low", 46, "cat 310 itemcat 999");

class FrameBrowserTest : public RBrowserTest
{
protected:
    // The mode is static and would otherwise carry over from the test before.
    FrameBrowserTest() { RFrameBrowserDlg::SetFrameDisplayMode(0); }

    static HWND Tree(CDialog& dialog) { return ::GetDlgItem(dialog.m_hWnd, kFrameTreeId); }

    static int SelectedCode(CDialog& dialog)
    {
        // Tree messages return a plain LRESULT; an HTREEITEM here wraps a 32-bit id, hence the
        // narrowing before it is built.
        return GetTreeItemCode(Tree(dialog), HTREEITEM(static_cast<std::uint32_t>(
                                                 ::SendMessage(Tree(dialog), TVM_GETNEXTITEM, TVGN_CARET, 0))));
    }

    static std::vector<int> MainCodes(CDialog& dialog)
    {
        const HWND tree = Tree(dialog);
        const HTREEITEM root(static_cast<std::uint32_t>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
        std::vector<int> codes;
        // Takes the root's first child and then its siblings without descending, so a subcategory
        // such as 150 would not show up among the codes.
        for (HTREEITEM item(static_cast<std::uint32_t>(
                 ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, static_cast<LPARAM>(root.id))));
             item; item = HTREEITEM(static_cast<std::uint32_t>(
                       ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, static_cast<LPARAM>(item.id)))))
        {
            codes.push_back(GetTreeItemCode(tree, item));
        }
        return codes;
    }

    static void SelectCode(CDialog& dialog, int code)
    {
        const HWND tree = Tree(dialog);
        const HTREEITEM root(static_cast<std::uint32_t>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
        // A code that no main category has selects the root.
        HTREEITEM target = root;
        for (HTREEITEM item(static_cast<std::uint32_t>(
                 ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, static_cast<LPARAM>(root.id))));
             item; item = HTREEITEM(static_cast<std::uint32_t>(
                       ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, static_cast<LPARAM>(item.id)))))
        {
            if (GetTreeItemCode(tree, item) == code)
                target = item;
        }
        ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(target.id));
    }

    // A frame document carrying a record of an earlier choice, as the browser expects when it is
    // opened to edit. The collection id is not set here, so tests can see where a later one comes
    // from.
    std::unique_ptr<RComponentDocument> StoredFrame(std::uint32_t option, std::uint32_t item, std::uint16_t category)
    {
        std::unique_ptr<RComponentDocument> frame = m_Servers.Make(RMBCString("Photo Frame"));
        RFramesBrowserContextData record;
        record.m_Option = option;
        record.m_ItemId = item;
        record.m_Category = category;
        record.WriteRecordTo(*frame, RFramesBrowserContextData::kRecordTag);
        return frame;
    }

    static std::string Selected(RFrameBrowserDlg& browser, RBackdropGridCntrl& grid)
    {
        const int index = grid.GetCurSel();
        // The grid's index is also the index into the results. No selection is a negative index
        // and gives an empty name.
        return index < 0 ? std::string() : std::string((*browser.GetResults())[index].name);
    }
};
} // namespace

TEST_F(FrameBrowserTest, MainCategoriesListTheirFramesByFirstCategory)
{
    m_Installed.Install("f.col", kFrames);
    RFrameBrowserDlg browser(&m_Info, nullptr);
    m_Runner.Queue(RFrameBrowserDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               EXPECT_EQ(MainCodes(dialog), (std::vector<int>{100, 200, 300}));
                               // Nothing has been picked in the tree yet, so all six frames are
                               // listed.
                               EXPECT_EQ(ResultNames(*browser.GetResults()).size(), 6u);
                               SelectCode(dialog, 100);
                               // Tiny comes along because its first category, 150, lies in the
                               // hundred that starts at 100. The results are read right after the
                               // selection, so the list must be rebuilt before SendMessage
                               // returns.
                               EXPECT_EQ(ResultNames(*browser.GetResults()), (std::vector<std::string>{"Oval", "Tiny"}));
                               // Tiny's second category, 230, does not count.
                               SelectCode(dialog, 200);
                               EXPECT_EQ(ResultNames(*browser.GetResults()), std::vector<std::string>{"Square"});
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(FrameBrowserTest, EditingAFrameReopensOnItsItemAndTheFirstOfTwoWithItsId)
{
    m_Installed.Install("f.col", kFrames);
    // Gives a second collection an item with the same id, 42, and the same category, so the stored
    // item id alone is ambiguous.
    m_Installed.Install("g.col", "collection 11 72\n" + Frame("Another Gold", 42, "cat 300"));
    std::unique_ptr<RComponentDocument> edited = StoredFrame(1, 42, 300);
    // A property of the edited frame that no collection supplies, used below to show that it
    // passes to the new component.
    edited->SetFrameFillColor(RColor(RSolidColor(0x20, 0x40, 0x60)));
    RFrameBrowserDlg browser(&m_Info, edited.get());
    m_Runner.Queue(RFrameBrowserDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // The stored option 1 must override the mode 0 set by the fixture.
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kFrameSingleRadioId), BST_CHECKED);
                               EXPECT_EQ(SelectedCode(dialog), 300);
                               EXPECT_EQ(Selected(browser, browser.GetItemGrid()), "Another Gold");
                               // The grid and the name list are separate controls that have to
                               // agree on the selection.
                               EXPECT_EQ(Selected(browser, browser.GetNameList()), "Another Gold");
                           })
                       .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> frame = browser.CreateComponent();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetComponentType(), RMBCString("Photo Frame"));
    EXPECT_TRUE(frame->GetFrameFillColor() == RColor(RSolidColor(0x20, 0x40, 0x60)));
    EXPECT_EQ(frame->GetUIContextData().ReadRecord(RFramesBrowserContextData::kRecordTag).GetSize(),
              RFramesBrowserContextData::kSize);
    RFramesBrowserContextData record;
    record.ReadRecordFrom(*frame, RFramesBrowserContextData::kRecordTag);
    // StoredFrame left the collection id alone, so 72 must come from the item chosen in the
    // dialog.
    EXPECT_EQ(record.m_CollectionId, 72u);
    EXPECT_EQ(record.m_Category, 300u);
    EXPECT_EQ(record.m_Option, 1u);
}

TEST_F(FrameBrowserTest, CancelKeepsTheOldDisplayModeAndOkTheNew)
{
    m_Installed.Install("f.col", kFrames);
    for (const int end : {IDCANCEL, IDOK})
    {
        // An edited frame whose record is broken keeps the program-wide mode.
        std::unique_ptr<RComponentDocument> edited = m_Servers.Make(RMBCString("Photo Frame"));
        // Reset in each round and before the dialog is constructed, so one ending cannot affect
        // the next.
        RFrameBrowserDlg::SetFrameDisplayMode(0);
        RFrameBrowserDlg browser(&m_Info, edited.get());
        // Sending WM_COMMAND with the radio's id stands in for the user's click; the script then
        // closes the dialog with the ending under test.
        m_Runner.Queue(RFrameBrowserDlg::kTemplateId,
                       RDialogScript().Do([&](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, kFrameSingleRadioId); })
                           .Click(end));
        EXPECT_EQ(browser.DoModal(), end);
        // The click switches to mode 1 while the dialog is open; only OK may let that value
        // outlast it.
        EXPECT_EQ(RFrameBrowserDlg::GetFrameDisplayMode(), end == IDOK ? 1u : 0u);
    }
}

TEST_F(FrameBrowserTest, AtTheRootTheItemsOwnCategoryIsRememberedToTheThousand)
{
    m_Installed.Install("f.col", kFrames);
    // Plain's own category 2350 goes down to 2000. Low's 999 would go down to 0, and the earlier
    // value 7 is kept instead.
    for (const auto& [name, remembered] : {std::pair{"Plain", 2000u}, std::pair{"Low", 7u}})
    {
        // Neither item could produce 7 by rounding, so finding it afterwards proves that nothing
        // was stored.
        SetRememberedBrowserCategory(7);
        RFrameBrowserDlg browser(&m_Info, nullptr);
        m_Runner.Queue(RFrameBrowserDlg::kTemplateId, RDialogScript()
                                                          .Do(
                                                              [&](CDialog&)
                                                              {
                                                                  const std::vector<std::string> names =
                                                                      ResultNames(*browser.GetResults());
                                                                  const auto found = std::find(names.begin(), names.end(), name);
                                                                  // The script picks an item but never touches the
                                                                  // tree, so the browser is still at the root when OK
                                                                  // is pressed.
                                                                  browser.GetItemGrid().SetCurSel(int(found - names.begin()));
                                                              })
                                                          .Click(IDOK));
        ASSERT_EQ(browser.DoModal(), IDOK);
        ASSERT_TRUE(browser.CreateComponent());
        EXPECT_EQ(GetRememberedBrowserCategory(), remembered) << name;
    }
}

TEST_F(FrameBrowserTest, WithoutFrameCollectionsTheBrowserEndsBeforeItShows)
{
    // Nothing is installed and no script is queued: the dialog has to end by itself with IDCANCEL,
    // and there is then no component to create.
    RFrameBrowserDlg browser(&m_Info, nullptr);
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_FALSE(browser.CreateComponent());
}

TEST_F(FrameBrowserTest, TheViewLabelAndRadiosShowTheSkinBehindThem)
{
    m_Installed.Install("f.col", kFrames);
    RFrameBrowserDlg browser(&m_Info, nullptr);
    m_Runner.Queue(RFrameBrowserDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               ::UpdateWindow(dialog.m_hWnd);
                               // UpdateWindow paints what is pending at once, so the backing image
                               // is up to date when it is read; the controls below are painted
                               // first for the same reason.
                               const QImage* skin = GetWindowBackingImage(dialog.m_hWnd);
                               ASSERT_TRUE(skin);
                               for (int id : {1194, kFrameThumbnailsRadioId, kFrameSingleRadioId})
                               {
                                   SCOPED_TRACE(id);
                                   const HWND control = ::GetDlgItem(dialog.m_hWnd, id);
                                   ::UpdateWindow(control);
                                   const QImage* shown = GetWindowBackingImage(control);
                                   ASSERT_TRUE(shown);
                                   // GetWindowRect answers in screen coordinates. ScreenToClient
                                   // converts one POINT, which here overlays left and top, so
                                   // right and bottom stay in screen coordinates and are not used.
                                   RECT place{};
                                   ::GetWindowRect(control, &place);
                                   ::ScreenToClient(dialog.m_hWnd, reinterpret_cast<POINT*>(&place));
                                   // The top row lies above the text and the radio's circle.
                                   int differing = 0;
                                   for (int x = 0; x < shown->width(); ++x)
                                   {
                                       // Shifts the control's column and row into the dialog: for
                                       // a control at 40, 200, its pixel 3, 0 is held against the
                                       // skin's pixel 43, 200.
                                       differing += shown->pixel(x, 0) != skin->pixel(place.left + x, place.top);
                                   }
                                   EXPECT_EQ(differing, 0);
                               }
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}
