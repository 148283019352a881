/*
 * Runs the numbered picture effects and the sharpening of RImageLibrary on small generated
 * bitmaps. Both work in place on 24-bit pictures and return false for what they cannot handle,
 * with the reason in GetLastException. The tests combine broad checks, that an effect changes
 * something and repeats exactly, with exact pixel values worked out by hand. Since the picture is
 * overwritten, comparisons need a copy of the bytes from before or a freshly made picture.
 */
#include "framework/images/RImageLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

// Colour ramps with a dark square: every effect has edges, levels and
// colours to change. By default at the size the effects' pixel sizes are for.
RBitmapImage SamplePicture(std::uint32_t width = 500, std::uint32_t height = 300)
{
    RBitmapImage picture;
    picture.Initialize(width, height, 24);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            // At 500 × 300 the square covers x from 167 to 249 and y from 76 to 149. Elsewhere
            // blue runs from 101 to 200, so no channel value wraps.
            const bool square = x > width / 3 && x < width / 2 && y > height / 4 && y < height / 2;
            picture.SetPixelColor(x, y,
                                  square ? RSolidColor(20, 30, 40)
                                         : RSolidColor(std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height),
                                                       std::uint8_t(200 - (x + y) % 100)));
        }
    return picture;
}

std::vector<std::uint8_t> BytesOf(RBitmapImage& picture)
{
    return {picture.GetImageData(), picture.GetImageData() + picture.GetImageDataSize()};
}

struct EffectCase
{
    int effect;
    int parameter;
};

TEST(ArtisticEffects, EveryEffectChangesThePictureTheSameWayTwice)
{
    // The effects page's parameters, by effect and level.
    const EffectCase cases[] = {{0, 0},   {1, 2},  {1, 1},  {2, 16}, {2, 10}, {2, 6}, {3, 5},  {3, 3},
                                {3, 2},   {4, 127}, {4, 80}, {4, 40}, {5, 7},  {5, 12}, {5, 20}, {6, 3},
                                {6, 5},   {6, 8},  {7, 4},  {7, 3},  {7, 2}};
    RImageLibrary library;
    for (const EffectCase& c : cases) {
        RBitmapImage first = SamplePicture();
        const std::vector<std::uint8_t> before = BytesOf(first);
        ASSERT_TRUE(library.ArtisticEffects(first, c.effect, c.parameter)) << c.effect;
        // Starts again from a new picture, as the first already holds the result. An effect that
        // read leftover memory or an unseeded random source would differ between the two.
        RBitmapImage second = SamplePicture();
        ASSERT_TRUE(library.ArtisticEffects(second, c.effect, c.parameter));
        EXPECT_NE(BytesOf(first), before) << "effect " << c.effect << " parameter " << c.parameter;
        EXPECT_EQ(BytesOf(first), BytesOf(second)) << "effect " << c.effect << " parameter " << c.parameter;
    }
}

TEST(ArtisticEffects, PixelValues)
{
    RImageLibrary library;
    RBitmapImage picture;
    picture.Initialize(1, 1, 24);
    picture.SetPixelColor(0, 0, RSolidColor(200, 100, 0));
    // The three steps build on each other. Here 200 becomes 255 − 200 = 55, while 100 and 0 are
    // not above 127 and stay.
    ASSERT_TRUE(library.ArtisticEffects(picture, 4, 127)); // solarize above 127
    EXPECT_EQ(picture.GetPixelColor(0, 0), RSolidColor(55, 100, 0));
    // Each channel becomes (255 + c) / 2 rounded down: 55 gives 155, 100 gives 177 and 0 gives
    // 127.
    ASSERT_TRUE(library.ArtisticEffects(picture, 7, 2)); // half way to white
    EXPECT_EQ(picture.GetPixelColor(0, 0), RSolidColor(155, 177, 127));
    // With two levels a channel ends at 0 or 255. The 127 falls to 0, while 155 and 177 rise to
    // 255.
    ASSERT_TRUE(library.ArtisticEffects(picture, 2, 2)); // two levels a channel
    EXPECT_EQ(picture.GetPixelColor(0, 0), RSolidColor(255, 255, 0));
}

TEST(ArtisticEffects, MosaicBlocksScaleWithThePicture)
{
    // 7-pixel blocks are meant for 500 pixels; at 1000 they are 14 wide.
    RImageLibrary library;
    RBitmapImage picture = SamplePicture(1000, 20);
    ASSERT_TRUE(library.ArtisticEffects(picture, 5, 7));
    EXPECT_EQ(picture.GetPixelColor(0, 0), picture.GetPixelColor(13, 13));
    // Pixels 13 and 14 lie on either side of the first block border. The low height of 20 does not
    // shrink the blocks, so the scale comes from the width here.
    EXPECT_NE(picture.GetPixelColor(13, 0), picture.GetPixelColor(14, 0));
}

TEST(ArtisticEffects, RefusesWhatItCannotDo)
{
    RImageLibrary library;
    RBitmapImage picture = SamplePicture();
    // Effects are numbered 0 to 7, so 8 and −1 are the nearest values outside on both sides.
    EXPECT_FALSE(library.ArtisticEffects(picture, 8, 1));
    EXPECT_EQ(library.GetLastException(), kUnsupportedVariant);
    EXPECT_FALSE(library.ArtisticEffects(picture, -1, 1));
    RBitmapImage grey;
    grey.Initialize(4, 4, 8);
    EXPECT_FALSE(library.ArtisticEffects(grey, 0, 0));
    EXPECT_FALSE(library.Sharpen(grey, 2));
    EXPECT_EQ(library.GetLastException(), kUnsupportedVariant);
}

TEST(Sharpen, SharpensBlursOrLeaves)
{
    RImageLibrary library;
    RBitmapImage picture;
    // One row with a step between x = 4 and x = 5. The levels 100 and 200 leave room below and
    // above, so an overshoot is not cut off at 0 or 255.
    picture.Initialize(9, 1, 24);
    for (std::uint32_t x = 0; x < 9; ++x)
        picture.SetPixelColor(x, 0, x < 5 ? RSolidColor(100, 100, 100) : RSolidColor(200, 200, 200));
    const std::vector<std::uint8_t> step = BytesOf(picture);

    ASSERT_TRUE(library.Sharpen(picture, 0));
    EXPECT_EQ(BytesOf(picture), step);

    ASSERT_TRUE(library.Sharpen(picture, 4)); // the edge overshoots on both sides
    EXPECT_LT(picture.GetPixelColor(4, 0).GetRed(), 100);
    EXPECT_GT(picture.GetPixelColor(5, 0).GetRed(), 200);
    EXPECT_EQ(picture.GetPixelColor(0, 0).GetRed(), 100);

    RBitmapImage soft;
    soft.Initialize(9, 1, 24);
    // Restores the unsharpened step. Copying the raw bytes works because both pictures have the
    // same size and depth, and so the same row layout.
    std::memcpy(soft.GetImageData(), step.data(), step.size());
    ASSERT_TRUE(library.Sharpen(soft, -1)); // a box of three across the edge
    // (100 + 100 + 200) / 3 gives 133 here, and (100 + 200 + 200) / 3 gives 166 at the next pixel,
    // both rounded down.
    EXPECT_EQ(soft.GetPixelColor(4, 0).GetRed(), 133);
    EXPECT_EQ(soft.GetPixelColor(5, 0).GetRed(), 166);
    EXPECT_EQ(soft.GetPixelColor(0, 0).GetRed(), 100);
}

} // namespace
