/*
 * Runs the lines browser as a real modal dialog on a small collection and checks what it shows
 * when it opens and what it leaves behind when it closes. A test installs the collection, may
 * prepare a line holding a stored browser record, and queues a script under the dialog's template
 * id; DoModal then plays that script. Checks inside the script read the live controls, while those
 * after DoModal read the new component, the browser's own record or the remembered category. The
 * script has to be queued before DoModal, except in the last test, where the dialog closes by
 * itself.
 */
#include "collections/CategoryTree.h"
#include "collections/RLinesBrowser.h"
#include "tests/collections/BrowserTestFixture.h"

#include <gtest/gtest.h>

namespace
{
// Dots is filed under 510 but also appears when 500 is selected, so 510 acts as a child of 500.
// Wave carries an item category, 1234, that differs from its tree category, 600, which lets the
// root test tell the two apart.
const char kLines[] = "collection 4 61\n"
                      "category CTLN 500 1 \"Simple\"\n"
                      "category CTLN 510 2 \"Dotted\"\n"
                      "category CTLN 600 3 \"Fancy\"\n"
                      "item Dots id 17 cat 510\nsize 600 25\nfigure fill none stroke #000000 width 4 points 0 12 600 12\n"
                      "item Rule id 18 cat 500\nsize 600 25\nfigure fill none stroke #000000 width 2 points 0 12 600 12\n"
                      "item Wave id 19 cat 600 itemcat 1234\nsize 600 25\n"
                      "figure fill none stroke #2040c0 width 3 points 0 12 150 0 300 24 450 0 600 12\n";

class LinesBrowserTest : public RBrowserTest
{
protected:
    // Makes a line as if an earlier browser had produced it. The component type sets the
    // orientation on reopening, the option sets the view, and the item and category set the
    // selections. The collection id and the vertical flag are not set here, so tests that check
    // them see what the browser itself filled in.
    std::unique_ptr<RComponentDocument> StoredLine(const char* type, std::uint32_t option, std::uint32_t item,
                                                   std::uint16_t category)
    {
        std::unique_ptr<RComponentDocument> line = m_Servers.Make(RMBCString(type));
        RLineBrowserContextData record;
        record.m_Option = option;
        record.m_ItemId = item;
        record.m_Category = category;
        record.WriteRecordTo(*line, RLineBrowserContextData::kRecordTag);
        return line;
    }

    // Returns the category code of the tree's selected entry; 0 is the root.
    static int SelectedCode(CDialog& dialog)
    {
        const HWND tree = ::GetDlgItem(dialog.m_hWnd, kLinesTreeId);
        return GetTreeItemCode(tree,
                               HTREEITEM(static_cast<std::uint32_t>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0))));
    }

    // Sends the dialog the notification a control would send, without touching the control. A
    // radio button's state therefore changes only if the dialog's handler changes it. STN_CLICKED
    // and BN_CLICKED are both 0, so the handler tells a label from a button by its id.
    static void Click(CDialog& dialog, int id, WORD code = BN_CLICKED)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code));
    }

    // The grid's selection is an index into the current results, so both must be read while they
    // belong together. A negative index means no selection and gives an empty name.
    static std::string SelectedName(RLinesBrowser& browser)
    {
        const int index = browser.GetItemGrid().GetCurSel();
        return index < 0 ? std::string() : std::string((*browser.GetResults())[index].name);
    }
};
} // namespace

// The stored record asks for option 1, item 17 and category 500. The item itself is in 510, so the
// test also shows that the browser reopens on the stored category and not on the item's own.
TEST_F(LinesBrowserTest, EditingALineReopensOnItsItemCategoryAndLayout)
{
    m_Installed.Install("l.col", kLines);
    std::unique_ptr<RComponentDocument> edited = StoredLine("VerticalLine", 1, 17, 500);
    RLinesBrowser browser(&m_Info, edited.get(), true);
    // The script's lambda refers to the browser, so the browser must stay alive until DoModal has
    // returned.
    m_Runner.Queue(RLinesBrowser::kTemplateId,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kLinesVerticalRadioId), BST_CHECKED);
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kLinesSingleRadioId), BST_CHECKED);
                               EXPECT_EQ(SelectedCode(dialog), 500);
                               // Both items are listed although just Rule is filed directly under
                               // 500; Dots comes in from 510.
                               EXPECT_EQ(ResultNames(*browser.GetResults()), (std::vector<std::string>{"Dots", "Rule"}));
                               EXPECT_EQ(SelectedName(browser), "Dots");
                               EXPECT_EQ(browser.GetNameList().GetCurSel(), 0);
                               EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
                           })
                       .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    // The component is asked for after the dialog has closed with OK. It is a new line with its
    // own record, which is read back below in place of the edited one.
    std::unique_ptr<RComponentDocument> line = browser.CreateComponent();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetComponentType(), RMBCString("VerticalLine"));
    EXPECT_EQ(line->GetUIContextData().ReadRecord(RLineBrowserContextData::kRecordTag).GetSize(),
              RLineBrowserContextData::kSize);
    RLineBrowserContextData record;
    record.ReadRecordFrom(*line, RLineBrowserContextData::kRecordTag);
    EXPECT_EQ(record.m_ItemId, 17u);
    // The number comes from the first line of the manifest; the edited line's record was never
    // given it.
    EXPECT_EQ(record.m_CollectionId, 61u);
    EXPECT_EQ(record.m_Category, 500u);
    EXPECT_EQ(record.m_Option, 1u);
    EXPECT_EQ(record.m_Vertical, 1u);
    EXPECT_EQ(GetRememberedBrowserCategory(), 500u);
}

// The edited line is horizontal and the script switches to vertical through the labels, so the
// type of the new line shows that the dialog's state wins over the edited component.
TEST_F(LinesBrowserTest, TheOrientationChosenDecidesTheLineMade)
{
    m_Installed.Install("l.col", kLines);
    std::unique_ptr<RComponentDocument> edited = StoredLine("HorizontalLine", 0, 18, 500);
    RLinesBrowser browser(&m_Info, edited.get(), false);
    m_Runner.Queue(RLinesBrowser::kTemplateId, RDialogScript()
                                                   .Do(
                                                       [&](CDialog& dialog)
                                                       {
                                                           // The label of the radio that is on does nothing.
                                                           Click(dialog, 1244, STN_CLICKED);
                                                           EXPECT_EQ(dialog.IsDlgButtonChecked(kLinesHorizontalRadioId),
                                                                     BST_CHECKED);
                                                           // The dialog has to set one radio and clear the
                                                           // other itself, because a click on a label does not
                                                           // move the buttons' check marks; hence both are
                                                           // checked.
                                                           Click(dialog, 1245, STN_CLICKED);
                                                           EXPECT_EQ(dialog.IsDlgButtonChecked(kLinesVerticalRadioId),
                                                                     BST_CHECKED);
                                                           EXPECT_EQ(dialog.IsDlgButtonChecked(kLinesHorizontalRadioId),
                                                                     BST_UNCHECKED);
                                                       })
                                                   .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> line = browser.CreateComponent();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetComponentType(), RMBCString("VerticalLine"));
}

TEST_F(LinesBrowserTest, TheNamesViewNarrowsTheGridShowsThePreviewAndIsKept)
{
    m_Installed.Install("l.col", kLines);
    // Option 2 is the names view, so neither the thumbnails radio nor the single one is on when
    // the dialog opens.
    std::unique_ptr<RComponentDocument> edited = StoredLine("HorizontalLine", 2, 18, 500);
    std::unique_ptr<RComponentDocument> confirmed;
    int fullWidth = 0;
    {
        RLinesBrowser browser(&m_Info, edited.get(), false);
        m_Runner.Queue(RLinesBrowser::kTemplateId,
                       RDialogScript()
                           .Do(
                               [&](CDialog& dialog)
                               {
                                   EXPECT_EQ(dialog.IsDlgButtonChecked(kLinesThumbnailsRadioId), BST_UNCHECKED);
                                   EXPECT_EQ(dialog.IsDlgButtonChecked(kLinesSingleRadioId), BST_UNCHECKED);
                                   EXPECT_EQ(browser.GetItemGrid().GetDisplayMode(), kGridNames);
                                   EXPECT_TRUE(browser.GetPreview().IsWindowVisible());
                                   EXPECT_EQ(SelectedName(browser), "Rule");
                                   RECT grid{}, preview{};
                                   browser.GetItemGrid().GetWindowRect(&grid);
                                   browser.GetPreview().GetWindowRect(&preview);
                                   // The narrowed width and the preview's rectangle are taken
                                   // before the switch to thumbnails, which hides the preview and
                                   // widens the grid.
                                   const int narrowed = grid.right - grid.left;
                                   Click(dialog, kLinesThumbnailsRadioId);
                                   EXPECT_FALSE(browser.GetPreview().IsWindowVisible());
                                   browser.GetItemGrid().GetWindowRect(&grid);
                                   fullWidth = grid.right - grid.left;
                                   // The preview and a gap of one pixel account for the lost
                                   // width: with a full width of 400 and a preview of 120, the
                                   // narrowed grid would be 279 wide.
                                   EXPECT_EQ(narrowed, fullWidth - (preview.right - preview.left) - 1);
                               })
                           .Click(IDCANCEL));
        // The script left the browser in the thumbnails view, but cancelling must not write that
        // to the edited line, which the second browser reads next.
        EXPECT_EQ(browser.DoModal(), IDCANCEL);
    }
    // Confirmed in the names view, it reopens in it.
    RLinesBrowser browser(&m_Info, edited.get(), false);
    // This script just confirms, so the option 2 checked below can come only from the record of
    // the edited line.
    m_Runner.Queue(RLinesBrowser::kTemplateId, RDialogScript().Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    EXPECT_EQ(browser.GetOwnRecord().m_Option, 2u);
}

TEST_F(LinesBrowserTest, AtTheRootTheItemsOwnCategoryIsRememberedToTheThousand)
{
    m_Installed.Install("l.col", kLines);
    // With no line to edit there is no stored category, so the browser opens at the root and lists
    // the items of all categories.
    RLinesBrowser browser(&m_Info, nullptr, false);
    m_Runner.Queue(RLinesBrowser::kTemplateId, RDialogScript()
                                                   .Do(
                                                       [&](CDialog& dialog)
                                                       {
                                                           EXPECT_EQ(SelectedCode(dialog), 0);
                                                           EXPECT_EQ(ResultNames(*browser.GetResults()).size(), 3u);
                                                           // Indexes follow the result order Dots, Rule, Wave,
                                                           // so 2 is the last item.
                                                           browser.GetItemGrid().SetCurSel(2); // Wave
                                                       })
                                                   .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    // The record keeps the tree selection, 0 for the root. The remembered category is taken from
    // the item instead: Wave's item category 1234 is cut down to 1000, and its tree category 600
    // plays no part. In the first test, with 500 selected, 500 itself was remembered.
    EXPECT_EQ(browser.GetOwnRecord().m_Category, 0u);
    EXPECT_EQ(browser.GetOwnRecord().m_ItemId, 19u);
    EXPECT_EQ(GetRememberedBrowserCategory(), 1000u);
    std::unique_ptr<RComponentDocument> line = browser.CreateComponent();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetComponentType(), RMBCString("HorizontalLine"));
}

// Nothing is installed and no script is queued, so DoModal has to return without input.
// CreateComponent then gives a null pointer, which a caller must expect after a cancel.
TEST_F(LinesBrowserTest, WithoutLineCollectionsTheBrowserEndsWithCancel)
{
    // It ends in its deferred set-up, before any script would run.
    RLinesBrowser browser(&m_Info, nullptr, false);
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_FALSE(browser.CreateComponent());
}
