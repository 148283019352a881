// Chunk storage costs: many small record reads against one buffered read of
// the same bytes, and opening files whose size is mostly chunk data (only
// the headers should be read).
#include "framework/storage/RChunkStorage.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// With the record size this makes 3,600,000 bytes, which fits the 32-bit product and the 32-bit
// length of the single read.
constexpr std::uint32_t kRecordCount = 150000;
constexpr std::uint32_t kRecordSize = 24;
constexpr YChunkTag kIndex = MakeChunkTag("INAL");
constexpr YChunkTag kItems = MakeChunkTag("ITEM");

std::string BenchFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("chunk_bench_" + name)).string();
}

// Writes the file at the first call and returns the same path afterwards, so both read benchmarks
// work on identical bytes.
const std::string& RecordFile()
{
    static const std::string path = [] {
        const std::string file = BenchFile("records");
        RChunkStorage storage(RMBCString(file), 1);
        storage.AddChunk(kIndex);
        std::uint8_t record[kRecordSize] = {};
        for (std::uint32_t i = 0; i < kRecordCount; ++i)
        {
            // Just the low byte of the index is stored, so record 256 starts with 0 again; the
            // other 23 bytes stay zero.
            record[0] = static_cast<std::uint8_t>(i);
            storage.Write(kRecordSize, record);
        }
        storage.Close();
        return file;
    }();
    return path;
}

// A file of megabytes MB in 200 chunks of equal data.
std::string SizedFile(int megabytes)
{
    const std::string file = BenchFile(std::to_string(megabytes) + "mb");
    RChunkStorage storage(RMBCString(file), 1);
    // The division rounds down: 2 MB gives 10,485 bytes a chunk, 2,097,000 in all, which is 152
    // short of the full size.
    const std::vector<std::uint8_t> data(static_cast<std::size_t>(megabytes) * 1024 * 1024 / 200, 0x5A);
    for (int i = 0; i < 200; ++i)
    {
        storage.AddChunk(kItems);
        storage.Write(static_cast<std::uint32_t>(data.size()), data.data());
        // Steps back out before the next AddChunk, so the chunks lie side by side instead of each
        // inside the last.
        storage.SelectParentChunk();
    }
    storage.Close();
    return file;
}

void BM_RecordReads(benchmark::State& state)
{
    RChunkStorage storage(RMBCString(RecordFile()), 0);
    storage.Start(kIndex, 0);
    std::uint8_t record[kRecordSize];
    for (auto _ : state)
    {
        // Each pass has to start at the first record again; without this the second would begin
        // where the first ended.
        storage.SeekAbsolute(0);
        for (std::uint32_t i = 0; i < kRecordCount; ++i)
        {
            storage.Read(kRecordSize, record);
        }
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(state.iterations() * kRecordCount * kRecordSize);
}
BENCHMARK(BM_RecordReads)->Unit(benchmark::kMillisecond);

void BM_OneBufferedRead(benchmark::State& state)
{
    RChunkStorage storage(RMBCString(RecordFile()), 0);
    storage.Start(kIndex, 0);
    // Allocated outside the loop, so the timing covers the read and not the allocation.
    std::vector<std::uint8_t> all(kRecordCount * kRecordSize);
    for (auto _ : state)
    {
        storage.SeekAbsolute(0);
        storage.Read(static_cast<std::uint32_t>(all.size()), all.data());
        benchmark::DoNotOptimize(all.data());
    }
    state.SetBytesProcessed(state.iterations() * kRecordCount * kRecordSize);
}
BENCHMARK(BM_OneBufferedRead)->Unit(benchmark::kMillisecond);

// Both sizes have 200 chunks, so the headers are equally many while the data grows tenfold.
// Similar times for 2 and 20 therefore mean that the data is not read.
void BM_Open(benchmark::State& state)
{
    const std::string file = SizedFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        RChunkStorage storage(RMBCString(file), 0);
        benchmark::DoNotOptimize(storage.Start(kItems, 0).End());
        storage.Close();
    }
    // Each iteration's storage is closed and destroyed by now, so nothing here still holds the
    // file open.
    std::filesystem::remove(file);
}
BENCHMARK(BM_Open)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond);
} // namespace
