#include "editors/ExportClippedImage.h"

#include <gtest/gtest.h>

namespace
{
RClippingPath PixelRectangle(LONG left, LONG top, LONG right, LONG bottom)
{
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(3), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    for (const RIntPoint& p :
         {RIntPoint(left, top), RIntPoint(right, top), RIntPoint(right, bottom), RIntPoint(left, bottom)})
        points.Append(p);
    RClippingPath path;
    path.Define(operators, points);
    return path;
}

TEST(ExportClipped, CropAreaOnWhiteAtTheFullPixelSize)
{
    RBitmapImage picture;
    picture.Initialize(80, 40, 24);
    const RSolidColor red(200, 0, 0);
    for (std::uint32_t y = 0; y < 40; ++y)
        for (std::uint32_t x = 0; x < 80; ++x)
            picture.SetPixelColor(x, y, red);
    // Uncropped: what lies outside the path turns white.
    std::unique_ptr<RBitmapImage> out =
        RenderClippedForExport(picture, RCropSettings{}, PixelRectangle(20, 10, 60, 30));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetWidthInPixels(), 80u);
    EXPECT_EQ(out->GetHeightInPixels(), 40u);
    EXPECT_EQ(out->GetPixelColor(40, 20), red);
    EXPECT_EQ(out->GetPixelColor(21, 11), red);
    EXPECT_EQ(out->GetPixelColor(18, 20), RSolidColor(kColorWhite));
    EXPECT_EQ(out->GetPixelColor(40, 32), RSolidColor(kColorWhite));

    // The left half kept (red; the right half blue): it is stretched to the
    // full width, the path with it: x 0..20 of the picture covers 0..40.
    const RSolidColor blue(0, 0, 200);
    for (std::uint32_t y = 0; y < 40; ++y)
        for (std::uint32_t x = 40; x < 80; ++x)
            picture.SetPixelColor(x, y, blue);
    RCropSettings crop;
    crop.width = 0.5f;
    out = RenderClippedForExport(picture, crop, PixelRectangle(0, 0, 20, 40));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetWidthInPixels(), 80u);
    EXPECT_EQ(out->GetPixelColor(30, 20), red);
    EXPECT_EQ(out->GetPixelColor(50, 20), RSolidColor(kColorWhite));
    out = RenderClippedForExport(picture, crop, PixelRectangle(0, 0, 40, 40));
    EXPECT_EQ(out->GetPixelColor(70, 20), red); // no blue: only the crop area is drawn
}

TEST(ExportClipped, CropPastThePictureLeavesWhiteAndDepthsStay)
{
    // Left half dark, right half light; at one bit they become black and
    // white, so light and white are told apart at the deeper depths only.
    enum EExpect
    {
        kDark,
        kLight,
        kWhite
    };
    struct Case
    {
        float left, top, width, height;
        std::uint32_t x, y; // probe in the 40 x 20 result
        EExpect expect;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 1.0f, 5, 10, kDark},
        {0.0f, 0.0f, 1.0f, 1.0f, 35, 10, kLight},
        // Sticking out on the left: the first half of the result samples
        // outside the picture.
        {-0.5f, 0.0f, 1.0f, 1.0f, 5, 10, kWhite},
        {-0.5f, 0.0f, 1.0f, 1.0f, 25, 10, kDark},
        // Out at the right and at the bottom.
        {0.5f, 0.0f, 1.0f, 1.0f, 10, 10, kLight},
        {0.5f, 0.0f, 1.0f, 1.0f, 30, 10, kWhite},
        {0.0f, 0.5f, 0.5f, 1.0f, 10, 5, kDark},
        {0.0f, 0.5f, 0.5f, 1.0f, 10, 15, kWhite},
    };
    for (std::uint32_t depth : {24u, 8u, 1u})
    {
        RBitmapImage picture;
        picture.Initialize(40, 20, depth);
        for (std::uint32_t y = 0; y < 20; ++y)
            for (std::uint32_t x = 0; x < 40; ++x)
                picture.SetPixelColor(x, y, x < 20 ? RSolidColor(10, 10, 10) : RSolidColor(200, 200, 200));
        const RSolidColor expected[] = {picture.GetPixelColor(0, 0), picture.GetPixelColor(39, 0),
                                        RSolidColor(kColorWhite)};
        for (const Case& c : cases)
        {
            RCropSettings crop;
            crop.left = c.left;
            crop.top = c.top;
            crop.width = c.width;
            crop.height = c.height;
            const std::unique_ptr<RBitmapImage> out =
                RenderClippedForExport(picture, crop, PixelRectangle(-10, -10, 50, 30));
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(out->GetBitDepth(), depth);
            EXPECT_EQ(out->GetPixelColor(c.x, c.y), expected[c.expect])
                << "depth " << depth << " at " << c.x << "," << c.y << " crop " << c.left << "," << c.top;
        }
    }
}
} // namespace
