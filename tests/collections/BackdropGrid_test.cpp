/*
 * Exercises a thumbnail grid control: type-ahead, text queries, layout, component cache, scroll
 * tip and creation of the selected component. Load writes a small collection, opens it, collects
 * its items and hands a pointer to the results to a grid attached to a control window. Keys,
 * scrolling and text queries go in as window messages, and time comes from a fake clock. Drawing
 * tests paint one cell through DrawItem and count highlight pixels on the window's DC. The fixture
 * owns the results, so they must outlive the grid's use of them.
 */
#include "collections/RBackdropGridCntrl.h"
#include "platform/controls/ScrollBars.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowBars.h"
#include "tests/collections/ItemComponentFixtures.h"
#include "tests/platform/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

using namespace control_test;

namespace
{
constexpr int kGridId = 1006;

std::string NamesManifest(const std::vector<std::string>& names)
{
    std::string text = "collection 0 9\n";
    int id = 1;
    for (const std::string& name : names)
    {
        text += "item \"" + name + "\" id " + std::to_string(id++) +
                " cat 105\nsize 10 10\n"
                "figure fill #ff0000 stroke #000000 width 1 closed points 0 0 10 0 10 10 0 10\n";
    }
    return text;
}

class BackdropGridTest : public RControlFixture
{
protected:
    // The class must be registered before Load creates a window of it.
    BackdropGridTest() { RGridCtrlBase::RegisterWindowClass(); }

    // A grid over the names, attached to a 200 x 200 control.
    void Load(const std::vector<std::string>& names, RBackdropGridCntrl& grid, DWORD style = 0)
    {
        // m_Storage owns the open collection and the array holds bare pointers to it, so both are
        // renewed together. A grid from an earlier Load must not be used after this.
        m_Storage = BuildAndOpen(m_Folder, "g.col", NamesManifest(names));
        m_Collections.Empty();
        m_Collections.Append(m_Storage.get());
        m_Items = std::make_unique<RAllItems>(m_Collections);
        const HWND window = Make(kGridWindowClass, style, kGridId, RECT{0, 0, 200, 200});
        ASSERT_TRUE(grid.SubclassWindow(window));
        grid.SetResults(&m_Items->Results());
    }

    std::vector<WORD> Notices(RBackdropGridCntrl& grid)
    {
        PumpPostedMessages();
        return Commands(grid.m_hWnd);
    }

    // Draws the item as the grid's paint does, on the grid's own DC.
    static void Draw(RBackdropGridCntrl& grid, int index, UINT action = ODA_DRAWENTIRE, UINT state = 0)
    {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_LISTBOX;
        item.itemID = static_cast<UINT>(index);
        item.itemAction = action;
        item.itemState = state;
        item.hwndItem = grid.m_hWnd;
        item.hDC = GetDC(grid.m_hWnd);
        // The fixed-item mode has a single cell, so the rectangle is that of cell 0 whichever item
        // is drawn.
        grid.GetItemRect(grid.GetDisplayMode() == kGridFixedItem ? 0 : index, &item.rcItem);
        grid.DrawItem(&item);
        ReleaseDC(grid.m_hWnd, item.hDC);
    }

    // Members are destroyed in reverse, so the items go before the storage they came from, the
    // storage before its folder, and the servers last.
    ScopedServers m_Servers;
    RTestFolder m_Folder;
    std::unique_ptr<RChunkStorage> m_Storage;
    RArray<RChunkStorage*> m_Collections;
    std::unique_ptr<RAllItems> m_Items;
    RFixedComponentInfo m_Info;
};

const std::vector<std::string> kFruit = {"Apple", "Apricot", "Banana", "Blueberry", "Cherry"};
} // namespace

// A key extends the prefix or, after a long enough pause, starts a new one. The pause runs from
// the latest key: 'x' comes 1000 ms after the first 'b' but 500 ms after 'l', so it makes BLX. On
// its own X would have moved to the last name, as 'z' does; instead the selection stays at 3.
TEST_F(BackdropGridTest, TypeAheadFollowsTheNameOrder)
{
    RFakeClock clock;
    RBackdropGridCntrl grid(&m_Info, 0);
    Load(kFruit, grid);
    struct Step
    {
        char typed;
        std::uint64_t pauseBefore; // ms
        int expected;
    };
    const Step steps[] = {
        {'b', 0, 2},                       // first at or after "B"
        {'l', 500, 3},                     // "BL" within the pause
        {'x', 500, 3},                     // "BLX" names nothing: the selection stays
        {'b', 1000, 2},                    // a new prefix; after Blueberry comes Cherry, so it starts again
        {'b', 1000, 3},                    // the same letter steps on
        {'b', 1000, 2},    {'z', 1000, 4}, // every name sorts before it: the last
        {'\xe1', 1000, 0},                 // an accented a weighs as A
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.typed);
        clock.Advance(step.pauseBefore);
        // Lets the timer that ends the prefix fire once the clock has moved.
        PumpPostedMessages();
        // Without the cast a signed char such as 0xE1 would be sign-extended into a huge WPARAM.
        grid.SendMessage(WM_CHAR, static_cast<unsigned char>(step.typed));
        EXPECT_EQ(grid.GetCurSel(), step.expected);
    }
    // Every move told the parent; the refused third key did not.
    EXPECT_EQ(Notices(grid).size(), 7u);
}

// With one result a key leaves both the selection and the prefix alone. The second grid takes a, b
// and c without a pause: the prefix grows to ABC, past the shorter names, and selects index 2.
TEST_F(BackdropGridTest, TypeAheadNeedsTwoResultsAndCopesWithShortNames)
{
    RFakeClock clock;
    {
        RBackdropGridCntrl grid(&m_Info, 0);
        Load({"Only"}, grid);
        grid.SendMessage(WM_CHAR, 'o');
        EXPECT_EQ(grid.GetCurSel(), -1);
        EXPECT_TRUE(grid.GetTypeAheadPrefix().empty());
        DestroyWindow(grid.m_hWnd);
    }
    RBackdropGridCntrl grid(&m_Info, 0);
    Load({"A", "Ab", "Abc"}, grid);
    for (char typed : {'a', 'b', 'c'})
    {
        grid.SendMessage(WM_CHAR, static_cast<unsigned char>(typed));
    }
    EXPECT_EQ(grid.GetCurSel(), 2);
    clock.Advance(1000);
    PumpPostedMessages();
    EXPECT_TRUE(grid.GetTypeAheadPrefix().empty());
}

// LB_GETTEXT here takes a std::string in the LPARAM, not a character buffer, and returns the
// length, 6 for Banana. Index 5 is one past the last name and -1 arrives as a huge unsigned value;
// both must give LB_ERR.
TEST_F(BackdropGridTest, TextQueriesCheckTheIndex)
{
    RBackdropGridCntrl grid(&m_Info, 0);
    Load(kFruit, grid);
    std::string text;
    EXPECT_EQ(grid.SendMessage(LB_GETTEXT, 2, reinterpret_cast<LPARAM>(&text)), 6);
    EXPECT_EQ(text, "Banana");
    EXPECT_EQ(grid.SendMessage(LB_GETTEXTLEN, 4), 6);
    for (WPARAM bad : {WPARAM(5), WPARAM(-1)})
    {
        EXPECT_EQ(grid.SendMessage(LB_GETTEXT, bad, reinterpret_cast<LPARAM>(&text)), LB_ERR);
        EXPECT_EQ(grid.SendMessage(LB_GETTEXTLEN, bad), LB_ERR);
    }
}

// Selection 3 has to survive the whole round of modes. In the fixed-item mode it becomes the fixed
// item, the count drops to 1 and the tab stop goes; the final case checks that leaving the mode
// restores them.
TEST_F(BackdropGridTest, DisplayModesLayTheCellsOut)
{
    RBackdropGridCntrl grid(&m_Info, 0);
    Load(kFruit, grid, WS_TABSTOP);
    grid.SetCurSel(3);
    struct Case
    {
        std::uint16_t mode;
        int columns, cellWidth, count;
    };
    // The cells fill the client area beside the vertical bar whenever the
    // mode's rows need it: five thumbnails and five single items do, five
    // names and the fixed item do not.
    constexpr int kBarred = 200 - kWindowScrollBarThickness;
    for (const Case& test : {Case{kGridThumbnails, 2, kBarred / 2, 5}, Case{kGridSingleItem, 1, kBarred, 5},
                             Case{kGridNames, 1, 200, 5}, Case{kGridFixedItem, 1, 200, 1},
                             Case{kGridThumbnails, 2, kBarred / 2, 5}})
    {
        SCOPED_TRACE(test.mode);
        grid.SetDisplayMode(test.mode);
        EXPECT_EQ(grid.GetNumCols(), test.columns);
        EXPECT_EQ(grid.GetCellWidth(), test.cellWidth);
        EXPECT_EQ(grid.GetCount(), test.count);
        EXPECT_EQ((grid.GetStyle() & WS_TABSTOP) != 0, test.mode != kGridFixedItem);
        EXPECT_EQ(test.mode == kGridFixedItem ? grid.GetFixedItem() : grid.GetCurSel(), 3);
    }
    grid.SetDisplayMode(kGridNames);
    EXPECT_GT(grid.GetCellHeight(), 0);
    EXPECT_LT(grid.GetCellHeight(), 40); // one text row
}

// Draws cell 0 as selected in four modes and counts highlight pixels along one line across it; the
// fixed item must show none.
TEST_F(BackdropGridTest, SelectedCellsUseHighlightExceptTheFixedItem)
{
    RBackdropGridCntrl grid(&m_Info, 0);
    Load(kFruit, grid);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (std::uint16_t mode : {kGridThumbnails, kGridSingleItem, kGridNames, kGridFixedItem})
    {
        SCOPED_TRACE(mode);
        grid.SetCurSel(0);
        grid.SetDisplayMode(mode);
        Draw(grid, 0, ODA_DRAWENTIRE, ODS_SELECTED);
        RECT cell{};
        grid.GetItemRect(0, &cell);
        // Near the bottom centre: the label in modes 0 and 1, the row in 2.
        const int y = mode == kGridNames ? (cell.top + cell.bottom) / 2 : cell.bottom - 4;
        int highlighted = 0;
        const HDC dc = GetDC(grid.m_hWnd);
        for (int x = cell.left; x < cell.right; ++x)
            highlighted += GetPixel(dc, x, y) == highlight;
        ReleaseDC(grid.m_hWnd, dc);
        if (mode == kGridFixedItem)
            EXPECT_EQ(highlighted, 0);
        else
            EXPECT_GT(highlighted, 0);
        grid.SetDisplayMode(kGridThumbnails);
    }
}

// Six look-ups fill the cache in the order 0 to 5, and looking up 0 again leaves 1 as the oldest.
// Item 6 therefore takes the place of 1, and item 7 that of 2.
TEST_F(BackdropGridTest, CacheKeepsSixAndReusesTheOneUsedLongestAgo)
{
    // No clock moves: look-ups within one millisecond still keep their order.
    RFakeClock clock(1000);
    RBackdropGridCntrl grid(&m_Info, 0);
    Load({"a", "b", "c", "d", "e", "f", "g", "h"}, grid);
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_TRUE(grid.GetCachedItem(i)->component);
    }
    grid.GetCachedItem(0); // now 1 is the oldest
    // Points into the cache, so it is read before another look-up can reuse the entry.
    RBackdropGridCntrl::RCachedItem* pSeventh = grid.GetCachedItem(6);
    EXPECT_EQ(grid.GetCacheCount(), 6);
    EXPECT_EQ(grid.FindCachedItem(1), nullptr);
    EXPECT_NE(grid.FindCachedItem(0), nullptr);
    EXPECT_EQ(pSeventh->index, 6);
    ASSERT_TRUE(pSeventh->component);
    grid.GetCachedItem(7);
    EXPECT_EQ(grid.GetCacheCount(), 6);
    EXPECT_EQ(grid.FindCachedItem(2), nullptr);
}

// A new tint or mode keeps the component and invalidates its snapshot, while setting the subtype
// empties the cache. The grid itself remembers the tint, so a component made afterwards still gets
// 40.
TEST_F(BackdropGridTest, TintAndModeChangesRenderAgainSubtypeMakesNewComponents)
{
    RBackdropGridCntrl grid(&m_Info, 0);
    Load(kFruit, grid);
    Draw(grid, 0);
    const RBackdropGridCntrl::RCachedItem* pEntry = grid.FindCachedItem(0);
    ASSERT_NE(pEntry, nullptr);
    ASSERT_TRUE(pEntry->component);
    EXPECT_TRUE(pEntry->fSnapshotValid);
    const RComponentDocument* pComponent = pEntry->component.get();

    grid.SetTint(40);
    EXPECT_FALSE(pEntry->fSnapshotValid);
    EXPECT_EQ(pEntry->component->GetTint(), 40);
    Draw(grid, 0);
    EXPECT_TRUE(pEntry->fSnapshotValid);
    EXPECT_EQ(pEntry->component.get(), pComponent);

    grid.SetDisplayMode(kGridSingleItem);
    EXPECT_FALSE(pEntry->fSnapshotValid);
    EXPECT_FALSE(pEntry->snapshot);
    EXPECT_EQ(pEntry->component.get(), pComponent);

    // Once the cache is emptied pEntry and pComponent must not be used, so from here the entry is
    // looked up anew.
    grid.SetSubtype(0);
    EXPECT_EQ(grid.GetCacheCount(), 0);
    Draw(grid, 0);
    ASSERT_NE(grid.FindCachedItem(0), nullptr);
    EXPECT_EQ(grid.FindCachedItem(0)->component->GetTint(), 40);
}

TEST_F(BackdropGridTest, BordersRenderAtThreeTimesTheirSize)
{
    const struct
    {
        const char* type;
        float factor;
    } cases[] = {{"Border", 3}, {"MiniBorder", 3}, {"SquareGraphic", 1}, {"Backdrop", 1}, {"IKD Photo", 1}};
    for (const auto& test : cases)
    {
        EXPECT_EQ(GetThumbnailRenderFactor(RMBCString(test.type)), test.factor) << test.type;
    }
}

// Nine items in two columns make five rows. Tracking to row 2 names item 2 * 2 = 4, c1, and leaves
// the top at 0; releasing the thumb there hides the tip and scrolls, so the top index becomes 4.
// Row 40 would start at item 80 and is held to the last item, 8.
TEST_F(BackdropGridTest, ScrollTipShowsTheRowsFirstItemWithoutScrolling)
{
    RBackdropGridCntrl grid(&m_Info, 0);
    Load({"a1", "a2", "b1", "b2", "c1", "c2", "d1", "d2", "e1"}, grid);
    grid.SetDisplayMode(kGridThumbnails);
    ASSERT_TRUE(grid.GetScrollTip());
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2));
    EXPECT_TRUE(IsWindowVisible(grid.GetScrollTip()));
    char text[32] = {};
    GetWindowText(grid.GetScrollTip(), text, sizeof text);
    EXPECT_STREQ(text, "c1");
    EXPECT_EQ(grid.GetTopIndex(), 0);
    // Past the last row the last item is named.
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40));
    GetWindowText(grid.GetScrollTip(), text, sizeof text);
    EXPECT_STREQ(text, "e1");
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2));
    EXPECT_FALSE(IsWindowVisible(grid.GetScrollTip()));
    EXPECT_EQ(grid.GetTopIndex(), 4);
}

TEST_F(BackdropGridTest, ScrollTipWithoutResultsOrRange)
{
    RBackdropGridCntrl grid(&m_Info, 0);
    Load({"a1", "a2"}, grid);
    grid.SetDisplayMode(kGridThumbnails);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
    RECT tip{};
    GetWindowRect(grid.GetScrollTip(), &tip);
    POINT corner{tip.left, tip.top};
    ScreenToClient(grid.m_hWnd, &corner);
    EXPECT_EQ(corner.y, 0); // a range of one row: at the top
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0));

    grid.SetResults(nullptr);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0));
    EXPECT_FALSE(IsWindowVisible(grid.GetScrollTip()));
}

// No selection gives null; a selected item is made at the default component size, not the cell's.
// In the fixed-item mode the fixed item is what gets created, so clearing the selection with -1
// still leaves something to make.
TEST_F(BackdropGridTest, SelectedComponentIsFullSize)
{
    RBackdropGridCntrl grid(&m_Info, 0);
    Load(kFruit, grid);
    EXPECT_FALSE(grid.CreateSelectedComponent());
    grid.SetCurSel(1);
    std::unique_ptr<RComponentDocument> component = grid.CreateSelectedComponent();
    ASSERT_TRUE(component);
    EXPECT_TRUE(component->GetSize() == m_Info.defaultSize);
    grid.SetDisplayMode(kGridFixedItem);
    grid.SetCurSel(-1);
    EXPECT_TRUE(grid.CreateSelectedComponent());
}

// The long name sits in the left column, so an unshortened label would spill its highlight to the
// right. Pixels on one line across the client area are counted inside and outside the cell, and
// the outside count must be 0.
TEST_F(BackdropGridTest, ALongNameIsShortenedToStayInItsCell)
{
    RBackdropGridCntrl grid(&m_Info, 0);
    Load({"00 moonphases openclipart in eight phases", "Apple"}, grid);
    grid.SetDisplayMode(kGridThumbnails);
    grid.SetCurSel(0);
    Draw(grid, 0, ODA_DRAWENTIRE, ODS_SELECTED);
    RECT cell{};
    grid.GetItemRect(0, &cell);
    RECT client{};
    GetClientRect(grid.m_hWnd, &client);
    // The selected label's highlight, along a line through the label.
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const HDC dc = GetDC(grid.m_hWnd);
    int inside = 0;
    int outside = 0;
    for (int x = 0; x < client.right; ++x)
        (x >= cell.left && x < cell.right ? inside : outside) +=
            GetPixel(dc, x, cell.bottom - 4) == highlight;
    ReleaseDC(grid.m_hWnd, dc);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}
