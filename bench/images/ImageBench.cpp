// Decoding a 12-megapixel JPEG whole and at a thumbnail's size through the
// image library.
#include "framework/images/RImageLibrary.h"

#include <benchmark/benchmark.h>

namespace
{
// 4000 x 3000 pixels of smooth colour with some detail, as JPEG at quality 85.
const RBuffer& TwelveMegapixelJpeg()
{
    static const RBuffer jpeg = []
    {
        RBitmapImage picture;
        picture.Initialize(4000, 3000, 24);
        std::uint8_t* data = picture.GetImageData();
        for (std::uint32_t y = 0; y < 3000; ++y)
        {
            std::uint8_t* row = data + std::size_t(y) * picture.GetBytesPerRow();
            for (std::uint32_t x = 0; x < 4000; ++x)
            {
                row[x * 3] = std::uint8_t(x / 16);
                row[x * 3 + 1] = std::uint8_t(y / 12);
                row[x * 3 + 2] = std::uint8_t((x ^ y) & 0xFF);
            }
        }
        RImageLibrary library;
        RBuffer buffer;
        library.ExportImage(picture, buffer, RImageLibrary::kImageFormatJpeg);
        return buffer;
    }();
    return jpeg;
}

void BM_DecodeWhole(benchmark::State& state)
{
    const RBuffer& jpeg = TwelveMegapixelJpeg();
    RImageLibrary library;
    for (auto _ : state)
    {
        auto image = library.ImportImage(jpeg);
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_DecodeWhole)->Unit(benchmark::kMillisecond);

void BM_DecodeAt200x200(benchmark::State& state)
{
    const RBuffer& jpeg = TwelveMegapixelJpeg();
    RImageLibrary library;
    for (auto _ : state)
    {
        auto image = library.ImportImage(jpeg, RIntSize(200, 200));
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_DecodeAt200x200)->Unit(benchmark::kMillisecond);
} // namespace
