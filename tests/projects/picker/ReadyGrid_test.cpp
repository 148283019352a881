/*
 * Runs the ready-made grid and the preview control in real windows over a small collection file
 * written for each test. The fixture builds and opens the file, searches it and keeps the address
 * of the result array, which the controls then receive through SetResults. Drawing is triggered by
 * handing the grid the request a list box would send, and the outcome is read back from the
 * remembered selection rectangle. Further tests cover the fitting arithmetic, the name tip shown
 * while scrolling, and items whose data in the file is damaged.
 */
#include "projects/picker/RPPreviewCtrl.h"
#include "projects/picker/RReadyGridCtrl.h"

#include "collections/RCollectionSearcher.h"
#include "collections/RReadymadeSearchCollection.h"
#include "framework/images/RBitmapImage.h"
#include "platform/controls/ScrollBars.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"
#include "tests/collections/CollectionFixtures.h"
#include "tests/platform/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

using namespace control_test;

namespace
{
constexpr int kGridId = 1099;

// Sixteen ready-mades; the first two have pictures and belong to kits 0x10071
// and 72, the others have no thumbnail.
std::string ReadyMadesManifest()
{
    std::string text = "collection 3 1003\n"
                       "item \"Party Card\" id 65607 projtype 4\npicture 24 32 #ffe0e0\n"
                       "item \"Big Sign\" id 72 projtype 1\npicture 400 100 #e0ffe0\n";
    // Adds fourteen more items, named and numbered 102 to 115, so that the grid holds sixteen.
    for (int i = 2; i < 16; ++i)
        text += "item \"Plain " + std::to_string(100 + i) + "\" id " + std::to_string(100 + i) + " projtype 1\n";
    return text;
}

// Owns the chain that the controls read from: folder, storage, collections, searcher. Each link
// refers to the one before it, and members are destroyed in reverse order, so the searcher goes
// before the collections and the storage before the folder that holds its file.
class ReadyGridTest : public RControlFixture
{
protected:
    ReadyGridTest()
    {
        // The window class must exist before Attach creates a window of it.
        RGridCtrlBase::RegisterWindowClass();
        m_Storage = BuildAndOpen(m_Folder, "r.col", ReadyMadesManifest());
        m_Collections.Append(m_Storage.get());
        m_Searcher = std::make_unique<RCollectionSearcher<RReadymadeSearchCollection>>(m_Collections);
        RReadymadeSearchCriteria criteria;
        // Types 1 and 4 are the two used in the manifest, so the search finds all sixteen items.
        // The criteria keep a pointer to this list, which is therefore a member and not a local of
        // the constructor.
        m_Types.Append(1);
        m_Types.Append(4);
        criteria.m_pProjectTypes = &m_Types;
        m_Searcher->SetCriteria(criteria);
        m_pResults = &m_Searcher->Search(0);
    }

    // A failed assertion here leaves this helper but not the calling test, which then goes on with
    // an unattached grid.
    void Attach(RReadyGridCtrl& grid, RECT rect = RECT{0, 0, 300, 240})
    {
        ASSERT_TRUE(grid.SubclassWindow(Make(kGridWindowClass, WS_VSCROLL, kGridId, rect)));
    }

    // Looks an item up by name, so the tests need not know the order in which the search delivers
    // its results. Gives -1 when the name is missing.
    static int IndexOf(const RArray<SearchResult>& results, const char* name)
    {
        for (int i = 0; i < results.Count(); ++i)
            if (RMBCString(results[i].name) == RMBCString(name))
                return i;
        return -1;
    }

    // Asks the grid for the names instead, so the grid must have its results by then.
    int IndexOf(RReadyGridCtrl& grid, const char* name) const
    {
        for (int i = 0; i < m_pResults->Count(); ++i)
            if (grid.GetItemName(i) == RMBCString(name))
                return i;
        return -1;
    }

    // Plays the part of the list box: fills an owner-draw request and calls DrawItem directly,
    // without waiting for a paint message. The index may lie past the last item, which one test
    // relies on.
    static void Draw(RReadyGridCtrl& grid, int index, UINT action, UINT state = 0)
    {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.itemID = static_cast<UINT>(index);
        item.itemAction = action;
        item.itemState = state;
        item.hwndItem = grid.m_hWnd;
        item.hDC = GetDC(grid.m_hWnd);
        grid.GetItemRect(index, &item.rcItem);
        grid.DrawItem(&item);
        ReleaseDC(grid.m_hWnd, item.hDC);
    }

    RTestFolder m_Folder;
    std::unique_ptr<RChunkStorage> m_Storage;
    RArray<RChunkStorage*> m_Collections;
    RArray<std::uint32_t> m_Types;
    std::unique_ptr<RCollectionSearcher<RReadymadeSearchCollection>> m_Searcher;
    RArray<SearchResult>* m_pResults = nullptr;
};
} // namespace

TEST_F(ReadyGridTest, ItemsGiveTheirIdsKitsAndEmbeddedThumbnails)
{
    RReadyGridCtrl grid;
    Attach(grid);
    grid.SetResults(m_pResults);
    ASSERT_EQ(grid.GetCount(), 16);
    EXPECT_EQ(grid.GetCurSel(), -1);

    const int card = IndexOf(grid, "Party Card");
    ASSERT_NE(card, -1);
    // The header keeps the item's project type as its own id.
    EXPECT_EQ(grid.GetItemId(card), 4);
    // The manifest id 65607 is 65536 + 71, and the kit id is the part below 65536.
    EXPECT_EQ(grid.GetItemKitId(card), 71);
    const std::unique_ptr<RChunkStorage> storage = grid.OpenItemStorage(card);
    const std::unique_ptr<RBitmapImage> thumbnail = RReadyGridCtrl::LoadThumbnail((*m_pResults)[card]);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetWidthInPixels(), 24u);
    EXPECT_EQ(thumbnail->GetHeightInPixels(), 32u);

    const int plain = IndexOf(grid, "Plain 105");
    EXPECT_EQ(grid.GetItemId(plain), 1);
    // An item without a picture gives null, not an exception.
    EXPECT_EQ(RReadyGridCtrl::LoadThumbnail((*m_pResults)[plain]), nullptr);
}

TEST(ReadyGridFitTest, ThumbnailsShrinkToTheAreaButNeverGrow)
{
    struct Case
    {
        RIntRect area, rect, expected;
    };
    // The small picture keeps its size and is centred: left is 10 + (100 - 20) / 2 = 50. The wide
    // one is scaled by 100 / 400 to 100 x 25, which leaves 75 rows and a top of 37.5. The tall one
    // is scaled by 50 / 200 to 25 x 50.
    const Case cases[] = {
        {{10, 10, 110, 110}, {0, 0, 20, 40}, {50, 40, 70, 80}},     // small: own size, centred
        {{0, 0, 100, 100}, {0, 0, 400, 100}, {0, 38, 100, 63}},     // wide: shrunk by width
        {{0, 0, 100, 50}, {0, 0, 100, 200}, {38, 0, 63, 50}},       // tall: shrunk by height
        {{0, 0, 100, 100}, {0, 0, 0, 0}, {50, 50, 50, 50}},         // empty stays empty
    };
    for (const Case& test : cases)
    {
        // Packs both sides into one number, so 400 x 100 is traced as 400100.
        SCOPED_TRACE(test.rect.Width() * 1000 + test.rect.Height());
        const RIntRect fitted = RReadyGridCtrl::FitRect(test.area, test.rect);
        EXPECT_EQ(fitted.Width(), test.expected.Width());
        EXPECT_EQ(fitted.Height(), test.expected.Height());
        // Sizes must match exactly, but a centre such as 37.5 can round either way, so the
        // position may be off by one.
        EXPECT_NEAR(fitted.left, test.expected.left, 1);
        EXPECT_NEAR(fitted.top, test.expected.top, 1);
    }
}

TEST_F(ReadyGridTest, SelectionRememberedAndCellsBeyondTheResultsIgnored)
{
    RReadyGridCtrl grid;
    Attach(grid);
    // No results: nothing is drawn, whatever cell is asked for.
    Draw(grid, 0, ODA_DRAWENTIRE, ODS_SELECTED);
    EXPECT_TRUE(grid.GetSelectionRect().IsEmpty());

    grid.SetResults(m_pResults);
    grid.SizeCellsToClient(2, 2);
    const int card = IndexOf(grid, "Party Card");
    Draw(grid, card, ODA_DRAWENTIRE, ODS_SELECTED);
    RECT cell{};
    grid.GetItemRect(card, &cell);
    // A font height can be negative in Windows, so its size alone is used as the margin. The area
    // below repeats the cell layout of the grid, with one margin at the left, top and right and
    // two at the bottom; a change to that layout must be made here too.
    const int h = std::abs(grid.GetNameFont().height);
    const RIntRect area(cell.left + h, cell.top + h, cell.right - h, cell.bottom - 2 * h);
    const RIntRect selected = grid.GetSelectionRect();
    EXPECT_EQ(selected, RReadyGridCtrl::FitRect(area, RIntRect(0, 0, 24, 32)));

    // A selection change to the sign remembers the sign's (shrunk) thumbnail.
    const int sign = IndexOf(grid, "Big Sign");
    // Moving a selection takes two requests, first the old cell without the selected state and
    // then the new one with it. The rectangle must end up as that of the second cell.
    Draw(grid, card, ODA_SELECT, 0);
    Draw(grid, sign, ODA_SELECT, ODS_SELECTED);
    EXPECT_NE(grid.GetSelectionRect(), selected);
    EXPECT_LE(grid.GetSelectionRect().Width(), area.Width());

    // The valid indexes are 0 to 15, so this request is ignored and the rectangle of the sign
    // stays, although the selected state is set.
    Draw(grid, 16, ODA_DRAWENTIRE, ODS_SELECTED);
    EXPECT_EQ(grid.GetSelectionRect().Width(), RReadyGridCtrl::FitRect(area, RIntRect(0, 0, 400, 100)).Width());
}

TEST_F(ReadyGridTest, DraggingTheScrollBoxNamesTheRowUnderIt)
{
    RReadyGridCtrl grid;
    Attach(grid, RECT{0, 0, 400, 200});
    grid.SetResults(m_pResults);
    grid.SizeCellsToClient(4, 1);
    ASSERT_EQ(grid.GetNumCols(), 4);
    const HWND tip = grid.GetNameTip();
    ASSERT_TRUE(tip);
    EXPECT_FALSE(IsWindowVisible(tip));

    ::SendMessage(grid.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3), 0);
    EXPECT_TRUE(IsWindowVisible(tip));
    // The scroll position 3 is a row number. With four columns that row starts at item 3 * 4 = 12,
    // whose name the tip shows.
    EXPECT_EQ(TextOf(tip), grid.GetItemName(12).c_str());
    RECT client{};
    grid.GetClientRect(&client);
    RECT tipRect{};
    GetWindowRect(tip, &tipRect);
    POINT corner{tipRect.right, tipRect.top};
    // GetWindowRect gives screen coordinates, so the corner has to be converted before it is
    // compared with the client area.
    ScreenToClient(grid.m_hWnd, &corner);
    EXPECT_EQ(corner.x, client.right - 5);

    ::SendMessage(grid.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
    // This code arrives when the scroll box is let go, and the tip disappears with it.
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ReadyGridTest, ReadingItemsLeavesTheCollectionAsTheSearchSawIt)
{
    const auto names = [](const RArray<SearchResult>& results)
    {
        // The names are copied as strings, so the comparison does not depend on the result array,
        // which the later search may fill again.
        std::vector<std::string> all;
        for (int i = 0; i < results.Count(); ++i)
            all.push_back(results[i].name);
        return all;
    };
    const std::vector<std::string> before = names(*m_pResults);
    RReadyGridCtrl grid;
    Attach(grid);
    grid.SetResults(m_pResults);
    for (int i = 0; i < grid.GetCount(); ++i)
    {
        grid.GetItemId(i);
        // The returned storage is dropped at once, so each item is opened and closed before the
        // next one is read.
        grid.OpenItemStorage(i);
        RReadyGridCtrl::LoadThumbnail((*m_pResults)[i]);
    }
    // The grid lets go of the array before the searcher runs again. The same names in the same
    // order show that reading left the collection unchanged.
    grid.SetResults(nullptr);
    EXPECT_EQ(names(m_Searcher->Search(0)), before);
}

TEST_F(ReadyGridTest, ADamagedItemKeepsItsNameAndShowsNoPicture)
{
    // The grid lives only inside this lambda, so it is gone before the storage it reads from is
    // closed.
    const int card = [&]
    {
        RReadyGridCtrl grid;
        Attach(grid);
        grid.SetResults(m_pResults);
        return IndexOf(grid, "Party Card");
    }();
    // Copied out because the searcher that supplied the array is destroyed below. The test uses
    // its own results after that and no longer touches m_pResults.
    const SearchResult found = (*m_pResults)[card];
    const std::uint32_t fileSize = m_Storage->GetDataParent()->GetSize();

    // An embedded size reaching past the file.
    const std::string path = m_Folder.File("r.col");
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    // Fills the four size bytes at offset 16 of the item with 0x7F, which makes 0x7F7F7F7F, about
    // two thousand million and far beyond the end of this small file.
    for (int i = 0; i < 4; ++i)
        bytes[found.dataPosition + 16 + static_cast<std::uint32_t>(i)] = 0x7F;
    // Taken down from the user to the owner: the searcher refers to the collections, and these
    // hold a bare pointer to the storage. The file is rewritten after the storage is closed and
    // then opened afresh.
    m_Searcher.reset();
    m_Collections.Empty();
    m_Storage.reset();
    WriteBytes(path, bytes);
    m_Storage = std::make_unique<RChunkStorage>(RMBCString(path), 0);

    // A header the file ends in the middle of.
    RArray<SearchResult> results;
    results.Append(SearchResult{m_Storage.get(), found.dataPosition, "Party Card", found.id});
    // Starts ten bytes before the end of the file, too few for a whole header.
    results.Append(SearchResult{m_Storage.get(), fileSize - 10, "Cut Short", 5});

    RReadyGridCtrl grid;
    Attach(grid);
    grid.SetResults(&results);
    grid.SizeCellsToClient(2, 2);
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(RReadyGridCtrl::LoadThumbnail(results[index]), nullptr);
        EXPECT_THROW(grid.OpenItemStorage(index), YException);
        // Opening the storage throws, but drawing the same item must not: an exception from a draw
        // request would fail the test. The selection rectangle is left empty because there is no
        // picture.
        Draw(grid, index, ODA_DRAWENTIRE, ODS_SELECTED);
        EXPECT_TRUE(grid.GetSelectionRect().IsEmpty());
    }
    // The name comes from the search result, so it is available even when the item in the file
    // cannot be read.
    EXPECT_EQ(grid.GetItemName(1), RMBCString("Cut Short"));
    EXPECT_EQ(grid.GetItemId(0), 4) << "the header itself is whole";
    // The id is read from the header in the file, so the 5 in the search result does not show; an
    // unreadable header gives 0.
    EXPECT_EQ(grid.GetItemId(1), 0);
}

TEST(PPreviewScaleTest, AScaleBelowOneMakesALongThumbnailLessElongated)
{
    struct Case
    {
        RIntSize size;
        double scale;
        RIntSize drawn;
    };
    // The longer side stays and the shorter one grows: at 0.5, 400 x 100 becomes 400 x 200. A
    // square has no shorter side and is left as it is, and a scale of 0 means no change instead of
    // a division by zero.
    const Case cases[] = {
        {{400, 100}, 0.5, {400, 200}}, // a banner
        {{100, 400}, 0.5, {200, 400}},
        {{24, 32}, 1.0, {24, 32}},
        {{50, 50}, 0.5, {50, 50}}, // square: as it is
        {{400, 100}, 0.0, {400, 100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        const RIntSize drawn = RPPreviewCtrl::ScaledSize(c.size, c.scale);
        EXPECT_EQ(drawn.width, c.drawn.width);
        EXPECT_EQ(drawn.height, c.drawn.height);
    }
}

TEST_F(ReadyGridTest, ThePreviewFitsTheChosenThumbnailAndDrawsNothingWithoutOne)
{
    RPPreviewCtrl preview;
    // The window is 230 pixels square, and a margin of 4 on either side leaves the 222 used below.
    ASSERT_TRUE(preview.SubclassWindow(Make("Static", 0, 1100, RECT{0, 0, 230, 230})));
    EXPECT_TRUE(preview.ShowPreview(0, 1.0).IsEmpty()) << "no results yet";
    preview.SetResults(m_pResults);
    const int sign = IndexOf(*m_pResults, "Big Sign");
    ASSERT_NE(sign, -1);
    // 400 x 100 drawn as 400 x 200 into the 222-pixel area inside the margins.
    const RIntRect banner = preview.ShowPreview(sign, 0.5);
    EXPECT_EQ(banner.Width(), 222);
    // The stretched 400 x 200 is fitted to a width of 222, and half of that is 111.
    EXPECT_EQ(banner.Height(), 111);
    // Without stretching, 400 x 100 gives 222 / 4 = 55.5, which is cut to 55.
    EXPECT_EQ(preview.ShowPreview(sign, 1.0).Height(), 55);
    EXPECT_TRUE(preview.ShowPreview(IndexOf(*m_pResults, "Plain 105"), 1.0).IsEmpty());
    // The count is one past the last index; it draws nothing, just like an item without a
    // thumbnail.
    EXPECT_TRUE(preview.ShowPreview(m_pResults->Count(), 1.0).IsEmpty());
}
