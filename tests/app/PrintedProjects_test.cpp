// Envelopes, post cards, business cards, trifolds and photo sheets as a user
// makes them with the program's commands: their print dialogs' switches, the
// fold-your-own envelope printed to the PDF printer, and saving and reopening.
#include "app/RCorvaneDocument.h"
#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/REditImageInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "framework/graphics/RColor.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RImageLibrary.h"
#include "framework/views/RView.h"
#include "printing/RFeedPositionDialog.h"
#include "printing/RKindPrintDialogs.h"
#include "printing/RPrintCommand.h"
#include "printing/RPrintPrefs.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RPostCardProject.h"
#include "projects/RProject.h"
#include "tests/app/EndToEndFixture.h"
#include "tests/support/GreyPage.h"
#include "tests/support/PdfImages.h"
#include "tests/support/PdfWords.h"

#include <map>

namespace
{
constexpr YCommandId kAddTextCommand = 8352;
constexpr YCommandId kNewEnvelopeCommand = 9055;         // type 23, 9.5 x 4.125 in
constexpr YCommandId kNewEnvelopeTemplateCommand = 9056; // type 27
constexpr YCommandId kNewBusinessCardCommand = 9006;    // type 22
constexpr YCommandId kNewTrifoldCommand = 9091;         // type 28
constexpr YCommandId kNewPostCardCommand = 9005;        // type 20
constexpr YCommandId kA4PaperCommand = 40133;

class PrintedProjectsTest : public EndToEndTest
{
protected:
    // Null when no document is active or the active one is of another class. The tests check for
    // that before they touch the project.
    RCorvaneDocument* ActiveDocument() const
    {
        return dynamic_cast<RCorvaneDocument*>(m_pFrame->GetActiveStandaloneDocument());
    }

    // The program started with these arguments on its command line.
    RCorvaneDocument* StartWith(const std::vector<std::string>& arguments)
    {
        // Arguments first, then the info object built from the application, then the parse:
        // HandleShellCommand carries out what the parse left in the info.
        m_Application.SetCommandLine(arguments);
        RCommandLineInfo info(m_Application);
        m_Application.ParseCommandLine(info);
        EXPECT_TRUE(m_Application.HandleShellCommand(info, true));
        return ActiveDocument();
    }

    // File > Print to the PDF printer through the kind's dialog: the first
    // page at 72 dpi and the bounds of its dark pixels.
    std::optional<RIntRect> PrintedDarkBounds(UINT dialogTemplate)
    {
        // The print dialog runs inside SendCommand, so its script is queued beforehand.
        // CheckAllUsed afterwards catches a print that did not open the expected dialog.
        m_Runner.Queue(dialogTemplate, RDialogScript().Do(ChoosePdfPrinter()).Click(IDOK));
        SendCommand(kFilePrintCommand);
        m_Runner.CheckAllUsed();
        const std::vector<std::string> files = PrintedFiles();
        EXPECT_EQ(files.size(), 1u);
        if (files.empty())
            return std::nullopt;
        // At 72 dpi one pixel is one point, or 20 twips, so bounds in pixels compare with sizes in
        // inches times 72 and with twips divided by 20.
        const std::optional<RGreyPage> page = RenderFirstPage(PdfFolder() + files.back(), 72, PdfFolder() + "page");
        if (!page)
            return std::nullopt;
        m_PageSize = RIntSize(page->width, page->height);
        // The bounds start inside out, so that the first dark pixel sets all four sides. A single
        // dark pixel at (10, 20) gives (10, 20, 11, 21): right and bottom lie one past the last
        // dark pixel, and Width and Height count pixels.
        RIntRect bounds(page->width, page->height, -1, -1);
        for (int y = 0; y < page->height; ++y)
            for (int x = 0; x < page->width; ++x)
                if (page->Dark(x, y))
                    bounds = RIntRect(std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                                      std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1));
        // The right side is still -1 only when no pixel was dark. A blank page therefore gives no
        // bounds at all, though m_PageSize has been set by then.
        if (bounds.right < 0)
            return std::nullopt;
        return bounds;
    }

    // The result is whatever document is active after the command, not something the command
    // returns. Tests that depend on the kind of project also check its type.
    RCorvaneDocument* New(YCommandId command)
    {
        SendCommand(command);
        return ActiveDocument();
    }

    // Counts the components in the panel's own design document. The tests compare this number
    // before and after a change to see whether a design survived it.
    static int ComponentCount(RPanel& panel)
    {
        return panel.GetPanelView()->GetRDocument()->GetComponentCollection().Count();
    }

    // Saved, closed and opened again.
    RCorvaneDocument* Reopened(RCorvaneDocument& document, const std::string& name)
    {
        const std::string path = m_Scratch.Path() + name;
        EXPECT_TRUE(document.DoSave(RMBCString(path.c_str())));
        // The document passed in is closed here along with the others, so a caller reads what it
        // needs from it beforehand and goes on with the returned pointer, which is null if the
        // file did not open as a project document.
        m_pFrame->CloseAllDocuments();
        return dynamic_cast<RCorvaneDocument*>(
            m_Application.GetDocTemplates().front()->OpenDocumentFile(path.c_str()));
    }

    // A picture as the image server holds one, placed on the panel over area.
    static RComponentDocument& PlacePicture(RPanel& panel, const RRealRect& area, const RBitmapImage& picture)
    {
        const RMBCString type("Image");
        RDocument* design = panel.GetPanelView()->GetRDocument();
        std::unique_ptr<RComponentDocument> component =
            RApplication::m_gsApplicationGlobals.m_pComponentManager->CreateNewComponent(
                type, design, nullptr, RCorvaneDocument::GetDefaultComponentAttributes(type),
                RRealVectorRect(area), 0);
        EXPECT_NE(component, nullptr);
        auto image = component->GetInterface(kImageInterfaceId);
        dynamic_cast<RImageInterface&>(*image).SetImage(picture);
        // The reference is taken before ownership moves to the design. Moving the unique_ptr does
        // not move the component itself, so the reference stays good for as long as the design
        // keeps the component.
        RComponentDocument& placed = *component;
        design->AddComponent(std::move(component));
        return placed;
    }

    // Add > Text on the project's current panel, holding word.
    void AddWord(RProject& project, const char* word)
    {
        // The text goes to whichever panel is current, so a test that wants the other side calls
        // SetCurrentPanel first.
        SendCommand(kAddTextCommand);
        const auto& components =
            project.GetCurrentPanel()->GetPanelView()->GetRDocument()->GetComponentCollection();
        ASSERT_GT(components.Count(), 0);
        // The component just added is expected at the end of the collection. A failed assertion in
        // this helper ends the helper only, and the calling test runs on.
        auto text = components.GetAt(components.Count() - 1)->GetInterface(kTextInterfaceId);
        ASSERT_NE(text, nullptr);
        dynamic_cast<RTextInterface&>(*text).SetText(RMBCString(word), 0);
    }

    // Size of the last page rendered by PrintedDarkBounds, in pixels at 72 dpi. It holds nothing
    // useful before that call.
    RIntSize m_PageSize;
};

TEST_F(PrintedProjectsTest, PostCardSwitchesKeepTheirPaperAndTheAddressSideComesBack)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = New(kNewPostCardCommand);
    ASSERT_NE(document, nullptr);
    auto* card = dynamic_cast<RPostCardProject*>(document->GetProject());
    ASSERT_NE(card, nullptr);
    // Single and two-panel cards come in pairs by paper: 20 and 76 on Letter, 81 and 82 on A4.
    // Switching the layout must stay within the pair, and only the paper command crosses from one
    // to the other.
    card->ChangeToTwoPanelPostCard();
    EXPECT_EQ(card->GetProjectType(), 76);
    card->ChangeToPostCard();
    EXPECT_EQ(card->GetProjectType(), 20);
    EXPECT_EQ(card->GetPaperSize(), RProjectParams::kLetter);

    SendCommand(kA4PaperCommand);
    // The pointer is fetched anew after the paper command, so that nothing depends on the old
    // project object still being the document's.
    card = dynamic_cast<RPostCardProject*>(document->GetProject());
    ASSERT_EQ(card->GetProjectType(), 81);
    card->ChangeToTwoPanelPostCard();
    EXPECT_EQ(card->GetProjectType(), 82);
    EXPECT_EQ(card->GetPaperSize(), RProjectParams::kA4);
    ASSERT_EQ(card->GetPanelCount(), 2);
    SendCommand(kAddTextCommand);
    // The first text went to the picture side. Making panel 1 current sends the second one to the
    // address side, whose count is then remembered.
    ASSERT_TRUE(card->SetCurrentPanel(1));
    SendCommand(kAddTextCommand);
    const int addressComponents = ComponentCount(*card->GetPanel(1));
    ASSERT_GT(addressComponents, 0);
    // The way through the single card and back is the point of this part: the address side's
    // components must be there again with the same count, and the paper must still be A4.
    card->ChangeToPostCard();
    EXPECT_EQ(card->GetProjectType(), 81);
    EXPECT_EQ(card->GetPaperSize(), RProjectParams::kA4);
    card->ChangeToTwoPanelPostCard();
    EXPECT_EQ(card->GetProjectType(), 82);
    EXPECT_EQ(card->GetPaperSize(), RProjectParams::kA4);
    ASSERT_EQ(card->GetPanelCount(), 2);
    EXPECT_EQ(ComponentCount(*card->GetPanel(1)), addressComponents) << "the address side is back";

    // Reopened after the paper change, the PDF printer takes the stored paper:
    // no question about a missing printer.
    RCorvaneDocument* reopened = Reopened(*document, "card.gpc");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetProject()->GetProjectType(), 82);
    EXPECT_EQ(reopened->GetProject()->GetPaperSize(), RProjectParams::kA4);
}

// The picture side and the address side of a fold-over card share one
// sheet: each prints once, in its own half, whichever side the dialog names.
TEST_F(PrintedProjectsTest, AFoldOverPostCardPrintsEachSideInItsOwnHalf)
{
    ASSERT_TRUE(m_fStarted);
    // The side is the one chosen in the dialog. The first two cases differ in nothing else, so
    // they show that the choice does not change what a fold-over sheet holds.
    const struct
    {
        std::vector<std::string> arguments;
        int side;
        bool wideSheet; // a wide card lies on a tall sheet, a tall card on a wide one
    } cases[] = {
        {{"-2PanelA4PostCard", "-Wide"}, 0, false},
        {{"-2PanelA4PostCard", "-Wide"}, 1, false},
        {{"-2PanelPostCard"}, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments.back() + " side " + std::to_string(c.side));
        RCorvaneDocument* document = StartWith(c.arguments);
        ASSERT_NE(document, nullptr);
        RProject& card = *document->GetProject();
        ASSERT_TRUE(RPostCardProject::IsTwoPanelPostCardType(card.GetProjectType()));
        // Orientation 1 stands for the wide sheet. The check matters because the halves are told
        // apart along x on a wide sheet and along y on a tall one.
        ASSERT_EQ(card.GetOrientation() == 1, c.wideSheet);
        // A new document starts on the picture side, so the first word lands there. Different
        // words on the two sides let the PDF's text show which side was printed where.
        AddWord(card, "Picture");
        ASSERT_TRUE(card.SetCurrentPanel(1));
        AddWord(card, "Address");

        // Files from the earlier cases stay in the folder, so each case expects one more than it
        // found instead of exactly one.
        const std::size_t before = PrintedFiles().size();
        m_Runner.Queue(RPostCardPrintDialog::kTemplateId,
                       RDialogScript()
                           .Click(c.side == 0 ? RPostCardPrintDialog::kFirstSide : RPostCardPrintDialog::kSecondSide)
                           .Do(ChoosePdfPrinter())
                           .Click(IDOK));
        SendCommand(kFilePrintCommand);
        m_Runner.CheckAllUsed();
        const std::vector<std::string> files = PrintedFiles();
        ASSERT_EQ(files.size(), before + 1);
        const std::optional<std::vector<RPdfWord>> words = ReadPdfWords(PdfFolder() + files.back());
        ASSERT_TRUE(words.has_value()) << "pdftotext reads the sheet";
        const std::optional<RGreyPage> page = RenderFirstPage(PdfFolder() + files.back(), 72, PdfFolder() + "page");
        ASSERT_TRUE(page.has_value());

        // The halves are split across a tall sheet and side by side on a wide one.
        std::map<std::string, std::vector<int>> halves;
        for (const RPdfWord& word : *words)
        {
            EXPECT_EQ(word.page, 0) << word.text;
            // Half 0 is the left or the top one, half 1 the right or the bottom one. Word
            // positions are in points, which equal pixels at 72 dpi: on a sheet 792 wide, a word
            // at x = 500 lies past 396 and counts as half 1.
            halves[word.text].push_back(c.wideSheet ? (word.x < page->width / 2.0 ? 0 : 1)
                                               : (word.y < page->height / 2.0 ? 0 : 1));
        }
        // Comparing whole lists checks place and number together. A side printed twice would give
        // two entries, and a side left out would give an empty list.
        EXPECT_EQ(halves["Picture"], std::vector<int>{0});
        EXPECT_EQ(halves["Address"], std::vector<int>{1});

        // As single cards, both sides print on every card of their sheets again.
        dynamic_cast<RPostCardProject&>(card).ChangeToPostCard();
        for (int side = 0; side < card.GetPanelCount(); ++side)
        {
            const RIInfoArray& items = card.GetPanel(side)->GetItemInfos();
            for (int i = 0; i < items.Count(); ++i)
                EXPECT_TRUE(items[i].IsActive() && items[i].IsSelected()) << "side " << side << " card " << i;
        }
        // The switch back to a single card changed the document. It is marked unmodified before
        // closing, so that no unsaved change is left when the next case starts.
        document->SetModifiedFlag(FALSE);
        m_pFrame->CloseAllDocuments();
    }
}

TEST_F(PrintedProjectsTest, AnEnvelopeFedAtPositionTwoPrintsAtTheBottomOfThePage)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = New(kNewEnvelopeCommand);
    ASSERT_NE(document, nullptr);
    RProject& project = *document->GetProject();
    // The test never chooses a feed position. It relies on a new envelope starting at 2, and this
    // check tells a changed default from a misplaced print.
    ASSERT_EQ(project.GetPrintPrefs()->m_eFeedPosition, 2);
    // A black background makes the whole envelope dark, so the bounds of the dark pixels are the
    // bounds of the envelope as printed.
    project.GetPanel(0)->GetPanelView()->SetBackgroundColor(RColor(kColorBlack));

    const std::optional<RIntRect> black = PrintedDarkBounds(REnvelopePrintDialog::kTemplateId);
    ASSERT_TRUE(black.has_value());
    // The wide Letter page; the envelope's 9.5 x 4.125 in from the left, down to the page's foot,
    // as far as the printer reaches.
    ASSERT_EQ(m_PageSize, RIntSize(792, 612));
    const RIntRect reach = project.GetPrintableArea();
    // A point is 20 twips. The division drops the remainder, which is one reason for the tolerance
    // of one pixel in the checks below.
    const auto px = [](LONG twips) { return twips / 20; };
    // Each edge is expected where the envelope ends or where the printer's reach ends, whichever
    // lies further in. The envelope measures 9.5 x 72 = 684 by 4.125 x 72 = 297 pixels, so its top
    // is at 612 - 297 = 315 and its bottom at 612.
    EXPECT_NEAR(black->left, std::max<LONG>(0, px(reach.left)), 1);
    EXPECT_NEAR(black->right, std::min<LONG>(684, px(reach.right)), 1);
    EXPECT_NEAR(black->top, std::max<LONG>(612 - 297, px(reach.top)), 1);
    EXPECT_NEAR(black->bottom, std::min<LONG>(612, px(reach.bottom)), 1);
}

TEST_F(PrintedProjectsTest, TheFoldYourOwnEnvelopePrintsItsCutAndFoldOutline)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = New(kNewEnvelopeTemplateCommand);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetProject()->GetPrintPrefs()->m_eFeedPosition, 6);

    const std::optional<RIntRect> outline = PrintedDarkBounds(REnvelopePrintDialog::kTemplateId);
    ASSERT_TRUE(outline.has_value()) << "an outline is printed";
    // The 5.75 x 4.375 in envelope with its flaps, turned a quarter on the wide sheet:
    // 4.375 + 2 x 0.0625 + 2.125 + 2.875 in across, 5.75 + 2 x 0.0625 + 2 x 0.875 in down,
    // less what the page's edge takes of the bottom flap.
    EXPECT_NEAR(outline->Width(), 9.5 * 72, 0.01 * 9.5 * 72);
    // 7.625 x 72 is 549 pixels, and one percent allows about 5 either way. The width above is 684
    // with about 7 allowed.
    EXPECT_NEAR(outline->Height(), 7.625 * 72, 0.01 * 7.625 * 72);
}

TEST_F(PrintedProjectsTest, SheetsOfCardsBrochuresAndPhotosReopenWithTheirDesigns)
{
    ASSERT_TRUE(m_fStarted);
    // A case starts either from a menu command or from command-line arguments. The one without a
    // command is opened through its keyword.
    const struct
    {
        const char* name;
        std::optional<YCommandId> command;
        std::vector<std::string> arguments;
        EProjType type;
    } cases[] = {
        {"cards.gcb", kNewBusinessCardCommand, {}, 22},
        {"brochure.gdp", kNewTrifoldCommand, {}, 28},
        {"photos.gpi", std::nullopt, {"-PhotoLayout3"}, 119},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RCorvaneDocument* document = c.command ? New(*c.command) : StartWith(c.arguments);
        ASSERT_NE(document, nullptr);
        ASSERT_EQ(document->GetProject()->GetProjectType(), c.type);
        SendCommand(kAddTextCommand);
        RPanel& panel = *document->GetProject()->GetCurrentPanel();
        const int components = ComponentCount(panel);
        ASSERT_GT(components, 0);
        // Both counts are kept as plain numbers, because the panel they were read from belongs to
        // a document that Reopened closes.
        const int items = panel.GetItemOrigins().Count();

        RCorvaneDocument* reopened = Reopened(*document, c.name);
        ASSERT_NE(reopened, nullptr);
        RPanel& read = *reopened->GetProject()->GetCurrentPanel();
        EXPECT_EQ(reopened->GetProject()->GetProjectType(), c.type);
        EXPECT_EQ(ComponentCount(read), components);
        EXPECT_EQ(read.GetItemOrigins().Count(), items);
        // The reopened document is closed too, so that the next case begins with no project left
        // over.
        m_pFrame->CloseAllDocuments();
    }
}

TEST_F(PrintedProjectsTest, APhotoSheetStoresItsPhotoOnceAndAnAlteredOrCroppedCopyApart)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = StartWith({"-PhotoLayout2"});
    ASSERT_NE(document, nullptr);
    RPanel& panel = *document->GetProject()->GetCurrentPanel();
    const int cells = panel.GetItemOrigins().Count();
    ASSERT_EQ(cells, 18);
    RBitmapImage picture;
    picture.Initialize(400, 300, 24);
    // Both halves of the picture are dark, so that a printed cell can be recognised later, but
    // they differ in colour.
    for (std::uint32_t y = 0; y < 300; ++y)
        for (std::uint32_t x = 0; x < 400; ++x)
            picture.SetPixelColor(x, y, x < 200 ? RSolidColor(30, 40, 60) : RSolidColor(60, 30, 40));
    // One changed pixel is enough to make this another picture of the same size. If the printed
    // copies were matched by size alone, the two would be merged and the count of whole images
    // would be 1 instead of 2.
    RBitmapImage recoloured = picture;
    recoloured.SetPixelColor(0, 0, RSolidColor(200, 200, 200));
    // The photo over the design's left half; a recoloured copy and a copy
    // cropped to its left half share the right half.
    const RRealSize design = panel.GetPanelView()->GetSize();
    const float half = design.width / 2;
    PlacePicture(panel, RRealRect(0, 0, half, design.height), picture);
    PlacePicture(panel, RRealRect(half, 0, design.width, design.height / 2), recoloured);
    RComponentDocument& cropped =
        PlacePicture(panel, RRealRect(half, design.height / 2, design.width, design.height), picture);
    auto crop = cropped.GetInterface(kEditImageInterfaceId);
    // The settings are read, changed in width alone and written back, so the other crop values
    // stay as they were. Half of 400 pixels remain, which is why the cropped copies are not
    // counted as whole images below.
    RCropSettings settings = dynamic_cast<REditImageInterface&>(*crop).GetCropSettings();
    settings.width = 0.5f;
    dynamic_cast<REditImageInterface&>(*crop).SetCropSettings(settings);

    m_Runner.Queue(RPhotoPrintDialog::kTemplateId, RDialogScript().Do(ChoosePdfPrinter()).Click(IDOK));
    SendCommand(kFilePrintCommand);
    m_Runner.CheckAllUsed();
    const std::vector<std::string> files = PrintedFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string pdf = PdfFolder() + files.back();
    int whole = 0;
    int parts = 0;
    // The conditional picks which of the two counters is raised. With 18 cells, the expected list
    // is 2 images of 400 x 300 and 18 of other sizes.
    for (const RPdfImage& image : ListPdfImages(ReadPdfFile(pdf)))
        (image.width == 400 && image.height == 300 ? whole : parts) += 1;
    EXPECT_EQ(whole, 2) << "the photo once for every cell, and its recoloured copy once";
    EXPECT_EQ(parts, cells) << "each cell's crop of its own";

    // The image counts above do not need the page rendered, so they are checked first and still
    // count when the rest of the test is skipped.
    const std::optional<RGreyPage> page = RenderFirstPage(pdf, 72, PdfFolder() + "page");
    if (!page)
        GTEST_SKIP() << "pdftoppm is not installed";
    // The design is dark all over: every cell shows it at its centre.
    for (int cell = 0; cell < cells; ++cell)
    {
        const RIntRect rect = panel.GetItemRect(cell);
        // The sum of two edges divided by 2 is the centre in twips, and by another 20 the pixel at
        // 72 dpi, hence 40. Edges at 1440 and 4320 give 5760 / 40 = 144, two inches from the left.
        const int x = int((rect.left + rect.right) / 40);
        const int y = int((rect.top + rect.bottom) / 40);
        EXPECT_TRUE(page->Dark(x, y)) << "cell " << cell << " at " << x << ", " << y;
    }
}

TEST_F(PrintedProjectsTest, APictureHoldingOnlyItsFilesPreviewPrintsTheWholeFile)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = StartWith({"-PhotoLayout5"});
    ASSERT_NE(document, nullptr);
    RPanel& panel = *document->GetProject()->GetCurrentPanel();
    RBitmapImage picture;
    // The colours run with x and y but stay within a byte: 599 / 3 and 399 / 2 both come to 199.
    picture.Initialize(600, 400, 24);
    for (std::uint32_t y = 0; y < 400; ++y)
        for (std::uint32_t x = 0; x < 600; ++x)
            picture.SetPixelColor(x, y, RSolidColor(std::uint8_t(x / 3), std::uint8_t(y / 2), 90));
    const std::string file = m_Scratch.Path() + "photo.png";
    ASSERT_TRUE(RImageLibrary().ExportImage(picture, RMBCString(file.c_str()), RImageLibrary::kImageFormatPng));
    // As a reopened project holds a picture from a file: its small preview only.
    RComponentDocument& placed = PlacePicture(panel, RRealRect(panel.GetPanelView()->GetSize()), picture);
    // The image is a reference to what this object leads to, and it is asked again after the
    // print, so the access is kept for the whole test.
    auto access = placed.GetInterface(kImageInterfaceId);
    auto& image = dynamic_cast<RImageInterface&>(*access);
    // The preview is a tenth of the file in each direction, 60 x 40 for 600 x 400. The next check
    // makes sure that the full picture really is not loaded before the print begins.
    ASSERT_TRUE(image.LoadPreview(RMBCString(file.c_str()), RIntSize(60, 40), nullptr));
    ASSERT_FALSE(image.IsImageReady());

    m_Runner.Queue(RPhotoPrintDialog::kTemplateId, RDialogScript().Do(ChoosePdfPrinter()).Click(IDOK));
    SendCommand(kFilePrintCommand);
    m_Runner.CheckAllUsed();
    const std::vector<std::string> files = PrintedFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::vector<RPdfImage> images = ListPdfImages(ReadPdfFile(PdfFolder() + files.back()));
    ASSERT_EQ(images.size(), 1u);
    // A print made from the preview would list an image of 60 x 40. The full size shows that the
    // file itself was read for the print.
    EXPECT_EQ(images[0].width, 600);
    EXPECT_EQ(images[0].height, 400);
    // The picture stays loaded in the component once the print has needed it.
    EXPECT_TRUE(image.IsImageReady());
}

} // namespace

namespace
{

TEST_F(PrintedProjectsTest, AnEnvelopeFeedChosenInTheFeedDialogShowsAndPrintsThere)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = New(kNewEnvelopeCommand);
    ASSERT_NE(document, nullptr);
    RProject& project = *document->GetProject();
    project.GetPanel(0)->GetPanelView()->SetBackgroundColor(RColor(kColorBlack));
    UINT pictureBefore = 0;
    UINT pictureAfter = 0;
    // The cast is unchecked. It is valid because these steps run in the script queued for the
    // envelope dialog's template.
    const auto feedPicture = [](CDialog& dialog)
    { return static_cast<UINT>(static_cast<REnvelopePrintDialog&>(dialog).GetFeedBitmapId()); };
    // Scripts go to dialogs by template: this one is queued first, although the feed dialog opens
    // second, from the button clicked in the print dialog's script.
    m_Runner.Queue(RFeedPositionDialog::kTemplateId,
                   RDialogScript().Click(RFeedPositionDialog::kButtons[0]).Click(IDOK));
    m_Runner.Queue(REnvelopePrintDialog::kTemplateId,
                   RDialogScript()
                       .Do(ChoosePdfPrinter())
                       .Do([&](CDialog& dialog) { pictureBefore = feedPicture(dialog); })
                       .Click(REnvelopePrintDialog::kControls.button)
                       .Do([&](CDialog& dialog) { pictureAfter = feedPicture(dialog); })
                       .Click(IDOK));
    SendCommand(kFilePrintCommand);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(pictureBefore, 22065u);
    // The print dialog shows a different picture once the feed dialog has closed: 22065 for the
    // starting position, 22064 for position 0.
    EXPECT_EQ(pictureAfter, 22064u);
    EXPECT_EQ(project.GetPrintPrefs()->m_eFeedPosition, 0);

    // Position 0 puts the envelope at the top of the page.
    const std::vector<std::string> files = PrintedFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::optional<RGreyPage> page = RenderFirstPage(PdfFolder() + files.back(), 72, PdfFolder() + "page");
    ASSERT_TRUE(page.has_value());
    const RIntRect reach = project.GetPrintableArea();
    // The inner break leaves only the current row, so the outer loop also tests this value and
    // stops at the first row with a dark pixel.
    int firstDarkRow = -1;
    for (int y = 0; y < page->height && firstDarkRow < 0; ++y)
        for (int x = 0; x < page->width; ++x)
            if (page->Dark(x, y))
            {
                firstDarkRow = y;
                break;
            }
    EXPECT_NEAR(firstDarkRow, std::max<LONG>(0, reach.top / 20), 1);
    // Fed at the top, the envelope takes up about 297 of the page's rows, so the middle of the
    // page two rows above its foot must be blank. At position 2 the envelope would reach down
    // there.
    EXPECT_FALSE(page->Dark(page->width / 2, page->height - 2)) << "nothing at the page's foot";
}

TEST_F(PrintedProjectsTest, ACancelledFeedDialogChangesNothingAndACancelledPrintKeepsOnlyTheFeed)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = New(kNewEnvelopeCommand);
    ASSERT_NE(document, nullptr);
    RPrintPrefs& prefs = *document->GetProject()->GetPrintPrefs();
    int feedAfterCancel = -1;
    // The print dialog's button is pressed twice, and each press uses up one feed script in the
    // order queued: the first choice is cancelled, the second is confirmed.
    m_Runner.Queue(RFeedPositionDialog::kTemplateId,
                   RDialogScript().Click(RFeedPositionDialog::kButtons[5]).End(IDCANCEL));
    m_Runner.Queue(RFeedPositionDialog::kTemplateId, RDialogScript()
                                                         .Click(RFeedPositionDialog::kOptionOff)
                                                         .Click(RFeedPositionDialog::kToggleA)
                                                         .Click(RFeedPositionDialog::kButtons[1])
                                                         .Click(IDOK));
    m_Runner.Queue(REnvelopePrintDialog::kTemplateId,
                   RDialogScript()
                       .Click(REnvelopePrintDialog::kControls.button)
                       .Do([&](CDialog& dialog)
                           { feedAfterCancel = static_cast<REnvelopePrintDialog&>(dialog).GetFeedPosition(); })
                       .Click(REnvelopePrintDialog::kControls.button)
                       .SetText(RGenericPrintDialog::kCopiesEdit, "3")
                       .Do([](CDialog& dialog) { dialog.UpdateData(TRUE); })
                       .End(IDCANCEL));
    SendCommand(kFilePrintCommand);
    m_Runner.CheckAllUsed();
    // Read between the two presses of the button: button 5 was clicked, but the cancel left the
    // position at 2.
    EXPECT_EQ(feedAfterCancel, 2);
    // Button 1, clicked after the toggle, ends up as position 9. It is kept although the print
    // itself was cancelled, while the feed option and the copies go back to what they were.
    EXPECT_EQ(prefs.m_eFeedPosition, 9);
    EXPECT_EQ(prefs.m_bFeedOption, 1) << "only the position outlives the cancelled print";
    EXPECT_EQ(prefs.m_nCopies, 1);
}

TEST_F(PrintedProjectsTest, ThePostCardLayoutSwitchesTheCardAndACancelPutsItBack)
{
    ASSERT_TRUE(m_fStarted);
    RCorvaneDocument* document = New(kNewPostCardCommand);
    ASSERT_NE(document, nullptr);
    RProject& card = *document->GetProject();
    ASSERT_EQ(card.GetProjectType(), 20);
    // Both variables start with values the checks below reject, so a script step that did not run
    // makes the test fail.
    int typeInDialog = 0;
    bool cutMarksEnabled = true;
    // Cut marks are clicked before the layout changes. The third layout turns the card into type
    // 76 while the dialog is still open and disables the cut marks box, and the cancel then has to
    // undo both choices.
    m_Runner.Queue(RPostCardPrintDialog::kTemplateId,
                   RDialogScript()
                       .Click(RPostCardPrintDialog::kCutMarks)
                       .Click(RPostCardPrintDialog::kLayouts[2])
                       .Do(
                           [&](CDialog& dialog)
                           {
                               typeInDialog = card.GetProjectType();
                               cutMarksEnabled = ::IsWindowEnabled(::GetDlgItem(
                                                     dialog.GetSafeHwnd(), RPostCardPrintDialog::kCutMarks)) != FALSE;
                           })
                       .End(IDCANCEL));
    SendCommand(kFilePrintCommand);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(typeInDialog, 76);
    EXPECT_FALSE(cutMarksEnabled);
    EXPECT_EQ(card.GetProjectType(), 20) << "a cancel puts the single card back";
    EXPECT_EQ(card.GetPrintPrefs()->m_nPostCardLayout, 0);
    EXPECT_EQ(card.GetPrintPrefs()->m_bCutMarks, 0);

    // The same layout confirmed with OK stays: the card remains type 76, and the chosen layout and
    // side are stored in the preferences, with the second side as 1.
    m_Runner.Queue(RPostCardPrintDialog::kTemplateId, RDialogScript()
                                                          .Click(RPostCardPrintDialog::kLayouts[2])
                                                          .Click(RPostCardPrintDialog::kSecondSide)
                                                          .Do(ChoosePdfPrinter())
                                                          .Click(IDOK));
    SendCommand(kFilePrintCommand);
    EXPECT_EQ(card.GetProjectType(), 76);
    EXPECT_EQ(card.GetPrintPrefs()->m_nPostCardLayout, 2);
    EXPECT_EQ(card.GetPrintPrefs()->m_nSide, 1);

    int checkedLayout = -1;
    m_Runner.Queue(RPostCardPrintDialog::kTemplateId,
                   RDialogScript()
                       .Do([&](CDialog& dialog)
                           { checkedLayout = static_cast<RPostCardPrintDialog&>(dialog).GetLayoutChoice(); })
                       .End(IDCANCEL));
    SendCommand(kFilePrintCommand);
    m_Runner.CheckAllUsed();
    EXPECT_EQ(checkedLayout, 2) << "a two-panel card opens on its own layout";
    // This cancel leaves the card as it is, because it already had two panels when the dialog
    // opened. A cancel returns to the state at opening, not to the single card.
    EXPECT_EQ(card.GetProjectType(), 76);
}

} // namespace
