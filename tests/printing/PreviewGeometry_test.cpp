// Where items of a sheet land in a preview picture, and what a click or a
// drag over the picture covers.
#include "printing/PreviewGeometry.h"

#include <gtest/gtest.h>

namespace
{
// US Letter in twips, 1440 to the inch: 12240 / 1440 = 8.5 inches by 15840 / 1440 = 11 inches.
const RIntRect kLetter(0, 0, 12240, 15840);

struct ScreenRectCase
{
    const char* name;
    RIntRect item;
    RIntRect paper;
    RIntRect image;
    RIntRect expected;
};

class ItemScreenRectTest : public testing::TestWithParam<ScreenRectCase>
{
};

TEST_P(ItemScreenRectTest, ScalesTheItemOntoTheImage)
{
    const ScreenRectCase& c = GetParam();
    EXPECT_EQ(GetItemScreenRect(c.item, c.paper, c.image), c.expected) << c.name;
}

// On the 85 x 110 image one pixel stands for 144 twips, as 12240 / 85 = 144. The label's edges
// 270, 720, 4050 and 2160 come to 1.875, 5, 28.125 and 15, which round to 2, 5, 28 and 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemScreenRectTest,
    testing::Values(
        ScreenRectCase{"the whole paper fills the image", kLetter, kLetter, RIntRect(10, 5, 95, 115),
                       RIntRect(10, 5, 95, 115)},
        // 5160's first label: 0.1875 in, 0.5 in, 2.625 x 1 in, on an image 85 x 110.
        ScreenRectCase{"a label lies at its scaled place, rounded", RIntRect(270, 720, 4050, 2160), kLetter,
                       RIntRect(0, 0, 85, 110), RIntRect(2, 5, 28, 15)},
        ScreenRectCase{"a paper not at the origin counts from its corner", RIntRect(1100, 1100, 1200, 1200),
                       RIntRect(1000, 1000, 2000, 2000), RIntRect(0, 0, 100, 100), RIntRect(10, 10, 20, 20)},
        ScreenRectCase{"a paper without a size hits nothing", RIntRect(0, 0, 10, 10), RIntRect(),
                       RIntRect(0, 0, 85, 110), RIntRect()},
        ScreenRectCase{"an image without a size hits nothing", RIntRect(0, 0, 10, 10), kLetter,
                       RIntRect(5, 5, 5, 60), RIntRect()}),
    [](const testing::TestParamInfo<ScreenRectCase>& info) { return "Case" + std::to_string(info.index); });

TEST(DragRectTest, IsNormalisedAndKeptInsideTheClientAndTheImage)
{
    // The image lies inside the client, so its edges are the tighter bounds: the drag towards
    // (500, -30) stops at right 90 and top 20, not at 100 and 0.
    const RIntRect client(0, 0, 100, 100);
    const RIntRect image(10, 20, 90, 80);
    EXPECT_EQ(GetDragRect(POINT{50, 60}, POINT{30, 40}, client, image), RIntRect(30, 40, 50, 60));
    EXPECT_EQ(GetDragRect(POINT{50, 50}, POINT{500, -30}, client, image), RIntRect(50, 20, 90, 50));
    EXPECT_EQ(GetDragRect(POINT{2, 2}, POINT{5, 5}, client, image).IsEmpty(), true);
}

TEST(DragRectTest, AClickHitsTheItemUnderItButNotOneItOnlyTouches)
{
    const RIntRect client(0, 0, 100, 100);
    // Pressing and releasing at one point gives a rectangle without width or height, which must
    // still hit an item when the point lies strictly between its edges.
    const RIntRect click = GetDragRect(POINT{20, 20}, POINT{20, 20}, client, client);
    EXPECT_TRUE(IsItemHit(RIntRect(10, 10, 30, 30), click));
    EXPECT_FALSE(IsItemHit(RIntRect(20, 10, 30, 30), click)) << "its left edge";
    EXPECT_FALSE(IsItemHit(RIntRect(10, 10, 20, 20), click)) << "its bottom right corner";
    // The item covers the point (5, 5), so it is the image, starting at 10, that rules out the
    // hit.
    const RIntRect outside = GetDragRect(POINT{5, 5}, POINT{5, 5}, client, RIntRect(10, 10, 90, 90));
    EXPECT_FALSE(IsItemHit(RIntRect(0, 0, 100, 100), outside)) << "a click beside the image";
}
} // namespace
