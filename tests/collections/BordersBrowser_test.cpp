/*
 * Checks the modal dialog that picks a border or, with its last constructor argument true, a mini
 * border. A test installs the border collection, may store a context record on a component to be
 * edited, queues a script and runs DoModal; CreateComponent then gives the placed border with a
 * new record. The record carries view option, border option, item and category from one editing to
 * the next, and the stored values decide how the dialog opens. The category remembered for later
 * browsers lives outside the dialog.
 */
#include "collections/CategoryTree.h"
#include "collections/RBordersBrowser.h"
#include "framework/components/interfaces/RBorderOptionInterface.h"
#include "tests/collections/BrowserTestFixture.h"

#include <gtest/gtest.h>

namespace
{
// The items are 400 by 300, not square, so the thumbnail test can tell a squared border from one
// left in proportion. Frieze sits in 210, a subcategory of 200. Stars is listed under 300 but has
// an item category of its own, 3460, from which the remembered category is taken.
const char kBorders[] = "collection 5 71\n"
                        "category CTBR 200 1 \"Classic\"\n"
                        "category CTBR 210 2 \"Ribbons\"\n"
                        "category CTBR 300 3 \"Playful\"\n"
                        "item Frieze id 8 cat 210\nsize 400 300\n"
                        "figure fill none stroke #802020 width 12 points 6 6 394 6 394 294 6 294 6 6\n"
                        "item Plain id 9 cat 200\nsize 400 300\n"
                        "figure fill none stroke #000000 width 4 points 2 2 398 2 398 298 2 298 2 2\n"
                        "item Stars id 10 cat 300 itemcat 3460\nsize 400 300\n"
                        "figure fill none stroke #2040c0 width 8 points 4 4 396 4 396 296 4 296 4 4\n";

// 0xFF stands for a component without the border option interface; it differs from the option
// values the tests expect, so such a component fails the comparison.
std::uint8_t BorderOptionOf(RComponentDocument& border)
{
    std::unique_ptr<RInterface> options = border.GetInterface(kBorderOptionInterfaceId);
    return options ? static_cast<RBorderOptionInterface&>(*options).GetBorderOption() : 0xFF;
}

class BordersBrowserTest : public RBrowserTest
{
protected:
    // Makes a component carrying a browser record, ready to be passed for editing. The record's
    // collection id is not set here. The browser takes a plain pointer, so the caller keeps the
    // result alive until the dialog ends.
    std::unique_ptr<RComponentDocument> StoredBorder(const char* type, std::uint32_t option,
                                                     std::uint8_t borderOption, std::uint32_t item,
                                                     std::uint16_t category)
    {
        std::unique_ptr<RComponentDocument> border = m_Servers.Make(RMBCString(type));
        RBorderBrowserContextData record;
        record.m_Option = option;
        record.m_BorderOption = borderOption;
        record.m_ItemId = item;
        record.m_Category = category;
        record.WriteRecordTo(*border, RBorderBrowserContextData::kRecordTag);
        return border;
    }

    static int SelectedCode(CDialog& dialog)
    {
        return GetSelectedTreeCode(::GetDlgItem(dialog.m_hWnd, kBordersTreeId));
    }

    static void Click(CDialog& dialog, int id, WORD code = BN_CLICKED)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code));
    }

    // An index of -1 means no selection and gives an empty name, so it is not used to look into
    // the results.
    static std::string SelectedName(RBordersBrowser& browser)
    {
        const int index = browser.GetItemGrid().GetCurSel();
        return index < 0 ? std::string() : std::string((*browser.GetResults())[index].name);
    }
};
} // namespace

// Reopens a stored mini border: option 1 means the single-item view, border option 1 the second
// radio button, and category 200 lists Frieze of 210 as well as Plain of 200. After OK the new
// record has the same values plus collection id 71, which StoredBorder did not set.
TEST_F(BordersBrowserTest, EditingAMiniBorderReopensOnItsItemOptionAndLayout)
{
    m_Installed.Install("b.col", kBorders);
    std::unique_ptr<RComponentDocument> edited = StoredBorder("MiniBorder", 1, 1, 8, 200);
    RBordersBrowser browser(&m_Info, edited.get(), true);
    m_Runner.Queue(RBordersBrowser::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               char title[64] = {};
                               ::GetWindowText(dialog.m_hWnd, title, sizeof title);
                               EXPECT_STREQ(title, "Mini Borders");
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kBordersSecondOptionRadioId), BST_CHECKED);
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kBordersFirstOptionRadioId), BST_UNCHECKED);
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kBordersSingleRadioId), BST_CHECKED);
                               EXPECT_EQ(browser.GetItemGrid().GetDisplayMode(), kGridSingleItem);
                               EXPECT_EQ(SelectedCode(dialog), 200);
                               EXPECT_EQ(ResultNames(*browser.GetResults()),
                                         (std::vector<std::string>{"Frieze", "Plain"}));
                               EXPECT_EQ(SelectedName(browser), "Frieze");
                               std::unique_ptr<RComponentDocument> thumbnail =
                                   browser.GetItemGrid().CreateComponent(0, 1);
                               ASSERT_TRUE(thumbnail);
                               EXPECT_EQ(thumbnail->GetComponentType(), RMBCString("MiniBorder"));
                               EXPECT_EQ(BorderOptionOf(*thumbnail), 1);
                               EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
                           })
                       .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> border = browser.CreateComponent();
    ASSERT_TRUE(border);
    EXPECT_EQ(border->GetComponentType(), RMBCString("MiniBorder"));
    EXPECT_EQ(BorderOptionOf(*border), 1);
    EXPECT_EQ(border->GetUIContextData().ReadRecord(RBorderBrowserContextData::kRecordTag).GetSize(),
              RBorderBrowserContextData::kSize);
    RBorderBrowserContextData record;
    record.ReadRecordFrom(*border, RBorderBrowserContextData::kRecordTag);
    EXPECT_EQ(record.m_ItemId, 8u);
    EXPECT_EQ(record.m_CollectionId, 71u);
    // The category selected in the tree, not Frieze's own 210.
    EXPECT_EQ(record.m_Category, 200u);
    EXPECT_EQ(record.m_Option, 1u);
    EXPECT_EQ(record.m_BorderOption, 1u);
    // A selected category is remembered as it is; the cut to a whole thousand, which would give 0
    // here, applies at the root.
    EXPECT_EQ(GetRememberedBrowserCategory(), 200u);
}

// The record starts with border option 0 and view 2. By OK the dialog stands at option 1 and the
// single view, and those are what the result gets.
TEST_F(BordersBrowserTest, TheOptionOnAtOkIsTheBordersAndSwitchingItRedrawsTheThumbnails)
{
    m_Installed.Install("b.col", kBorders);
    // A record of the names view, which borders lack, opens on the thumbnails.
    std::unique_ptr<RComponentDocument> edited = StoredBorder("Border", 2, 0, 9, 200);
    RBordersBrowser browser(&m_Info, edited.get(), false);
    m_Runner.Queue(RBordersBrowser::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kBordersThumbnailsRadioId), BST_CHECKED);
                               EXPECT_EQ(browser.GetItemGrid().GetDisplayMode(), kGridThumbnails);
                               // Plain is second in the list, so the stored item id 9 must have
                               // chosen it.
                               EXPECT_EQ(SelectedName(browser), "Plain");
                               // Puts a component into the cache, so that a later count of 0 shows
                               // it was emptied.
                               browser.GetItemGrid().GetCachedItem(0);
                               ASSERT_GT(browser.GetItemGrid().GetCacheCount(), 0);
                               // The label of the radio that is on does nothing.
                               Click(dialog, 1240, STN_CLICKED);
                               // Had the click switched the option, the cache would be empty now.
                               EXPECT_GT(browser.GetItemGrid().GetCacheCount(), 0);
                               Click(dialog, 1241, STN_CLICKED);
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kBordersSecondOptionRadioId), BST_CHECKED);
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kBordersFirstOptionRadioId), BST_UNCHECKED);
                               EXPECT_EQ(browser.GetItemGrid().GetBorderOption(), 1u);
                               // The cached components were made with the old option, so they are
                               // discarded and not reused.
                               EXPECT_EQ(browser.GetItemGrid().GetCacheCount(), 0);
                               Click(dialog, 1243, STN_CLICKED);
                               EXPECT_EQ(browser.GetItemGrid().GetDisplayMode(), kGridSingleItem);
                           })
                       .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    EXPECT_EQ(browser.GetOwnRecord().m_Option, 1u);
    std::unique_ptr<RComponentDocument> border = browser.CreateComponent();
    ASSERT_TRUE(border);
    EXPECT_EQ(border->GetComponentType(), RMBCString("Border"));
    EXPECT_EQ(BorderOptionOf(*border), 1);
}

// The test makes a border directly at the reference thumbnail size and compares it with the grid's
// thumbnail, whose two sides must both equal the direct border's height: one made 40 by 30 has to
// give 30 by 30. The placed border is compared with one made at size 0, 0 and keeps its unequal
// sides.
TEST_F(BordersBrowserTest, ThumbnailsAreSquareAndThePlacedBorderKeepsItsSize)
{
    m_Installed.Install("b.col", kBorders);
    RBordersBrowser browser(&m_Info, nullptr, false);
    m_Runner.Queue(RBordersBrowser::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               ASSERT_EQ(ResultNames(*browser.GetResults()).size(), 3u);
                               for (int index = 0; index < 3; ++index)
                               {
                                   const std::unique_ptr<RComponentDocument> made =
                                       (*browser.GetResults())[index].CreateComponent(
                                           &m_Info, 1, 0, browser.GetItemGrid().GetReferenceThumbnailSize());
                                   const std::unique_ptr<RComponentDocument> thumbnail =
                                       browser.GetItemGrid().CreateComponent(index, 1);
                                   ASSERT_TRUE(made && thumbnail);
                                   const RRealRect square = thumbnail->GetBoundingRect();
                                   EXPECT_FLOAT_EQ(square.Width(), made->GetBoundingRect().Height());
                                   EXPECT_FLOAT_EQ(square.Height(), made->GetBoundingRect().Height());
                               }
                           })
                       .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    const std::unique_ptr<RComponentDocument> border = browser.CreateComponent();
    const std::unique_ptr<RComponentDocument> made =
        (*browser.GetResults())[browser.GetItemGrid().GetCurSel()].CreateComponent(&m_Info, 0, 0, {0, 0});
    ASSERT_TRUE(border && made);
    EXPECT_FLOAT_EQ(border->GetBoundingRect().Width(), made->GetBoundingRect().Width());
    EXPECT_FLOAT_EQ(border->GetBoundingRect().Height(), made->GetBoundingRect().Height());
    // Equal sides would mean that the squaring meant for thumbnails had reached the placed border.
    EXPECT_NE(border->GetBoundingRect().Width(), border->GetBoundingRect().Height());
}

// Stars is cut from 3460 to 3000. Its tree category, 300, would have given 0, so the result shows
// that the item category is used. The record itself keeps 0, the root that was selected.
TEST_F(BordersBrowserTest, AtTheRootTheItemsOwnCategoryIsRememberedToTheThousand)
{
    m_Installed.Install("b.col", kBorders);
    RBordersBrowser browser(&m_Info, nullptr, false);
    m_Runner.Queue(RBordersBrowser::kTemplateId, RDialogScript()
                                                     .Do(
                                                         [&](CDialog& dialog)
                                                         {
                                                             char title[64] = {};
                                                             ::GetWindowText(dialog.m_hWnd, title, sizeof title);
                                                             EXPECT_STREQ(title, "Borders");
                                                             EXPECT_EQ(SelectedCode(dialog), 0);
                                                             browser.GetItemGrid().SetCurSel(2); // Stars
                                                         })
                                                     .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    EXPECT_EQ(browser.GetOwnRecord().m_Category, 0u);
    EXPECT_EQ(browser.GetOwnRecord().m_ItemId, 10u);
    EXPECT_EQ(GetRememberedBrowserCategory(), 3000u);
}

// Nothing is installed, so DoModal returns without needing a script and none is queued;
// CreateComponent then gives null.
TEST_F(BordersBrowserTest, WithoutBorderCollectionsTheBrowserEndsWithCancel)
{
    RBordersBrowser browser(&m_Info, nullptr, true);
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_FALSE(browser.CreateComponent());
}
