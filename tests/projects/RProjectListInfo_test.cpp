/*
 * Checks that a list entry either refers to the caller's record, which must then outlive it, or
 * holds its own copy.
 */
#include "projects/RProjectListInfo.h"

#include <gtest/gtest.h>

TEST(RProjectListInfo, PointsAtATableRecordOrKeepsItsOwnCopy)
{
    RProjInfo record;
    record.m_SecondName = "Custom Label";

    const RProjectListInfo pointing(record, RProjectListInfo::kPointAtRecord);
    const RProjectListInfo copying(record, RProjectListInfo::kCopyRecord);
    EXPECT_EQ(&pointing.GetProjInfo(), &record);
    EXPECT_FALSE(pointing.OwnsRecord());
    EXPECT_NE(&copying.GetProjInfo(), &record);
    EXPECT_TRUE(copying.OwnsRecord());

    // A later change shows through the pointing entry only.
    record.m_SecondName = "Renamed";
    EXPECT_EQ(pointing.GetProjInfo().m_SecondName, RMBCString("Renamed"));
    EXPECT_EQ(copying.GetProjInfo().m_SecondName, RMBCString("Custom Label"));
}
