/*
 * Checks that one holder at a time has the token of a given name, that another name is independent
 * of it, and that the token's file stays in the store root. The scratch folder sets that root, so
 * it comes before the tokens and outlives them.
 */
#include "platform/system/SingleInstance.h"

#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

namespace
{
TEST(SingleInstanceTest, OnlyTheFirstHolderHasTheToken)
{
    CScratchFolder scratch;
    // On the heap so that it can be let go in the middle of the test.
    auto first = std::make_unique<RSingleInstanceToken>("brellin32");
    EXPECT_TRUE(first->IsHeld());
    EXPECT_FALSE(first->IsHeldByAnother());

    RSingleInstanceToken second("brellin32");
    EXPECT_FALSE(second.IsHeld());
    EXPECT_TRUE(second.IsHeldByAnother());

    RSingleInstanceToken other("dorsel32");
    EXPECT_TRUE(other.IsHeld());

    first.reset();
    RSingleInstanceToken after("brellin32");
    EXPECT_TRUE(after.IsHeld());
}

TEST(SingleInstanceTest, NamesStayInsideTheStoreRoot)
{
    CScratchFolder scratch;
    RSingleInstanceToken token("../escape/x");
    EXPECT_TRUE(token.IsHeld());
    struct stat facts
    {
    };
    // Each slash in the name becomes an underscore, so "../escape/x" makes ".._escape_x.instance".
    EXPECT_EQ(::stat((scratch.Root() + ".._escape_x.instance").c_str(), &facts), 0);
    EXPECT_NE(::stat((scratch.Path() + "escape").c_str(), &facts), 0);
}
} // namespace
