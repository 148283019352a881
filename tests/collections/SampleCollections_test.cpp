// The collections the build ships in the program folder's Collections/,
// opened through the collection manager as the browsers open them.
#include "collections/CollectionTags.h"
#include "collections/GraphicTypeCodes.h"
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "collections/RSearchCollectionCategories.h"
#include "framework/collections/RCollectionManager.h"
#include "framework/storage/RChunkCursor.h"
#include "platform/system/Files.h"
#include "tests/collections/CollectionFixtures.h"
#include "tests/collections/ReferenceMerge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace
{
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// The build's program folder and an empty user data folder, so that only
// the shipped collections are found.
class SampleCollectionsTest : public ::testing::Test
{
protected:
    // The member initializers run before this body, so m_OldProgram and m_OldUser have already
    // saved the folders that are replaced here.
    SampleCollectionsTest()
    {
        SetProgramFolder(DESIGNER_RUNTIME_DIR);
        SetUserDataFolder(m_User.Path());
    }
    // Runs before the members are destroyed, so the user data folder no longer points at m_User by
    // the time that test folder object goes.
    ~SampleCollectionsTest() override
    {
        SetProgramFolder(m_OldProgram);
        SetUserDataFolder(m_OldUser);
    }

    // A build with the clip-art collection ships it in place of the sample graphics.
    static bool ShipsSampleGraphics()
    {
        return std::filesystem::exists(std::string(DESIGNER_RUNTIME_DIR) + "/Collections/graphics.col");
    }

    RCollectionManager& m_Manager = RCollectionManager::TheCollectionManager();

private:
    std::string m_OldProgram = ProgramFolder();
    std::string m_OldUser = UserDataFolder();
    RTestFolder m_User;
};

// Kinds without a search collection of their own: the record count at the
// start of the index chunk.
std::uint32_t IndexRecordCount(RChunkStorage* pStorage, YChunkTag indexTag)
{
    // The INDX chunk is looked for first and then the index of the wanted kind. If either is not
    // found the count is 0, which the caller's greater-than-zero check reports as a failure.
    RChunkCursor cursor(*pStorage);
    if (!cursor.Find(kTagINDX) || !cursor.Find(indexTag))
    {
        return 0;
    }
    // Read as four bytes and put together low byte first, so the result does not depend on the
    // byte order of the machine.
    std::uint8_t count[4];
    cursor.Read(sizeof count, count);
    return LoadLittleU32(count);
}

// Runs one search and returns the names in result order. They are copied into strings because the
// results come from a searcher that ends with this function.
std::vector<std::string> SearchNames(RArray<RChunkStorage*>& collections, const RGraphicCategorySearchCriteria& criteria)
{
    RCollectionSearcher<RGraphicCategorySearchCollection> searcher(collections);
    searcher.SetCriteria(criteria);
    const RArray<SearchResult>& results = searcher.Search(0);
    std::vector<std::string> names;
    for (int i = 0; i < results.Count(); ++i)
    {
        names.emplace_back(results[i].name);
    }
    return names;
}
} // namespace

TEST_F(SampleCollectionsTest, EveryTypeOpensWithItems)
{
    RRecordingNotices notices;
    struct Case
    {
        CollectionType type;
        YChunkTag indexTag;
    };
    // The index tag also chooses the check: the four kinds listed with kTagINAL go through the
    // category searcher, while backdrops, ready-mades, lines and borders have the record count of
    // their index read.
    const Case cases[] = {
        {kGraphicCollection, kTagINAL},   {kBackdropCollection, kTagITBK}, {kReadyMadeCollection, kTagIPRM},
        {kLineCollection, kTagINLN},      {kBorderCollection, kTagINBR},   {kEdgeMaskCollection, kTagINAL},
        {kFullMaskCollection, kTagINAL},  {kFrameCollection, kTagINAL},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.type);
        std::uint32_t status = 99;
        RArray<RChunkStorage*>& collections = m_Manager.OpenCollectionsOfType(test.type, &status);
        EXPECT_EQ(status, kCollectionsOpened);
        ASSERT_GT(collections.Count(), 0);
        if (test.indexTag == kTagINAL)
        {
            RCollectionSearcher<RGraphicCategorySearchCollection> searcher(collections);
            EXPECT_GT(searcher.GetCount(), 0u);
            EXPECT_GT(searcher.Search(0).Count(), 0);
        }
        else
        {
            // Here the count is checked collection by collection, so one empty index fails even
            // when another collection of the same kind has items. The searcher branch looks at the
            // merged total instead.
            for (int i = 0; i < collections.Count(); ++i)
            {
                EXPECT_GT(IndexRecordCount(collections[i], test.indexTag), 0u);
            }
        }
        m_Manager.CloseCollectionsOfType(test.type);
    }
    // Checked after the loop, so a notice raised while opening, searching or closing a kind fails
    // the test, even if that kind gave items.
    EXPECT_TRUE(notices.alerts.empty());
    EXPECT_TRUE(notices.reports.empty());
}

TEST_F(SampleCollectionsTest, GraphicCategorySearchFindsTheSampleNames)
{
    if (!ShipsSampleGraphics())
    {
        GTEST_SKIP() << "this build ships the clip-art collection in place of the sample graphics";
    }
    RRecordingNotices notices;
    std::uint32_t status = 99;
    RArray<RChunkStorage*>& graphics = m_Manager.OpenCollectionsOfType(kGraphicCollection, &status);
    ASSERT_EQ(status, kCollectionsOpened);

    // Empty criteria leave the search unrestricted. The superset match allows further graphics in
    // the build, so adding a sample does not break this check.
    EXPECT_THAT(SearchNames(graphics, {}),
                IsSupersetOf({"Catalog Page", "Red Barn", "Sleepy Cat", "Sunflower", "Wildcat"}));

    // Flowers under Plants: first or second category 305.
    RGraphicCategorySearchCriteria flowers;
    // Two different values ask for the one subcategory. An equal pair such as 300 and 300 would
    // take the whole group, as the MatchRules cases in Search_test.cpp show.
    flowers.m_Category = 300;
    flowers.m_Subcategory = 305;
    EXPECT_THAT(SearchNames(graphics, flowers),
                AllOf(IsSupersetOf({"Sunflower", "Wildcat"}), Not(Contains("Sleepy Cat")), Not(Contains("Red Barn"))));

    m_Manager.CloseCollectionsOfType(kGraphicCollection);
    EXPECT_TRUE(notices.alerts.empty());
}

// Whichever graphics the build ships: the samples or the clip art.
TEST_F(SampleCollectionsTest, TheShippedGraphicsMergeInTheOrderTheWholeReSortGave)
{
    RRecordingNotices notices;
    std::uint32_t status = 99;
    RArray<RChunkStorage*>& graphics = m_Manager.OpenCollectionsOfType(kGraphicCollection, &status);
    ASSERT_EQ(status, kCollectionsOpened);
    RCollectionSearcher<RGraphicCategorySearchCollection> searcher(graphics);
    RReferenceMerge<RGraphicCategorySearchCollection> reference(graphics);
    // By name is run twice on purpose. Both sides keep their object order between searches, so the
    // third run starts from the order the date search left and shows whether equal records still
    // fall the same way.
    for (const bool byDate : {false, true, false})
    {
        searcher.SetSortByDate(byDate ? 1 : 0);
        reference.SetSortByDate(byDate);
        // The reference finishes and holds its hits in a vector before the searcher starts. Both
        // work on the same storages, so the two searches follow one another and are not
        // interleaved.
        const std::vector<YMergeHit> expected = reference.Search();
        // Two empty lists would compare equal, so a minimum number of hits is asked for first.
        EXPECT_GE(expected.size(), 5u);
        EXPECT_EQ(Hits(searcher.Search(0)), expected) << (byDate ? "by date" : "by name");
    }
    // Category lists take the other branch of the reference's Compare, which orders by sort key
    // and looks at neither dates nor names.
    RCollectionSearcher<RSearchGraphicCollectionCategories> lists(graphics);
    RReferenceMerge<RSearchGraphicCollectionCategories> listReference(graphics);
    EXPECT_EQ(Hits(lists.Search(0)), listReference.Search());
    m_Manager.CloseCollectionsOfType(kGraphicCollection);
    EXPECT_TRUE(notices.alerts.empty());
}

TEST_F(SampleCollectionsTest, GraphicTypesCarryTheCodesTheBrowserIsGivenAndFindTheirGraphics)
{
    if (!ShipsSampleGraphics())
    {
        GTEST_SKIP() << "this build ships the clip-art collection in place of the sample graphics";
    }
    RRecordingNotices notices;
    std::uint32_t status = 99;
    RArray<RChunkStorage*>& graphics = m_Manager.OpenCollectionsOfType(kGraphicCollection, &status);
    ASSERT_EQ(status, kCollectionsOpened);

    // The type combo preselects the entry whose code the caller passes.
    RCollectionSearcher<RSearchCollectionGraphicTypes> types(graphics);
    RArray<SearchResult>& entries = types.Search(0);
    std::map<std::string, std::uint32_t> codes;
    for (int i = 0; i < entries.Count(); ++i)
    {
        std::string name = entries[i].name;
        // Cuts trailing blanks: for "Row  " the last other character is at 2, so erasing starts at
        // 3. For a name of blanks alone the search gives npos, adding 1 wraps to 0, and the whole
        // name is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        codes[name] = entries[i].id;
    }
    // The whole map is compared, so an additional type fails as well as a missing one. A name that
    // occurs in several collections takes one entry, with the code of the last.
    EXPECT_EQ(codes, (std::map<std::string, std::uint32_t>{
                         {"Square", std::uint32_t(GetGraphicTypeCode(RMBCString("SquareGraphic")))},
                         {"Row", std::uint32_t(GetGraphicTypeCode(RMBCString("RowGraphic")))}}));

    // The names stand in alphabetical order because the found names are sorted before they are
    // compared.
    const struct
    {
        const char* componentType;
        std::vector<std::string> names;
    } cases[] = {
        {"SquareGraphic", {"Sleepy Cat", "Sunflower", "Wildcat"}},
        {"RowGraphic", {"Catalog Page", "Red Barn"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.componentType);
        RGraphicCategorySearchCriteria criteria;
        // The code is narrowed to the 16 bits of the criteria field. The categories keep their
        // defaults, so the type alone limits the search.
        criteria.m_GraphicType =
            static_cast<std::uint16_t>(GetGraphicTypeCode(RMBCString(test.componentType)));
        std::vector<std::string> found = SearchNames(graphics, criteria);
        std::sort(found.begin(), found.end());
        // Unlike the name search above, this asks for equality: a further graphic of either type
        // in the shipped samples has to be added to the lists here.
        EXPECT_EQ(found, test.names);
    }

    m_Manager.CloseCollectionsOfType(kGraphicCollection);
    EXPECT_TRUE(notices.alerts.empty());
}
