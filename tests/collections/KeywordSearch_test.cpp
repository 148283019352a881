/*
 * Checks keyword search over item collections in three ways: fixed queries with known answers,
 * damaged collections, and random data compared with a plain restatement of the word rule.
 * Manifest text is built into a collection file and opened as a storage that the test owns; the
 * searcher receives raw pointers to such storages, then its criteria, then the call to Search.
 * Names are sorted before they are compared, so the tests check which items are found and not
 * their order. NaiveFind is the reference for both random tests, first against FindKeyword alone
 * and then against a whole search.
 */
#include "collections/RCollectionSearcher.h"
#include "collections/RKeywordSearchCollection.h"
#include "tests/collections/CollectionFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{
// Sorting goes by unsigned byte value, so an expected list must be written in that order:
// "Wildcat" comes before "Wildcat Cub", and a name starting with byte C9 comes after the ASCII
// names.
std::vector<std::string> Names(const RArray<SearchResult>& results)
{
    std::vector<std::string> names = ResultNames(results);
    std::sort(names.begin(), names.end());
    return names;
}

// The map is static because the criteria keep just a pointer to it. An item is searched under its
// own category name and under that of its hundred: code 105 brings in both "Pets" and "Animals"
// (100).
const std::map<int, RMBCString>& CategoryNames()
{
    static const std::map<int, RMBCString> names = {
        {100, RMBCString("Animals")}, {105, RMBCString("Pets")},  {200, RMBCString("Plants")},
        {300, RMBCString("Farm")},    {310, RMBCString("Barns")}, {400, RMBCString("Office")},
    };
    return names;
}

// Category 999 is not in the names table.
const char* const kKeywordManifest = "collection 0 21\n"
                                     "item Tabby id 1 cat 105\nkeywords cats pet\n"
                                     "item Catalog id 2 cat 400\nkeywords catalog book\n"
                                     "item Wildcat id 3 cat 105\nkeywords wild\n"
                                     "item \"Wildcat Cub\" id 4 cat 400\nkeywords cat\n"
                                     "item \"Red Apple\" id 5 cat 200 gtype 2\n"
                                     "item \"Old Barn\" id 6 cat 310\n"
                                     "item Sun id 7 cat 200 theme 5\n"
                                     "item Beach id 8 cat 200\nkeywords sun sand\n"
                                     "item Sunflower id 9 cat 200\n"
                                     "item Lost id 10 cat 999\nkeywords orphan\n"
                                     "item Cow id 11 cat 310 second 105\n"
                                     "item \"\xC3\x89" "clair\" id 12 cat 200\n"
                                     "item What? id 13 cat 200\n";

// Member order matters: the storage is built from a file in the folder, so the folder has to be
// constructed first. On destruction the pointer array goes first, then the storage, then the
// folder.
struct RKeywordFixture : ::testing::Test
{
    RKeywordFixture() : storage(BuildAndOpen(folder, "k.col", kKeywordManifest)) { collections.Append(storage.get()); }

    // A new searcher serves each call, so no state passes from one case to the next. The names are
    // copied out before the searcher and its results go away.
    std::vector<std::string> Search(const RKeywordSearchCriteria& criteria)
    {
        RCollectionSearcher<RKeywordSearchCollection> searcher(collections);
        searcher.SetCriteria(criteria);
        return Names(searcher.Search(0));
    }

    RTestFolder folder;
    std::unique_ptr<RChunkStorage> storage;
    RArray<RChunkStorage*> collections;
};
} // namespace

// In the rows, type 0xFFFF and theme 0 mean no restriction, as the row with both texts empty shows
// by returning the whole collection. The query looks at names, category names and keywords; the
// name text looks at the item name alone, so "sun" finds Beach as a query but not as a name text.
TEST_F(RKeywordFixture, FindsWordsByTheWordRule)
{
    struct Case
    {
        const char* query;
        const char* nameText;
        std::uint16_t type, theme;
        std::vector<std::string> expected;
    };
    // The literal is split after C9 because a hex escape would otherwise take in the following "c"
    // as another digit. The manifest spells this letter as two UTF-8 bytes, while the stored name
    // holds one code page byte.
    const std::vector<std::string> everything = {"Beach", "Catalog", "Cow",   "Lost",        "Old Barn",
                                                 "Red Apple", "Sun",  "Sunflower", "Tabby", "What?",
                                                 "Wildcat",   "Wildcat Cub", "\xC9" "clair"};
    // "cat" finds Tabby because its keyword "cats" has one letter left over. It misses Catalog,
    // where four letters follow, and Wildcat, where it does not start a word. For "red barn" one
    // matching word is enough: Cow qualifies through its category name "Barns".
    const Case cases[] = {
        {"cat", "", 0xFFFF, 0, {"Tabby", "Wildcat Cub"}},
        {"red barn", "", 0xFFFF, 0, {"Cow", "Old Barn", "Red Apple"}},
        {"animals", "", 0xFFFF, 0, {"Tabby", "Wildcat"}},
        // Cow is filed under Pets only as its second category.
        {"pets", "", 0xFFFF, 0, {"Tabby", "Wildcat"}},
        {"orphan", "", 0xFFFF, 0, {"Lost"}},
        {"sun", "", 0xFFFF, 0, {"Beach", "Sun"}},
        {"", "sun", 0xFFFF, 0, {"Sun"}},
        {"", "SUN", 0xFFFF, 0, {"Sun"}},
        {"", "sunflowe", 0xFFFF, 0, {"Sunflower"}},
        {"", "sunflow", 0xFFFF, 0, {"Sunflower"}},
        {"", "sunflo", 0xFFFF, 0, {}},
        {"", "", 0xFFFF, 0, everything},
        {"", "", 2, 0, {"Red Apple"}},
        {"", "", 0xFFFF, 5, {"Sun"}},
        {"sun", "", 0xFFFF, 5, {"Sun"}},
        {"\xC3\x89" "CLAIR", "", 0xFFFF, 0, {"\xC9" "clair"}},
        {"what?", "", 0xFFFF, 0, {"What?"}},
        // The code page has no snowman: the word cannot be in a stored text.
        {"what\xE2\x98\x83", "", 0xFFFF, 0, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.query) + "|" + test.nameText);
        RKeywordSearchCriteria criteria;
        criteria.m_Query = RMBCString(test.query);
        criteria.m_NameText = RMBCString(test.nameText);
        criteria.m_pCategoryNames = &CategoryNames();
        criteria.m_GraphicType = test.type;
        criteria.m_Theme = test.theme;
        EXPECT_EQ(Search(criteria), test.expected);
    }
}

// Tabby and Wildcat would match "animals" if the names table were given. The second word,
// "orphan", is a stored keyword, so finding Lost proves that the search still ran without the
// table.
TEST_F(RKeywordFixture, WithoutCategoryNamesTheNamesAreEmpty)
{
    RKeywordSearchCriteria criteria;
    criteria.m_Query = RMBCString("animals orphan");
    EXPECT_EQ(Search(criteria), std::vector<std::string>{"Lost"});
}

TEST(KeywordSearchDamageTest, MissingBlocksLeaveTheCollectionOutAndBadOffsetsEndTheSearch)
{
    RTestFolder folder;
    const std::string manifest = "collection 0 3\n"
                                 "item apple id 1 cat 100\nkeywords fruit\n"
                                 "item banana id 2 cat 100\nkeywords fruit\n"
                                 "item cherry id 3 cat 100\nkeywords fruit\n";
    // The intact collection is opened once and stands second in the array in all three rounds.
    // Whether "fruit bowl" turns up tells if the search got past the damaged collection before it.
    auto good = BuildAndOpen(folder, "good.col", GraphicsManifest(4, {"fruit bowl"}));
    for (const char* damage : {"missing-GKWC", "missing-CONT", "keyword-offset-past-block"})
    {
        SCOPED_TRACE(damage);
        RBuildOptions options;
        options.damage = damage;
        // The damage name becomes part of the file name, so a round does not overwrite the file of
        // an earlier one.
        auto damaged = BuildAndOpen(folder, std::string(damage) + ".col", manifest, options);
        RArray<RChunkStorage*> collections;
        collections.Append(damaged.get());
        collections.Append(good.get());
        // The recorder is new in each round and exists before the searcher. The expected lists can
        // therefore name exactly one report or alert.
        RRecordingNotices notices;
        RCollectionSearcher<RKeywordSearchCollection> searcher(collections);
        RKeywordSearchCriteria criteria;
        criteria.m_Query = RMBCString("fruit");
        searcher.SetCriteria(criteria);
        const std::vector<std::string> names = Names(searcher.Search(0));
        if (std::string(damage) == "keyword-offset-past-block")
        {
            // The last record, cherry, is the damaged one: the search ends
            // there, before fruit bowl in the merged order.
            EXPECT_EQ(names, (std::vector<std::string>{"apple", "banana"}));
            EXPECT_EQ(notices.reports, std::vector<YException>{kCollectionIndexUnreadable});
        }
        else
        {
            // A missing block costs just the damaged collection: its three fruit items are absent,
            // the intact one still answers, and the user gets an alert instead of a report.
            EXPECT_EQ(names, std::vector<std::string>{"fruit bowl"});
            EXPECT_EQ(notices.alerts, std::vector<std::uint32_t>{kAlertCollectionUnreadable});
        }
    }
}

namespace
{
// Space and the bytes 9 to 13 count as blank, whatever the locale. Bytes from 0x80 up count as
// letters of a word, which the random texts below rely on.
bool IsBlank(std::uint8_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The word rule by its definition: a start at a word start, and at most one
// character before white space or the end.
bool NaiveFind(const std::string& text, const std::string& word)
{
    // An empty word matches every text. The random tests do not get here, since their words have
    // at least one character.
    if (word.empty())
    {
        return true;
    }
    // The bound is written as a sum because the sizes are unsigned: text.size() - word.size()
    // would wrap round for a word longer than the text.
    for (std::size_t s = 0; s + word.size() <= text.size(); ++s)
    {
        if (text.compare(s, word.size(), word) != 0)
        {
            continue;
        }
        const std::size_t after = s + word.size();
        const bool fStart = s == 0 || IsBlank(static_cast<std::uint8_t>(text[s - 1]));
        // At the very end of the text two left-over characters are accepted, not one: "sunflow"
        // matches "sunflower" but "sunflo" does not. Testing the remaining length first also keeps
        // the two reads after it in range, as they happen only when at least three characters
        // remain.
        const bool fEnd = text.size() - after <= 2 || IsBlank(static_cast<std::uint8_t>(text[after])) ||
                          IsBlank(static_cast<std::uint8_t>(text[after + 1]));
        if (fStart && fEnd)
        {
            return true;
        }
    }
    return false;
}
} // namespace

TEST(FindKeywordTest, AgreesWithTheRuleOnRandomTexts)
{
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    // With so few characters, matches, near matches and blanks come up often. The two bytes above
    // 0x7F exercise the skip table with values that are negative in a signed char.
    const char alphabet[] = {'a', 'b', ' ', '\t', '\x80', '\xE9'};
    auto randomText = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
        {
            text.push_back(alphabet[random() % sizeof alphabet]);
        }
        return text;
    };
    for (int round = 0; round < 20000; ++round)
    {
        // Texts have 0 to 13 characters and words 1 to 5, so empty texts and words longer than
        // their text are covered. A word may itself contain or consist of blanks.
        const std::string text = randomText(random() % 14);
        const std::string word = randomText(1 + random() % 5);
        YSkipTable table;
        // The table is derived from the word, so it has to be built anew for each word before
        // FindKeyword is called with that same word.
        BuildSkipTable(reinterpret_cast<const std::uint8_t*>(word.data()), std::uint32_t(word.size()), table);
        const bool fFound = FindKeyword(reinterpret_cast<const std::uint8_t*>(text.data()), std::uint32_t(text.size()),
                                        reinterpret_cast<const std::uint8_t*>(word.data()), std::uint32_t(word.size()),
                                        table) != 0;
        ASSERT_EQ(fFound, NaiveFind(text, word)) << '"' << text << "\" \"" << word << '"';
    }
}

TEST(KeywordSearchOracleTest, AWholeSearchAgreesWithEachRecordEvaluatedAlone)
{
    std::mt19937 random(99);
    const char* const syllables[] = {"ca", "t", "red", "bar", "n", "su", "o", "s"};
    // Words are one to three syllables from a small set, so they often share beginnings: "ca" and
    // "t" make "cat", which a search for "ca" must still find.
    auto word = [&] {
        std::string w;
        for (int i = 0, n = 1 + int(random() % 3); i < n; ++i)
        {
            w += syllables[random() % std::size(syllables)];
        }
        return w;
    };
    // The test's own copy of what goes into the manifest, from which the expected results are
    // worked out without reading the collection back.
    struct RItem
    {
        std::string name;
        int category;
        std::vector<std::string> keywords;
    };
    std::map<int, RMBCString> categoryNames;
    const int categories[] = {100, 110, 200, 250, 300};
    for (int code : categories)
    {
        categoryNames[code] = RMBCString(word());
    }
    std::vector<RItem> items;
    std::string manifest = "collection 0 9\n";
    for (int i = 0; i < 300; ++i)
    {
        // Half the items get a code raised by 7, such as 117, which has no name in the table. Its
        // hundred, 100, still has one, so such items match through the group name alone.
        RItem item{word() + (random() % 2 ? " " + word() : ""), categories[random() % 5] + int(random() % 2) * 7, {}};
        manifest += "item \"" + item.name + "\" id " + std::to_string(i + 1) + " cat " + std::to_string(item.category) + "\n";
        if (random() % 3 != 0)
        {
            manifest += "keywords";
            // There are 0 to 7 keywords, so a "keywords" line may stand with none, and about a
            // third of the items have no such line.
            for (int k = 0, n = int(random() % 8); k < n; ++k)
            {
                item.keywords.push_back(word());
                manifest += " " + item.keywords.back();
            }
            manifest += "\n";
        }
        items.push_back(item);
    }
    RTestFolder folder;
    auto storage = BuildAndOpen(folder, "o.col", manifest);
    RArray<RChunkStorage*> collections;
    collections.Append(storage.get());
    RCollectionSearcher<RKeywordSearchCollection> searcher(collections);
    auto nameOf = [&](int code) {
        const auto found = categoryNames.find(code);
        return found == categoryNames.end() ? std::string() : std::string(found->second.c_str());
    };
    for (int round = 0; round < 40; ++round)
    {
        std::vector<std::string> words;
        // Even rounds search for a single word, odd rounds for two to five, so both kinds of query
        // are compared.
        for (int i = 0, n = round % 2 == 0 ? 1 : 2 + int(random() % 4); i < n; ++i)
        {
            words.push_back(word());
        }
        std::string query;
        for (const std::string& w : words)
        {
            query += (query.empty() ? "" : " ") + w;
        }
        SCOPED_TRACE(query);
        std::vector<std::string> expected;
        for (const RItem& item : items)
        {
            // Each part ends in a space, even an empty one, so no word runs across two parts. The
            // final space also keeps the looser rule at the end of a text from applying to the
            // last keyword: "red" must not match "redsu" there, though it would in a text that
            // stopped right after it.
            std::string text = item.name + " " + nameOf(item.category - item.category % 100) + " " +
                               nameOf(item.category) + " ";
            for (int k = 0; k < 7; ++k)
            {
                text += (k < int(item.keywords.size()) ? item.keywords[std::size_t(k)] : std::string()) + " ";
            }
            // One matching word is enough, and an item is added once however many words match. Two
            // items may share a name; both then stay in the list, so the counts have to agree too.
            if (std::any_of(words.begin(), words.end(), [&](const std::string& w) { return NaiveFind(text, w); }))
            {
                expected.push_back(item.name);
            }
        }
        std::sort(expected.begin(), expected.end());
        RKeywordSearchCriteria criteria;
        criteria.m_Query = RMBCString(query);
        criteria.m_pCategoryNames = &categoryNames;
        // One searcher serves all 40 rounds, so this also checks that new criteria replace the old
        // ones and that no earlier results remain.
        searcher.SetCriteria(criteria);
        EXPECT_EQ(Names(searcher.Search(0)), expected);
    }
}
