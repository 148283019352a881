/*
 * Checks how collections are walked, matched, dated and listed. The tests build small collections
 * from manifest text, or write the chunks by hand, and then step through one with Open and Next or
 * merge several through RCollectionSearcher. Open comes before the first Next, and opening a list
 * again restarts it. The stamping tests replace the clock behind RCollectionDate, so the expected
 * dates are fixed.
 */
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "collections/ItemIdentity.h"
#include "framework/storage/RBufferStream.h"
#include "tests/collections/CollectionFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Items with (first category, second category, graphic type).
std::string MatchManifest()
{
    // The leading letters make name order the same as id order, so the expected lists read in
    // manifest order. Items b120 and d305b have their 300s number in the second category, and e500
    // has none.
    return "collection 0 7\n"
           "item \"a305\" id 1 cat 305 second 0 gtype 0\n"
           "item \"b120\" id 2 cat 120 second 399 gtype 0\n"
           "item \"c300\" id 3 cat 300 second 0 gtype 4\n"
           "item \"d305b\" id 4 cat 100 second 305 gtype 4\n"
           "item \"e500\" id 5 cat 500 second 0 gtype 2\n";
}
} // namespace

TEST(GraphicCategorySearchTest, MatchRules)
{
    RTestFolder folder;
    auto storage = BuildAndOpen(folder, "m.col", MatchManifest());
    RArray<RChunkStorage*> collections;
    collections.Append(storage.get());
    RCollectionSearcher<RGraphicCategorySearchCollection> searcher(collections);

    struct Case
    {
        std::uint16_t category, subcategory, type;
        std::vector<std::string> expected;
    };
    // An equal pair takes the whole group: 300 and 300 accept b120 through its second category 399
    // but not e500. A different pair needs that very number, so 305 matches a305 by its first
    // category and d305b by its second. Category 0 and type 0xFFFF set no limit. In the last row
    // both conditions must hold, which drops a305 and b120 because their type is 0.
    const Case cases[] = {
        {300, 300, 0xFFFF, {"a305", "b120", "c300", "d305b"}},
        {300, 305, 0xFFFF, {"a305", "d305b"}},
        {0, 0, 4, {"c300", "d305b"}},
        {0, 0, 0xFFFF, {"a305", "b120", "c300", "d305b", "e500"}},
        {300, 300, 4, {"c300", "d305b"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.category * 1000 + test.subcategory);
        RGraphicCategorySearchCriteria criteria;
        criteria.m_Category = test.category;
        criteria.m_Subcategory = test.subcategory;
        criteria.m_GraphicType = test.type;
        searcher.SetCriteria(criteria);
        EXPECT_EQ(ResultNames(searcher.Search(0)), test.expected);
    }
    // The criteria of the last case, 300 with type 4, stay in force, so c300 and d305b are still
    // the two results.
    RSearchCriteria other;
    searcher.SetCriteria(other); // another class is ignored
    EXPECT_EQ(ResultNames(searcher.Search(0)).size(), 2u);
}

TEST(GraphicCategorySearchTest, RecordSizes)
{
    RTestFolder folder;
    RBuildOptions longer;
    // With six more bytes in each record, the walk has to step by the record size the file gives.
    // A fixed step would misread the ids after the first.
    longer.extraRecordBytes = 6;
    auto storage = BuildAndOpen(folder, "long.col", MatchManifest(), longer);
    RGraphicCategorySearchCollection collection(storage.get());
    collection.Open();
    std::vector<std::uint32_t> ids;
    while (collection.Next())
    {
        ids.push_back(collection.GetItemId());
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(collection.IsAtEnd());

    RBuildOptions shorter;
    shorter.damage = "short-record-size"; // 20
    auto damaged = BuildAndOpen(folder, "short.col", MatchManifest(), shorter);
    RGraphicCategorySearchCollection bad(damaged.get());
    // Open stands outside the try because it is expected to succeed; the bad record size is
    // reported when the first record is read.
    bad.Open();
    try
    {
        bad.Next();
        ADD_FAILURE() << "no error";
    }
    catch (YException code)
    {
        EXPECT_EQ(code, kCollectionIndexUnreadable);
    }
}

TEST(CollectionDateTest, ParsesTheDateDigitsOnly)
{
    struct Case
    {
        const char* text;
        std::uint32_t before;
        std::uint32_t expected;
    };
    // The text is month, day, year and time, and the value packs year, month and day: 061520001230
    // becomes 2000, 6 and 15. The second row differs in the time alone and gives the same value.
    // Empty text keeps the earlier 77, while a wrong character or a text that is too short sets 0.
    const Case cases[] = {
        {"061520001230", 0, (2000u << 16) | (6u << 8) | 15u},
        {"061520002359", 0, (2000u << 16) | (6u << 8) | 15u},
        {"", 77, 77},
        {"06x520001230", 77, 0},
        {"0615", 77, 0},
    };
    for (const Case& test : cases)
    {
        RCollectionDate date(test.before);
        date.Parse(test.text);
        EXPECT_EQ(date.GetValue(), test.expected) << test.text;
    }
}

namespace
{
std::time_t FixedClock()
{
    // The year counts from 1900 and the month from 0, so this is 4 March 2003, 05:06 local time.
    // With -1 the library works out daylight saving itself.
    struct tm local = {};
    local.tm_year = 2003 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::time_t OtherClock()
{
    // Forty days after 4 March is 13 April: 27 days to the end of March and 13 more.
    return FixedClock() + 40 * 24 * 3600;
}

// The destructor sets null and not the clock that was there before. When a second guard ends
// inside the first, the first one's clock is no longer installed.
struct RClockGuard
{
    explicit RClockGuard(RCollectionDate::YClock clock) { RCollectionDate::SetClock(clock); }
    ~RClockGuard() { RCollectionDate::SetClock(nullptr); }
};

std::string DateText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    RChunkStorage storage(RMBCString(path), 0);
    storage.SelectRootChunk();
    storage.Start(MakeChunkTag("CLHD"), 0);
    char header[36] = {};
    storage.Read(36, header);
    // The date text starts at byte 20, and the string ends at its terminator. The 36 bytes read
    // leave 16 for it, enough for twelve digits and the zero.
    return std::string(header + 20);
}
} // namespace

TEST(CollectionDateTest, EmptyDateIsStampedOnceInAWritableCopy)
{
    RTestFolder folder;
    RClockGuard clock(FixedClock);
    // The manifest gives an empty date, and the last argument opens the file for writing, which is
    // what lets the stamp reach the file.
    auto storage = BuildAndOpen(folder, "w.col", GraphicsManifest(1, {"a"}, ""), {}, 2);
    RGraphicCategorySearchCollection first(storage.get());
    first.Open();
    EXPECT_EQ(first.GetCreationDate().GetValue(), (2003u << 16) | (3u << 8) | 4u);
    // The storage is closed first, so that DateText reads what was really written to the file.
    storage.reset();
    EXPECT_EQ(DateText(folder.File("w.col")), "030420030506");

    // Once the stamp is in the file the date is no longer empty, so a clock 40 days ahead must
    // make no difference.
    RClockGuard later(OtherClock);
    RChunkStorage again(RMBCString(folder.File("w.col")), 2);
    RGraphicCategorySearchCollection second(&again);
    second.Open();
    EXPECT_EQ(second.GetCreationDate().GetValue(), (2003u << 16) | (3u << 8) | 4u);
}

TEST(CollectionDateTest, ReadOnlyCopyTakesEachOpeningsDateAndShortHeaderKeepsZero)
{
    RTestFolder folder;
    std::vector<std::uint8_t> before;
    {
        RClockGuard clock(FixedClock);
        auto storage = BuildAndOpen(folder, "r.col", GraphicsManifest(1, {"a"}, ""), {}, 0);
        // Taken before the collection is opened, so the comparison further down would show a stamp
        // written into the read-only file.
        before = ReadBytes(folder.File("r.col"));
        RGraphicCategorySearchCollection collection(storage.get());
        collection.Open();
        EXPECT_EQ(collection.GetCreationDate().GetValue(), (2003u << 16) | (3u << 8) | 4u);
    }
    {
        RClockGuard clock(OtherClock);
        RChunkStorage storage(RMBCString(folder.File("r.col")), 0);
        RGraphicCategorySearchCollection collection(&storage);
        collection.Open();
        // Nothing was stored by the first opening, so this one takes its own clock's date, 13
        // April, and not 4 March.
        EXPECT_EQ(collection.GetCreationDate().GetValue(), (2003u << 16) | (4u << 8) | 13u);
    }
    EXPECT_EQ(ReadBytes(folder.File("r.col")), before);

    RBuildOptions shortHeader;
    shortHeader.header = RBuildOptions::EHeader::kShort;
    // Opened for writing, yet the date stays 0: with the short header the opening does not take
    // the clock's date.
    auto storage = BuildAndOpen(folder, "s.col", GraphicsManifest(1, {"a"}), shortHeader, 2);
    RGraphicCategorySearchCollection collection(storage.get());
    collection.Open();
    EXPECT_EQ(collection.GetCreationDate().GetValue(), 0u);
}

TEST(CategoryListTest, ListCases)
{
    RTestFolder folder;
    auto first = BuildAndOpen(folder, "1.col",
                              "collection 0 1\ncategory CTGR 100 10 \"\"\ncategory CTGR 105 11 \"Cats\"\n"
                              "category CTGR 300 20 \"Plants\"\ncategory GTFT 0 1 \"x\"\n");
    auto second = BuildAndOpen(folder, "2.col", "collection 0 2\ncategory CTGR 300 15 \"Plants\"\n"
                                                "category GTFT 0 1 \"y\"\n");
    SetCollectionNotices(nullptr);
    {
        // Walks the CTGR entries alone: the GTFT entry in the same collection must not turn up
        // after code 300.
        RSearchGraphicCollectionCategories list(first.get());
        list.Open();
        ASSERT_TRUE(list.Next());
        EXPECT_EQ(list.GetCode(), 100);
        EXPECT_STREQ(list.GetName(), "");
        ASSERT_TRUE(list.Next()); // the empty name took 5 bytes; the next entry follows directly
        EXPECT_EQ(list.GetCode(), 105);
        EXPECT_EQ(list.GetSortKey(), 11);
        EXPECT_STREQ(list.GetName(), "Cats");
        ASSERT_TRUE(list.Next());
        EXPECT_EQ(list.GetCode(), 300);
        EXPECT_FALSE(list.Next());
        list.Open(); // walks again from the first entry
        ASSERT_TRUE(list.Next());
        EXPECT_EQ(list.GetCode(), 100);
    }
    RArray<RChunkStorage*> collections;
    // The first collection goes in first, but its Plants entry has key 20 and the second's has 15,
    // so the merge must place the second collection's entry ahead.
    collections.Append(first.get());
    collections.Append(second.get());
    RCollectionSearcher<RSearchGraphicCollectionCategories> searcher(collections);
    RArray<SearchResult>& results = searcher.Search(0);
    std::vector<std::pair<std::uint32_t, RChunkStorage*>> got;
    for (int i = 0; i < results.Count(); ++i)
    {
        EXPECT_EQ(results[i].dataPosition, results[i].id);
        got.emplace_back(results[i].id, results[i].collection);
    }
    // Sort keys 10, 11, 15, 20: the code 300 comes twice, from each collection.
    EXPECT_EQ(got, (std::vector<std::pair<std::uint32_t, RChunkStorage*>>{
                       {100, first.get()}, {105, first.get()}, {300, second.get()}, {300, first.get()}}));

    // This collection has a CTGR list but not the one asked for. A list that is absent makes Open
    // throw, whereas one that is present with a count of 0 is simply at its end, as
    // CountZeroIsAtEnd shows.
    auto empty = BuildAndOpen(folder, "3.col", "collection 0 3\ncategory CTGR 300 1 \"x\"\n");
    RSearchCollectionGraphicThemes missing(empty.get());
    EXPECT_THROW(missing.Open(), YException);
}

TEST(CategoryListTest, BackdropShapesPickTheirList)
{
    // Shapes 2 to 6, 8 and 9 have lists of their own. The other values tried here, 7 among them,
    // fall back to CTPO.
    const std::pair<std::uint16_t, const char*> cases[] = {{2, "CTLA"}, {3, "CTHO"}, {4, "CTVE"}, {5, "CTTO"},
                                                           {6, "CTSI"}, {8, "CTBN"}, {9, "CTPN"}, {7, "CTPO"},
                                                           {0, "CTPO"}, {1, "CTPO"}, {999, "CTPO"}};
    for (const auto& [shape, tag] : cases)
    {
        const char name[5] = {tag[0], tag[1], tag[2], tag[3], 0};
        EXPECT_EQ(GetBackdropCategoryTag(shape), MakeChunkTag(name)) << shape;
    }
    // An empty stream is enough, because the lists are asked for their tag and never opened.
    RBufferStream stream;
    RChunkStorage storage(stream, 1);
    EXPECT_EQ(RSearchHorzBannerBackdropCollectionCategories(&storage).GetTag(), kTagCTHO);
    EXPECT_EQ(RSearchPortraitBackdropCollectionCategories(&storage).GetTag(), kTagCTPO);
    EXPECT_EQ(RSearchIKDEnvelopeBackdropCollectionCategories(&storage).GetTag(), kTagCTPN);
}

TEST(CategoryListTest, CountZeroIsAtEnd)
{
    RBufferStream stream;
    {
        RChunkStorage writer(stream, 1);
        writer.AddChunk(kTagCONT);
        writer.AddChunk(kTagCTLN);
        // Four zero bytes are the entire list: a count of 0 with no entries after it. Zero reads
        // the same in either byte order, so it can be written straight from memory.
        const std::uint32_t zero = 0;
        writer.Write(4, &zero);
        writer.Close();
    }
    // The reader shares the stream the writer has just used, so it is taken back to the start
    // before the reader is built.
    stream.SeekAbsolute(0);
    RChunkStorage reader(stream, 0);
    RSearchLineCollectionCategories list(&reader);
    list.Open();
    EXPECT_TRUE(list.IsAtEnd());
    EXPECT_FALSE(list.Next());
    EXPECT_EQ(list.GetCount(), 0u);
}
