// The project saved as a web page: which pictures each kind of project shows,
// their sizes and names, the page's markup, and failures.
#include "app/HTMLExport.h"
#include "app/RHTMLFileFormat.h"
#include "framework/documents/RSaveAsData.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"
#include "tests/app/document/DocumentFileFixture.h"
#include "tests/projects/BannerFixture.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/RunTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <utility>

namespace
{
// Exports projects as web pages into a scratch folder and examines the page text, the picture
// files and the document afterwards. Export follows the command's route: it hands OnFileSave a
// chosen path together with an RHTMLFileFormat, so the checks cover the whole way from document to
// disk. ImagesNamed pulls the picture names out of the page, to be compared with the files found
// in the folder. The fixture swaps the global string source for one that reads the resource
// library, and the destructor has to undo this before it frees the library.
class HTMLExportTest : public DocumentFileTest
{
protected:
    HTMLExportTest() : m_Library(LoadLibrary("Resource.dll"))
    {
        // The page's templates and the pictures' names are the program's own.
        m_OldStrings = SetStringSource(
            [this](YResourceId id)
            {
                // The buffer starts zeroed, so an id that cannot be loaded gives an empty string;
                // a text of more than 2047 characters would be cut.
                char text[2048] = {};
                LoadString(m_Library, id, text, sizeof text);
                return RMBCString(text);
            });
        std::filesystem::create_directories(Folder());
    }
    ~HTMLExportTest() override
    {
        // Restored before FreeLibrary because the installed source loads from m_Library and would
        // otherwise be left with a freed handle.
        SetStringSource(m_OldStrings);
        FreeLibrary(m_Library);
    }

    std::string Folder() const { return m_Scratch.Path() + "web"; }
    std::string Page(const std::string& name = "card.htm") const { return Folder() + "/" + name; }
    static std::string Text(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    std::unique_ptr<RCorvaneDocument> Project(EProjCategory category, EProjType type, int panels = 1,
                                              float width = 4, float height = 5)
    {
        RProjInfo record = Record(category, type, width, height);
        record.m_PanelCount = static_cast<std::uint16_t>(panels);
        return NewDocument(record);
    }

    // The export as the command runs it once the name is chosen.
    bool Export(RCorvaneDocument& document, const std::string& path)
    {
        // The data carries the target path, and the format added next is built on the same
        // document that is then saved.
        RSaveAsHTMLData data{RMBCString(path.c_str())};
        data.GetFormats().Add(std::make_unique<RHTMLFileFormat>(&document));
        return document.OnFileSave(false, data);
    }

    HMODULE m_Library;
    RStringSource m_OldStrings;
};

// Where each picture name stands in the page, in order.
std::vector<std::string> ImagesNamed(const std::string& page)
{
    std::vector<std::string> names;
    // The search resumes one character after the last match and ends at npos. For src="a.jpg"
    // found at 10, the name starts at 15, its closing quote is at 20, and 20 - 10 - 5 = 5
    // characters are taken.
    for (std::size_t at = page.find("src=\""); at != std::string::npos; at = page.find("src=\"", at + 1))
        names.push_back(page.substr(at + 5, page.find('"', at + 5) - at - 5));
    return names;
}

TEST_F(HTMLExportTest, EachKindOfProjectShowsItsPanels)
{
    const struct
    {
        const char* name;
        EProjCategory category;
        EProjType type;
        int panels;
        std::vector<std::string> images;
    } rows[] = {
        {"sign", 0, 0, 1, {"card_panel1.jpg"}},
        {"post card", 10, 20, 2, {"card_panel1.jpg", "card_panel2.jpg"}},
        {"one-panel post card", 10, 20, 1, {"card_panel1.jpg"}},
        {"greeting card", 4, 7, 3, {"card_panel1.jpg", "card_panel3.jpg", "card_panel2.jpg"}},
    };
    for (const auto& row : rows)
    {
        // The folder is emptied for each row, because the listing below must show this row's files
        // and none from the row before.
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        std::unique_ptr<RCorvaneDocument> document = Project(row.category, row.type, row.panels);
        ASSERT_EQ(document->GetProject()->GetPanelCount(), row.panels) << row.name;
        ASSERT_TRUE(Export(*document, Page())) << row.name;
        const std::string page = Text(Page());
        // The order in the page is compared too. The three-panel card shows panel 3 before panel
        // 2, yet its pictures keep the numbers of their panels.
        EXPECT_EQ(ImagesNamed(page), row.images) << row.name;
        std::vector<std::string> files = row.images;
        files.push_back("card.htm");
        // The expected files are sorted to match the folder listing, as the page order of the
        // greeting card's pictures is not alphabetical.
        std::sort(files.begin(), files.end());
        EXPECT_EQ(FolderEntries(Folder()), files) << row.name;
        // One page, whole: opened once, closed once.
        EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << row.name;
        EXPECT_EQ(page.find("</html>"), page.rfind("</html>")) << row.name;
    }
}

TEST_F(HTMLExportTest, PicturesAreFittedIntoFourHundredPixelsOnWhite)
{
    std::unique_ptr<RCorvaneDocument> large = Project(0, 0, 1, 8.5f, 11);
    const RIntRect panel = large->GetProject()->GetPanel(0)->GetThirdRect();
    const RIntSize size = GetHTMLImageSize(*large, kHTMLImageMaxSize, 0);
    // The longer side lands exactly on 400 and the other follows: a panel in the proportion 8.5 to
    // 11 comes to about 309 by 400.
    EXPECT_EQ(std::max(size.width, size.height), 400);
    // The tolerance absorbs rounding to whole pixels: 309 / 400 is 0.7725, against 0.7727 for 8.5
    // / 11.
    EXPECT_NEAR(double(size.width) / double(size.height), double(panel.Width()) / double(panel.Height()), 0.01);

    // A panel that already fits the limit keeps its own size; pictures are reduced but not
    // enlarged.
    EXPECT_EQ(GetHTMLImageSize(*large, RIntSize(100000, 100000), 0), panel.WidthHeight()) << "small enough";

    ASSERT_TRUE(Export(*large, Page()));
    RImageLibrary library;
    const std::unique_ptr<RBitmapImage> picture = library.ImportImage(RMBCString(Folder() + "/card_panel1.jpg"));
    ASSERT_NE(picture, nullptr);
    // The file on disk must have the size that GetHTMLImageSize announced, not merely one within
    // the limit.
    EXPECT_EQ(RIntSize(LONG(picture->GetWidthInPixels()), LONG(picture->GetHeightInPixels())), size);
    // The sign has no components, so its centre is bare background.
    const RSolidColor middle = picture->GetPixelColor(picture->GetWidthInPixels() / 2, picture->GetHeightInPixels() / 2);
    // The lowest of the three channels is tested, which rules out a tint as well as grey; 245
    // instead of 255 leaves room for JPEG loss.
    EXPECT_GE(std::min({middle.GetRed(), middle.GetGreen(), middle.GetBlue()}), 245);
}

TEST_F(HTMLExportTest, NamesKeepPagesApartAndStaleOrTemporaryFilesAway)
{
    RMBCString folder;
    RMBCString name;
    // The panel index counts from 0 and the name from 1, so 2 gives "_panel3". Only the last
    // extension is dropped, which keeps "card.v1" and "card.v2" apart, and a path without a folder
    // yields "./".
    MakeHTMLImageName(2, RMBCString("card.v1.htm"), folder, name);
    EXPECT_EQ(folder, RMBCString("./"));
    EXPECT_EQ(name, RMBCString("card.v1_panel3.jpg"));

    std::unique_ptr<RCorvaneDocument> card = Project(4, 7, 3);
    ASSERT_TRUE(Export(*card, Page("card.v1.htm")));
    ASSERT_TRUE(Export(*card, Page("card.v2.htm")));
    // Two pages plus 2 x 3 pictures make 8; names that ignored the "v1" and "v2" part would
    // overwrite one another and give fewer.
    EXPECT_EQ(FolderEntries(Folder()).size(), 8u) << "two pages with three pictures each";

    // A second export replaces the first's pictures; a lone name writes into the current folder.
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    // The current folder belongs to the whole process, so it is remembered here and put back
    // before the results are checked.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
    std::unique_ptr<RCorvaneDocument> sign = Project(0, 0);
    // The name is close to a picture's but lacks the "e" of "panel", so clearing stale pictures
    // must leave it in place.
    std::ofstream("page_panl2.jpg") << "unrelated";
    ASSERT_TRUE(Export(*card, "page.htm"));
    // The card left three pictures under this page name and the sign has one panel, so pictures 2
    // and 3 must disappear.
    ASSERT_TRUE(Export(*sign, "page.htm"));
    std::filesystem::current_path(previous);
    EXPECT_EQ(FolderEntries(Folder()), (std::vector<std::string>{"page.htm", "page_panel1.jpg", "page_panl2.jpg"}));
}

TEST_F(HTMLExportTest, TheTitleAndNamesAreTextNotMarkup)
{
    std::unique_ptr<RCorvaneDocument> sign = Project(0, 0);
    // The title holds characters that HTML treats as markup, so it reads back unchanged only if
    // the page escapes them.
    sign->SetTitle("<b>&\"x\"");
    // In a src attribute, "#" would start a fragment and a space is not allowed, so the picture's
    // name has to be percent-encoded in the page.
    ASSERT_TRUE(Export(*sign, Page("a#b c.htm")));
    // A real HTML parser reads the page: it prints the decoded title, then whether each unquoted
    // src names an existing file, and the number of pictures.
    const std::string script = "import html.parser, os, sys, urllib.parse\n"
                               "class P(html.parser.HTMLParser):\n"
                               "    title = None; inside = False; sources = []\n"
                               "    def handle_starttag(self, tag, attrs):\n"
                               "        self.inside = tag == 'title'\n"
                               "        if tag == 'img': self.sources.append(dict(attrs)['src'])\n"
                               "    def handle_data(self, data):\n"
                               "        if self.inside: self.title = data\n"
                               "    def handle_endtag(self, tag): self.inside = False\n"
                               "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
                               "folder = os.path.dirname(sys.argv[1])\n"
                               "print(p.title)\n"
                               "print(all(os.path.isfile(os.path.join(folder, urllib.parse.unquote(s))) "
                               "for s in p.sources), len(p.sources))\n";
    // An empty result means that the tool could not be run, and the test is then skipped instead
    // of failed.
    const std::optional<std::string> found = RunTool({"python3", "-c", script, Page("a#b c.htm")});
    if (!found)
        GTEST_SKIP() << "python3 is not on this machine";
    EXPECT_EQ(*found, "<b>&\"x\"\nTrue 1\n");
}

TEST_F(HTMLExportTest, AFailedExportIsToldOnceWritesNoPageAndLeavesTheDocumentAlone)
{
    std::unique_ptr<RCorvaneDocument> sign = Project(0, 0);
    sign->SetPathName((m_Scratch.Path() + "sign.gds").c_str());
    sign->SetTitle("Sign");
    sign->SetModifiedFlag(TRUE);
    // Run after each failed export: one alert, no page, and the same path, title and modified
    // flag. Clearing the alerts at the end lets the next failure be counted from zero.
    const auto expectUnchanged = [&](const char* row)
    {
        EXPECT_EQ(m_Alerts.size(), 1u) << row;
        EXPECT_FALSE(std::filesystem::exists(Page())) << row;
        EXPECT_EQ(std::string(sign->GetPathName().GetString()), m_Scratch.Path() + "sign.gds") << row;
        EXPECT_EQ(std::string(sign->GetTitle().GetString()), "Sign") << row;
        EXPECT_TRUE(sign->IsModified()) << row;
        m_Alerts.clear();
    };

    // The picture cannot be written: a folder stands where it would go.
    std::filesystem::create_directory(Folder() + "/card_panel1.jpg");
    EXPECT_FALSE(Export(*sign, Page()));
    expectUnchanged("picture");
    // The obstacle is removed so that the next failure comes from the read-only folder and not
    // from this one.
    std::filesystem::remove(Folder() + "/card_panel1.jpg");

    CSmallDisk disk(Folder(), 256 * 1024);
    // The folder's own permissions are tried first and the small disk serves as a fallback; where
    // neither can be made read-only, this part is passed over.
    if (MakeFolderReadOnly(Folder()) || (disk.IsMounted() && disk.MakeReadOnly()))
    {
        EXPECT_FALSE(Export(*sign, Page()));
        expectUnchanged("read-only folder");
    }
    ::chmod(Folder().c_str(), 0755);

    // The same document can be exported once the obstacles are gone, and even a successful export
    // leaves its path and modified flag as they were.
    ASSERT_TRUE(Export(*sign, m_Scratch.Path() + "done.htm"));
    EXPECT_TRUE(m_Alerts.empty());
    EXPECT_EQ(std::string(sign->GetPathName().GetString()), m_Scratch.Path() + "sign.gds") << "an export, not a save";
    EXPECT_TRUE(sign->IsModified());
}
} // namespace

namespace
{

// A banner's picture shows it whole: 400 pixels a sheet along it.
TEST_F(HTMLExportTest, ABannerThreeSheetsLongGetsAPictureThreeTimesAsWide)
{
    // The banner asks the component manager for its headline, so a local manager is set up that
    // can build one, 4 inches by 1.
    RComponentManager headlines;
    headlines.RegisterComponentType(RMBCString("SpecialHeadline"),
                                    [](const RMBCString& type, const RComponentAttributes& attributes)
                                    {
                                        return std::make_unique<RComponentDocument>(
                                            attributes, type,
                                            std::make_unique<RNaturalHeadline>(RRealSize(4 * kInch, kInch), false));
                                    });
    // Swaps the global manager in and restores the old pointer on leaving the scope, also when an
    // assertion returns early. Declared after headlines, it is destroyed before it, so the global
    // does not outlive its target.
    struct RManagerInPlace
    {
        explicit RManagerInPlace(RComponentManager* manager)
            : saved(std::exchange(RApplication::m_gsApplicationGlobals.m_pComponentManager, manager))
        {
        }
        ~RManagerInPlace() { RApplication::m_gsApplicationGlobals.m_pComponentManager = saved; }
        RComponentManager* saved;
    } inPlace(&headlines);
    // A new banner, with its headline.
    auto document = std::make_unique<RCorvaneDocument>();
    // The document is built by hand here instead of through Project, since it takes a banner
    // record and its own project parameters.
    document->SetPrinterA(&Printer());
    document->CreateProject(RProjectParams(21, 1, 0, BannerRecord()), false, false);
    auto& banner = *static_cast<RBannerProject*>(document->GetProject())->GetBannerPanel();
    BannerConfiguration configuration = banner.GetBannerConfiguration();
    configuration.fixedLength = 1;
    configuration.fixedLengthSheets = 3;
    banner.SetBannerConfiguration(configuration, false);
    // Confirms that the banner really spans three sheets by one before any picture size is judged
    // by it.
    ASSERT_EQ(document->GetProject()->GetTileGrid(), RIntSize(3, 1));

    const RIntSize size = GetHTMLImageSize(*document, kHTMLImageMaxSize, 0);
    // Three sheets of 400 pixels give 1200, so the ordinary limit applies per sheet and not to the
    // whole width.
    EXPECT_EQ(size.width, 1200);
    EXPECT_LE(size.height, 400);
    ASSERT_TRUE(Export(*document, Page()));
    RImageLibrary library;
    const std::unique_ptr<RBitmapImage> picture = library.ImportImage(RMBCString(Folder() + "/card_panel1.jpg"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(int(picture->GetWidthInPixels()), size.width);
    // The headline's block runs from 1 to 32 of the banner's 33 inches: the last sheet shows it too.
    const int middle = int(picture->GetHeightInPixels()) / 2;
    // One sample per sheet: at 1200 pixels for 33 inches, 2, 16 and 30 inches fall on columns 72,
    // 581 and 1090, in the first, second and third stretch of 400.
    for (float inches : {2.0f, 16.0f, 30.0f})
    {
        const RSolidColor pixel = picture->GetPixelColor(std::uint32_t(float(size.width) * inches / 33.0f), std::uint32_t(middle));
        // Dark is enough; an exact black could not be relied on after JPEG compression.
        EXPECT_LT(int(pixel.GetRed()), 80) << inches;
    }
}

} // namespace
