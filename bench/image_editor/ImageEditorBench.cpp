// The image editor's picture work at 2 and 12 megapixels: a quarter turn of
// the picture and its path and the turn back (what the turn action and its
// undo do), and the export of a clipped picture. Cost should grow with the
// pixels: 12 MP within about 7 times 2 MP.
#include "editors/ExportClippedImage.h"
#include "editors/ImageEditGeometry.h"
#include "framework/images/RImageLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
// Times two jobs on generated pictures of about 2 and 12 megapixels: turning a picture with its
// clipping path by a quarter and back, and exporting it cropped and clipped. Both use the same
// diamond path, built to the picture's size before timing starts. Results are reported per source
// pixel, so the rates of the two sizes should be close if cost grows with the pixels. The angle
// here is in radians: asin(1) is half of pi, which makes it -pi/2, about -1.571.
const float kQuarter = -0.5f * 2.0f * static_cast<float>(std::asin(1.0));

// 1732 × 1155 ≈ 2 MP, 4243 × 2828 ≈ 12 MP.
RBitmapImage Picture(std::int64_t megapixels)
{
    const std::uint32_t width = megapixels == 2 ? 1732 : 4243;
    const std::uint32_t height = megapixels == 2 ? 1155 : 2828;
    RBitmapImage image;
    image.Initialize(width, height, 24);
    // Colouring every seventh row and fifth column keeps the setup short: 165 rows of 347 pixels
    // at the smaller size. The casts wrap the colours at 256.
    for (std::uint32_t y = 0; y < height; y += 7)
        for (std::uint32_t x = 0; x < width; x += 5)
            image.SetPixelColor(x, y, RSolidColor(std::uint8_t(x), std::uint8_t(y), 90));
    return image;
}

RClippingPath Diamond(LONG width, LONG height)
{
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine, static_cast<EPathOperator>(3), kPathClose, kPathEnd})
        operators.Append(op);
    RArray<RIntPoint> points;
    // The corners are the midpoints of the four sides, in pixels: for 1732 by 1155 they are (866,
    // 0), (1732, 577), (866, 1155) and (0, 577). The path therefore covers about half of the
    // picture.
    for (const RIntPoint& p : {RIntPoint(width / 2, 0), RIntPoint(width, height / 2),
                               RIntPoint(width / 2, height), RIntPoint(0, height / 2)})
        points.Append(p);
    RClippingPath path;
    path.Define(operators, points);
    path.SetPathSize(width, height);
    return path;
}

void BM_QuarterTurnAndBack(benchmark::State& state)
{
    const RBitmapImage picture = Picture(state.range(0));
    const LONG width = LONG(picture.GetWidthInPixels());
    const LONG height = LONG(picture.GetHeightInPixels());
    const RClippingPath path = Diamond(width, height);
    RImageLibrary library;
    for (auto _ : state)
    {
        // The output images are new in each iteration, so allocating them is part of the measured
        // time.
        RBitmapImage turned;
        RBitmapImage mask;
        library.Rotate(picture, turned, mask, kQuarter);
        const RClippingPath turnedPath(path, TurnClipPathTransform(width, height, kQuarter), false);
        RBitmapImage back;
        library.Rotate(turned, back, mask, -kQuarter);
        // The turned picture is height wide and width high, so the way back swaps the two sizes as
        // well as the sign of the angle.
        const RClippingPath backPath(turnedPath, TurnClipPathTransform(height, width, -kQuarter), false);
        benchmark::DoNotOptimize(back.GetImageData());
        benchmark::DoNotOptimize(backPath.GetBoundingRect());
    }
    // Counts the picture once per iteration although it is turned twice, so the rate is for a turn
    // and its undo together.
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_QuarterTurnAndBack)->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);

void BM_ExportClipped(benchmark::State& state)
{
    const RBitmapImage picture = Picture(state.range(0));
    const RClippingPath path = Diamond(LONG(picture.GetWidthInPixels()), LONG(picture.GetHeightInPixels()));
    RCropSettings crop;
    crop.left = 0.1f;
    crop.width = 0.8f;
    for (auto _ : state)
    {
        std::unique_ptr<RBitmapImage> out = RenderClippedForExport(picture, crop, path);
        benchmark::DoNotOptimize(out->GetImageData());
    }
    // Counts the pixels of the source, not those of the cropped result.
    state.SetItemsProcessed(state.iterations() * picture.GetWidthInPixels() * picture.GetHeightInPixels());
}
BENCHMARK(BM_ExportClipped)->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);
} // namespace
