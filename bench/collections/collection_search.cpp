// A merged category search over about 150,000 INAL records split across 1, 5
// or 20 collections, with every record a hit or one in 1,000, by name or by
// date; the time from a stop request made halfway to Search returning; and,
// as the yardstick, a plain sort of the same records' names.
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "tools/collection-builder/CollectionBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace
{
constexpr int kTotalRecords = 150000;

struct RBenchCollections
{
    std::vector<std::unique_ptr<RChunkStorage>> storages;
    RArray<RChunkStorage*> array;
};

std::string RecordName(int record, int collection)
{
    char name[32];
    std::snprintf(name, sizeof name, "n%07d-%02d", record, collection);
    return name;
}

// Collections of names n<collection>-<record> so that every collection
// interleaves with every other; one record in 1,000 is in category 305.
RBenchCollections& Collections(int count)
{
    static std::map<int, RBenchCollections> built;
    RBenchCollections& entry = built[count];
    if (!entry.storages.empty())
    {
        return entry;
    }
    const std::string folder = (std::filesystem::temp_directory_path() / "collection_search_bench").string();
    std::filesystem::create_directories(folder);
    for (int c = 0; c < count; ++c)
    {
        RManifest manifest;
        manifest.type = 0;
        manifest.id = static_cast<std::uint32_t>(c + 1);
        char date[32];
        std::snprintf(date, sizeof date, "0101%04d0000", 1990 + c);
        manifest.date = date;
        const int records = kTotalRecords / count;
        manifest.items.resize(static_cast<std::size_t>(records));
        for (int r = 0; r < records; ++r)
        {
            manifest.items[r].name = RecordName(r, c);
            manifest.items[r].fields["id"] = r;
            manifest.items[r].fields["cat"] = r % 1000 == 0 ? 305 : 100;
        }
        const std::string path = folder + "/" + std::to_string(count) + "-" + std::to_string(c) + ".col";
        const std::vector<std::uint8_t> bytes = BuildCollection(manifest, {});
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        entry.storages.push_back(std::make_unique<RChunkStorage>(RMBCString(path), 0));
        entry.array.Append(entry.storages.back().get());
    }
    return entry;
}

void BM_CategorySearch(benchmark::State& state)
{
    RBenchCollections& collections = Collections(static_cast<int>(state.range(0)));
    RCollectionSearcher<RGraphicCategorySearchCollection> searcher(collections.array);
    RGraphicCategorySearchCriteria criteria;
    if (state.range(1) == 0)
    {
        criteria.m_Category = 300;
        criteria.m_Subcategory = 305;
    }
    searcher.SetCriteria(criteria);
    searcher.SetSortByDate(static_cast<std::uint8_t>(state.range(2)));
    std::int64_t hits = 0;
    for (auto _ : state)
    {
        hits = searcher.Search(0).Count();
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(kTotalRecords) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CategorySearch)
    ->ArgNames({"collections", "every", "bydate"})
    ->ArgsProduct({{1, 5, 20}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The yardstick: the 20-collection bench's names, one collection after the
// other, sorted by the searchers' own name comparison.
void BM_SortRecordNames(benchmark::State& state)
{
    std::vector<std::string> names;
    const int collections = 20;
    for (int c = 0; c < collections; ++c)
        for (int r = 0; r < kTotalRecords / collections; ++r)
            names.push_back(RecordName(r, c));
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<const char*> keys;
        for (const std::string& name : names)
            keys.push_back(name.c_str());
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end(), [](const char* a, const char* b)
                  { return CompareStringBySortKey(0, kSortKeyCompareFlags, a, -1, b, -1) == 1; });
        benchmark::DoNotOptimize(keys.data());
    }
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(kTotalRecords) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SortRecordNames)->Unit(benchmark::kMillisecond);

class RStopHalfway : public ISearchProgressSink
{
public:
    explicit RStopHalfway(RCollectionSearcher<RGraphicCategorySearchCollection>& searcher) : m_Searcher(searcher) {}
    void SendProgress(UINT, WPARAM, LPARAM visited) override
    {
        if (visited == kTotalRecords / 2)
        {
            m_Searcher.RequestStop();
            m_Stopped = std::chrono::steady_clock::now();
        }
    }
    std::chrono::steady_clock::time_point m_Stopped;

private:
    RCollectionSearcher<RGraphicCategorySearchCollection>& m_Searcher;
};

void BM_StopToEnd(benchmark::State& state)
{
    RBenchCollections& collections = Collections(5);
    RCollectionSearcher<RGraphicCategorySearchCollection> searcher(collections.array);
    RStopHalfway sink(searcher);
    searcher.SetProgressSink(&sink);
    for (auto _ : state)
    {
        searcher.Search(0);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - sink.m_Stopped).count());
    }
}
// Each iteration reads half the records but times microseconds: without a cap
// the run would repeat until those microseconds added up to the minimum time.
BENCHMARK(BM_StopToEnd)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);
} // namespace
