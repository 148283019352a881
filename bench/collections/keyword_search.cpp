// Keyword searches over 150,000 graphics in 5 collections (and 15,000 in 1,
// for the growth): a rare word, a common word, 3 and 8 words, a name phrase
// and a theme, by name and by date; C1's category search over the same
// records is the baseline.
#include "collections/RCollectionSearcher.h"
#include "collections/RKeywordSearchCollection.h"
#include "tools/collection-builder/CollectionBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace
{
// Builds collections whose words, themes and names repeat in a fixed pattern, so the size of each
// result follows from the arithmetic, then times searches over them. Collections() keeps what it
// has built in a static map, which the keyword runs and the category baseline share. The benchmark
// arguments choose the query, the sort order and the record count, in that order.
const char* const kWords[] = {"cat", "dog", "tree", "sun", "barn", "red", "blue", "star", "moon", "fish"};

// The storages own the open files and array holds plain pointers to them. These stay valid as the
// vector grows, since only the unique_ptrs move. The criteria take the address of categoryNames,
// so it lives here with the data.
struct RBenchCollections
{
    std::vector<std::unique_ptr<RChunkStorage>> storages;
    RArray<RChunkStorage*> array;
    std::map<int, RMBCString> categoryNames{{100, RMBCString("Animals")}, {105, RMBCString("Pets")}};
};

// Every record has three of the common words as keywords; one in 1,000 also
// "zebra"; one in 10 has theme 7.
RBenchCollections& Collections(int total, int count)
{
    static std::map<int, RBenchCollections> built;
    // Total and count share one key: 150000 and 5 give 15000005, while 15000 and 1 give 1500001.
    // This stays unique while count is below 100.
    RBenchCollections& entry = built[total * 100 + count];
    if (!entry.storages.empty())
    {
        return entry;
    }
    const std::string folder = (std::filesystem::temp_directory_path() / "keyword_search_bench").string();
    std::filesystem::create_directories(folder);
    for (int c = 0; c < count; ++c)
    {
        RManifest manifest;
        manifest.type = 0;
        manifest.id = static_cast<std::uint32_t>(c + 1);
        char date[32];
        // Each collection gets its own year, from 1990 up, so the date order differs between
        // collections.
        std::snprintf(date, sizeof date, "0101%04d0000", 1990 + c);
        manifest.date = date;
        const int records = total / count;
        manifest.items.resize(static_cast<std::size_t>(records));
        for (int r = 0; r < records; ++r)
        {
            char name[48];
            // Record 10 of collection 2 is named "cat picture 0000010-02".
            std::snprintf(name, sizeof name, "%s picture %07d-%02d", kWords[r % 10], r, c);
            RManifestItem& item = manifest.items[static_cast<std::size_t>(r)];
            item.name = name;
            item.fields["id"] = r;
            item.fields["cat"] = 105;
            item.fields["theme"] = r % 10 == 0 ? 7 : 1;
            // The offsets 1, 3 and 7 give three different words, none of them the one in the name:
            // record 0 is a cat with dog, sun and star. Each word is thus a keyword of 3 records
            // in 10.
            item.keywords = {kWords[(r + 1) % 10], kWords[(r + 3) % 10], kWords[(r + 7) % 10]};
            // With 30,000 records in each of 5 collections this gives 30 a collection and 150 in
            // all; the small set has 15.
            if (r % 1000 == 0)
            {
                item.keywords.push_back("zebra");
            }
        }
        const std::string path =
            folder + "/" + std::to_string(total) + "-" + std::to_string(count) + "-" + std::to_string(c) + ".col";
        const std::vector<std::uint8_t> bytes = BuildCollection(manifest, {});
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        entry.storages.push_back(std::make_unique<RChunkStorage>(RMBCString(path), 0));
        entry.array.Append(entry.storages.back().get());
    }
    return entry;
}

// Passed as the first benchmark argument, so the values appear as numbers in the run names.
enum EQuery
{
    kRareWord,
    kCommonWord,
    kThreeWords,
    kEightWords,
    kNamePhrase,
    kTheme,
};

void BM_KeywordSearch(benchmark::State& state)
{
    const int total = static_cast<int>(state.range(2));
    RBenchCollections& collections = Collections(total, total >= 150000 ? 5 : 1);
    RCollectionSearcher<RKeywordSearchCollection> searcher(collections.array);
    RKeywordSearchCriteria criteria;
    criteria.m_pCategoryNames = &collections.categoryNames;
    switch (state.range(0))
    {
    case kRareWord: criteria.m_Query = RMBCString("zebra"); break;
    case kCommonWord: criteria.m_Query = RMBCString("moon"); break;
    // Only zebra occurs in the data; the further words here and in the next case add matching
    // work.
    case kThreeWords: criteria.m_Query = RMBCString("zebra lion moose"); break;
    case kEightWords: criteria.m_Query = RMBCString("zebra lion moose owl frog crab wolf bear"); break;
    // Begins the names of records 1000 to 1999 that end in 9, which is 100 in each collection of
    // 30,000.
    case kNamePhrase: criteria.m_NameText = RMBCString("fish picture 0001"); break;
    // Takes kTheme: one record in ten, or 15,000 of 150,000.
    default: criteria.m_Theme = 7; break;
    }
    searcher.SetCriteria(criteria);
    searcher.SetSortByDate(static_cast<std::uint8_t>(state.range(1)));
    std::int64_t hits = 0;
    for (auto _ : state)
    {
        hits = searcher.Search(0).Count();
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(total) * state.iterations(), benchmark::Counter::kIsRate);
}
// Six queries in two sort orders make 12 runs, and the small set adds one more for the rare word.
BENCHMARK(BM_KeywordSearch)
    ->ArgNames({"query", "bydate", "records"})
    ->ArgsProduct({{kRareWord, kCommonWord, kThreeWords, kEightWords, kNamePhrase, kTheme}, {0, 1}, {150000}})
    ->Args({kRareWord, 0, 15000})
    ->Unit(benchmark::kMillisecond);

// The baseline: a category search over the same records.
void BM_CategorySearchBaseline(benchmark::State& state)
{
    RBenchCollections& collections = Collections(150000, 5);
    RCollectionSearcher<RGraphicCategorySearchCollection> searcher(collections.array);
    RGraphicCategorySearchCriteria criteria;
    criteria.m_Category = 300;
    criteria.m_Subcategory = 305;
    searcher.SetCriteria(criteria);
    searcher.SetSortByDate(static_cast<std::uint8_t>(state.range(0)));
    for (auto _ : state)
    {
        // DoNotOptimize keeps the compiler from dropping a count that nothing else reads.
        benchmark::DoNotOptimize(searcher.Search(0).Count());
    }
}
BENCHMARK(BM_CategorySearchBaseline)->ArgNames({"bydate"})->Args({0})->Args({1})->Unit(benchmark::kMillisecond);
} // namespace
