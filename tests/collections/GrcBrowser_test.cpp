/*
 * Drives the graphics browser dialog RGrcBrowser through scripted sessions and checks what it
 * finds, shows and hands back. A test normally installs collections, queues a script under
 * kGrcBrowserTemplate and then calls DoModal, which plays the script while the dialog's windows
 * exist. Searches run inside the message that starts them, so progress hooks are the way a test
 * acts in the middle of one. After OK the choice comes out through CreateComponent, and its
 * RGraphicBrowserContextData record is what reopens the browser on the same item. View mode,
 * remembered category and saved sort order live outside a single browser object, so one session
 * can affect the next.
 */
#include "collections/BrowserCategory.h"
#include "collections/ItemIdentity.h"
#include "collections/RGrcBrowser.h"
#include "collections/RGrcCategoryTab.h"
#include "collections/RGrcKeywordTab.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/resources/RResourceManager.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/system/StoreRoot.h"
#include "tests/collections/BrowserTestFixture.h"
#include "tests/collections/ItemComponentFixtures.h"
#include "tests/support/WindowScreenshot.h"
#include "tools/collection-builder/ClipArtManifest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Two collections sharing category 105; 7 graphics in all.
const char kFirstCollection[] = "collection 0 11\n"
                                "date 061520001200\n"
                                "category CTGR 100 10 \"Animals\"\n"
                                "category CTGR 105 11 \"Cats\"\n"
                                "category CTGR 300 30 \"Plants\"\n"
                                "category CTGR 305 31 \"Flowers\"\n"
                                "category GTFT 1 1 \"Square\"\n"
                                "category GTFT 4 2 \"Row\"\n";
// Has a later date and a higher collection number than the first, so its graphics lead in the
// newest-first order. It repeats 100 and 105, which gives the category tree duplicates to merge.
const char kSecondCollection[] = "collection 0 12\n"
                                 "date 061520011200\n"
                                 "category CTGR 100 10 \"Animals\"\n"
                                 "category CTGR 105 11 \"Cats\"\n"
                                 "category GTFT 1 1 \"Square\"\n";

// Builds the text of one graphic. The drawing is the same square each time, so items differ just
// in name, id, category and type. The name goes between quotes unescaped and must hold no quote
// itself; the closing line break lets items be joined with plain +.
std::string Item(const std::string& name, int id, int category, int type)
{
    return "item \"" + name + "\" id " + std::to_string(id) + " cat " + std::to_string(category) + " gtype " +
           std::to_string(type) +
           "\nsize 10 10\nfigure fill #20a040 stroke #000000 width 1 closed points 0 0 10 0 10 10 0 10\n";
}

// The static helpers read live windows, so they belong inside a script step, while the dialog is
// open. Tree and those built on it also need the category page to exist, which is not the case
// while the keyword page is shown.
class GrcBrowserTest : public RBrowserTest
{
protected:

    // Ids starting with 11 belong to the first collection and those with 12 to the second. Type 1
    // covers Sleepy Cat, Rose, Kitten and Zebra; type 4 covers Wild Dog, Oak and Tulip. The name
    // lists expected by the tests follow from these lines, so a graphic added here changes many of
    // them.
    void InstallSamples()
    {
        m_Installed.Install("a.col", std::string(kFirstCollection) + Item("Sleepy Cat", 1101, 105, 1) +
                                         Item("Wild Dog", 1102, 100, 4) + Item("Rose", 1103, 305, 1) +
                                         Item("Oak", 1104, 300, 4) + Item("Tulip", 1105, 305, 4));
        m_Installed.Install("b.col", std::string(kSecondCollection) + Item("Kitten", 1201, 105, 1) +
                                         Item("Zebra", 1202, 100, 1));
    }

    // A few of the clip-art package's own files, as the build makes its
    // collection; false where the package is not installed.
    bool InstallClipArt()
    {
        const std::filesystem::path package = "/usr/share/openclipart/svg";
        // The check comes before anything is written, so a false result leaves the fixture as it
        // was and the caller can install the samples instead.
        if (!std::filesystem::is_directory(package))
        {
            return false;
        }
        const char* const files[] = {
            "animals/2_dead_frogs_lumen_desig_01.svg", "food/fruit/rondelle_orange_01.svg",
            "geography/astronomy/00_moonphases_openclipa_01.svg", "decorations/sakura_01.svg",
            "food/desserts/cake_etienne_bersac_r.svg", "recreation/games/cards/two_cats_tess_brady_01.svg",
        };
        const std::filesystem::path tree = m_Folder.File("clipart");
        for (const char* file : files)
        {
            // copy_file does not create folders, so the nested folder of each file has to be made
            // first. The relative path is kept, giving the copy the same layout as the package.
            std::filesystem::create_directories((tree / file).parent_path());
            std::filesystem::copy_file(package / file, tree / file);
        }
        RClipArtReport report;
        // The manifest is built from the copied tree, so the collection holds these few files and
        // not the whole package.
        WriteBytes(m_Installed.CollectionPath("clipart.col"),
                   BuildCollection(BuildClipArtManifest(tree.string(), report), {}));
        return true;
    }

    // count graphics in category 305, named in name order.
    void InstallMany(int count)
    {
        // Starts from the first collection's text because that declares 305 and its main category
        // 300; the items added below refer to 305.
        std::string text = std::string(kFirstCollection);
        char name[16];
        for (int i = 0; i < count; ++i)
        {
            // The zero padding makes name order equal to number order up to G99999. Result i in a
            // name-ordered list is therefore the graphic with id 5000 + i, which lets a test check
            // an index by its id: index 3 is G00003 with id 5003.
            std::snprintf(name, sizeof name, "G%05d", i);
            text += Item(name, 5000 + i, 305, 1);
        }
        m_Installed.Install("m.col", text);
    }

    // The tree is a child of the page, not of the dialog, so the lookup goes through the page's
    // window.
    static HWND Tree(RGrcBrowser& browser)
    {
        return ::GetDlgItem(browser.GetCategoryPage()->m_hWnd, kGrcCategoryTreeId);
    }

    // Walks the tree with a stack instead of recursion and returns the items in the order they
    // would be read down an open tree. With 0 at the root, 100 and 300 beneath it and 105 beneath
    // 100, the visit goes 0, 100, 105, 300.
    static std::vector<HTREEITEM> TreeItems(HWND tree)
    {
        std::vector<HTREEITEM> items;
        std::vector<HTREEITEM> pending = {
            HTREEITEM(static_cast<std::uint32_t>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)))};
        while (!pending.empty())
        {
            const HTREEITEM item = pending.back();
            pending.pop_back();
            // A missing sibling or child arrives as a zero handle. Dropping it here lets both
            // pushes below go unchecked, and an empty tree simply gives an empty list.
            if (!item)
                continue;
            items.push_back(item);
            // The sibling is pushed before the child, so the child is popped first and a whole
            // branch is finished before the walk moves on to the next one.
            pending.push_back(HTREEITEM(static_cast<std::uint32_t>(
                ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, static_cast<LPARAM>(item.id)))));
            pending.push_back(HTREEITEM(static_cast<std::uint32_t>(
                ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, static_cast<LPARAM>(item.id)))));
        }
        return items;
    }

    static int Code(HWND tree, HTREEITEM item)
    {
        TVITEM data;
        // The category code is kept in the item's lParam, so that is the one field asked for.
        data.mask = TVIF_PARAM;
        data.hItem = item;
        ::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&data));
        return static_cast<int>(data.lParam);
    }

    static std::vector<int> Codes(RGrcBrowser& browser)
    {
        std::vector<int> codes;
        for (HTREEITEM item : TreeItems(Tree(browser)))
            codes.push_back(Code(Tree(browser), item));
        // Sorting makes the comparison independent of the order of branches in the tree.
        // Duplicates are kept on purpose: a category shown twice would appear twice in the list
        // and fail the check.
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    // Selects the tree item of the code, which runs its search.
    static void SelectCategory(RGrcBrowser& browser, int code)
    {
        // The search runs within the select message below and is over, finished or stopped, when
        // this method returns. Callers can therefore check results on the next line, and messages
        // posted by a progress hook have been handled by then.
        const HWND tree = Tree(browser);
        for (HTREEITEM item : TreeItems(tree))
        {
            if (Code(tree, item) == code)
            {
                ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(item.id));
                return;
            }
        }
        // Reached when no item has the code. The failure is recorded but does not end the test, so
        // the checks that follow run against the old selection and may fail as well.
        ADD_FAILURE() << "no category " << code;
    }

    // Lists the names in result order. This is the full list of hits, which during a search can be
    // longer than what the grid shows. Without a result array the list is empty.
    static std::vector<std::string> ResultNames(RGrcBrowser& browser)
    {
        std::vector<std::string> names;
        if (RArray<SearchResult>* results = browser.GetResults())
            for (int i = 0; i < results->Count(); ++i)
                names.emplace_back((*results)[i].name);
        return names;
    }

    // The caller picks a fallback that the test never stores, such as 99, so that it cannot be
    // mistaken for the value expected in the preferences.
    static std::uint32_t SavedSortOrder(std::uint32_t fallback)
    {
        std::uint32_t value = fallback;
        RCorvaneUserPreferences().GetLongValue(RMBCString("GrcSortOrder"), value);
        return value;
    }

};
} // namespace

TEST_F(GrcBrowserTest, OpensOnTheCategoryPageAndTheRootFindsEveryGraphic)
{
    InstallSamples();
    // The second argument is the graphic to edit, null for a new one. The third is a type code,
    // where 0 leaves the types unfiltered, and a nonzero fourth locks the type filter.
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    // The script has to be queued before DoModal, which plays it. Its steps capture the browser by
    // reference, so the browser must outlive the run.
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               // An ASSERT inside a step returns from that lambda alone. The
                               // script still goes on to its click, so the dialog closes even when
                               // the check fails.
                               ASSERT_NE(browser.GetCategoryPage()->m_hWnd, HWND());
                               EXPECT_TRUE(browser.GetCategoryPage()->IsWindowVisible());
                               // 105 is in both collections and shows once.
                               EXPECT_EQ(Codes(browser), (std::vector<int>{0, 100, 105, 300, 305}));
                               // Code 0 is the root. With no category remembered or recorded the
                               // browser starts there, and its opening search has already run when
                               // the first step begins: five graphics from the first collection
                               // and two from the second.
                               EXPECT_EQ(browser.GetCategoryPage()->GetSelectedCode(), 0);
                               EXPECT_EQ(ResultNames(browser).size(), 7u);
                               EXPECT_EQ(browser.GetItemGrid().GetCount(), 7);
                               EXPECT_EQ(browser.GetItemGrid().GetCurSel(), 0);
                               // Search, import and keywords.
                               EXPECT_EQ(browser.GetDlgItem(kGrcTabControlId)->SendMessage(TCM_GETITEMCOUNT),
                                         3);
                               // Both grids exist from the start and share the dialog; just the
                               // one that fits the current tab is visible.
                               EXPECT_TRUE(browser.GetItemGrid().IsWindowVisible());
                               EXPECT_FALSE(browser.GetImportGrid().IsWindowVisible());
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    // After a cancel there is no component to place, although an item was selected in the grid the
    // whole time.
    EXPECT_FALSE(browser.CreateComponent());
}

TEST_F(GrcBrowserTest, TheCategoryPageIsSavedAsAScreenshot)
{
    // The picture is richer with real clip art, but the test must also pass on a machine without
    // the package, so the samples stand in.
    if (!InstallClipArt())
    {
        InstallSamples();
    }
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    // The check asks only that the saved screenshot reports more than 100, not that it shows
    // particular pixels, since the content depends on which collection was installed.
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do([&](CDialog&)
                           { EXPECT_GT(SaveWindowScreenshot(browser.GetSafeHwnd(), "graphics-browser"), 100u); })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, CategoriesAndTypesNarrowTheSearch)
{
    InstallSamples();
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(
        kGrcBrowserTemplate,
        RDialogScript()
            .Do(
                [&](CDialog&)
                {
                    // The main category takes its subcategories; newer collection first.
                    SelectCategory(browser, 100);
                    // Within each collection the hits are in name order: Kitten and Zebra from the
                    // second, then Sleepy Cat and Wild Dog from the first. Kitten and Sleepy Cat
                    // come from subcategory 105.
                    EXPECT_EQ(ResultNames(browser),
                              (std::vector<std::string>{"Kitten", "Zebra", "Sleepy Cat", "Wild Dog"}));
                    SelectCategory(browser, 305);
                    EXPECT_EQ(ResultNames(browser), (std::vector<std::string>{"Rose", "Tulip"}));
                    // Going back to the root clears the category limit; otherwise the type filter
                    // would be combined with 305 and leave Tulip alone.
                    SelectCategory(browser, 0);
                    // Type "Row" (code 4) over everything.
                    const HWND combo = ::GetDlgItem(browser.GetCategoryPage()->m_hWnd, kGrcTypeComboId);
                    // The entry is looked up by its text, because its place in the list is not
                    // fixed here. A start index of -1 makes the search cover the whole list.
                    const int row = static_cast<int>(::SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1),
                                                                   reinterpret_cast<LPARAM>("Row")));
                    // A failed lookup gives CB_ERR, which is -1. Index 0 is refused as well, so
                    // "Row" must stand below the first entry.
                    ASSERT_GT(row, 0);
                    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
                    // CB_SETCURSEL changes the selection without notifying the parent. The
                    // notification a user's choice would cause is therefore sent by hand, and it
                    // is what starts the filtered search.
                    browser.GetCategoryPage()->SendMessage(WM_COMMAND,
                                                           MAKEWPARAM(kGrcTypeComboId, CBN_SELCHANGE),
                                                           static_cast<LPARAM>(combo.id));
                    EXPECT_EQ(ResultNames(browser), (std::vector<std::string>{"Oak", "Tulip", "Wild Dog"}));
                })
            .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, OkPlacesTheChosenItemAndEditingReopensOnIt)
{
    InstallSamples();
    // Declared outside the block so that the placed graphic outlives the first browser. The second
    // browser can then rely only on the record in the component, not on the first object.
    std::unique_ptr<RComponentDocument> placed;
    {
        RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
        m_Runner.Queue(kGrcBrowserTemplate, RDialogScript()
                                                .Do(
                                                    [&](CDialog&)
                                                    {
                                                        SelectCategory(browser, 305);
                                                        browser.GetItemGrid().SetCurSel(1); // Tulip
                                                    })
                                                .Click(IDOK));
        ASSERT_EQ(browser.DoModal(), IDOK);
        placed = browser.CreateComponent();
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->GetComponentType(), RMBCString("SquareGraphic"));
        EXPECT_TRUE(placed->GetSize() == m_Info.defaultSize);
        EXPECT_EQ(browser.GetOwnRecord().m_ItemId, 1105u);
        EXPECT_EQ(browser.GetOwnRecord().m_CollectionId, 11u);
        // The record keeps the exact category 305, while the category remembered for the next new
        // graphic is its main category 300.
        EXPECT_EQ(browser.GetOwnRecord().m_Category, 305u);
        EXPECT_EQ(GetRememberedBrowserCategory(), 300u);
    }
    RGraphicBrowserContextData record;
    // Reads the record back from the component itself, which shows that the choice was stored
    // there and not just in the browser that made it.
    record.ReadFrom(*placed);
    EXPECT_EQ(record.m_ItemId, 1105u);
    EXPECT_EQ(record.m_SortOrder, 1u);

    // Type code 1 is passed although Tulip has type 4. Editing must still find it, so the caller's
    // code may not hide the recorded graphic.
    RGrcBrowser edit(&m_Info, placed.get(), 1, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate, RDialogScript()
                                            .Do(
                                                [&](CDialog&)
                                                {
                                                    EXPECT_EQ(edit.GetCategoryPage()->GetSelectedCode(), 305);
                                                    const int index = edit.GetItemGrid().GetCurSel();
                                                    // Without a selection the index would be negative,
                                                    // so it is checked before it is used on the results.
                                                    ASSERT_GE(index, 0);
                                                    EXPECT_STREQ((*edit.GetResults())[index].name, "Tulip");
                                                })
                                            .Click(IDCANCEL));
    EXPECT_EQ(edit.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, NamesViewRecordReopensWithThePreview)
{
    InstallSamples();
    std::unique_ptr<RComponentDocument> edited = m_Servers.Make(RMBCString("SquareGraphic"));
    RGraphicBrowserContextData record;
    // Option 2 is the names view. The record is written by hand, so this covers opening from a
    // record without an earlier browser session.
    record.m_Option = 2;
    record.m_Category = 100;
    record.m_ItemId = 1202;
    record.WriteTo(*edited);
    RGrcBrowser browser(&m_Info, edited.get(), 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               EXPECT_EQ(browser.GetItemGrid().GetDisplayMode(), kGridNames);
                               EXPECT_TRUE(browser.GetPreview().IsWindowVisible());
                               EXPECT_TRUE(browser.GetPreview().IsWindowEnabled());
                               RECT grid{};
                               RECT preview{};
                               browser.GetItemGrid().GetWindowRect(&grid);
                               browser.GetPreview().GetWindowRect(&preview);
                               // Both grids narrowed: the grid and the preview share the
                               // grid's measured width.
                               RECT importGrid{};
                               browser.GetImportGrid().GetWindowRect(&importGrid);
                               // The import grid is hidden at this point but must be narrowed too,
                               // or it would cover the preview when its tab is opened.
                               EXPECT_EQ(importGrid.right - importGrid.left, grid.right - grid.left);
                               // Adding the widths gives the full span only if grid.right equals
                               // preview.left, so this one comparison rules out both a gap and an
                               // overlap. With the grid at 0 to 120 and the preview at 120 to 200,
                               // it is 120 + 80 = 200.
                               EXPECT_EQ((grid.right - grid.left) + (preview.right - preview.left),
                                         preview.right - grid.left);
                               ASSERT_NE(browser.GetPreview().GetComponent(), nullptr);
                               // Item 1202 is reselected by its id: the search of category 100
                               // gives four hits, and the grid must stand on Zebra among them.
                               EXPECT_STREQ((*browser.GetResults())[browser.GetItemGrid().GetCurSel()].name,
                                            "Zebra");
                               // The mode is read through the class, not the object. Opening a
                               // record thus also sets the view shared with later browsers.
                               EXPECT_EQ(RGrcBrowser::GetGraphicsViewMode(), 2u);
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, TypeLockDisablesTheTypeFilter)
{
    InstallSamples();
    // The fourth argument is the lock; the type code itself stays 0.
    RGrcBrowser browser(&m_Info, nullptr, 0, 1, 0);
    m_Runner.Queue(kGrcBrowserTemplate, RDialogScript()
                                            .Do(
                                                [&](CDialog&)
                                                {
                                                    const HWND combo = ::GetDlgItem(
                                                        browser.GetCategoryPage()->m_hWnd, kGrcTypeComboId);
                                                    EXPECT_FALSE(IsWindowEnabled(combo));
                                                    // A new search must not enable the filter again, so
                                                    // the combo box is checked both before and after
                                                    // one.
                                                    SelectCategory(browser, 300);
                                                    EXPECT_FALSE(IsWindowEnabled(combo));
                                                })
                                            .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, TheCallersTypeCodeSelectsItsEntry)
{
    InstallSamples();
    RGrcBrowser browser(&m_Info, nullptr, 4, 0, 0); // a row graphic
    m_Runner.Queue(
        kGrcBrowserTemplate,
        RDialogScript()
            .Do(
                [&](CDialog&) {
                    // The three type 4 graphics, the same list that choosing "Row" by hand gives
                    // at the root. Here the filter is already active in the opening search.
                    EXPECT_EQ(ResultNames(browser), (std::vector<std::string>{"Oak", "Tulip", "Wild Dog"}));
                })
            .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, SortOrderIsWrittenBackAlsoAfterCancel)
{
    InstallSamples();
    // Order 0 has to be stored before the browser is made, since the opening search already uses
    // it.
    RCorvaneUserPreferences().SetLongValue(RMBCString("GrcSortOrder"), 0);
    {
        // The block destroys the browser before the preference is read, so the check below covers
        // all it does up to the end of its life.
        RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
        m_Runner.Queue(kGrcBrowserTemplate,
                       RDialogScript()
                           .Do(
                               [&](CDialog&)
                               {
                                   // By name: the two collections' hits interleave.
                                   EXPECT_EQ(ResultNames(browser),
                                             (std::vector<std::string>{"Kitten", "Oak", "Rose", "Sleepy Cat",
                                                                       "Tulip", "Wild Dog", "Zebra"}));
                                   // Spoils the stored value while the dialog is open. If the
                                   // browser did not write its order back, the read after the
                                   // block would give 7, not 0; without this line an untouched
                                   // preference would look the same as a saved one.
                                   RCorvaneUserPreferences().SetLongValue(RMBCString("GrcSortOrder"), 7);
                               })
                           .Click(IDCANCEL));
        EXPECT_EQ(browser.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(SavedSortOrder(99), 0u);
    // Order 1 groups by collection, the newer one first, with names sorted inside each group. The
    // same seven graphics as above are expected, now with Kitten and Zebra in front.
    RCorvaneUserPreferences().SetLongValue(RMBCString("GrcSortOrder"), 1);
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               // Newest first: the second collection's graphics lead.
                               EXPECT_EQ(ResultNames(browser),
                                         (std::vector<std::string>{"Kitten", "Zebra", "Oak", "Rose",
                                                                   "Sleepy Cat", "Tulip", "Wild Dog"}));
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, RememberedCategoryIsPreselectedForANewGraphic)
{
    InstallSamples();
    // The category must be remembered before the browser opens, because it decides the opening
    // selection. Main category 300 covers Oak, and through its subcategory 305 also Rose and
    // Tulip.
    SetRememberedBrowserCategory(300);
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(
        kGrcBrowserTemplate,
        RDialogScript()
            .Do(
                [&](CDialog&)
                {
                    EXPECT_EQ(browser.GetCategoryPage()->GetSelectedCode(), 300);
                    EXPECT_EQ(ResultNames(browser), (std::vector<std::string>{"Oak", "Rose", "Tulip"}));
                })
            .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, GridShowsFiveHitsAtOnceThenGrowsByHundreds)
{
    InstallMany(250);
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    // Pairs of the hits found so far and the number of items the grid showed at that moment, one
    // pair for each progress message.
    std::vector<std::pair<WPARAM, int>> counts;
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               // Set only now, after the dialog's opening search is over. Setting
                               // it earlier would mix that search's messages into the counts.
                               browser.GetCategoryPage()->SetProgressHook(
                                   [&](WPARAM found, LPARAM)
                                   { counts.emplace_back(found, browser.GetItemGrid().GetCount()); });
                               SelectCategory(browser, 305);
                               // The hook refers to variables of this test, so it is removed as
                               // soon as the search it watches is over.
                               browser.GetCategoryPage()->SetProgressHook(nullptr);
                               // The last 50 hits do not fill a step of 100, so they must be added
                               // when the search ends.
                               EXPECT_EQ(browser.GetItemGrid().GetCount(), 250);
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    // What the grid held when each message arrived: its count before the page acted.
    ASSERT_EQ(counts.size(), 250u); // every record is a hit: one message each
    std::map<WPARAM, int> seen;
    for (const auto& [found, count] : counts)
        seen.emplace(found, count);
    // The page acts after the hook. At hit 5 it fills the grid for the first time, so message 4
    // sees 0 and message 6 sees 5. Nothing changes until hit 100, so 99 still sees 5 and 101 sees
    // 100. Message 250 sees the 200 of the last full step.
    EXPECT_EQ(seen[4], 0);
    EXPECT_EQ(seen[6], 5);
    EXPECT_EQ(seen[99], 5);
    EXPECT_EQ(seen[101], 100);
    EXPECT_EQ(seen[250], 200);
}

TEST_F(GrcBrowserTest, CancelDuringASearchStopsItAndASecondCancelCloses)
{
    InstallMany(400);
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate, RDialogScript()
                                            .Do(
                                                [&](CDialog& dialog)
                                                {
                                                    // The cancel is posted, not sent, so it is handled
                                                    // by the running search after the hook returns, as a
                                                    // user's click would be.
                                                    browser.GetCategoryPage()->SetProgressHook(
                                                        [&](WPARAM found, LPARAM)
                                                        {
                                                            if (found == 120)
                                                                dialog.PostMessage(WM_COMMAND, IDCANCEL);
                                                        });
                                                    SelectCategory(browser, 305);
                                                    browser.GetCategoryPage()->SetProgressHook(nullptr);
                                                    // The search stops at the very hit where the cancel
                                                    // was posted: record 121 is not added. The 120 found
                                                    // so far are kept.
                                                    EXPECT_EQ(ResultNames(browser).size(), 120u);
                                                    // The first cancel is used up by the search and must
                                                    // leave the dialog open. The script's own click is
                                                    // the second one, which closes it.
                                                    EXPECT_FALSE(dialog.IsModalEnded());
                                                    // The grid must show all 120 hits and not stay at
                                                    // the last full step of 100.
                                                    EXPECT_EQ(browser.GetItemGrid().GetCount(), 120);
                                                })
                                            .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, OkDuringASearchStopsItAndClosesWithTheSelection)
{
    InstallMany(400);
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate, RDialogScript().Do(
                                            [&](CDialog& dialog)
                                            {
                                                browser.GetCategoryPage()->SetProgressHook(
                                                    [&](WPARAM found, LPARAM)
                                                    {
                                                        if (found == 150)
                                                        {
                                                            // At hit 150 the grid already shows 100 items, so
                                                            // index 3 exists. It is selected before OK is
                                                            // posted, because OK closes with whatever is
                                                            // selected then.
                                                            browser.GetItemGrid().SetCurSel(3);
                                                            dialog.PostMessage(WM_COMMAND, IDOK);
                                                        }
                                                    });
                                                SelectCategory(browser, 305);
                                                // The posted OK was handled inside the search, so
                                                // the dialog has ended by the time the select call
                                                // returns. That is why this script has no closing
                                                // click.
                                                EXPECT_TRUE(dialog.IsModalEnded());
                                            }));
    EXPECT_EQ(browser.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> component = browser.CreateComponent();
    ASSERT_TRUE(component);
    // Index 3 is G00003, whose id is 5000 + 3.
    EXPECT_EQ(browser.GetOwnRecord().m_ItemId, 5003u);
}

TEST_F(GrcBrowserTest, TabClickDuringASearchIsRefusedAndTheSearchGoesOn)
{
    InstallMany(300);
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // Kept for the check after the search: a page closed and created
                               // again would have another window, even if it looked the same.
                               const HWND page = browser.GetCategoryPage()->m_hWnd;
                               browser.GetCategoryPage()->SetProgressHook(
                                   [&](WPARAM found, LPARAM)
                                   {
                                       if (found == 50)
                                       {
                                           // The notice lies on the stack and goes by pointer, so
                                           // it must be sent and not posted. The dialog therefore
                                           // handles the tab click in the middle of the search.
                                           NMHDR notice{dialog.GetDlgItem(kGrcTabControlId)->m_hWnd,
                                                        kGrcTabControlId, TCN_SELCHANGE};
                                           dialog.SendMessage(WM_NOTIFY, kGrcTabControlId,
                                                              reinterpret_cast<LPARAM>(&notice));
                                       }
                                   });
                               SelectCategory(browser, 305);
                               browser.GetCategoryPage()->SetProgressHook(nullptr);
                               // All 300 hits show that the refused click did not cut the search
                               // short at 50.
                               EXPECT_EQ(ResultNames(browser).size(), 300u);
                               EXPECT_EQ(browser.GetCategoryPage()->m_hWnd, page);
                               EXPECT_FALSE(dialog.IsModalEnded());
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, NoGraphicCollectionsEndsWithCancel)
{
    // No collection is installed and no script is queued: DoModal has to return by itself, with
    // the same result as a cancel.
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    EXPECT_FALSE(browser.CreateComponent());
}

// Uses no fixture, because reading and writing the record needs neither windows nor collections.
TEST(GraphicBrowserContextDataTest, RoundTripAndVersionZero)
{
    RGraphicBrowserContextData record;
    record.m_CollectionId = 11;
    record.m_ItemId = 1105;
    record.m_Category = 305;
    record.m_Option = 2;
    record.m_Page = kGrcKeywordPage;
    record.m_GraphicType = 3;
    record.m_KeywordField = 1;
    record.m_KeywordText = RMBCString("cat");
    record.m_NameText = RMBCString("sleepy");
    record.m_Theme = 9;
    record.m_SortOrder = 1;
    RBufferStream stream;
    // The parts listed below add up to 50 bytes, with each text taking a 4-byte length plus its
    // characters. The size is checked apart from the values, since a field added in both Write and
    // Read would still survive the round trip while changing the stored format.
    record.Write(stream);
    // base 15, page 1, string 4+3, type and two reserved 3, version 4, field 1,
    // string 4+6, theme 4, sort 1, trailer 4.
    EXPECT_EQ(stream.GetSize(), 15u + 1 + 7 + 3 + 4 + 1 + 10 + 4 + 1 + 4);
    // Writing leaves the position at the end, so the stream is rewound before the same bytes are
    // read.
    stream.SeekAbsolute(0);
    RGraphicBrowserContextData read;
    read.Read(stream);
    EXPECT_EQ(read.m_ItemId, 1105u);
    EXPECT_EQ(read.m_Option, 2u);
    EXPECT_EQ(read.m_Page, kGrcKeywordPage);
    EXPECT_EQ(read.m_GraphicType, 3u);
    EXPECT_EQ(read.m_KeywordText, RMBCString("cat"));
    EXPECT_EQ(read.m_NameText, RMBCString("sleepy"));
    EXPECT_EQ(read.m_Theme, 9u);
    EXPECT_EQ(read.m_SortOrder, 1u);

    // Version 0 ends after the version: later fields keep their values.
    RBufferStream old;
    RBrowserContextData base;
    base.m_ItemId = 7;
    base.Write(old);
    // The rest of an old record is laid down by hand after the base: page, keyword text, type, two
    // reserved bytes and the version. The casts matter because they fix how many bytes each value
    // takes.
    old << std::uint8_t(0) << RMBCString("dog") << std::uint8_t(2) << std::uint8_t(0) << std::uint8_t(0)
        << std::uint32_t(0);
    old.SeekAbsolute(0);
    RGraphicBrowserContextData kept;
    // Set beforehand to values the stream does not contain, so that the checks can tell a field
    // left alone from one reset by Read.
    kept.m_NameText = RMBCString("kept");
    kept.m_Theme = 4;
    kept.Read(old);
    EXPECT_EQ(kept.m_ItemId, 7u);
    EXPECT_EQ(kept.m_KeywordText, RMBCString("dog"));
    EXPECT_EQ(kept.m_GraphicType, 2u);
    EXPECT_EQ(kept.m_NameText, RMBCString("kept"));
    EXPECT_EQ(kept.m_Theme, 4u);
    // The position must be exactly at the end: an old record has no further fields and no trailer,
    // and trying to read them would go past its data.
    EXPECT_EQ(old.GetPosition(), old.GetSize());
}

TEST_F(GrcBrowserTest, ASelectionMadeDuringASearchSurvivesTheGridGrowing)
{
    // With 450 graphics the grid grows several times after the selection is made: at 100, 200, 300
    // and 400 hits, and once more at the end.
    InstallMany(450);
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate, RDialogScript()
                                            .Do(
                                                [&](CDialog&)
                                                {
                                                    browser.GetCategoryPage()->SetProgressHook(
                                                        [&](WPARAM found, LPARAM)
                                                        {
                                                            // At hit 50 the grid shows only its first 5 items,
                                                            // so index 2 is already there to be selected.
                                                            if (found == 50)
                                                                browser.GetItemGrid().SetCurSel(2);
                                                        });
                                                    SelectCategory(browser, 305);
                                                    browser.GetCategoryPage()->SetProgressHook(nullptr);
                                                    EXPECT_EQ(browser.GetItemGrid().GetCount(), 450);
                                                    EXPECT_EQ(browser.GetItemGrid().GetCurSel(), 2);
                                                })
                                            .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, ViewRadiosAndTheirLabelsSwitchTheGridAndTheRecordKeepsTheView)
{
    InstallSamples();
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // A click on the label of the single-item radio.
                               dialog.SendMessage(
                                   WM_COMMAND, MAKEWPARAM(kGrcSingleLabelId, STN_CLICKED),
                                   static_cast<LPARAM>(dialog.GetDlgItem(kGrcSingleLabelId)->m_hWnd.id));
                               // The label has to act for its radio button: the click reaches the
                               // dialog under the label's id, yet the radio must become checked
                               // and the former one cleared.
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kGrcSingleRadioId), BST_CHECKED);
                               EXPECT_EQ(dialog.IsDlgButtonChecked(kGrcThumbnailsRadioId), BST_UNCHECKED);
                               EXPECT_EQ(browser.GetItemGrid().GetDisplayMode(), kGridSingleItem);
                               // The modes are 0 for thumbnails, 1 for the single item and 2 for
                               // the names view. The same number is stored in the record as
                               // m_Option.
                               EXPECT_EQ(RGrcBrowser::GetGraphicsViewMode(), 1u);
                           })
                       .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    EXPECT_EQ(browser.GetOwnRecord().m_Option, 1u);

    // This browser gets no graphic and so no record. Its view can come only from the mode shared
    // between browsers.
    RGrcBrowser again(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               // The view stays for the run.
                               EXPECT_EQ(again.GetItemGrid().GetDisplayMode(), kGridSingleItem);
                           })
                       .Click(kGrcThumbnailsRadioId)
                       .Do(
                           [&](CDialog&)
                           {
                               EXPECT_EQ(again.GetItemGrid().GetDisplayMode(), kGridThumbnails);
                               // The radio changes the shared mode too, not just this grid. It
                               // also leaves the mode back at thumbnails when the test ends.
                               EXPECT_EQ(RGrcBrowser::GetGraphicsViewMode(), 0u);
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}
TEST_F(GrcBrowserTest, EscapeInThePageCancelsTheBrowser)
{
    InstallSamples();
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate, RDialogScript().Do(
                                            [&](CDialog& dialog)
                                            {
                                                ::PostMessage(Tree(browser), WM_KEYDOWN, VK_ESCAPE, 0);
                                                // MFC looks for dialog keys as messages are taken
                                                // from the queue. The key is therefore posted and
                                                // pumped; sent directly, it would go straight to the
                                                // tree and skip that step.
                                                PumpPostedMessages();
                                                // The browser closes; the page alone does not go.
                                                EXPECT_TRUE(dialog.IsModalEnded());
                                            }));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

namespace
{
// An edited graphic whose record names the keyword page.
std::unique_ptr<RComponentDocument> FoundByKeyword(ScopedServers& servers, std::uint32_t field, const char* keywords,
                                                   const char* name, std::uint32_t itemId)
{
    // The caller owns the result and has to keep it for as long as the browser that edits it,
    // which gets a plain pointer.
    std::unique_ptr<RComponentDocument> edited = servers.Make(RMBCString("SquareGraphic"));
    RGraphicBrowserContextData record;
    // This value makes the browser open on the keyword page instead of the category page.
    record.m_Page = kGrcKeywordPage;
    // Field 1 is the keyword field, as the reopening test confirms by its radio button. Tests that
    // just need the page open pass 0 with empty texts.
    record.m_KeywordField = field;
    record.m_KeywordText = RMBCString(keywords);
    record.m_NameText = RMBCString(name);
    // Id 0 matches none of the installed graphics, so callers pass it when there is nothing to
    // select again.
    record.m_ItemId = itemId;
    record.WriteTo(*edited);
    return edited;
}

std::string ControlText(CWnd* page, int id)
{
    // Holds 63 characters and the end mark; longer text is cut, which is ample for the counter and
    // button texts compared here. The zero fill makes the result an empty string when nothing is
    // written.
    char text[64] = {};
    ::GetWindowText(page->GetDlgItem(id)->m_hWnd, text, sizeof text);
    return text;
}

// The page's fields as a user leaves them, then the search button.
void SearchOnPage(RGrcKeywordTab& page, int radio, const char* text)
{
    // Checks one button and clears the others between the two ids given, so a choice left by an
    // earlier search does not remain.
    page.CheckRadioButton(kGrcNameRadioId, kGrcThemeRadioId, radio);
    // Only the name search has a text field of its own here; for any other radio the text goes
    // into the keyword field.
    page.SetDlgItemText(radio == kGrcNameRadioId ? kGrcNameTextId : kGrcKeywordTextId, text);
    // The message is sent, so the search is over when this returns, and a test can check its
    // results at once.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(kGrcKeywordSearchButtonId, BN_CLICKED));
}
} // namespace

TEST_F(GrcBrowserTest, ReopeningAGraphicFoundByKeywordRepeatsTheSearchAndReselectsIt)
{
    InstallSamples();
    // The record holds item 1102, Wild Dog. The keyword is in lower case while the category is
    // named "Animals", so the match must ignore case.
    std::unique_ptr<RComponentDocument> edited = FoundByKeyword(m_Servers, 1, "animals", "", 1102);
    RGrcBrowser browser(&m_Info, edited.get(), 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               RGrcKeywordTab* page = browser.GetKeywordPage();
                               ASSERT_NE(page->m_hWnd, HWND());
                               EXPECT_EQ(browser.GetMode(), 1);
                               // Just one page exists at a time: opening on the keywords leaves
                               // the category page without a window.
                               EXPECT_FALSE(browser.GetCategoryPage()->m_hWnd);
                               // Category names count: Animals and its Cats; newer collection first.
                               EXPECT_EQ(ResultNames(browser),
                                         (std::vector<std::string>{"Kitten", "Zebra", "Sleepy Cat", "Wild Dog"}));
                               // Wild Dog is the last of the four hits, at index 3. It must be
                               // selected by its id, since the record holds no position.
                               EXPECT_EQ(browser.GetItemGrid().GetCurSel(), 3);
                               EXPECT_EQ(ControlText(page, kGrcKeywordCounterId), "Graphics Found: 4");
                               EXPECT_EQ(ControlText(page, kGrcKeywordSearchButtonId), "Search");
                               EXPECT_EQ(page->IsDlgButtonChecked(kGrcKeywordRadioId), BST_CHECKED);
                               EXPECT_FALSE(dialog.GetDlgItem(kGrcEditButtonId)->IsWindowEnabled());
                               // Positions are 0 for the category search, 1 for import and 2 for
                               // keywords.
                               EXPECT_EQ(dialog.GetDlgItem(kGrcTabControlId)->SendMessage(TCM_GETCURSEL), 2);
                               // Moves from the recorded item to Sleepy Cat, so the record read
                               // after OK can be told from the one the browser was opened with.
                               browser.GetItemGrid().SetCurSel(2);
                           })
                       .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> component = browser.CreateComponent();
    ASSERT_TRUE(component);
    RGraphicBrowserContextData record;
    record.ReadFrom(*component);
    EXPECT_EQ(record.m_Page, kGrcKeywordPage);
    EXPECT_EQ(record.m_KeywordField, 1u);
    EXPECT_EQ(std::string(record.m_KeywordText.c_str()), "animals");
    EXPECT_EQ(record.m_ItemId, 1101u); // Sleepy Cat
    EXPECT_EQ(GetRememberedBrowserCategory(), 0u); // items of the samples hold no category word
}

TEST_F(GrcBrowserTest, KeywordSearchesShowEveryHitAndNameOrThemeSearchesEveryHundred)
{
    InstallMany(250); // all in Flowers, under Plants
    std::unique_ptr<RComponentDocument> edited = FoundByKeyword(m_Servers, 0, "", "", 0);
    RGrcBrowser browser(&m_Info, edited.get(), 0, 0, 0);
    std::map<WPARAM, int> keywordSeen, themeSeen;
    std::vector<std::string> counterTexts;
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog&)
                           {
                               RGrcKeywordTab& page = *browser.GetKeywordPage();
                               // One hook serves both searches; switching this pointer between
                               // them keeps their counts in separate maps.
                               std::map<WPARAM, int>* seen = &keywordSeen;
                               page.SetProgressHook(
                                   [&](WPARAM found, LPARAM)
                                   {
                                       seen->emplace(found, browser.GetItemGrid().GetCount());
                                       counterTexts.push_back(ControlText(&page, kGrcKeywordCounterId));
                                   });
                               // The blanks around the word must be trimmed before the search.
                               // "plants" names only the main category, yet all 250 graphics lie
                               // in its subcategory, so the whole branch has to count.
                               SearchOnPage(page, kGrcKeywordRadioId, "  plants ");
                               EXPECT_EQ(std::string(page.GetKeywordText()), "plants");
                               EXPECT_EQ(browser.GetItemGrid().GetCount(), 250);
                               // The theme field with no themes installed takes every theme.
                               page.SetDlgItemText(kGrcKeywordTextId, "");
                               // Switched before the theme search starts, or its first messages
                               // would be dropped: emplace keeps the value already stored for a
                               // number.
                               seen = &themeSeen;
                               page.CheckRadioButton(kGrcNameRadioId, kGrcThemeRadioId, kGrcThemeRadioId);
                               page.SendMessage(WM_COMMAND, MAKEWPARAM(kGrcKeywordSearchButtonId, BN_CLICKED));
                               page.SetProgressHook(nullptr);
                               EXPECT_EQ(browser.GetItemGrid().GetCount(), 250);
                               EXPECT_EQ(ControlText(&page, kGrcKeywordCounterId), "Graphics Found: 250");
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
    // What the grid held when each message arrived: its count before the page acted.
    EXPECT_EQ(keywordSeen[2], 1);
    // In a keyword search each hit goes into the grid at once, so a message sees all hits but the
    // newest: 149 at hit 150.
    EXPECT_EQ(keywordSeen[150], 149);
    // A theme search has no early step of five. The grid is still empty at hit 2, holds 100 at hit
    // 150 and 200 at hit 250, and gets the last 50 when the search ends.
    EXPECT_EQ(themeSeen[2], 0);
    EXPECT_EQ(themeSeen[150], 100);
    EXPECT_EQ(themeSeen[250], 200);
    // The counter is written when its number changes, and only then.
    EXPECT_EQ(counterTexts[1], "Graphics Found: 1");
}

TEST_F(GrcBrowserTest, KeywordPageFieldsFollowTheFocusAndEnterSearches)
{
    InstallSamples();
    std::unique_ptr<RComponentDocument> edited = FoundByKeyword(m_Servers, 0, "", "", 0);
    RGrcBrowser browser(&m_Info, edited.get(), 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               RGrcKeywordTab& page = *browser.GetKeywordPage();
                               page.SendMessage(WM_COMMAND, MAKEWPARAM(kGrcThemeRadioId, BN_CLICKED));
                               // Clicking a radio moves the focus to the field it belongs to. The
                               // lines below test the other direction, where focus in a field
                               // checks its radio and clears the previous one.
                               EXPECT_EQ(::GetFocus(), page.GetDlgItem(kGrcThemeComboId)->m_hWnd);
                               EXPECT_EQ(page.IsDlgButtonChecked(kGrcThemeRadioId), BST_CHECKED);
                               const HWND keywords = page.GetDlgItem(kGrcKeywordTextId)->m_hWnd;
                               ::SetWindowText(keywords, "cats");
                               ::SetFocus(keywords);
                               EXPECT_EQ(page.IsDlgButtonChecked(kGrcKeywordRadioId), BST_CHECKED);
                               EXPECT_EQ(page.IsDlgButtonChecked(kGrcThemeRadioId), BST_UNCHECKED);
                               // Focus moves keep what was typed.
                               EXPECT_EQ(ControlText(&page, kGrcKeywordTextId), "cats");
                               MSG enter{};
                               enter.hwnd = keywords;
                               enter.message = WM_KEYDOWN;
                               enter.wParam = VK_RETURN;
                               // Passes the key through the same chain of windows that MFC uses
                               // before dispatching a message. True means that the page took it.
                               EXPECT_TRUE(CWnd::WalkPreTranslateTree(HWND(), &enter));
                               // Enter would normally press the dialog's default button. On this
                               // page it must start the search and leave the dialog open.
                               EXPECT_FALSE(dialog.IsModalEnded());
                               // "cats" matches category 105, which exists in both collections, so
                               // there is one hit from each, the newer collection first.
                               EXPECT_EQ(ResultNames(browser), (std::vector<std::string>{"Kitten", "Sleepy Cat"}));
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, StopCancelAndOkActDuringANameSearchWithFewHits)
{
    InstallMany(1000);
    // Four ways to interrupt, each with a fresh graphic and browser so that no state of a stopped
    // search reaches the next round. The button that starts a search also stops it.
    for (const int action : {kGrcKeywordSearchButtonId, IDCANCEL, VK_ESCAPE, IDOK})
    {
        // The checks are shared by all four rounds, so a failure has to name the action it belongs
        // to.
        SCOPED_TRACE(action);
        std::unique_ptr<RComponentDocument> edited = FoundByKeyword(m_Servers, 0, "", "", 0);
        RGrcBrowser browser(&m_Info, edited.get(), 0, 0, 0);
        LPARAM lastVisited = 0;
        m_Runner.Queue(
            kGrcBrowserTemplate,
            RDialogScript().Do(
                [&](CDialog& dialog)
                {
                    RGrcKeywordTab& page = *browser.GetKeywordPage();
                    page.SetProgressHook(
                        [&](WPARAM, LPARAM visited)
                        {
                            lastVisited = visited;
                            // Counts the graphics visited, not the hits. With so few hits, an
                            // interruption must not have to wait for the next hit to be noticed.
                            if (visited != 200)
                                return;
                            if (action == VK_ESCAPE)
                            {
                                // Escape goes to the page as a key press, since the focus is in
                                // the page, while the other actions arrive as commands.
                                page.PostMessage(WM_KEYDOWN, VK_ESCAPE);
                            }
                            else if (action == IDOK)
                            {
                                // A click on OK takes the focus out of the page.
                                dialog.GetDlgItem(IDOK)->SetFocus();
                                dialog.PostMessage(WM_COMMAND, IDOK);
                            }
                            else
                            {
                                // Cancel belongs to the dialog and the stop button to the page, so
                                // the same command form is sent to different windows.
                                CWnd* target = action == IDCANCEL ? static_cast<CWnd*>(&dialog) : &page;
                                target->PostMessage(WM_COMMAND, MAKEWPARAM(action, BN_CLICKED));
                            }
                        });
                    // G00000 to G00009 of 1000.
                    SearchOnPage(page, kGrcNameRadioId, "g0000");
                    // Interrupted at 200, the search may look at some more graphics before it
                    // reacts, but it must stop by 250 and not run through all 1000.
                    EXPECT_LE(lastVisited, 250);
                    // OK stops the search and closes the dialog. The other three only stop the
                    // search.
                    EXPECT_EQ(dialog.IsModalEnded(), action == IDOK);
                    if (action != IDOK)
                    {
                        page.SetProgressHook(nullptr);
                        EXPECT_FALSE(page.IsSearching());
                        // The dialog is still open after those three actions and the script has no
                        // click, so it is ended here to let DoModal return.
                        dialog.EndDialog(IDCANCEL);
                    }
                }));
        // A name search shows its hits by the hundred: at OK none is shown
        // yet, so nothing is chosen.
        EXPECT_EQ(browser.DoModal(), IDCANCEL);
        // The name has 10 matches at most, far from the first step of 100, so the grid is still
        // empty when OK arrives. Closing without a selection gives no component.
        EXPECT_FALSE(browser.CreateComponent());
    }
}

TEST_F(GrcBrowserTest, ATabClickDuringAKeywordSearchIsRefused)
{
    InstallMany(300);
    std::unique_ptr<RComponentDocument> edited = FoundByKeyword(m_Servers, 0, "", "", 0);
    RGrcBrowser browser(&m_Info, edited.get(), 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               RGrcKeywordTab& page = *browser.GetKeywordPage();
                               page.SetProgressHook(
                                   [&](WPARAM found, LPARAM)
                                   {
                                       if (found == 50)
                                       {
                                           // A real tab control has already moved its selection
                                           // when it reports the change. TCM_SETCURSEL reproduces
                                           // that, so the browser has to put the selection back
                                           // besides ignoring the notice.
                                           dialog.GetDlgItem(kGrcTabControlId)->SendMessage(TCM_SETCURSEL, 0);
                                           NMHDR notice{dialog.GetDlgItem(kGrcTabControlId)->m_hWnd,
                                                        kGrcTabControlId, TCN_SELCHANGE};
                                           dialog.SendMessage(WM_NOTIFY, kGrcTabControlId,
                                                              reinterpret_cast<LPARAM>(&notice));
                                       }
                                   });
                               SearchOnPage(page, kGrcKeywordRadioId, "flowers");
                               page.SetProgressHook(nullptr);
                               EXPECT_EQ(ResultNames(browser).size(), 300u);
                               EXPECT_EQ(browser.GetMode(), 1);
                               EXPECT_TRUE(page.m_hWnd);
                               EXPECT_EQ(dialog.GetDlgItem(kGrcTabControlId)->SendMessage(TCM_GETCURSEL), 2)
                                   << "the keyword tab stays selected";
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}

TEST_F(GrcBrowserTest, DoubleClickOnAnItemIsOk)
{
    InstallSamples();
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript().Do(
                       [&](CDialog& dialog)
                       {
                           // Which graphic stands at index 2 depends on the sort order, so the
                           // checks below compare the two records instead of naming an item.
                           browser.GetItemGrid().SetCurSel(2);
                           dialog.SendMessage(WM_COMMAND, MAKEWPARAM(kGrcItemGridId, LBN_DBLCLK),
                                              static_cast<LPARAM>(browser.GetItemGrid().m_hWnd.id));
                           EXPECT_TRUE(dialog.IsModalEnded());
                       }));
    ASSERT_EQ(browser.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> component = browser.CreateComponent();
    ASSERT_TRUE(component);
    RGraphicBrowserContextData record;
    record.ReadFrom(*component);
    EXPECT_EQ(record.m_ItemId, browser.GetOwnRecord().m_ItemId);
    // Two empty records would also be equal, so the id must be nonzero as well.
    EXPECT_NE(record.m_ItemId, 0u);
}

namespace
{
// Acts like a click: TCM_SETCURSEL moves the selection but sends no notice, so the notice follows
// by hand. The position counts the tabs present, so the keywords are at 2 normally and at 1 under
// the type lock.
void ClickTab(CDialog& dialog, int position)
{
    CWnd* tabs = dialog.GetDlgItem(kGrcTabControlId);
    tabs->SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(position));
    NMHDR notice{tabs->m_hWnd, kGrcTabControlId, TCN_SELCHANGE};
    dialog.SendMessage(WM_NOTIFY, kGrcTabControlId, reinterpret_cast<LPARAM>(&notice));
    // Lets anything posted while the tabs change be handled before the caller looks at the new
    // page.
    PumpPostedMessages();
}
} // namespace

TEST_F(GrcBrowserTest, TheKeywordsTabOpensTheKeywordPageWhoseChoiceReopensThere)
{
    InstallSamples();
    RGrcBrowser browser(&m_Info, nullptr, 0, 0, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               ClickTab(dialog, 2);
                               ASSERT_EQ(browser.GetMode(), 1);
                               RGrcKeywordTab& page = *browser.GetKeywordPage();
                               ASSERT_TRUE(page.m_hWnd);
                               EXPECT_TRUE(page.IsWindowVisible());
                               EXPECT_FALSE(browser.GetCategoryPage()->m_hWnd);
                               SearchOnPage(page, kGrcKeywordRadioId, "animals");
                               EXPECT_EQ(ResultNames(browser).size(), 4u);
                               ClickTab(dialog, 0);
                               EXPECT_EQ(browser.GetMode(), 0);
                               // The page object stays and its window goes, so the reference taken
                               // above is still usable after the switch.
                               EXPECT_FALSE(page.m_hWnd);
                               ClickTab(dialog, 2);
                               ASSERT_EQ(browser.GetMode(), 1);
                               // The page has a new window after the second switch, so its fields
                               // are filled in and the search is run again.
                               SearchOnPage(*browser.GetKeywordPage(), kGrcKeywordRadioId, "animals");
                               // Clicked, the grid takes the focus from the page, where OK would search.
                               browser.GetItemGrid().SetFocus();
                               browser.GetItemGrid().SetCurSel(1);
                           })
                       .Click(IDOK));
    ASSERT_EQ(browser.DoModal(), IDOK);
    std::unique_ptr<RComponentDocument> component = browser.CreateComponent();
    ASSERT_TRUE(component);
    RGraphicBrowserContextData record;
    record.ReadFrom(*component);
    EXPECT_EQ(record.m_Page, kGrcKeywordPage);
    // The text typed on the page is saved with the choice, so editing this graphic later can
    // repeat the search.
    EXPECT_EQ(std::string(record.m_KeywordText.c_str()), "animals");
}

TEST_F(GrcBrowserTest, UnderTheTypeLockTheKeywordsTabIsSecond)
{
    InstallSamples();
    RGrcBrowser browser(&m_Info, nullptr, 0, 1, 0);
    m_Runner.Queue(kGrcBrowserTemplate,
                   RDialogScript()
                       .Do(
                           [&](CDialog& dialog)
                           {
                               // One tab fewer than the three shown without the lock. The keywords
                               // move up from position 2 to 1, so the browser must not take a
                               // position for a fixed page number.
                               EXPECT_EQ(dialog.GetDlgItem(kGrcTabControlId)->SendMessage(TCM_GETITEMCOUNT), 2);
                               ClickTab(dialog, 1);
                               EXPECT_EQ(browser.GetMode(), 1);
                               EXPECT_TRUE(browser.GetKeywordPage()->m_hWnd);
                           })
                       .Click(IDCANCEL));
    EXPECT_EQ(browser.DoModal(), IDCANCEL);
}
