/*
 * Searches backdrop, border, ready-made, kit, line and mask collections through one searcher
 * template, which takes the collection type as its argument. Manifests are turned into storages,
 * in some tests with other record sizes or deliberate damage, and tables of criteria are run
 * against them. The names that come back are compared in order, so filtering and sorting are
 * tested together. Two tests go below Search: one drives the searcher's First and Next by hand,
 * the other steps a collection directly to find where it fails.
 */
#include "collections/ItemIdentity.h"
#include "collections/RBackdropSearchCollection.h"
#include "collections/RBorderSearchCollection.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RLineSearchCollection.h"
#include "collections/RMaskSearchCollection.h"
#include "collections/RReadymadeSearchCollection.h"
#include "tests/collections/CollectionFixtures.h"
#include "tests/collections/ItemComponentFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Searches one storage with a new searcher, so no criteria are left over from an earlier case. The
// criteria must be of the type that belongs to T, since a searcher keeps its own when given
// another kind. The names are returned as strings and outlive the searcher and its results.
template <class T>
std::vector<std::string> SearchNames(RChunkStorage* storage, const RSearchCriteria& criteria)
{
    RArray<RChunkStorage*> collections;
    collections.Append(storage);
    RCollectionSearcher<T> searcher(collections);
    searcher.SetCriteria(criteria);
    return ResultNames(searcher.Search(0));
}

// The two items of shape 3 differ in category and extra code, so either one can separate them. The
// item of shape 7 is there because searches for shape 2 and for shape 3 both have to find it.
const char kBackdrops[] = "collection 1 31\n"
                          "item b2 id 1 shape 2 cat 412\npicture 8 8 #ff0000\n"
                          "item b3a id 2 shape 3 cat 412 extra 5\npicture 8 8 #00ff00\n"
                          "item b3b id 3 shape 3 cat 520\npicture 8 8 #0000ff\n"
                          "item b7 id 4 shape 7 cat 400\npicture 8 8 #ffff00\n"
                          "item b8 id 5 shape 8 cat 450\npicture 8 8 #00ffff\n";

// Theme 7 is the first theme of r0 but the second of r1, which tells apart records that hold a
// second theme from those that do not. Kit 12 lists items 1 and 2, and kit 13 only item 3.
const char kReadymades[] = "collection 3 33\n"
                           "item r0 id 1 projtype 0 theme 7\n"
                           "item r1 id 2 projtype 1 theme 3 theme2 7\n"
                           "item r2 id 3 projtype 2 orient 1\n"
                           "kit 12 1 \"kit a\"\nkit 12 2 \"kit b\"\nkit 13 3 \"kit c\"\n";
} // namespace

TEST(StreamSearchTest, BackdropsByShapeAndCategory)
{
    RTestFolder folder;
    auto storage = BuildAndOpen(folder, "b.col", kBackdrops);
    struct Case
    {
        std::uint16_t main, category, shape, envelope, extra;
        std::vector<std::string> expected;
    };
    // Zero in the category and extra fields does not filter. Equal main and category values take
    // the whole main category: 400 and 400 with shape 3 give b3a (412) and b7 (400) but not b3b
    // (520). With 400 and 412 the category must match exactly, which drops b7. Extra code 5 leaves
    // b3a alone.
    const Case cases[] = {
        {0, 0, 3, 0, 0, {"b3a", "b3b", "b7"}},
        {0, 0, 8, 1, 0, {"b8"}},
        {400, 400, 3, 0, 0, {"b3a", "b7"}},
        {400, 412, 3, 0, 0, {"b3a"}},
        {0, 0, 3, 0, 5, {"b3a"}},
        {0, 0, 2, 0, 0, {"b2", "b7"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.category * 100 + test.shape);
        RBackdropSearchCriteria criteria;
        criteria.m_MainCategory = test.main;
        criteria.m_Category = test.category;
        criteria.m_ShapeCode = test.shape;
        criteria.m_EnvelopeFlag = test.envelope;
        criteria.m_ExtraCode = test.extra;
        EXPECT_EQ(SearchNames<RBackdropSearchCollection>(storage.get(), criteria), test.expected);
    }
}

TEST(StreamSearchTest, BordersByMainCategoryOrCategory)
{
    RTestFolder folder;
    // The categories sit at the edges of main category 300: 300 and 399 belong to it, 400 is the
    // first one outside.
    auto storage = BuildAndOpen(folder, "r.col",
                                "collection 5 35\nitem a id 1 cat 300\nitem b id 2 cat 310\n"
                                "item c id 3 cat 399\nitem d id 4 cat 400\n");
    struct Case
    {
        std::uint16_t main, category;
        std::vector<std::string> expected;
    };
    // Zeros give all four, 300 twice gives the range 300 to 399, and 300 with 310 gives that one
    // category.
    const Case cases[] = {
        {0, 0, {"a", "b", "c", "d"}},
        {300, 300, {"a", "b", "c"}},
        {300, 310, {"b"}},
    };
    for (const Case& test : cases)
    {
        RBorderSearchCriteria criteria;
        criteria.m_MainCategory = test.main;
        criteria.m_Category = test.category;
        EXPECT_EQ(SearchNames<RBorderSearchCollection>(storage.get(), criteria), test.expected);
    }
}

TEST(StreamSearchTest, ReadymadesAtEveryRecordSize)
{
    RTestFolder folder;
    RArray<std::uint32_t> twoTypes;
    twoTypes.Append(1);
    twoTypes.Append(2);
    // A copy with type 0 added, so twoTypes keeps 1 and 2 only. The list's own order, 1, 2, 0, has
    // no effect on the order of the results.
    RArray<std::uint32_t> allTypes = twoTypes;
    allTypes.Append(0);
    struct Case
    {
        std::uint16_t type, orientation, theme;
        const RArray<std::uint32_t>* list;
        std::vector<std::string> expected, expectedShort; // records of 20 or more, of 18
    };
    // 0xFFFF accepts any orientation or theme. Without a list the single type decides; with one
    // the list decides, as the second row shows: no item has type 5, yet r1 and r2 are found.
    // Theme 7 finds r1 through its second theme, which 18-byte records do not give, hence the
    // shorter expectation there.
    const Case cases[] = {
        {0, 0xFFFF, 0xFFFF, nullptr, {"r0"}, {"r0"}},
        {5, 0xFFFF, 0xFFFF, &twoTypes, {"r1", "r2"}, {"r1", "r2"}},
        {0, 0xFFFF, 7, &allTypes, {"r0", "r1"}, {"r0"}},
        {0, 1, 0xFFFF, &allTypes, {"r2"}, {"r2"}},
    };
    for (std::uint32_t size : {18u, 20u, 24u})
    {
        RBuildOptions options;
        options.readymadeRecordSize = size;
        // The size is part of the file name, so the three builds do not share a file.
        auto storage = BuildAndOpen(folder, std::to_string(size) + ".col", kReadymades, options);
        for (const Case& test : cases)
        {
            SCOPED_TRACE(std::to_string(size) + "/" + std::to_string(test.theme));
            RReadymadeSearchCriteria criteria;
            criteria.m_ProjectType = test.type;
            criteria.m_Orientation = test.orientation;
            criteria.m_Theme = test.theme;
            criteria.m_pProjectTypes = test.list;
            EXPECT_EQ(SearchNames<RReadymadeSearchCollection>(storage.get(), criteria),
                      size == 18 ? test.expectedShort : test.expected);
        }
    }
}

TEST(StreamSearchTest, AKitSearchGivesItsMembersIds)
{
    RTestFolder folder;
    auto storage = BuildAndOpen(folder, "k.col", kReadymades);
    RArray<RChunkStorage*> collections;
    collections.Append(storage.get());
    RCollectionSearcher<RReadymadeKitSearchCollection> searcher(collections);
    RReadymadeKitSearchCriteria criteria;
    // Kit 12 has two members; the item of kit 13 must not appear.
    criteria.m_KitId = 12;
    searcher.SetCriteria(criteria);
    const RArray<SearchResult>& results = searcher.Search(0);
    ASSERT_EQ(results.Count(), 2);
    // The members' ids are their project types; the data is the member item's.
    EXPECT_EQ(results[0].id, 0u);
    EXPECT_EQ(results[1].id, 1u);
    // The second member is r1, with project type 1 but item id 2. The result's id and the id
    // stored at its data position therefore differ, and a caller must not use one for the other.
    EXPECT_EQ(ReadItemId(*storage, results[1].dataPosition), 2u);
}

TEST(StreamSearchTest, DamagedIndexesFailWhereTheyBreak)
{
    RTestFolder folder;
    // The name zz sorts after a and b, so whether it appears shows if the merge went on after the
    // damaged collection failed.
    auto good = BuildAndOpen(folder, "good.col", "collection 5 36\nitem zz id 9 cat 300\n");
    struct Case
    {
        const char* damage;
        std::vector<std::string> expected;
        int failingStep; // 0: the rewind, n: the n-th record
    };
    // A count past the data fails at the first record that is not there.
    const Case cases[] = {
        {"short-record-size", {"zz"}, 1},
        {"negative-record-size", {"zz"}, 0},
        {"missing-INBR", {"zz"}, 0},
        {"count-past-data", {"a", "b"}, 3},
    };
    // Steps the collection without a searcher, because the searcher turns the exception into an
    // alert and would hide where it came from. Returns 0 if Open throws, n if the n-th Next
    // throws, and -1 if the walk ends normally, which matches none of the rows.
    auto failingStep = [](RChunkStorage* storage)
    {
        RBorderSearchCollection collection(storage);
        try
        {
            collection.Open();
        }
        catch (const YException&)
        {
            return 0;
        }
        for (int step = 1;; ++step)
        {
            try
            {
                if (!collection.Next())
                {
                    return -1;
                }
            }
            catch (const YException&)
            {
                return step;
            }
        }
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.damage);
        RBuildOptions options;
        options.damage = test.damage;
        auto damaged = BuildAndOpen(folder, std::string(test.damage) + ".col",
                                    "collection 5 37\nitem a id 1 cat 300\nitem b id 2 cat 300\n", options);
        EXPECT_EQ(failingStep(damaged.get()), test.failingStep);
        RArray<RChunkStorage*> collections;
        collections.Append(damaged.get());
        collections.Append(good.get());
        // Made anew for each damage and only after the direct walk, so the single alert expected
        // below comes from this search.
        RRecordingNotices notices;
        RCollectionSearcher<RBorderSearchCollection> searcher(collections);
        searcher.SetCriteria(RBorderSearchCriteria{});
        EXPECT_EQ(ResultNames(searcher.Search(0)), test.expected);
        EXPECT_EQ(notices.alerts, std::vector<std::uint32_t>{kAlertCollectionUnreadable});
    }
}

TEST(StreamSearchTest, ReadingItemsBetweenRecordsLeavesTheWalkInPlace)
{
    ScopedServers servers;
    RTestFolder folder;
    auto storage = BuildAndOpen(folder, "b.col", kBackdrops);
    RArray<RChunkStorage*> collections;
    collections.Append(storage.get());
    RCollectionSearcher<RBackdropSearchCollection> searcher(collections);
    RBackdropSearchCriteria criteria;
    criteria.m_ShapeCode = 3;
    searcher.SetCriteria(criteria);
    // The uninterrupted run comes first and is the reference for the walk by hand, which uses the
    // same searcher and criteria.
    const std::vector<std::string> plain = ResultNames(searcher.Search(0));

    std::vector<std::string> interleaved;
    RBackdropSearchCollection* current = nullptr;
    // First and Next hand over the collection that holds the current record, and the loop has to
    // ask Matches itself before taking it.
    for (bool fMore = searcher.First(&current); fMore; fMore = searcher.Next(&current))
    {
        if (current->Matches())
        {
            interleaved.emplace_back(current->GetName());
            // Builds the hit from the current record by hand: its storage, data position, name and
            // id.
            const SearchResult result{current->GetStorage(), current->GetDataPosition(), current->GetName(),
                                      current->GetItemId()};
            EXPECT_EQ(ReadItemIdentity(result).itemId, current->GetItemId());
            // Creating a component reads the same storage in the middle of the walk. If that moved
            // the walk's position, the names collected here would differ from the plain run.
            EXPECT_TRUE(result.CreateComponent(nullptr, 1, 0, RSize<float>(100, 100)));
        }
    }
    EXPECT_EQ(interleaved, plain);
}

TEST(StreamSearchTest, LinesAtEveryRecordSizeKeepTheirOwnCriteria)
{
    RTestFolder folder;
    const char manifest[] = "collection 4 38\nitem a id 1 cat 300\nitem b id 2 cat 310\n"
                            "item c id 3 cat 399\nitem d id 4 cat 400\n";
    struct Case
    {
        std::uint16_t category, subcategory;
        std::vector<std::string> expected;
    };
    // As with borders, equal values take the whole main category, so 399 is in and 400 is out.
    const Case cases[] = {
        {0, 0, {"a", "b", "c", "d"}},
        {300, 300, {"a", "b", "c"}},
        {300, 310, {"b"}},
    };
    // The same items are stored with records of the normal length and with four bytes more, and
    // must give the same results.
    for (std::uint32_t extra : {0u, 4u})
    {
        RBuildOptions options;
        options.extraRecordBytes = extra;
        auto storage = BuildAndOpen(folder, "l" + std::to_string(extra) + ".col", manifest, options);
        RArray<RChunkStorage*> collections;
        collections.Append(storage.get());
        // One searcher serves all the cases, so each SetCriteria has to replace the values of the
        // case before.
        RCollectionSearcher<RLineSearchCollection> searcher(collections);
        for (const Case& test : cases)
        {
            SCOPED_TRACE(std::to_string(extra) + "/" + std::to_string(test.subcategory));
            RLineSearchCriteria criteria;
            criteria.m_Category = test.category;
            criteria.m_Subcategory = test.subcategory;
            searcher.SetCriteria(criteria);
            EXPECT_EQ(ResultNames(searcher.Search(0)), test.expected);
            // Border criteria are not the lines': the line criteria stay.
            RBorderSearchCriteria border;
            // In the last case only b may come back; had the border criteria replaced the line
            // criteria, the 300 and 310 filter would be gone.
            searcher.SetCriteria(border);
            EXPECT_EQ(ResultNames(searcher.Search(0)), test.expected);
        }
    }
    auto empty = BuildAndOpen(folder, "empty.col", "collection 4 39\n");
    RArray<RChunkStorage*> none;
    // The array holds one storage without records, which is a different case from an array without
    // storages.
    none.Append(empty.get());
    RCollectionSearcher<RLineSearchCollection> searcher(none);
    EXPECT_EQ(searcher.Search(0).Count(), 0);
}

TEST(MaskSearchTest, EveryMaskOfEveryCollectionInNameOrder)
{
    RTestFolder folder;
    auto first = BuildAndOpen(folder, "m1.col", "collection 9 51\nitem wave id 1 cat 100\nitem shared id 2 cat 100\n");
    // Both collections have a mask named shared with id 2, but in different categories. Equal
    // names and ids in two collections are two results, not duplicates to be merged.
    auto second = BuildAndOpen(folder, "m2.col", "collection 9 52\nitem shared id 2 cat 200\nitem arch id 3 cat 300\n");
    auto empty = BuildAndOpen(folder, "m3.col", "collection 9 53\n");
    RArray<RChunkStorage*> collections;
    collections.Append(first.get());
    collections.Append(second.get());
    collections.Append(empty.get());
    RCollectionSearcher<REdgeMaskSearchCollection> searcher(collections);
    RGraphicCategorySearchCriteria narrowing;
    // These values would leave only wave and the first shared if masks were filtered. All four are
    // expected, so mask searches disregard them.
    narrowing.m_Category = 100;
    narrowing.m_Subcategory = 100;
    searcher.SetCriteria(narrowing);
    const RArray<SearchResult>& results = searcher.Search(0);
    EXPECT_EQ(ResultNames(results), (std::vector<std::string>{"arch", "shared", "shared", "wave"}));
    // The two equal names must come from different storages, but the test does not fix which comes
    // first. A data position means something only together with its own collection, so the reads
    // below use both from the same result.
    EXPECT_NE(results[1].collection, results[2].collection);
    EXPECT_EQ(ReadItemId(*results[1].collection, results[1].dataPosition), 2u);
    EXPECT_EQ(ReadItemId(*results[2].collection, results[2].dataPosition), 2u);

    RArray<RChunkStorage*> onlyEmpty;
    onlyEmpty.Append(empty.get());
    RCollectionSearcher<RFullMaskSearchCollection> fullMasks(onlyEmpty);
    EXPECT_EQ(fullMasks.Search(0).Count(), 0);
}
