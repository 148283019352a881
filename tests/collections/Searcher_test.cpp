/*
 * Runs merged searches over small collections built on disk from text manifests, and checks result
 * order, progress messages, stopping, nested reads and failures. Apart from the last test, which
 * works on a plain array of results, the tests open storages in a temporary folder, list raw
 * pointers to them in an array and give that array to a searcher. The searcher merges the
 * collections' records, reports to an optional sink while it runs and returns the hits, whose
 * names, ids and storages are then compared. The pointers own nothing, so the storages must stay
 * alive as long as the searcher uses them.
 */
#include "collections/ItemDataRecord.h"
#include "collections/ItemIdentity.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "tests/collections/CollectionFixtures.h"

#include <gtest/gtest.h>

namespace
{
using YSearcher = RCollectionSearcher<RGraphicCategorySearchCollection>;

// Two open collections whose names interleave when sorted, the second one dated later, so sorting
// by name and by date must give different results. The member order matters: the array and the
// storages are destroyed before the folder that holds their files.
struct RTwoCollections
{
    RTwoCollections()
    {
        older = BuildAndOpen(folder, "a.col", GraphicsManifest(1, {"Apple", "cherry", "Fig"}, "010119990000"));
        newer = BuildAndOpen(folder, "b.col", GraphicsManifest(2, {"banana", "Date", "elder"}, "010120050000"));
        collections.Append(older.get());
        collections.Append(newer.get());
    }
    RTestFolder folder;
    std::unique_ptr<RChunkStorage> older;
    std::unique_ptr<RChunkStorage> newer;
    RArray<RChunkStorage*> collections;
};
} // namespace

// The expected name order ignores case: a plain byte compare would put Date and Fig ahead of
// banana.
TEST(CollectionSearcherTest, MergesByNameOrNewestFirst)
{
    RTwoCollections fixture;
    YSearcher searcher(fixture.collections);
    EXPECT_EQ(ResultNames(searcher.Search(0)),
              (std::vector<std::string>{"Apple", "banana", "cherry", "Date", "elder", "Fig"}));
    // The new order applies from the next Search. The later collection then comes as a block,
    // still in name order inside, although Apple would be first by name.
    searcher.SetSortByDate(1);
    RArray<SearchResult>& results = searcher.Search(0);
    EXPECT_EQ(ResultNames(results), (std::vector<std::string>{"banana", "Date", "elder", "Apple", "cherry", "Fig"}));
    EXPECT_EQ(results[0].collection, fixture.newer.get());
    // 2 is the collection id that b.col was built with, so the identity was read from the storage
    // the hit points to.
    EXPECT_EQ(ReadItemIdentity(results[0]).collectionId, 2u);
    EXPECT_EQ(ReadItemIdentity(results[0]).itemId, results[0].id);
}

TEST(CollectionSearcherTest, ProgressAtHitsAndEveryFiftiethRecord)
{
    RTestFolder folder;
    std::string manifest = "collection 0 9\n";
    // The zero-padded names make name order equal number order, so item i is the record visited as
    // number i + 1. Without the padding, n10 would sort before n2 and the visited counts below
    // would shift.
    for (int i = 0; i < 120; ++i)
    {
        const int category = i == 7 || i == 99 ? 305 : 100;
        char name[16];
        std::snprintf(name, sizeof name, "n%03d", i);
        manifest += "item \"" + std::string(name) + "\" id " + std::to_string(i) + " cat " + std::to_string(category) + "\n";
    }
    auto storage = BuildAndOpen(folder, "p.col", manifest);
    RArray<RChunkStorage*> collections;
    collections.Append(storage.get());
    YSearcher searcher(collections);
    RGraphicCategorySearchCriteria criteria;
    criteria.m_Category = 300;
    criteria.m_Subcategory = 305;
    searcher.SetCriteria(criteria);
    RRecordingSink sink;
    searcher.SetProgressSink(&sink);
    EXPECT_EQ(searcher.Search(0).Count(), 2);
    std::vector<std::pair<WPARAM, LPARAM>> got;
    for (const auto& message : sink.messages)
    {
        EXPECT_EQ(message.message, UM_SEARCH_PROGRESS);
        got.emplace_back(message.found, message.visited);
    }
    // The pairs are hits found and records visited. Item 7 is the 8th record and the first hit,
    // giving 1 and 8; record 50 reports without a new hit; item 99 is both the second hit and the
    // 100th record, yet sends one message. Nothing is sent for the end at 120.
    EXPECT_EQ(got, (std::vector<std::pair<WPARAM, LPARAM>>{{1, 8}, {1, 50}, {2, 100}}));
}

TEST(CollectionSearcherTest, EmptyAndClearOnly)
{
    RRecordingNotices notices;
    RArray<RChunkStorage*> none;
    YSearcher empty(none);
    RRecordingSink sink;
    empty.SetProgressSink(&sink);
    EXPECT_EQ(empty.Search(0).Count(), 0);
    EXPECT_TRUE(sink.messages.empty());

    RTwoCollections fixture;
    YSearcher searcher(fixture.collections);
    searcher.SetProgressSink(&sink);
    EXPECT_EQ(searcher.Search(0).Count(), 6);
    // The normal search has already reported its hits, so the sink is emptied to let the check
    // below see only the clear-only call.
    sink.messages.clear();
    // Clear-only reads nothing: closing the storages first would make any read fail.
    fixture.older->Close();
    fixture.newer->Close();
    // A nonzero argument drops the six earlier results and returns without a walk.
    EXPECT_EQ(searcher.Search(1).Count(), 0);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_TRUE(notices.alerts.empty());
    EXPECT_TRUE(notices.reports.empty());
}

TEST(CollectionSearcherTest, CollectionWithoutIndexIsLeftOut)
{
    RRecordingNotices notices;
    RTwoCollections fixture;
    RBuildOptions damage;
    damage.damage = "missing-INAL";
    auto broken = BuildAndOpen(fixture.folder, "c.col", GraphicsManifest(3, {"zzz"}), damage);
    RArray<RChunkStorage*> collections;
    // The broken collection is put first, so the test also shows that a failure at the front does
    // not keep the later one from being searched. One alert is raised and the search still returns
    // normally.
    collections.Append(broken.get());
    collections.Append(fixture.older.get());
    YSearcher searcher(collections);
    EXPECT_EQ(ResultNames(searcher.Search(0)), (std::vector<std::string>{"Apple", "cherry", "Fig"}));
    EXPECT_EQ(notices.alerts, (std::vector<std::uint32_t>{kAlertCollectionUnreadable}));
}

TEST(CollectionSearcherTest, BadRecordEndsTheWholeMergedSearch)
{
    RRecordingNotices notices;
    RTwoCollections fixture;
    RBuildOptions damage;
    // The index promises more records than it holds, so Avocado can be read and the failure comes
    // only when the merge asks for the record after it. Cherry and Fig are lost too, though their
    // own collection is intact, unlike a collection that fails before its first record.
    damage.damage = "count-past-data";
    auto broken = BuildAndOpen(fixture.folder, "c.col", GraphicsManifest(3, {"Avocado"}), damage);
    RArray<RChunkStorage*> collections;
    collections.Append(broken.get());
    collections.Append(fixture.older.get());
    YSearcher searcher(collections);
    // Avocado, then the broken collection's next record ends everything.
    EXPECT_EQ(ResultNames(searcher.Search(0)), (std::vector<std::string>{"Apple", "Avocado"}));
    EXPECT_EQ(notices.alerts, (std::vector<std::uint32_t>{kAlertCollectionUnreadable}));
}

TEST(CollectionSearcherTest, StopFromTheSinkEndsAfterTheCurrentRecord)
{
    RTwoCollections fixture;
    YSearcher searcher(fixture.collections);
    RRecordingSink sink;
    // The stop is requested from inside the message for the second hit. Banana is already counted
    // by then and stays in the results; cherry is not reached.
    sink.onMessage = [&](const RRecordingSink::RMessage& message) {
        if (message.found == 2)
        {
            searcher.RequestStop();
        }
    };
    searcher.SetProgressSink(&sink);
    EXPECT_EQ(ResultNames(searcher.Search(0)), (std::vector<std::string>{"Apple", "banana"}));
    // Without this the second search would send a message with two hits again and be stopped at
    // the same place.
    sink.onMessage = nullptr;
    EXPECT_EQ(searcher.Search(0).Count(), 6); // the next search starts afresh
}

TEST(CollectionSearcherTest, NestedReadsFromTheSinkLeaveTheWalkAlone)
{
    RTwoCollections fixture;
    // This searcher gives the expected names and is then run again inside the callback, over the
    // same storages as the outer search.
    YSearcher plain(fixture.collections);
    const std::vector<std::string> expected = ResultNames(plain.Search(0));

    YSearcher searcher(fixture.collections);
    RRecordingSink sink;
    std::vector<std::uint32_t> identities;
    // What a thumbnail paint does inside the search: read an earlier hit's
    // identity and record, walk the same collections with searchers of its
    // own, and move the storages' own selection.
    sink.onMessage = [&](const RRecordingSink::RMessage&) {
        RArray<SearchResult>& results = plain.Search(0);
        identities.push_back(ReadItemIdentity(results[results.Count() - 1]).itemId);
        RChunkCursor cursor(*results[0].collection);
        EXPECT_EQ(ReadItemDataRecord(cursor, results[0].dataPosition).itemId, results[0].id);
        RGraphicCategorySearchCollection other(fixture.older.get());
        other.Open();
        // Walking to the end leaves this collection object exhausted, while the outer merge is
        // still part of the way through the same storage.
        while (other.Next())
        {
        }
        fixture.older->SelectRootChunk();
    };
    searcher.SetProgressSink(&sink);
    EXPECT_EQ(ResultNames(searcher.Search(0)), expected);
    // Six records, all hits, give six messages; too few for one at the fiftieth record.
    EXPECT_EQ(identities.size(), 6u);
}

TEST(SearchResultTest, FindSearchResultAndContextData)
{
    RArray<SearchResult> results;
    // Starting from -1 proves that the index is written even when the array is empty.
    int index = -1;
    EXPECT_EQ(FindSearchResult(&results, 5, &index), results.End());
    EXPECT_EQ(index, 0);
    results.Append({nullptr, 0, "a", 4});
    results.Append({nullptr, 0, "b", 5});
    results.Append({nullptr, 0, "c", 5});
    // Two entries have id 5 and the first one wins, at index 1. An id that is not found gives End
    // and the count as index, here 3, so the index may only be used after the pointer has been
    // compared with End.
    EXPECT_EQ(FindSearchResult(&results, 5, &index), results.Start() + 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindSearchResult(&results, 9, &index), results.End());
    EXPECT_EQ(index, 3);
}
