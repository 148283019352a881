/*
 * Drives the modal backdrop browser through scripts and checks what it lists, places and
 * remembers. A test installs a collection text, builds a browser for a shape number, queues a
 * script under the dialog's template id and calls DoModal, which plays the script; CreateComponent
 * then yields the placed backdrop. Installing and queuing must come before DoModal. The view mode
 * and the remembered category live outside the dialog object and carry over from one browser to
 * the next, so tests set and read them directly. The last test sends a context record through a
 * stream without a dialog.
 */
#include "collections/CategoryTree.h"
#include "collections/RBackdropBrowserContextData.h"
#include "collections/RBackdropBrowserDlg.h"
#include "framework/storage/RBufferStream.h"
#include "platform/dialogs/DialogItems.h"
#include "tests/collections/BrowserTestFixture.h"

#include <gtest/gtest.h>

namespace
{
// Portrait lists main category 400 with its subcategory 412, and 500; the
// landscape list 400; the business envelope list 600; every other shape's
// list a main category of its own.
const char kBackdrops[] = "collection 1 41\n"
                          "category CTPO 400 1 \"Seasons\"\n"
                          "category CTPO 412 2 \"Autumn\"\n"
                          "category CTPO 500 3 \"Sky\"\n"
                          "category CTLA 400 1 \"Seasons\"\n"
                          "category CTBN 600 1 \"Mail\"\n"
                          "category CTHO 700 1 \"Across\"\n"
                          "category CTVE 800 1 \"Down\"\n"
                          "category CTTO 900 1 \"Tall\"\n"
                          "category CTSI 300 1 \"Wide\"\n"
                          "category CTPN 200 1 \"Cards\"\n"
                          "item Leaves id 11 shape 7 cat 412\npicture 8 8 #d07020\n"
                          "item Snow id 12 shape 7 cat 400\npicture 8 8 #ffffff\n"
                          "item Sky id 13 shape 2 cat 500\npicture 8 8 #80c0ff\n"
                          "item Stripes id 14 shape 8 cat 600\npicture 8 8 #20a040\n";

// Adds tree, tint and result helpers to the shared browser fixture. Those that take a dialog reach
// its controls by id, so they are called from inside a script step, while the window exists.
class BackdropBrowserTest : public RBrowserTest
{
protected:
    // The view mode is static and outlives a dialog closed with OK, so it is put back to 0 here;
    // otherwise a test that ends in mode 2 would make the next one open on the names.
    BackdropBrowserTest() { RBackdropBrowserDlg::SetBackdropViewMode(0); }

    static HWND Tree(CDialog& dialog) { return ::GetDlgItem(dialog.m_hWnd, kBackdropTreeId); }

    // Returns the root's code first and then its direct children in tree order. Children are not
    // descended into, so a subcategory such as 412 would not show up here even if the tree held it
    // under 400.
    static std::vector<int> Codes(CDialog& dialog)
    {
        const HWND tree = Tree(dialog);
        const HTREEITEM root(static_cast<std::uint32_t>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
        std::vector<int> codes{GetTreeItemCode(tree, root)};
        for (HTREEITEM item(static_cast<std::uint32_t>(
                 ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, static_cast<LPARAM>(root.id))));
             item; item = HTREEITEM(static_cast<std::uint32_t>(
                       ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, static_cast<LPARAM>(item.id)))))
        {
            codes.push_back(GetTreeItemCode(tree, item));
        }
        return codes;
    }

    static int SelectedCode(CDialog& dialog)
    {
        const HWND tree = Tree(dialog);
        return GetTreeItemCode(tree,
                               HTREEITEM(static_cast<std::uint32_t>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0))));
    }

    // A browser without results gives an empty list, so tests can compare names without checking
    // the pointer.
    static std::vector<std::string> Names(RBackdropBrowserDlg& browser)
    {
        return browser.GetResults() ? ResultNames(*browser.GetResults()) : std::vector<std::string>{};
    }

    static void ChooseTint(CDialog& dialog, int position)
    {
        const HWND combo = ::GetDlgItem(dialog.m_hWnd, kBackdropTintComboId);
        ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        // CB_SETCURSEL does not notify the parent, so the selection change a user would cause is
        // sent by hand; without it the dialog would not learn of the new tint.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kBackdropTintComboId, CBN_SELCHANGE), static_cast<LPARAM>(combo.id));
    }

    static LRESULT TintPosition(CDialog& dialog)
    {
        return ::SendDlgItemMessage(dialog.m_hWnd, kBackdropTintComboId, CB_GETCURSEL, 0, 0);
    }
};
} // namespace

// The shape decides both which category list fills the tree and which backdrops are offered. Shape
// 7 backdrops are also offered for shapes 0 and 2 to 6, but not for 8 and 9. Shape 2 thus gets
// Leaves and Snow of shape 7 plus its own Sky, sorted by name.
TEST_F(BackdropBrowserTest, EachShapeGetsItsCategoriesAndBackdrops)
{
    m_Installed.Install("b.col", kBackdrops);
    struct Case
    {
        std::uint16_t shape;
        std::vector<int> codes;
        // Expected results with the root selected; an empty list also means that the grid has no
        // selection.
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {7, {0, 400, 500}, {"Leaves", "Snow"}},
        {0, {0, 400, 500}, {"Leaves", "Snow"}}, // outside the table: the portrait list
        {2, {0, 400}, {"Leaves", "Sky", "Snow"}},
        {3, {0, 700}, {"Leaves", "Snow"}},
        {4, {0, 800}, {"Leaves", "Snow"}},
        {5, {0, 900}, {"Leaves", "Snow"}},
        {6, {0, 300}, {"Leaves", "Snow"}},
        {8, {0, 600}, {"Stripes"}}, // envelopes take only their own shape
        {9, {0, 200}, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.shape);
        RBackdropBrowserDlg browser(&m_Info, test.shape, nullptr);
        m_Runner.Queue(RBackdropBrowserDlg::kTemplateId, RDialogScript()
                                                             .Do(
                                                                 [&](CDialog& dialog)
                                                                 {
                                                                     EXPECT_EQ(Codes(dialog), test.codes);
                                                                     EXPECT_EQ(SelectedCode(dialog), 0);
                                                                     EXPECT_EQ(Names(browser), test.names);
                                                                     EXPECT_EQ(browser.GetItemGrid().GetCurSel(),
                                                                               test.names.empty() ? -1 : 0);
                                                                     EXPECT_FALSE(browser.GetNamesGrid().IsWindowVisible());
                                                                 })
                                                             .Click(IDCANCEL));
        EXPECT_EQ(browser.DoModal(), IDCANCEL);
    }
}

// The tree opens on main categories, so a remembered 412 becomes 400. Choosing 400 takes in its
// subcategories: Leaves is filed under 412 and Snow under 400, and both are listed.
TEST_F(BackdropBrowserTest, ARememberedSubcategorySelectsAllOfItsMainCategory)
{
    m_Installed.Install("b.col", kBackdrops);
    SetRememberedBrowserCategory(412);
    RBackdropBrowserDlg browser(&m_Info, 7, nullptr);
    m_Runner.Queue(RBackdropBrowserDlg::kTemplateId, RDialogScript()
                                                         .Do(
                                                             [&](CDialog& dialog)
                                                             {
                                                                 EXPECT_EQ(SelectedCode(dialog), 400);
                                                                 EXPECT_EQ(browser.GetCategory(), 400);
                                                                 EXPECT_EQ(Names(browser),
                                                                           (std::vector<std::string>{"Leaves", "Snow"}));
                                                             })
                                                         .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

// Goes through a full cycle: place a backdrop, read the record it carries, then edit it in a
// second browser.
TEST_F(BackdropBrowserTest, OkPlacesTheTintedBackdropAndEditingReturnsToIt)
{
    m_Installed.Install("b.col", kBackdrops);
    // Declared outside the block so that the placed backdrop outlives the first browser, which is
    // gone before the second opens.
    std::unique_ptr<RComponentDocument> placed;
    {
        RBackdropBrowserDlg browser(&m_Info, 7, nullptr);
        m_Runner.Queue(RBackdropBrowserDlg::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   EXPECT_EQ(TintPosition(dialog), 0); // 100 %
                                   browser.GetItemGrid().SetCurSel(1);   // Snow
                                   // Position 0 stands for 100 percent and position 7 for 30.
                                   ChooseTint(dialog, 7);
                                   EXPECT_EQ(browser.GetItemGrid().GetTint(), 30);
                               })
                           .Click(IDOK));
        ASSERT_EQ(browser.DoModal(), IDOK);
        placed = browser.CreateComponent();
    }
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->GetTint(), 30);
    EXPECT_EQ(placed->GetUIContextData().ReadRecord(RBackdropBrowserContextData::kRecordTag).GetSize(),
              RBackdropBrowserContextData::kSize);
    RBackdropBrowserContextData record;
    record.ReadRecordFrom(*placed, RBackdropBrowserContextData::kRecordTag);
    EXPECT_EQ(record.m_CollectionId, 41u);
    // Snow's id in the collection text; the record names the item by id, not by its index 1 in the
    // grid.
    EXPECT_EQ(record.m_ItemId, 12u);
    EXPECT_EQ(record.m_Category, 0u);
    // At the root the backdrop's own category is remembered, to the thousand.
    EXPECT_EQ(GetRememberedBrowserCategory(), 0u);

    // The browser gets a plain pointer; placed keeps ownership and has to outlive the dialog.
    RBackdropBrowserDlg edit(&m_Info, 7, placed.get());
    m_Runner.Queue(RBackdropBrowserDlg::kTemplateId, RDialogScript()
                                                         .Do(
                                                             [&](CDialog& dialog)
                                                             {
                                                                 EXPECT_EQ(TintPosition(dialog), 7);
                                                                 EXPECT_EQ(edit.GetItemGrid().GetTint(), 30);
                                                                 // Index 1 is Snow, found through the record, as a
                                                                 // fresh dialog would start on index 0. Both grids
                                                                 // carry the selection.
                                                                 EXPECT_EQ(edit.GetItemGrid().GetCurSel(), 1);
                                                                 EXPECT_EQ(edit.GetNamesGrid().GetCurSel(), 1);
                                                             })
                                                         .Click(IDCANCEL));
    EXPECT_EQ(edit.DoModal(), IDCANCEL);
}

TEST_F(BackdropBrowserTest, AnUntintedBackdropReopensAtTheFirstTint)
{
    m_Installed.Install("b.col", kBackdrops);
    std::unique_ptr<RComponentDocument> edited = m_Servers.Make(RMBCString("Backdrop"));
    ASSERT_TRUE(edited);
    RBackdropBrowserDlg browser(&m_Info, 7, edited.get());
    m_Runner.Queue(RBackdropBrowserDlg::kTemplateId,
                   RDialogScript().Do([&](CDialog& dialog) { EXPECT_EQ(TintPosition(dialog), 0); }).Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

// Switches from mode 0 to 1 inside the dialog: Cancel must leave the static mode at 0, while OK
// leaves it at 1.
TEST_F(BackdropBrowserTest, CancelRestoresTheViewModeAndOkKeepsIt)
{
    m_Installed.Install("b.col", kBackdrops);
    for (const int end : {IDCANCEL, IDOK})
    {
        RBackdropBrowserDlg::SetBackdropViewMode(0);
        RBackdropBrowserDlg browser(&m_Info, 7, nullptr);
        m_Runner.Queue(RBackdropBrowserDlg::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   // The click goes to the label beside the radio button and has
                                   // to act like one on the button itself.
                                   dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kBackdropSingleLabelId, STN_CLICKED));
                                   EXPECT_EQ(dialog.IsDlgButtonChecked(kBackdropSingleRadioId), BST_CHECKED);
                                   EXPECT_EQ(browser.GetItemGrid().GetDisplayMode(), kGridSingleItem);
                               })
                           .Click(end));
        EXPECT_EQ(browser.DoModal(), end);
        EXPECT_EQ(RBackdropBrowserDlg::GetBackdropViewMode(), end == IDOK ? 1u : 0u);
    }
}

// Mode 2 splits the work: the names grid holds the selection and the item grid draws that one
// backdrop as its fixed item. A choice among the names has to reach both the item grid and the
// placed component.
TEST_F(BackdropBrowserTest, InNamesModeTheNamesGridChoosesAndTheItemGridShowsItAlone)
{
    m_Installed.Install("b.col", kBackdrops);
    RBackdropBrowserDlg::SetBackdropViewMode(2);
    RBackdropBrowserDlg browser(&m_Info, 7, nullptr);
    m_Runner.Queue(RBackdropBrowserDlg::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               EXPECT_EQ(browser.GetItemGrid().GetDisplayMode(), kGridFixedItem);
                               browser.GetNamesGrid().SetCurSel(1);
                               // Passes the choice to the dialog as the names grid's own notice
                               // would, with the grid's window handle in the LPARAM.
                               dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kBackdropNamesGridId, LBN_SELCHANGE),
                                                  static_cast<LPARAM>(browser.GetNamesGrid().m_hWnd.id));
                               EXPECT_EQ(browser.GetItemGrid().GetFixedItem(), 1);
                           })
                       .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> placed = browser.CreateComponent();
    ASSERT_TRUE(placed);
    RBackdropBrowserContextData record;
    record.ReadRecordFrom(*placed, RBackdropBrowserContextData::kRecordTag);
    EXPECT_EQ(record.m_ItemId, 12u);
    EXPECT_EQ(record.m_Option, 2u);
}

// Covers two ways to end up with nothing: no collection, and a collection with no backdrop for the
// shape. DoModal reports IDCANCEL in both, so a caller can rely on that one result.
TEST_F(BackdropBrowserTest, WithoutBackdropsOrASelectionNothingIsPlaced)
{
    {
        // No collection: the dialog ends before it shows, so no script runs.
        RBackdropBrowserDlg browser(&m_Info, 7, nullptr);
        EXPECT_EQ(browser.DoModal(), IDCANCEL);
        EXPECT_FALSE(browser.CreateComponent());
    }
    m_Installed.Install("b.col", kBackdrops);
    {
        // No backdrop is drawn for envelopes of shape 9.
        RBackdropBrowserDlg browser(&m_Info, 9, nullptr);
        m_Runner.Queue(RBackdropBrowserDlg::kTemplateId, RDialogScript().Click(IDOK));
        // OK was clicked, but with nothing selected the dialog still ends as cancelled.
        EXPECT_EQ(browser.DoModal(), IDCANCEL);
    }
    // The browser closed what it opened: a collection installed since is found.
    m_Installed.Install("c.col", "collection 1 42\nitem More id 1 shape 7 cat 400\npicture 8 8 #000000\n");
    RCollectionManager& manager = RCollectionManager::TheCollectionManager();
    EXPECT_EQ(manager.OpenCollectionsOfType(kBackdropCollection).Count(), 2);
    manager.CloseCollectionsOfType(kBackdropCollection);
}

TEST(BackdropBrowserContextDataTest, WritesTheBaseFormThenZeros)
{
    RBackdropBrowserContextData record;
    record.m_CollectionId = 41;
    record.m_ItemId = 12;
    record.m_Category = 412;
    record.m_Option = 1;
    // Set to something other than 0 so that the last check shows the value is dropped on writing.
    record.m_Extra = 9;
    RBufferStream stream;
    record.Write(stream);
    ASSERT_EQ(stream.GetSize(), RBackdropBrowserContextData::kSize);
    // Writing leaves the stream at its end, so it is rewound before reading.
    stream.SeekAbsolute(0);
    RBackdropBrowserContextData read;
    read.Read(stream);
    EXPECT_EQ(read.m_CollectionId, 41u);
    EXPECT_EQ(read.m_ItemId, 12u);
    EXPECT_EQ(read.m_Category, 412u);
    EXPECT_EQ(read.m_Option, 1u);
    EXPECT_EQ(read.m_Extra, 0u); // written as 0
}
