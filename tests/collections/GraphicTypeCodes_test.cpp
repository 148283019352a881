/*
 * Checks the number GetGraphicTypeCode gives for graphic type names, with 0 for other names,
 * including the empty one and one that differs only in case.
 */
#include "collections/GraphicTypeCodes.h"

#include <gtest/gtest.h>

namespace
{
TEST(GraphicTypeCodesTest, EachGraphicTypeHasItsBrowserPositionAndOthersShowAll)
{
    const struct
    {
        const char* type;
        std::int32_t code;
    } cases[] = {
        {"SquareGraphic", 1}, {"RowGraphic", 4}, {"ColumnGraphic", 5}, {"IKD Photo", 2}, {"Image", 2},
        {"Backdrop", 0},      {"", 0},           {"squaregraphic", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetGraphicTypeCode(RMBCString(c.type)), c.code) << c.type;
}
} // namespace
