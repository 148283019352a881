// Block transfer speed on 1000 x 1000 32-bit bitmaps: the plain copy against
// memcpy of the same bytes, and the general ternary path against the copy.
#include "platform/gdi/Gdi.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// Times moving 4,000,000 bytes in three ways: memcpy between two vectors, a plain BitBlt copy, and
// a BitBlt that also mixes in a brush. The two BitBlt benchmarks build their own pair of device
// contexts with bitmaps selected, and release it when they return. All three report bytes per
// second for the same amount of data, so their rates compare directly.
constexpr int kSide = 1000;

struct RPair
{
    HDC source = CreateCompatibleDC(HDC());
    HDC dest = CreateCompatibleDC(HDC());
    HBITMAP sourceBitmap = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    HBITMAP destBitmap = CreateBitmap(kSide, kSide, 1, 32, nullptr);
    // Members initialise in declaration order, so the contexts and bitmaps above exist by now. The
    // object that was selected before is kept for the destructor, which must put it back before
    // the bitmap can be deleted.
    HGDIOBJ oldSource = SelectObject(source, sourceBitmap);
    HGDIOBJ oldDest = SelectObject(dest, destBitmap);

    ~RPair()
    {
        SelectObject(source, oldSource);
        SelectObject(dest, oldDest);
        DeleteDC(source);
        DeleteDC(dest);
        DeleteObject(sourceBitmap);
        DeleteObject(destBitmap);
    }
};

void BM_Memcpy(benchmark::State& state)
{
    std::vector<std::uint32_t> from(std::size_t(kSide) * kSide, 0x123456), to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        // Makes the compiler treat the copied bytes as read, so it cannot drop the memcpy as
        // unused work.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(from.size()) * 4);
}

void BM_BitBltSrcCopy(benchmark::State& state)
{
    RPair pair;
    for (auto _ : state)
        benchmark::DoNotOptimize(BitBlt(pair.dest, 0, 0, kSide, kSide, pair.source, 0, 0, SRCCOPY));
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 4);
}

// Pattern, source and destination all take part; arg 1 uses an 8 x 8 pattern brush.
void BM_BitBltGeneralRop(benchmark::State& state)
{
    RPair pair;
    // One-bit rows are padded to 16 bits, so 8 rows take 16 bytes and just the even ones carry
    // pattern: 0x55 and 0xAA alternate, giving a checkerboard.
    std::vector<BYTE> rows(16, 0);
    for (int y = 0; y < 8; ++y)
        rows[std::size_t(y) * 2] = (y & 1) ? 0xAA : 0x55;
    const HBITMAP patternBits = CreateBitmap(8, 8, 1, 1, rows.data());
    const HBRUSH brush =
        state.range(0) ? CreatePatternBrush(patternBits) : CreateSolidBrush(RGB(10, 200, 30));
    const HGDIOBJ old = SelectObject(pair.dest, brush);
    for (auto _ : state)
        benchmark::DoNotOptimize(BitBlt(pair.dest, 0, 0, kSide, kSide, pair.source, 0, 0, 0xE20746));
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 4);
    // The brush has to leave the context before it is deleted.
    SelectObject(pair.dest, old);
    DeleteObject(brush);
    DeleteObject(patternBits);
}
} // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_BitBltSrcCopy);
BENCHMARK(BM_BitBltGeneralRop)->Arg(0)->Arg(1);
