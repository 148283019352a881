// The graphics collection built from a small tree of the clip-art package's
// own files, read back through the category search as the browser reads it.
#include "collections/RCollectionSearcher.h"
#include "collections/RGraphicSearchCollection.h"
#include "collections/RKeywordSearchCollection.h"
#include "collections/RSearchCollectionCategories.h"
#include "tests/collections/CollectionFixtures.h"
#include "tools/collection-builder/ClipArtManifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

const fs::path kPackage = "/usr/share/openclipart/svg";

// Five files of the package: three with titles and subjects, one the SVG
// renderer refuses, and one copied under another name so that only its file
// name can name it.
struct RPackageFile
{
    // Relative to the package folder, while the target is relative to the test's own folder. The
    // target's folders decide the category the item gets.
    const char* source;
    const char* target;
};
const RPackageFile kFiles[] = {
    {"recreation/games/cards/two_cats_tess_brady_01.svg", "recreation/games/cards/two_cats_tess_brady_01.svg"},
    {"decorations/sakura_01.svg", "decorations/sakura_01.svg"},
    {"food/desserts/cake_etienne_bersac_r.svg", "food/desserts/cake_etienne_bersac_r.svg"},
    {"recreation/religion/christianity/coat_of_arms_of_anglica_01.svg", "recreation/religion/coat_of_arms.svg"},
    {"shapes/arrows/green_arrow_mo_01.svg", "signs_and_symbols/green_arrow.svg"},
};

class ClipArtCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no test goes on with an empty
        // manifest. The ClipArtNames tests do not use this fixture and run without the package.
        if (!fs::is_directory(kPackage))
        {
            GTEST_SKIP() << "the clip-art package openclipart-svg is not installed (" << kPackage << ")";
        }
        const fs::path root = m_Folder.Path();
        for (const RPackageFile& file : kFiles)
        {
            fs::create_directories((root / file.target).parent_path());
            // A source file the package does not have makes this throw, so a changed package shows
            // as a failure and not as a smaller tree.
            fs::copy_file(kPackage / file.source, root / file.target);
        }
        // The green arrow loses its title, so its file name must name it.
        std::vector<std::uint8_t> arrow = ReadBytes((root / "signs_and_symbols/green_arrow.svg").string());
        std::string text(arrow.begin(), arrow.end());
        // The opening and closing tags, 10 and 11 characters long, are renamed together so that
        // the XML stays well formed. The search goes on from the closing tag just changed, so
        // further titles are renamed too. Each opening tag needs a closing one after it, or
        // replace throws std::out_of_range.
        for (std::size_t at = text.find("<dc:title>"); at != std::string::npos; at = text.find("<dc:title>", at))
        {
            text.replace(at, 10, "<dc:xtitle>");
            at = text.find("</dc:title>", at);
            text.replace(at, 11, "</dc:xtitle>");
        }
        WriteBytes((root / "signs_and_symbols/green_arrow.svg").string(), {text.begin(), text.end()});
        // A link and a second copy of the cats give no further items.
        fs::create_directories(root / "animals");
        fs::create_symlink(root / kFiles[0].target, root / "animals/cats_link.svg");
        fs::create_directories(root / "recreation/toys");
        fs::copy_file(root / kFiles[0].target, root / "recreation/toys/two_cats_copy.svg");
        // Comes last, because the manifest and the report reflect the tree as it stands at this
        // call.
        m_Manifest = BuildClipArtManifest(m_Folder.Path(), m_Report);
    }

    // Gives the first item with exactly this name, or null. The pointer leads into m_Manifest and
    // holds only while its items are left unchanged.
    const RManifestItem* Item(const std::string& name) const
    {
        for (const RManifestItem& item : m_Manifest.items)
        {
            if (item.name == name)
            {
                return &item;
            }
        }
        return nullptr;
    }

    std::string CategoryName(std::int64_t code) const
    {
        for (const RManifestCategory& category : m_Manifest.categories)
        {
            // The tag is compared as well as the code, so a category of another kind with the same
            // number is not taken. With no match the name is empty.
            if (category.tag == "CTGR" && category.code == code)
            {
                return category.name;
            }
        }
        return {};
    }

    RTestFolder m_Folder;
    RClipArtReport m_Report;
    RManifest m_Manifest;
};

TEST_F(ClipArtCollectionTest, ItemsAreNamedCategorisedAndKeywordedFromTheFiles)
{
    // The five copied files, the link and the second cats make 7. Less 2 duplicates and 1 rejected
    // file, 4 items remain.
    EXPECT_EQ(m_Report.files, 7u);
    EXPECT_EQ(m_Report.duplicates, 2u);
    EXPECT_EQ(m_Report.rejected, 1u);
    EXPECT_THAT(m_Report.leftOut, ElementsAre("recreation/religion/coat_of_arms.svg: rejected"));
    ASSERT_EQ(m_Manifest.items.size(), 4u);

    const RManifestItem* pCats = Item("Two Cats");
    // An assertion, not an expectation, since the lines after it follow the pointer.
    ASSERT_NE(pCats, nullptr);
    EXPECT_EQ(CategoryName(pCats->Field("cat")), "Games"); // deeper folders go to their subfolder
    // Taking off the remainder by 100 leads from a subcategory to its main category: a code of 203
    // would give 200.
    EXPECT_EQ(CategoryName(pCats->Field("cat") - pCats->Field("cat") % 100), "Recreation");
    EXPECT_THAT(pCats->keywords, ElementsAre("white", "cat", "two"));

    const RManifestItem* pSakura = Item("Sakura");
    ASSERT_NE(pSakura, nullptr);
    EXPECT_EQ(CategoryName(pSakura->Field("cat")), "Decorations");
    // Only the one subject is required, so the package may give the drawing others; for the cats
    // above, the full list and its order are fixed.
    EXPECT_THAT(pSakura->keywords, ::testing::Contains("flower"));

    const RManifestItem* pCake = Item("Cake");
    ASSERT_NE(pCake, nullptr);
    EXPECT_EQ(CategoryName(pCake->Field("cat")), "Desserts");
    EXPECT_THAT(pCake->keywords, ::testing::Contains("birthday"));

    const RManifestItem* pArrow = Item("Green Arrow");
    ASSERT_NE(pArrow, nullptr);
    // This file lies directly in its top folder, so the item belongs to the main category and has
    // no subfolder's name.
    EXPECT_EQ(CategoryName(pArrow->Field("cat")), "Signs and Symbols");

    for (const RManifestItem& item : m_Manifest.items)
    {
        EXPECT_FALSE(item.graphic.m_Figures.empty()) << item.name;
        // The longer side is scaled to 4000 whatever the size of the drawing in its file, and the
        // other side is at most that.
        EXPECT_EQ(std::max(item.graphic.m_Width, item.graphic.m_Height), 4000) << item.name;
    }
}

TEST_F(ClipArtCollectionTest, TheBuiltCollectionIsFoundByCategoryAndBuildsTheSameBytesAgain)
{
    const std::vector<std::uint8_t> bytes = BuildCollection(m_Manifest, {});
    WriteBytes(m_Folder.File("clipart.col"), bytes);
    RChunkStorage storage(RMBCString(m_Folder.File("clipart.col")), 0);
    // The list holds plain pointers, so the storage has to outlive the searchers that use it.
    RArray<RChunkStorage*> collections;
    collections.Append(&storage);

    RGraphicCategorySearchCriteria recreation;
    // Integer division drops the last two digits, so 203 / 100 * 100 gives 200, the code of
    // Recreation.
    recreation.m_Category = static_cast<std::uint16_t>(Item("Two Cats")->Field("cat") / 100 * 100);
    // With the main category's code in both fields the search also covers the subcategories: the
    // cats are filed under Games and are still found.
    recreation.m_Subcategory = recreation.m_Category;
    RCollectionSearcher<RGraphicCategorySearchCollection> searcher(collections);
    searcher.SetCriteria(recreation);
    const RArray<SearchResult>& results = searcher.Search(0);
    std::vector<std::string> names;
    for (int i = 0; i < results.Count(); ++i)
    {
        names.emplace_back(results[i].name);
    }
    EXPECT_THAT(names, UnorderedElementsAre("Two Cats"));

    // The keyword page lists the themes (none) without an alert.
    RRecordingNotices notices;
    RCollectionSearcher<RSearchCollectionGraphicThemes> themes(collections);
    EXPECT_EQ(themes.GetCount(), 0u);
    EXPECT_TRUE(notices.alerts.empty());

    // The keyword search finds the items by their subjects.
    for (const auto& [word, found] : {std::pair{"cat", "Two Cats"}, {"flower", "Sakura"}, {"birthday", "Cake"}})
    {
        SCOPED_TRACE(word);
        RKeywordSearchCriteria criteria;
        criteria.m_Query = RMBCString(word);
        RCollectionSearcher<RKeywordSearchCollection> keywordSearcher(collections);
        keywordSearcher.SetCriteria(criteria);
        // Other items may share the subject, so the result only has to include the expected one.
        EXPECT_THAT(ResultNames(keywordSearcher.Search(0)), ::testing::Contains(std::string(found)));
    }

    RClipArtReport again;
    // The whole way from the files to the bytes is gone through again. The folder by now also
    // holds clipart.col, which must not affect the result, and the separate report leaves the
    // fixture's counts as they were.
    EXPECT_EQ(BuildCollection(BuildClipArtManifest(m_Folder.Path(), again), {}), bytes);
}

TEST(ClipArtNames, FolderAndFileNamesAreMadeReadable)
{
    // The extension is dropped, capitals already there are kept, and "and" stays small except as
    // the first word.
    const std::pair<const char*, const char*> cases[] = {
        {"signs_and_symbols", "Signs and Symbols"},
        {"CD_Player", "CD Player"},
        {"green_arrow.svg", "Green Arrow"},
        {"and_more", "And More"},
    };
    for (const auto& [name, readable] : cases)
    {
        EXPECT_EQ(ReadableName(name), readable) << name;
    }
}
TEST(ClipArtNames, AnItemIsNamedByItsTitleUnlessTheTitleIsItsSetsName)
{
    struct RCase
    {
        const char* title;
        // How many files carry the title, which decides between title and file name. With 2 files
        // the ice cream title stands though cone_alt1.svg does not hold it; with 10 the fruit
        // title gives way to "Cherries".
        std::size_t filesWithTitle;
        const char* fileName;
        // The name expected for the item. When the title is kept, extra words in the file name are
        // left out: stylized_yoga_person_ger_02.svg adds neither "Ger" nor "02".
        const char* name;
    };
    const RCase cases[] = {
        {"Two Cats", 1, "two_cats_tess_brady_01.svg", "Two Cats"},
        {"", 0, "green_arrow_mo_01.svg", "Green Arrow Mo 01"},
        // A title written as a file name reads as one.
        {"00_moonphases_openclipart", 1, "00_moonphases_openclipa_01.svg", "00 Moonphases Openclipart"},
        {"sierra_leone", 1, "sierra_leone.svg", "Sierra Leone"},
        {"arrow-down-green", 2, "arrow_down_green_01.svg", "Arrow Down Green"},
        {"Flag of_Spain", 1, "spain.svg", "Flag of Spain"},
        {"Ice Cream Cone (1 scoop)", 2, "cone_alt1.svg", "Ice Cream Cone (1 scoop)"},
        // A title many files carry is their set's: the file name names each.
        {"Someone", 1375, "star_73pt20step.svg", "Star 73pt20step"},
        // A credit names the maker, not the drawing.
        {"Clipart by Someone - birthday_cake", 3, "birthday_cake.svg", "Birthday Cake"},
        {"clipart by Someone", 1, "fedora_red.svg", "Fedora Red"},
        {"Icon Collection (2004)", 599, "view_icon.svg", "View Icon"},
        {"Someone's Fruit", 10, "cherries.svg", "Cherries"},
        // unless the file name holds the title.
        {"Stylized Yoga Person", 12, "stylized_yoga_person_ger_02.svg", "Stylized Yoga Person"},
        {"people", 54, "people_someone_07b.svg", "People"},
    };
    for (const RCase& c : cases)
    {
        EXPECT_EQ(ItemName(c.title, c.filesWithTitle, c.fileName), c.name) << c.title << " / " << c.fileName;
    }
}

TEST(ClipArtNames, TheBuilderCountsTheFilesThatShareATitle)
{
    RTestFolder folder;
    // Writes a one-rectangle SVG with the title in its metadata. The size is the rectangle's width
    // and has to differ from file to file, or the builder would drop equal drawings as duplicates.
    const auto write = [&](const std::string& relative, const std::string& title, int size) {
        const std::string text =
            "<svg xmlns='http://www.w3.org/2000/svg' xmlns:dc='http://purl.org/dc/elements/1.1/'"
            " xmlns:cc='http://creativecommons.org/ns#' xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'"
            " viewBox='0 0 100 100'><metadata><rdf:RDF><cc:Work><dc:title>" +
            title + "</dc:title></cc:Work></rdf:RDF></metadata><rect width='" + std::to_string(size) +
            "' height='50' fill='red'/></svg>";
        fs::create_directories((fs::path(folder.Path()) / relative).parent_path());
        WriteBytes((fs::path(folder.Path()) / relative).string(), {text.begin(), text.end()});
    };
    // Ten different stars that carry their maker's name as their title.
    for (int i = 10; i < 20; ++i)
    {
        // The widths run from 60 to 69, clear of the 90 and 95 used for the bell and the moon.
        write("shapes/star_" + std::to_string(i) + "pt.svg", "Someone", 50 + i);
    }
    write("shapes/bell.svg", "Bell", 90);
    write("shapes/moon_01.svg", "moon_phase", 95);

    RClipArtReport report;
    // The builder has to count the titles over the whole folder itself; ItemName is given that
    // count as an argument in the test above.
    const RManifest manifest = BuildClipArtManifest(folder.Path(), report);
    std::vector<std::string> names;
    for (const RManifestItem& item : manifest.items)
    {
        names.push_back(item.name);
    }
    // Ten files share one title, so each star is named by its file. The bell and the moon have
    // titles of their own and keep them, the moon's made readable. The list is complete, so a star
    // lost as a duplicate would fail here too.
    EXPECT_THAT(names, UnorderedElementsAre("Star 10pt", "Star 11pt", "Star 12pt", "Star 13pt", "Star 14pt",
                                            "Star 15pt", "Star 16pt", "Star 17pt", "Star 18pt", "Star 19pt", "Bell",
                                            "Moon Phase"));
}
} // namespace
