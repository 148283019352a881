// Walking 150,000 backdrop (ITBK), border (INBR) and ready-made (IPRM)
// records in 5 collections with no hit, record by record from the stream,
// against the category search's walk of the same count of INAL records held
// in memory.
#include "collections/RBackdropSearchCollection.h"
#include "collections/RBorderSearchCollection.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "collections/RReadymadeSearchCollection.h"
#include "tools/collection-builder/CollectionBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace
{
// Writes made-up records into collection files once per record type, opens them as chunk storages
// and times a searcher going through them for values the records do not carry. A benchmark fills
// its criteria and hands a type number to Walk, which takes the shared storages from Collections
// and repeats the search on one searcher. The record total must divide evenly by the collection
// count, here 150000 / 5 = 30000 per file, or records/s would count records that were never
// written.
constexpr int kTotalRecords = 150000;
constexpr int kCollections = 5;

// The array holds bare pointers to storages that the vector owns, so both are filled together and
// the vector must outlive whoever uses the array.
struct RBenchCollections
{
    std::vector<std::unique_ptr<RChunkStorage>> storages;
    RArray<RChunkStorage*> array;
};

// Builds a type's files on the first call and returns the same entry afterwards. References into a
// std::map stay valid when other types are added, so a searcher may keep using the array.
RBenchCollections& Collections(std::uint32_t type)
{
    static std::map<std::uint32_t, RBenchCollections> built;
    RBenchCollections& entry = built[type];
    if (!entry.storages.empty())
    {
        return entry;
    }
    const std::string folder = (std::filesystem::temp_directory_path() / "stream_index_walk_bench").string();
    std::filesystem::create_directories(folder);
    for (int c = 0; c < kCollections; ++c)
    {
        RManifest manifest;
        manifest.type = type;
        manifest.id = static_cast<std::uint32_t>(c + 1);
        manifest.date = "061520001200";
        manifest.items.resize(kTotalRecords / kCollections);
        for (int r = 0; r < kTotalRecords / kCollections; ++r)
        {
            char name[32];
            // Record 12 of collection 3 becomes "n0000012-03", so names differ within a file and
            // between files.
            std::snprintf(name, sizeof name, "n%07d-%02d", r, c);
            RManifestItem& item = manifest.items[static_cast<std::size_t>(r)];
            item.name = name;
            item.fields["id"] = r;
            item.fields["cat"] = 100;
            item.fields["shape"] = 2;
            item.fields["projtype"] = 1;
        }
        const std::string path = folder + "/" + std::to_string(type) + "-" + std::to_string(c) + ".col";
        const std::vector<std::uint8_t> bytes = BuildCollection(manifest, {});
        // The stream is a temporary that flushes and closes at the end of this statement, so the
        // file is complete before RChunkStorage opens it by path.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        entry.storages.push_back(std::make_unique<RChunkStorage>(RMBCString(path), 0));
        entry.array.Append(entry.storages.back().get());
    }
    return entry;
}

template <class TCollection, class TCriteria>
void Walk(benchmark::State& state, std::uint32_t type, const TCriteria& criteria)
{
    // Files are built and opened here, ahead of the timed loop.
    RCollectionSearcher<TCollection> searcher(Collections(type).array);
    searcher.SetCriteria(criteria);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(searcher.Search(0).Count());
    }
    // kIsRate divides by the measured time: 10 iterations in 2 s give 1,500,000 / 2 = 750,000
    // records/s.
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(kTotalRecords) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_GraphicIndexWalk(benchmark::State& state)
{
    RGraphicCategorySearchCriteria criteria;
    criteria.m_Category = 900;
    criteria.m_Subcategory = 900;
    Walk<RGraphicCategorySearchCollection>(state, 0, criteria);
}
BENCHMARK(BM_GraphicIndexWalk)->Unit(benchmark::kMillisecond);

void BM_BackdropIndexWalk(benchmark::State& state)
{
    RBackdropSearchCriteria criteria;
    criteria.m_ShapeCode = 9;
    criteria.m_EnvelopeFlag = 1;
    Walk<RBackdropSearchCollection>(state, 1, criteria);
}
BENCHMARK(BM_BackdropIndexWalk)->Unit(benchmark::kMillisecond);

void BM_BorderIndexWalk(benchmark::State& state)
{
    RBorderSearchCriteria criteria;
    criteria.m_MainCategory = 900;
    criteria.m_Category = 900;
    Walk<RBorderSearchCollection>(state, 5, criteria);
}
BENCHMARK(BM_BorderIndexWalk)->Unit(benchmark::kMillisecond);

void BM_ReadymadeIndexWalk(benchmark::State& state)
{
    RReadymadeSearchCriteria criteria;
    // The records are written with projtype 1, so 99 finds no hit and the walk cannot end early on
    // a match.
    criteria.m_ProjectType = 99;
    Walk<RReadymadeSearchCollection>(state, 3, criteria);
}
BENCHMARK(BM_ReadymadeIndexWalk)->Unit(benchmark::kMillisecond);
} // namespace
