// A turned copy of a part of a picture, as a turned frame draws it: the
// part's corners land where a clockwise turn carries them, at every depth.
#include "framework/images/RBitmapImage.h"

#include <gtest/gtest.h>

namespace
{
const RSolidColor kWhite(kColorWhite);
const RSolidColor kBlack(kColorBlack);

TEST(TurnedPart, ThePartsCornersLandWhereTheTurnCarriesThem)
{
    struct Case
    {
        int turns;
        RIntSize size;
        RIntPoint topLeft;  // where the part's top-left pixel lands
        RIntPoint topRight; // and its top-right one
    };
    const Case cases[] = {
        {0, {3, 2}, {0, 0}, {2, 0}},
        {1, {2, 3}, {1, 0}, {1, 2}},
        {2, {3, 2}, {2, 1}, {0, 1}},
        {3, {2, 3}, {0, 2}, {0, 0}},
    };
    for (const std::uint32_t depth : {24u, 8u, 1u})
    {
        // A 5 x 4 picture, white but for the two top corners of the part (1, 1)-(4, 3).
        RBitmapImage picture;
        picture.Initialize(5, 4, depth);
        picture.SetPixelColor(1, 1, kBlack);
        picture.SetPixelColor(3, 1, depth == 1 ? kBlack : RSolidColor(128, 128, 128));
        const RSolidColor topRight = picture.GetPixelColor(3, 1);
        for (const Case& c : cases)
        {
            const RBitmapImage turned = picture.TurnedPart(RIntRect(1, 1, 4, 3), c.turns);
            ASSERT_EQ(turned.GetWidthInPixels(), std::uint32_t(c.size.width)) << depth << " " << c.turns;
            ASSERT_EQ(turned.GetHeightInPixels(), std::uint32_t(c.size.height)) << depth << " " << c.turns;
            EXPECT_EQ(turned.GetBitDepth(), depth);
            int marked = 0;
            for (std::uint32_t y = 0; y < turned.GetHeightInPixels(); ++y)
                for (std::uint32_t x = 0; x < turned.GetWidthInPixels(); ++x)
                    marked += turned.GetPixelColor(x, y) != kWhite ? 1 : 0;
            EXPECT_EQ(marked, 2) << depth << " " << c.turns;
            EXPECT_EQ(turned.GetPixelColor(std::uint32_t(c.topLeft.x), std::uint32_t(c.topLeft.y)), kBlack)
                << depth << " " << c.turns;
            EXPECT_EQ(turned.GetPixelColor(std::uint32_t(c.topRight.x), std::uint32_t(c.topRight.y)), topRight)
                << depth << " " << c.turns;
        }
    }
}

TEST(TurnedPart, APartOutsideThePictureGivesAnEmptyCopy)
{
    RBitmapImage picture;
    picture.Initialize(5, 4, 24);
    EXPECT_TRUE(picture.TurnedPart(RIntRect(6, 0, 9, 3), 1).IsEmpty());
}
} // namespace
