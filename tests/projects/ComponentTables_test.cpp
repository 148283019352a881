/*
 * Checks the lookup tables that give a component its size limits and say whether a panel may hold
 * it. The sizing tests turn a type name into a row and read widths, heights, ratios and maxima by
 * that row, so the row is the only link between a name and its numbers. The restriction tests go
 * from a name and a bit mask to a yes or no, first directly and then through a project built from
 * a record.
 */
#include "projects/ComponentTables.h"

#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

namespace
{

TEST(ComponentSizingTest, TypeNamesChooseTheirRowsAndEveryOtherNameRow28)
{
    const struct
    {
        const char* name;
        int row;
    } cases[] = {{"SquareGraphic", 0}, {"Image", 0},           {"RowGraphic", 1},   {"Backdrop", 3},
                 {"Headline", 4},      {"SpecialHeadline", 5}, {"Signature", 13},   {"Border", 17},
                 {"Group", 30},        {"Logo", 28},           {"Photo Frame", 28}, {"", 28}};
    for (const auto& c : cases)
        EXPECT_EQ(GetComponentSizingClass(RMBCString(c.name)), c.row) << c.name;
}

TEST(ComponentSizingTest, RowsNoNameReachesHoldThePlainRow)
{
    // These rows are compared with row 28 itself, not with literals, so a new plain size needs no
    // change here.
    for (int row : {12, 14, 15, 16, 19, 20, 21, 22, 23, 24, 26, 27, 29})
    {
        EXPECT_FLOAT_EQ(GetComponentDefaultWidth(row), GetComponentDefaultWidth(28)) << row;
        EXPECT_FLOAT_EQ(GetComponentMinimumHeight(row), GetComponentMinimumHeight(28)) << row;
    }
}

TEST(ComponentSizingTest, ADefaultHeadlineOnATallLetterPanelIsAQuarterAsHighAsWide)
{
    const int row = GetComponentSizingClass(RMBCString("Headline"));
    // The default width is a share of the panel's width: 0.96 of 8.5 inches is 8.16, and an aspect
    // ratio of 4 makes that 2.04 high.
    const float width = GetComponentDefaultWidth(row) * 8.5f;
    EXPECT_NEAR(width, 8.16f, 1e-4f);
    EXPECT_NEAR(width / GetComponentAspectRatio(row), 2.04f, 1e-4f);
}

TEST(ComponentSizingTest, MaximaAreInLogicalUnitsAndOnlySpecialHeadlinesGrowInBanners)
{
    // 1440 logical units make an inch, so row 0 stops at 30 inches, or 43200 units.
    EXPECT_EQ(GetComponentMaximumSize(0), 30 * 1440);
    EXPECT_EQ(GetComponentMaximumBannerSize(0), 416 * 1440);
    EXPECT_EQ(GetComponentMaximumBannerSize(5), 10000 * 1440);
    EXPECT_EQ(GetComponentMaximumBannerSize(7), 10000 * 1440);
    EXPECT_EQ(GetComponentMaximumBannerSize(4), 416 * 1440);
}

// One bit can cover several names, as 0x400000 does for the four calendars, while Border and
// MiniBorder have a bit each. Text passes with all 32 bits set.
TEST(ComponentRestrictionTest, TheRestrictionWordForbidsOnlyTheNamedTypes)
{
    const struct
    {
        const char* name;
        std::uint32_t restrictions;
        bool allowed;
    } cases[] = {
        {"Yearly Calendar", 0x400000, false}, {"Monthly Calendar", 0x400000, false},
        {"Weekly Calendar", 0x400000, false}, {"Daily Calendar", 0x400000, false},
        {"Daily Calendar", 0x80, true},       {"Backdrop", 0x80, false},
        {"SpecialHeadline", 0x8000, false},   {"Border", 0x20000, false},
        {"MiniBorder", 0x20000, true},        {"MiniBorder", 0x40000, false},
        {"Text", 0xFFFFFFFF, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsComponentAllowed(RMBCString(c.name), c.restrictions), c.allowed) << c.name;
}

using CanAddComponentTest = ProjectTest;

TEST_F(CanAddComponentTest, TheProjectAsksItsOwnRecord)
{
    RProjInfo record = MakeRecord(8.0f, 10.0f);
    record.m_Restrictions = 0x400000;
    RProject& project = MakeProject(record);
    EXPECT_FALSE(project.CanAddComponent(RMBCString("Monthly Calendar")));
    EXPECT_TRUE(project.CanAddComponent(RMBCString("Border")));
}

} // namespace
