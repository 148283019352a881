/*
 * Checks where a grid control puts the values added to it, and how its selection, row count and
 * scroll range follow. The fixture makes a real window of the grid's class and subclasses a test
 * grid onto it, which has to happen before items are added. The window's style decides between
 * sorted and arrival order. Items are read back as plain numbers.
 */
#include "controls/RGridCtrl.h"

#include "tests/platform/controls/ControlTestSupport.h"

#include <cstdint>
#include <vector>

using namespace control_test;

namespace
{
template <class T>
class RValueGrid : public RGridCtrl<T>
{
public:
    RValueGrid() : RGridCtrl<T>(kGridFixedCells) {}
    void DrawItem(DRAWITEMSTRUCT*) override {}
    void MeasureItem(MEASUREITEMSTRUCT*) override {}

    std::vector<std::uint32_t> Items() const
    {
        std::vector<std::uint32_t> items;
        for (int index = 0; index < this->GetCount(); ++index)
        {
            // Reads the id member where the item type has one and converts the item itself
            // otherwise, so one helper serves both kinds of grid.
            if constexpr (requires(T value) { value.id; })
                items.push_back(this->GetItem(index).id);
            else
                items.push_back(static_cast<std::uint32_t>(this->GetItem(index)));
        }
        return items;
    }
};

class ValueGrid : public RControlFixture
{
protected:
    template <class T>
    void Attach(RValueGrid<T>& grid, DWORD style)
    {
        const HWND window = Make(kGridWindowClass, style, 600, RECT{0, 0, 100, 100});
        ASSERT_TRUE(window);
        ASSERT_TRUE(grid.SubclassWindow(window));
        grid.SizeCellsToClient(2, 2);
    }
};

TEST_F(ValueGrid, SortedInsertKeepsOrderAndEqualItemsInArrival)
{
    struct Case
    {
        std::vector<UINT> held;
        UINT added;
        int index;
    };
    // A new item lands after its equals: 4 into {2, 4, 4, 4, 4, 6} gives index 5. The 0xFFFFFFFF
    // case goes behind 1 only if items compare as unsigned.
    for (const Case& test :
         {Case{{1, 3, 5}, 3, 2}, Case{{1, 3, 5}, 0, 0}, Case{{1, 3, 5}, 9, 3}, Case{{3, 3, 3}, 3, 3},
          Case{{}, 7, 0}, Case{{1}, 0xFFFFFFFFu, 1}, Case{{2, 4, 4, 4, 4, 6}, 4, 5}})
    {
        RValueGrid<UINT> grid;
        Attach(grid, LBS_SORT);
        for (const UINT item : test.held)
            grid.AddItem(item);
        EXPECT_EQ(grid.AddItem(test.added), test.index) << test.added;
        std::vector<std::uint32_t> expected(test.held.begin(), test.held.end());
        expected.insert(expected.begin() + test.index, test.added);
        EXPECT_EQ(grid.Items(), expected);
        DestroyWindow(grid.m_hWnd);
    }
}

TEST_F(ValueGrid, UnsortedGridAppendsInOrder)
{
    RValueGrid<HBITMAP> grid;
    Attach(grid, 0);
    for (const int expected : {0, 1, 2})
        EXPECT_EQ(grid.AddItem(HBITMAP(static_cast<std::uint32_t>(30 - expected))), expected);
    EXPECT_EQ(grid.Items(), (std::vector<std::uint32_t>{30, 29, 28}));
}

TEST_F(ValueGrid, StorageAndInsertsMoveTheLayout)
{
    RValueGrid<UINT> grid;
    Attach(grid, LBS_SORT);
    EXPECT_EQ(grid.InitStorage(4), 4);
    EXPECT_EQ(grid.GetCount(), 4);
    EXPECT_EQ(grid.GetNumRows(), 2);
    grid.InitStorage(0);
    for (const UINT item : {10u, 20u, 30u})
        grid.AddItem(item);
    grid.SetCurSel(1); // 20
    grid.AddItem(5);
    // Inserting 5 at the front moves 20 from index 1 to 2, and the selection must stay with the
    // item, not with the index.
    EXPECT_EQ(grid.GetCurSel(), 2);
    EXPECT_EQ(grid.GetItem(grid.GetCurSel()), 20u);
    // The maximum is the last row's index: four items in two columns need two rows, and a fifth
    // starts a third.
    int maximum = -1;
    grid.GetScrollRange(SB_VERT, nullptr, &maximum);
    EXPECT_EQ(maximum, 1);
    grid.AddItem(40);
    grid.GetScrollRange(SB_VERT, nullptr, &maximum);
    EXPECT_EQ(maximum, 2);
}
} // namespace
