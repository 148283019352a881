// Opening the installed graphics as a browser does (the manager's open, one
// search object per collection, their counts, the close) for 200,000 INAL
// records in one collection or in 20 of 10,000: the many should stay within
// twice the one.
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "framework/collections/RCollectionManager.h"
#include "platform/system/Files.h"
#include "tools/collection-builder/CollectionBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <unistd.h>

namespace
{
// Times a full open, count and close cycle through the shared collection manager. The collections
// for each count are written beforehand to a temporary program folder and reused when the
// benchmark function is called again with the same count. Every cycle also checks that all records
// arrived, so a partial open cannot pass as a fast one.
constexpr int kTotalRecords = 200000;

// A temporary folder per collection count: program/Collections/ holds the
// collections, user/ stays empty. Removed at exit.
class RBenchFolders
{
public:
    RBenchFolders()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "collection_benchXXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the string needs a writable buffer
        // and holds the real path only afterwards.
        if (!::mkdtemp(pattern.data()))
        {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_Root = pattern;
        std::filesystem::create_directories(m_Root + "/user");
    }
    ~RBenchFolders()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }

    // Returns the cached folder or builds it. For 20 it writes c00.col to c19.col with 10,000
    // records each. The returned reference stays valid because a std::map does not move its
    // entries when others are added.
    const std::string& ProgramFolderFor(int count)
    {
        auto found = m_Programs.find(count);
        if (found != m_Programs.end())
        {
            return found->second;
        }
        const std::string program = m_Root + "/" + std::to_string(count);
        std::filesystem::create_directories(program + "/Collections");
        // count must divide the total evenly: 3 would give 3 * 66666 = 199998 records, and the
        // check in the benchmark would reject the run.
        const int records = kTotalRecords / count;
        for (int c = 0; c < count; ++c)
        {
            RManifest manifest;
            manifest.type = 0;
            manifest.id = static_cast<std::uint32_t>(c + 1);
            manifest.date = "061520001200";
            manifest.items.resize(static_cast<std::size_t>(records));
            for (int r = 0; r < records; ++r)
            {
                char name[32];
                // The record number comes before the collection number, so in name order the
                // neighbours n0000000-00 and n0000000-01 lie in different collections.
                std::snprintf(name, sizeof name, "n%07d-%02d", r, c);
                manifest.items[r].name = name;
                manifest.items[r].fields["id"] = r;
                manifest.items[r].fields["cat"] = 100;
            }
            char file[32];
            std::snprintf(file, sizeof file, "/Collections/c%02d.col", c);
            const std::vector<std::uint8_t> bytes = BuildCollection(manifest, {});
            std::ofstream(program + file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        // Entered only after all files are written, so a build that throws is not taken for a
        // finished one.
        return m_Programs[count] = program;
    }
    std::string UserFolder() const { return m_Root + "/user"; }

private:
    std::string m_Root;
    std::map<int, std::string> m_Programs;
};

RBenchFolders& Folders()
{
    static RBenchFolders folders;
    return folders;
}

void BM_OpenCollections(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    // Building the files happens here, before the timed loop.
    SetProgramFolder(Folders().ProgramFolderFor(count));
    SetUserDataFolder(Folders().UserFolder());
    RCollectionManager& manager = RCollectionManager::TheCollectionManager();
    std::uint32_t records = 0;
    for (auto _ : state)
    {
        // Cleared for each cycle so that an earlier result cannot satisfy the check.
        std::uint32_t status = 0;
        RArray<RChunkStorage*>& collections = manager.OpenCollectionsOfType(kGraphicCollection, &status);
        {
            // The inner scope destroys the searcher before the collections it was built on are
            // closed.
            RCollectionSearcher<RGraphicCategorySearchCollection> searcher(collections);
            records = searcher.GetCount();
        }
        manager.CloseCollectionsOfType(kGraphicCollection);
        // Checked after the close, so leaving the loop early leaves nothing open from this cycle.
        if (status != kCollectionsOpened || records != kTotalRecords)
        {
            state.SkipWithError("the collections did not open whole");
            break;
        }
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_OpenCollections)->ArgName("collections")->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);
} // namespace
