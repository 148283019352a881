// Decoding a 12-megapixel JPEG whole and at a thumbnail's size through the
// image library, beside Qt's own reader decoding the same file whole.
#include "bench/support/TwelveMegapixelPicture.h"
#include "framework/images/RImageLibrary.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <benchmark/benchmark.h>

namespace
{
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

// The yardstick: Qt's reader on the same bytes, into its own image.
void BM_QImageReaderWhole(benchmark::State& state)
{
    const RBuffer& jpeg = TwelveMegapixelJpeg();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(jpeg.GetBuffer()),
                                                     qsizetype(jpeg.GetBufferSize()));
    for (auto _ : state)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        QImage image = reader.read();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_QImageReaderWhole)->Unit(benchmark::kMillisecond);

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
