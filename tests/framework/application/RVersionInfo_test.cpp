/*
 * Checks that the version number reads 0 until GetVersionInfo succeeds, and afterwards equals the
 * program's own nonzero constant.
 */
#include "framework/application/RVersionInfo.h"

#include <gtest/gtest.h>

namespace
{
TEST(RVersionInfo, AnswersTheProgramsNumberOnlyOnceFilledIn)
{
    RVersionInfo version;
    EXPECT_EQ(version.GetVersionNumber(), 0u);
    ASSERT_TRUE(version.GetVersionInfo());
    EXPECT_EQ(version.GetVersionNumber(), kProgramVersionNumber);
    EXPECT_NE(version.GetVersionNumber(), 0u);
}
} // namespace
