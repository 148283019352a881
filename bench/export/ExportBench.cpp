// The picture export's writers at 2 and 12 megapixels: PNG and JPEG write the
// pixels, SVG draws the picture again into a vector image. Cost should grow
// with the pixels: 12 MP within about 7 times 2 MP for each format. The web
// page export of whole projects is in HTMLExportBench.cpp.
#include "controls/export/ExportGraphic.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <unistd.h>

namespace
{
// 1732 × 1155 ≈ 2 MP, 4243 × 2828 ≈ 12 MP, at 96 pixels per inch.
RBitmapImage Picture(std::int64_t megapixels)
{
    const std::uint32_t width = megapixels == 2 ? 1732 : 4243;
    const std::uint32_t height = megapixels == 2 ? 1155 : 2828;
    RBitmapImage image;
    image.Initialize(width, height, 24, 0, 96, 96);
    for (std::uint32_t y = 0; y < height; y += 7)
        for (std::uint32_t x = 0; x < width; x += 5)
            image.SetPixelColor(x, y, RSolidColor(std::uint8_t(x), std::uint8_t(y), 90));
    return image;
}

void BM_WriteGraphic(benchmark::State& state, int format, const char* extension)
{
    RBitmapImage picture = Picture(state.range(0));
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/export_bench." + extension;
    for (auto _ : state)
    {
        YException code = kNoError;
        try
        {
            code = WriteGraphic(picture, path, format, LONG(picture.GetWidthInPixels()),
                                LONG(picture.GetHeightInPixels()));
        }
        catch (const std::exception& thrown)
        {
            state.SkipWithError(thrown.what());
            break;
        }
        if (code != kNoError)
        {
            state.SkipWithError("the export failed");
            break;
        }
    }
    ::unlink(path.c_str());
    state.SetItemsProcessed(state.iterations() * std::int64_t(picture.GetWidthInPixels()) *
                            picture.GetHeightInPixels());
}
} // namespace

BENCHMARK_CAPTURE(BM_WriteGraphic, png, RImageLibrary::kImageFormatPng, "png")->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteGraphic, jpeg, RImageLibrary::kImageFormatJpeg, "jpg")->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteGraphic, svg, RImageLibrary::kImageFormatSvg, "svg")->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);

// Drawing into the vector image runs on the platform's device contexts, which
// Qt presents.
