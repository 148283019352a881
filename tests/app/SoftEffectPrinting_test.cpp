// A sign as a user makes it, with a text and a graphic from the shipped
// collections given a soft shadow, printed with File > Print to the PDF
// printer: the shadow is the page's one picture, of its own bounds, and the
// text stays text.
#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "collections/RGrcBrowser.h"
#include "collections/RGrcCategoryTab.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/views/RView.h"
#include "printing/RKindPrintDialogs.h"
#include "printing/RPrintCommand.h"
#include "projects/RProject.h"
#include "tests/app/EndToEndFixture.h"
#include "tests/support/GreyPage.h"
#include "tests/support/PdfImages.h"
#include "tests/support/PdfWords.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

namespace
{
constexpr YCommandId kAddTextCommand = 8352;
constexpr YCommandId kNewGraphicCommand = 8700;
constexpr EProjType kSignType = 0;
constexpr int kPictureDpi = 200; // the soft effects' pictures on a page
constexpr float kInch = 1440.0f;

RSoftShadowSettings SoftBlackShadow()
{
    RSoftShadowSettings shadow;
    shadow.on = true;
    shadow.distance = 0.08f;
    shadow.angle = 0.785f;
    shadow.softness = 0.5f;
    shadow.opacity = 0.7f;
    shadow.color = RSolidColor(kColorBlack);
    return shadow;
}

class SoftEffectPrintingTest : public EndToEndTest
{
protected:
    // A new sign with a word of text and the shipped collections' first
    // graphic, which casts a soft black shadow.
    RComponentDocument* MakeShadowedSign(const char* word)
    {
        RCorvaneDocument* document = m_Application.CreateProjectDocument(
            RProjectParams(kSignType, 0, 0, *RProjInfoTable::TheProjInfoTable().GetProjInfo(kSignType)));
        if (document == nullptr)
            return nullptr;
        document->InitialUpdate();
        RView* panelView = document->GetActiveView();
        const auto& components = panelView->GetRDocument()->GetComponentCollection();

        SendCommand(kAddTextCommand);
        if (components.Count() != 1)
            return nullptr;
        auto text = components.GetAt(0)->GetInterface(kTextInterfaceId);
        dynamic_cast<RTextInterface&>(*text).SetText(RMBCString(word), 0);

        m_Runner.Queue(kGrcBrowserTemplate,
                       RDialogScript()
                           .Do(
                               [](CDialog& dialog)
                               {
                                   auto& browser = dynamic_cast<RGrcBrowser&>(dialog);
                                   const HWND tree =
                                       ::GetDlgItem(browser.GetCategoryPage()->m_hWnd, kGrcCategoryTreeId);
                                   const LRESULT root = ::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
                                   ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, root);
                                   browser.GetItemGrid().SetCurSel(0);
                               })
                           .Click(IDOK));
        SendCommand(kNewGraphicCommand);
        m_Runner.CheckAllUsed();
        if (components.Count() != 2)
            return nullptr;
        components.GetAt(1)->SetShadowSettings(SoftBlackShadow());
        return components.GetAt(1);
    }

    // File > Print through the sign's dialog to the PDF printer; the file's path.
    std::string Print()
    {
        std::error_code error;
        std::filesystem::remove_all(PdfFolder(), error);
        m_Runner.Queue(RSignPrintDialog::kTemplateId, RDialogScript().Do(ChoosePdfPrinter()).Click(IDOK));
        SendCommand(kFilePrintCommand);
        m_Runner.CheckAllUsed();
        const std::vector<std::string> files = PrintedFiles();
        EXPECT_EQ(files.size(), 1u);
        const std::string kept = m_Scratch.Path() + "printed" + std::to_string(m_Printed++) + ".pdf";
        if (!files.empty())
            std::filesystem::copy_file(PdfFolder() + files.back(), kept, error);
        return kept;
    }

    int m_Printed = 0;
};

} // namespace

TEST_F(SoftEffectPrintingTest, AShadowPrintsAsOnePictureOfItsOwnBoundsAndTheRestStaysVector)
{
    ASSERT_TRUE(m_fStarted);
    RComponentDocument* graphic = MakeShadowedSign("Harvest");
    ASSERT_NE(graphic, nullptr);

    const std::string printed = Print();
    const std::string pdf = ReadPdfFile(printed);
    ASSERT_FALSE(pdf.empty());
    // One picture with its soft mask, both of one size: about the graphic's
    // own, at the pictures' resolution (the drawing keeps its proportions
    // inside the frame; the shadow reaches beyond it).
    const std::vector<RPdfImage> images = ListPdfImages(pdf);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].width, images[1].width);
    EXPECT_EQ(images[0].height, images[1].height);
    const RRealRect bounds = graphic->GetBoundingRect();
    const float width = bounds.Width() / kInch * kPictureDpi;
    const float height = bounds.Height() / kInch * kPictureDpi;
    EXPECT_GT(images[0].width, 0.5f * width);
    EXPECT_LT(images[0].width, 1.6f * width);
    EXPECT_GT(images[0].height, 0.5f * height);
    EXPECT_LT(images[0].height, 1.6f * height);
    for (const RPdfImage& image : images)
        EXPECT_EQ(image.filter, "FlateDecode");

    const std::optional<std::vector<RPdfWord>> words = ReadPdfWords(printed);
    if (!words)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(words->size(), 1u);
    EXPECT_EQ(words->front().text, "Harvest");

    // The shadow darkens the page where it falls and lightens nothing.
    RSoftShadowSettings off = SoftBlackShadow();
    off.on = false;
    graphic->SetShadowSettings(off);
    const std::string plain = Print();
    EXPECT_TRUE(ListPdfImages(ReadPdfFile(plain)).empty());
    const std::optional<RGreyPage> shadowed = RenderFirstPage(printed, 72, m_Scratch.Path() + "shadowed");
    const std::optional<RGreyPage> without = RenderFirstPage(plain, 72, m_Scratch.Path() + "plain");
    ASSERT_TRUE(shadowed && without);
    ASSERT_EQ(shadowed->pixels.size(), without->pixels.size());
    int darker = 0;
    int lighter = 0;
    for (std::size_t i = 0; i < shadowed->pixels.size(); ++i)
    {
        darker += shadowed->pixels[i] + 16 < without->pixels[i] ? 1 : 0;
        lighter += shadowed->pixels[i] > without->pixels[i] + 16 ? 1 : 0;
    }
    EXPECT_GT(darker, int(width * height / 400.0f));
    EXPECT_EQ(lighter, 0);
}

TEST_F(SoftEffectPrintingTest, AShadowedPageLooksAsItDidThroughTheWholePanelPicture)
{
    ASSERT_TRUE(m_fStarted);
    RComponentDocument* graphic = MakeShadowedSign("Harvest");
    ASSERT_NE(graphic, nullptr);
    // Each page printed as it is and always through the full-panel bitmap
    // (the whole page one picture), with the shadow and without it.
    const auto printBothWays = [&]
    {
        const std::string layered = Print();
        EXPECT_TRUE(RCorvaneUserPreferences().SetLongValue(RCorvaneUserPreferences::kFullPanelBitmapPrinting, 1));
        const std::string whole = Print();
        EXPECT_TRUE(RCorvaneUserPreferences().SetLongValue(RCorvaneUserPreferences::kFullPanelBitmapPrinting, 0));
        EXPECT_EQ(ListPdfImages(ReadPdfFile(whole)).size(), 1u);
        return std::pair(layered, whole);
    };
    const auto [shadowedLayered, shadowedWhole] = printBothWays();
    RSoftShadowSettings off = SoftBlackShadow();
    off.on = false;
    graphic->SetShadowSettings(off);
    const auto [plainLayered, plainWhole] = printBothWays();

    // The pixels of one page that match no pixel of the other within their
    // neighbours: the whole-page picture was drawn at its own resolution, so
    // a line may land a pixel over.
    int pagePixels = 0;
    const auto unmatched = [&](const std::string& one, const std::string& other) -> std::optional<int>
    {
        const std::optional<RGreyPage> first = RenderFirstPage(one, 72, m_Scratch.Path() + "first");
        const std::optional<RGreyPage> second = RenderFirstPage(other, 72, m_Scratch.Path() + "second");
        if (!first || !second)
            return std::nullopt;
        EXPECT_EQ(first->width, second->width);
        EXPECT_EQ(first->height, second->height);
        pagePixels = int(first->pixels.size());
        if (first->pixels.size() != second->pixels.size())
            return pagePixels;
        const auto matched = [&](int x, int y)
        {
            const int value = first->pixels[std::size_t(y * first->width + x)];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const int nx = std::clamp(x + dx, 0, second->width - 1);
                    const int ny = std::clamp(y + dy, 0, second->height - 1);
                    if (std::abs(value - int(second->pixels[std::size_t(ny * second->width + nx)])) <= 24)
                        return true;
                }
            return false;
        };
        int count = 0;
        for (int y = 0; y < first->height; ++y)
            for (int x = 0; x < first->width; ++x)
                count += matched(x, y) ? 0 : 1;
        return count;
    };
    const std::optional<int> shadowed = unmatched(shadowedLayered, shadowedWhole);
    const std::optional<int> plain = unmatched(plainLayered, plainWhole);
    if (!shadowed || !plain)
        GTEST_SKIP() << "pdftoppm is not installed";
    // The graphic's own fine lines may differ between vectors and the
    // picture (clip art has many); the shadow adds no difference of its own.
    // It lies where it lay, and the graphic and the text with it.
    EXPECT_LT(*shadowed, *plain + pagePixels / 2000);
}
