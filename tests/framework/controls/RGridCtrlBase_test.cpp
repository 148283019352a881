/*
 * Checks the grid's arithmetic and behaviour on real windows: cell sizes, rows, scrolling, hit
 * tests, selection, notices to the parent and painting. A recording subclass stands in for a real
 * grid and keeps the draw requests it gets, while the fixture attaches it to a window of a chosen
 * size. A test then gives the item count and the cell size, in either order, and compares what the
 * grid reports with figures worked out by hand. Scroll positions count rows, whereas top index and
 * selection count items.
 */
#include "framework/controls/RGridCtrlBase.h"

#include "platform/controls/ScrollBars.h"
#include "platform/window/WindowBars.h"
#include "tests/platform/controls/ControlTestSupport.h"

#include <vector>

using namespace control_test;

namespace
{
constexpr int kGridId = 500;

// Draws nothing; remembers what it was asked to draw. Rows measure 20.
class RRecordingGrid : public RGridCtrlBase
{
public:
    using RGridCtrlBase::RGridCtrlBase;

    std::vector<DRAWITEMSTRUCT> draws;
    int measures = 0;

    // Keeps a copy of the structure, so the test can look at it after the call has returned.
    void DrawItem(DRAWITEMSTRUCT* item) override { draws.push_back(*item); }
    void MeasureItem(MEASUREITEMSTRUCT* item) override
    {
        // The count tells whether the grid asked for a row height at all; with fixed cells it must
        // not.
        ++measures;
        item->itemHeight = 20;
    }
};

class GridControl : public RControlFixture
{
protected:
    // Subclassing sends the window's messages through the grid object. A failed ASSERT here ends
    // only this helper, not the test that called it.
    void Attach(RRecordingGrid& grid, int width, int height, DWORD style = 0)
    {
        const HWND window = Make(kGridWindowClass, style, kGridId, RECT{0, 0, width, height});
        ASSERT_TRUE(window);
        ASSERT_TRUE(grid.SubclassWindow(window));
    }
    // The codes sent to the parent, in order: 1 for a changed selection and 2 for a double click.
    std::vector<WORD> Notices(const RRecordingGrid& grid) const { return Commands(grid.m_hWnd); }
    static void Key(RRecordingGrid& grid, int key) { grid.SendMessage(WM_KEYDOWN, static_cast<WPARAM>(key)); }
};

TEST_F(GridControl, CellLayoutFollowsCountColumnsAndClient)
{
    // Rows are the count divided by the columns, rounded up, and scrollMax is the index of the
    // last row. Five items in two columns make 3 rows and a maximum of 2; ten in three columns
    // make 4 rows and a maximum of 3. The page is the number of visible rows. Cell sizes drop the
    // remainder: 151 pixels over 2 rows give 75.
    struct Case
    {
        int count, width, height, columns, rows; // SizeCellsToClient(columns, rows)
        int cellWidth, cellHeight, gridRows, scrollMax;
        UINT page;
    };
    for (const Case& test :
         {Case{0, 200, 100, 2, 2, 100, 50, 0, 0, 2}, Case{4, 200, 100, 2, 2, 100, 50, 2, 1, 2},
          Case{5, 200, 100, 2, 2, 100, 50, 3, 2, 2}, Case{7, 90, 200, 1, 4, 90, 50, 7, 6, 4},
          // Ten items fill more rows than show before the cells are sized: the
          // vertical bar already takes its width from the client area.
          Case{10, 301, 151, 3, 2, (301 - kWindowScrollBarThickness) / 3, 75, 4, 3, 2}})
    {
        RRecordingGrid grid(kGridFixedCells | kGridWholeCells);
        Attach(grid, test.width, test.height);
        grid.InitStorage(test.count);
        grid.SizeCellsToClient(test.columns, test.rows);
        EXPECT_EQ(grid.GetNumCols(), test.columns);
        EXPECT_EQ(grid.GetCellWidth(), test.cellWidth);
        EXPECT_EQ(grid.GetCellHeight(), test.cellHeight);
        EXPECT_EQ(grid.GetNumRows(), test.gridRows);
        EXPECT_EQ(grid.GetNumVisibleRows(), test.rows);
        // Starting at -1 shows that the call really wrote both ends, even where the maximum is 0.
        int minimum = -1;
        int maximum = -1;
        ASSERT_TRUE(grid.GetScrollRange(SB_VERT, &minimum, &maximum));
        EXPECT_EQ(minimum, 0);
        EXPECT_EQ(maximum, test.scrollMax) << test.count;
        EXPECT_EQ(grid.GetScrollPage(), test.page);
        // The next case attaches a new grid object to a window of its own.
        DestroyWindow(grid.m_hWnd);
    }
}

TEST_F(GridControl, CellsFittedToTheClientFollowItWhenTheBarComesAndGoes)
{
    RRecordingGrid grid(kGridFixedCells | kGridWholeCells);
    Attach(grid, 301, 151);
    // Fitted while empty: 301 / 3 gives 100 with one pixel left over. The grid has to remember the
    // 3 by 2 fit, for the later InitStorage calls must apply it again.
    grid.SizeCellsToClient(3, 2); // empty: no bar yet
    EXPECT_EQ(grid.GetCellWidth(), 100);
    grid.InitStorage(10); // more rows than show: the bar takes its width
    EXPECT_EQ(grid.GetCellWidth(), (301 - kWindowScrollBarThickness) / 3);
    EXPECT_EQ(grid.GetCellHeight(), 75);
    // Two items fill one row, so the bar goes and the cells get their full width back.
    grid.InitStorage(2);
    EXPECT_EQ(grid.GetCellWidth(), 100);
    // A size of the grid's own stays as given.
    grid.SetCellDimensions(60, 40);
    // The bar returns with ten items, but a size set directly is no longer fitted to the client
    // area.
    grid.InitStorage(10);
    EXPECT_EQ(grid.GetCellWidth(), 60);
    EXPECT_EQ(grid.GetCellHeight(), 40);
}

TEST_F(GridControl, ItemRectsAndHitsCountFromTheTopRow)
{
    RRecordingGrid grid(kGridFixedCells | kGridWholeCells);
    Attach(grid, 200, 100);
    grid.InitStorage(9);
    grid.SizeCellsToClient(2, 2);
    // Nine items need the vertical bar, which takes its width from the cells.
    constexpr int kCell = (200 - kWindowScrollBarThickness) / 2;
    RECT cell{};
    ASSERT_TRUE(grid.GetItemRect(3, &cell));
    // Item 3 lies in the second column of the second row, so it starts one cell in from the left
    // and 50 pixels down.
    EXPECT_EQ(cell, (RECT{kCell, 50, 2 * kCell, 100}));
    EXPECT_EQ(grid.ItemFromPoint(POINT{150, 20}), 1);
    EXPECT_EQ(grid.SetTopIndex(5), 4); // the row of 5 starts at 4
    EXPECT_EQ(grid.GetTopCellRow(), 2);
    // The bar's position is a row: item 4 on top means position 2.
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), 2);
    ASSERT_TRUE(grid.GetItemRect(4, &cell));
    EXPECT_EQ(cell, (RECT{0, 0, kCell, 50}));
    // A height of 60 falls in the second visible row. With row 2 on top that is row 3, whose first
    // item is 6.
    EXPECT_EQ(grid.ItemFromPoint(POINT{10, 60}), 6);
    // Rows 3 and 4 are the last two: the top cannot go further.
    EXPECT_EQ(grid.SetTopIndex(8), 6);
    // The point lies in row 4, second column, which would be item 9; the last item is 8.
    EXPECT_EQ(grid.ItemFromPoint(POINT{150, 60}), -1); // past the last item
    // A negative index is brought up to 0, while the rectangle of item 9, equal to the count, is
    // refused.
    EXPECT_EQ(grid.SetTopIndex(-4), 0);
    EXPECT_FALSE(grid.GetItemRect(9, &cell));
}

TEST_F(GridControl, ScrollRangeFollowsTheCount)
{
    RRecordingGrid grid(kGridFixedCells | kGridWholeCells);
    Attach(grid, 100, 100);
    grid.SizeCellsToClient(2, 2);
    int maximum = -1;
    // Two columns: 3 items make 2 rows and a maximum of 1, 8 make 4 rows and a maximum of 3. Going
    // back to 2 items shows that the range also shrinks.
    for (const auto& [count, expected] : std::vector<std::pair<int, int>>{{0, 0}, {3, 1}, {8, 3}, {2, 0}})
    {
        grid.InitStorage(count);
        grid.GetScrollRange(SB_VERT, nullptr, &maximum);
        EXPECT_EQ(maximum, expected) << count;
    }
    grid.InitStorage(8);
    // Eight items make four rows, of which two show, so the top row can be 2 at most, which is
    // item 4. One line up gives row 1, item 2. The thumb position 9 is held to row 2, item 4
    // again.
    grid.OnVScroll(SB_BOTTOM, 0);
    EXPECT_EQ(grid.GetTopIndex(), 4);
    grid.OnVScroll(SB_LINEUP, 0);
    EXPECT_EQ(grid.GetTopIndex(), 2);
    grid.OnVScroll(SB_THUMBPOSITION, 9);
    EXPECT_EQ(grid.GetTopIndex(), 4);
    // The window's own bar shows the same values.
    SCROLLINFO bar;
    bar.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(grid.m_hWnd, SB_VERT, &bar));
    EXPECT_EQ(bar.nMax, 3);
    EXPECT_EQ(bar.nPage, 2u);
    EXPECT_EQ(bar.nPos, 2);
    // Everything fits into one row now, so the old top row no longer holds and must return to 0.
    grid.InitStorage(2);
    EXPECT_EQ(grid.GetTopIndex(), 0);
}

TEST_F(GridControl, ClickAndArrowsSelectAndTellTheParent)
{
    RRecordingGrid grid(kGridFixedCells | kGridWholeCells);
    Attach(grid, 200, 100);
    grid.InitStorage(7);
    grid.SizeCellsToClient(2, 2);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(150, 10));
    EXPECT_EQ(grid.GetCurSel(), 1);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(160, 20)); // the same item
    EXPECT_EQ(Notices(grid), (std::vector<WORD>{1}));
    struct Step
    {
        int key;
        int selected;
    };
    // From item 1, down adds the two columns and gives 3, left gives 2, and two more downs give 4
    // and 6. Up at item 0 and right at item 6, the last, stay where they are.
    for (const Step& step : {Step{VK_DOWN, 3}, Step{VK_LEFT, 2}, Step{VK_DOWN, 4}, Step{VK_DOWN, 6},
                             Step{VK_HOME, 0}, Step{VK_UP, 0}, Step{VK_END, 6}, Step{VK_RIGHT, 6}})
    {
        Key(grid, step.key);
        EXPECT_EQ(grid.GetCurSel(), step.selected) << step.key;
    }
    // A notice for every change only.
    EXPECT_EQ(Notices(grid), (std::vector<WORD>(7, 1)));
    // Selecting the bottom item scrolled it into view.
    EXPECT_EQ(grid.GetTopIndex(), 4);
}

TEST_F(GridControl, DoubleClickTellsTheParent)
{
    RRecordingGrid grid(kGridFixedCells | kGridWholeCells);
    Attach(grid, 200, 100);
    grid.InitStorage(3);
    grid.SizeCellsToClient(2, 2);
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10));
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, Point(10, 10));
    // With three items this point falls on the empty place after the last one, so it sends
    // nothing.
    grid.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, Point(150, 60)); // no item there
    EXPECT_EQ(Notices(grid), (std::vector<WORD>{1, 2}));
    grid.SetCurSel(-1);
    // Three items end at index 2, so 3 is refused and the cleared selection stays.
    EXPECT_EQ(grid.SetCurSel(3), -1);
    EXPECT_EQ(grid.GetCurSel(), -1);
    Key(grid, VK_DOWN); // without a selection a key starts at the top
    EXPECT_EQ(grid.GetCurSel(), 0);
}

TEST_F(GridControl, PaintDrawsTheVisibleCellsUnlessRedrawIsOff)
{
    RRecordingGrid grid(kGridFixedCells | kGridWholeCells);
    Attach(grid, 200, 100);
    grid.InitStorage(9);
    grid.SizeCellsToClient(2, 2);
    grid.SetTopIndex(2);
    grid.SetCurSel(3);
    // Forgets draws made while the grid was being set up.
    grid.draws.clear();
    grid.SetRedraw(FALSE);
    grid.Invalidate();
    grid.UpdateWindow();
    EXPECT_TRUE(grid.draws.empty());
    grid.SetRedraw(TRUE);
    // Turning redraw on again is followed by a new Invalidate, so that UpdateWindow has an area to
    // paint.
    grid.Invalidate();
    grid.UpdateWindow();
    std::vector<UINT> items;
    for (const DRAWITEMSTRUCT& draw : grid.draws)
    {
        items.push_back(draw.itemID);
        EXPECT_EQ(draw.itemAction, ODA_DRAWENTIRE);
        EXPECT_EQ(draw.CtlID, UINT(kGridId));
        // Item 3 alone was selected, so it alone may carry the selected state.
        EXPECT_EQ((draw.itemState & ODS_SELECTED) != 0, draw.itemID == 3);
    }
    // Two rows of two from top index 2, in ascending order; items outside the view are not drawn.
    EXPECT_EQ(items, (std::vector<UINT>{2, 3, 4, 5}));
}

TEST_F(GridControl, StyleBitsChooseMeasuredRowsAndPartialRows)
{
    struct Case
    {
        UINT style;
        int cellHeight;
        int cellWidth;
        int visibleRows;
        bool measured;
    };
    // 110 pixels high: five rows of 20 and part of a sixth. Measured rows are
    // as wide as the client area left of the bar; fixed cells keep their size.
    constexpr int kBesideBar = 80 - kWindowScrollBarThickness;
    // Without whole cells a cut row counts as visible: 110 / 20 gives 5 full rows and a sixth in
    // part, while 110 / 25 gives 4 and a fifth. With whole cells only the 5 full rows count.
    for (const Case& test : {Case{0, 20, kBesideBar, 6, true}, Case{kGridWholeCells, 20, kBesideBar, 5, true},
                             Case{kGridFixedCells, 25, 80, 5, false}})
    {
        RRecordingGrid grid(test.style);
        Attach(grid, 80, 110);
        // Fixed cells are never measured, so they get their size here, before the items arrive.
        if (test.style & kGridFixedCells)
            grid.SetCellDimensions(80, 25);
        grid.InitStorage(12);
        EXPECT_EQ(grid.GetCellHeight(), test.cellHeight) << test.style;
        EXPECT_EQ(grid.GetCellWidth(), test.cellWidth) << test.style;
        EXPECT_EQ(grid.GetNumVisibleRows(), test.visibleRows) << test.style;
        EXPECT_EQ(grid.measures > 0, test.measured);
        DestroyWindow(grid.m_hWnd);
    }
}
} // namespace
