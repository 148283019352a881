/*
 * Checks how clicks, drags and Select All change which labels of a sheet are selected, and which
 * flips are reported back. The fixture builds records and items that point at them, so a selection
 * made through the items is read back from the records. Saved flags carry a selection from before
 * a change to a later comparison or restore. Expected selections use 1-based label numbers, while
 * reported changes are 0-based item indexes.
 */
#include "printing/PreviewSelection.h"

#include "projects/RIInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kColumns = 3;
constexpr int kRows = 10;
constexpr LONG kWidth = 100;
constexpr LONG kHeight = 50;
constexpr int kExcluded = 6; // label 7 cannot print whole
constexpr int kInactive = 29; // label 30 is not on the sheet

// A 5160 sheet of 3 x 10 labels laid edge to edge on the screen, every label
// that can print selected.
class PreviewSelectionTest : public testing::Test
{
protected:
    // The records get their full size here, before the items take pointers to them; growing the
    // vector later could leave those pointers dangling.
    PreviewSelectionTest() : m_Records(kColumns * kRows)
    {
        for (int i = 0; i < kColumns * kRows; ++i)
        {
            // Labels run row by row: index 7, label 8, has column 1 and row 2, so it covers 100 to
            // 200 across and 100 to 150 down.
            const LONG left = (i % kColumns) * kWidth;
            const LONG top = (i / kColumns) * kHeight;
            m_Items.push_back({&m_Records[static_cast<std::size_t>(i)], RIntRect(left, top, left + kWidth, top + kHeight)});
        }
        m_Records[kExcluded].m_State = RIInfo::kExcluded;
        m_Records[kInactive].m_Active = 0;
        m_Records[kInactive].m_State = RIInfo::kNotSelected;
    }

    // The labels selected, by number (1-based as on the sheet).
    std::vector<int> Selected() const
    {
        std::vector<int> numbers;
        for (std::size_t i = 0; i < m_Records.size(); ++i)
            if (m_Records[i].IsSelected())
                numbers.push_back(static_cast<int>(i) + 1);
        return numbers;
    }
    // The centre of a label as a rectangle without size, the form a click takes: label 4 gives x
    // 50 and y 75.
    static RIntRect Point(int label)
    {
        const LONG x = (label - 1) % kColumns * kWidth + kWidth / 2;
        const LONG y = (label - 1) / kColumns * kHeight + kHeight / 2;
        return RIntRect(x, y, x, y);
    }
    void ExpectFixedLabelsUnchanged() const
    {
        EXPECT_EQ(m_Records[kExcluded].m_State, RIInfo::kExcluded);
        EXPECT_EQ(m_Records[kInactive].m_State, RIInfo::kNotSelected);
        EXPECT_EQ(m_Records[kInactive].m_Active, 0);
    }
    static std::vector<int> AllButFixed()
    {
        std::vector<int> numbers;
        for (int n = 1; n <= kColumns * kRows; ++n)
            if (n != kExcluded + 1 && n != kInactive + 1)
                numbers.push_back(n);
        return numbers;
    }

    std::vector<RIInfo> m_Records;
    std::vector<RShownItem> m_Items;
};
} // namespace

TEST_F(PreviewSelectionTest, ClicksAndDragsPickTheLabelsTheyCover)
{
    // The steps build on one another, so their order matters: the Ctrl-clicks on 5 and then 4
    // start from {4} and leave {5}. The drag from (50, 75) to (150, 125) meets labels 4, 5, 7 and
    // 8, of which 7 is excluded.
    const struct
    {
        std::string what;
        RIntRect drag;
        bool ctrl;
        std::vector<int> selected;
    } steps[] = {
        {"a click selects the label under it alone", Point(4), false, {4}},
        {"a Ctrl-click adds one", Point(5), true, {4, 5}},
        {"a Ctrl-click on a selected label takes only that one back", Point(4), true, {5}},
        {"a drag over four selects those four alone, but never the excluded one", RIntRect(50, 75, 150, 125), false, {4, 5, 8}},
        {"a click on the excluded label selects nothing there", Point(kExcluded + 1), false, {}},
        {"a drag over the inactive label leaves it out", RIntRect(150, 425, 250, 475), false, {26, 27, 29}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        const std::vector<int>& expected = step.selected;
        const std::vector<std::uint8_t> before = SaveSelection(m_Items);
        const RSelectionChange change = SelectItemsInRect(m_Items, step.drag, step.ctrl);
        EXPECT_EQ(Selected(), expected);
        EXPECT_EQ(change.noneSelected, expected.empty());
        // Exactly the labels that flipped are reported, for their frames.
        const std::vector<std::uint8_t> after = SaveSelection(m_Items);
        // Filled in rising index order, so the reported changes must come in that order too; label
        // 4 appears as 3.
        std::vector<int> flipped;
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i])
                flipped.push_back(static_cast<int>(i));
        EXPECT_EQ(change.changed, flipped);
        ExpectFixedLabelsUnchanged();
    }
}

TEST_F(PreviewSelectionTest, ADragThatLeavesNothingSelectedGivesBackTheSelectionItFound)
{
    // Selects labels 1 and 2. Label 3 starts at x 200 and label 4 at y 50, where the drag ends, so
    // it only touches them.
    SelectItemsInRect(m_Items, RIntRect(0, 0, 200, 50), false);
    const std::vector<std::uint8_t> saved = SaveSelection(m_Items);
    const RSelectionChange change = SelectItemsInRect(m_Items, Point(kExcluded + 1), false);
    ASSERT_TRUE(change.noneSelected);
    EXPECT_EQ(RestoreSelection(m_Items, saved), (std::vector<int>{0, 1}));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    ExpectFixedLabelsUnchanged();

    // Flags saved for another set of items are never read.
    SelectItemsInRect(m_Items, Point(kExcluded + 1), false);
    // One flag short of the item count is enough for the saved list to be refused and no change
    // reported.
    EXPECT_TRUE(RestoreSelection(m_Items, std::vector<std::uint8_t>(saved.begin(), saved.end() - 1)).empty());
    EXPECT_TRUE(RestoreSelection(m_Items, {}).empty());
    EXPECT_TRUE(Selected().empty());
}

TEST_F(PreviewSelectionTest, SelectAllTakesEveryLabelThatCanPrintAndKeepsTheButtonForAnExcludedOne)
{
    SelectItemsInRect(m_Items, Point(1), false);
    EXPECT_TRUE(NeedsSelectAll(m_Items));
    const std::vector<int> changed = SelectAllItems(m_Items);
    EXPECT_EQ(Selected(), AllButFixed());
    // 28 labels can be selected and label 1 already was, so 27 change.
    EXPECT_EQ(changed.size(), AllButFixed().size() - 1);
    ExpectFixedLabelsUnchanged();
    EXPECT_TRUE(NeedsSelectAll(m_Items)) << "label 7 is still left out";

    // Without an excluded label the button goes; the inactive one does not count.
    m_Records[kExcluded].m_State = RIInfo::kNotSelected;
    SelectAllItems(m_Items);
    EXPECT_FALSE(NeedsSelectAll(m_Items));
    // The Ctrl-click takes label 2 out again, and one missing label is enough to need the button.
    SelectItemsInRect(m_Items, Point(2), true);
    EXPECT_TRUE(NeedsSelectAll(m_Items));
}
