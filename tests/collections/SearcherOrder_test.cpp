// The searcher's merge order against the whole re-sort it replaced: names
// that tie, accents and case, ignored bytes, equal dates, an unsorted
// collection, one that cannot be read and one without records, searched by
// name and by date several times over the same searcher.
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "tests/collections/CollectionFixtures.h"
#include "tests/collections/ReferenceMerge.h"

#include <gtest/gtest.h>

namespace
{
// Names whose primary weights tie in several ways: case, accents, the soft
// hyphen (ignored), prefixes and punctuation.
const std::vector<std::string> kPool = {
    "Rose",   "rose", "Rosé",  "ROSE",  "Ro\u00ADse", "Rosebud", "Éclair", "eclair", "Eclair!",
    "apple",  "Äpple", "Apple", "Zebra", "zèbre",     "1 Tree",  "Tree",   "Tree 2", "tree",
    "Œuvre",  "oeuvre", "Ærø",  "aero",  "Þorn",      "thorn",   "",       "  ",     "-dash",
};

std::vector<std::string> Draw(std::uint32_t seed, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        names.push_back(kPool[(seed >> 16) % kPool.size()]);
    }
    return names;
}

struct RGeneratedTable
{
    RGeneratedTable()
    {
        const char* dates[] = {"061520001200", "061520001200", "010119990000", "123120101200", "061520001200"};
        for (std::uint32_t c = 0; c < 5; ++c)
        {
            RBuildOptions options;
            options.fUnsorted = c == 3; // its records come in the manifest's order
            storages.push_back(BuildAndOpen(folder, "c" + std::to_string(c) + ".col",
                                            GraphicsManifest(c + 1, Draw(c + 7, 12 + int(c) * 5), dates[c]),
                                            options));
        }
        RBuildOptions damage;
        damage.damage = "missing-INAL";
        storages.push_back(BuildAndOpen(folder, "broken.col", GraphicsManifest(8, {"Rose", "apple"}), damage));
        storages.push_back(BuildAndOpen(folder, "empty.col", GraphicsManifest(9, {})));
        // The unreadable and the empty one sit among the others.
        const int order[] = {0, 5, 1, 2, 6, 3, 4};
        for (int index : order)
            collections.Append(storages[std::size_t(index)].get());
    }
    RTestFolder folder;
    std::vector<std::unique_ptr<RChunkStorage>> storages;
    RArray<RChunkStorage*> collections;
};
} // namespace

TEST(CollectionSearcherOrderTest, EveryHitComesInTheOrderTheWholeReSortGave)
{
    RRecordingNotices notices;
    RGeneratedTable table;
    RCollectionSearcher<RGraphicCategorySearchCollection> searcher(table.collections);
    RReferenceMerge<RGraphicCategorySearchCollection> reference(table.collections);
    // Every hit, then only category 105 (all of them again), by name and by date, twice over.
    RGraphicCategorySearchCriteria criteria;
    for (const bool byDate : {false, true, false, true, true, false})
    {
        SCOPED_TRACE(byDate ? "by date" : "by name");
        searcher.SetCriteria(criteria);
        reference.SetCriteria(criteria);
        searcher.SetSortByDate(byDate ? 1 : 0);
        reference.SetSortByDate(byDate);
        const std::vector<YMergeHit> expected = reference.Search();
        EXPECT_EQ(expected.size(), 12u + 17 + 22 + 27 + 32);
        EXPECT_EQ(Hits(searcher.Search(0)), expected);
        criteria.m_Category = 100;
        criteria.m_Subcategory = 105;
    }
}
