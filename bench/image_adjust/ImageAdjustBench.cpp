// The image editor's adjustments at 2 and 12 megapixels: the tables, grey,
// each artistic effect at its strongest level and sharpening both ways,
// beside copying the picture. Cost should grow with the pixels only.
#include "framework/images/RImageLibrary.h"

#include <benchmark/benchmark.h>

namespace
{

RBitmapImage PictureOf(std::int64_t megapixels)
{
    // 3:2 pictures: 1732 x 1155 and 4243 x 2828.
    const std::uint32_t width = megapixels == 2 ? 1732 : 4243;
    const std::uint32_t height = megapixels == 2 ? 1155 : 2828;
    RBitmapImage picture;
    picture.Initialize(width, height, 24);
    std::uint8_t* data = picture.GetImageData();
    for (std::uint32_t i = 0; i < picture.GetImageDataSize(); ++i)
        data[i] = std::uint8_t((i * 7) ^ (i >> 11));
    return picture;
}

void Sizes(benchmark::internal::Benchmark* bench)
{
    bench->Arg(2)->Arg(12)->Unit(benchmark::kMillisecond);
}

// The yardstick: a copy of the picture, as a page takes before it adjusts.
void BM_CopyPixels(benchmark::State& state)
{
    const RBitmapImage source = PictureOf(state.range(0));
    for (auto _ : state) {
        RBitmapImage copy(source);
        benchmark::DoNotOptimize(copy.GetImageData());
    }
}
BENCHMARK(BM_CopyPixels)->Apply(Sizes);

void BM_ApplyLUTsRGB(benchmark::State& state)
{
    RBitmapImage picture = PictureOf(state.range(0));
    std::uint8_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = std::uint8_t(255 - i);
    RImageLibrary library;
    for (auto _ : state)
        benchmark::DoNotOptimize(library.ApplyLUTsRGB(picture, table, table, table));
}
BENCHMARK(BM_ApplyLUTsRGB)->Apply(Sizes);

void BM_MakeGrayscale(benchmark::State& state)
{
    RBitmapImage picture = PictureOf(state.range(0));
    RImageLibrary library;
    for (auto _ : state)
        benchmark::DoNotOptimize(library.MakeGrayscale(picture));
}
BENCHMARK(BM_MakeGrayscale)->Apply(Sizes);

// Each effect at the effects page's strongest level.
void BM_ArtisticEffect(benchmark::State& state)
{
    constexpr int kStrongest[8] = {0, 1, 6, 2, 40, 20, 8, 2};
    const int effect = int(state.range(1));
    RBitmapImage picture = PictureOf(state.range(0));
    RImageLibrary library;
    for (auto _ : state)
        benchmark::DoNotOptimize(library.ArtisticEffects(picture, effect, kStrongest[effect]));
}
BENCHMARK(BM_ArtisticEffect)
    ->ArgsProduct({{2, 12}, {0, 1, 2, 3, 4, 5, 6, 7}})
    ->ArgNames({"MP", "effect"})
    ->Unit(benchmark::kMillisecond);

void BM_Sharpen(benchmark::State& state)
{
    const int strength = int(state.range(1));
    RBitmapImage picture = PictureOf(state.range(0));
    RImageLibrary library;
    for (auto _ : state)
        benchmark::DoNotOptimize(library.Sharpen(picture, strength));
}
BENCHMARK(BM_Sharpen)
    ->ArgsProduct({{2, 12}, {-4, -1, 4}})
    ->ArgNames({"MP", "strength"})
    ->Unit(benchmark::kMillisecond);

} // namespace
