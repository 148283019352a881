/*
 * Exercises RPrinter against a test printer whose printable areas on tall and wide letter paper
 * are known. The fixture adds that printer and makes it the default before the print manager
 * starts; TestPrinter starts the manager and finds the printer by name. A later change to the test
 * printer is brought in by notifying the manager and updating the printer. Lengths count 1440 to
 * the inch, so a letter sheet of 8.5 by 11 inches is 12240 by 15840.
 */
#include "framework/printing/RPrinter.h"

#include "framework/storage/RBufferStream.h"
#include "platform/commondlg/CommDlg.h"
#include "platform/commondlg/CommonDialogScripts.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "tests/framework/printing/PrintingFixture.h"

#include <cstring>
#include <vector>

namespace
{

class PrinterTest : public PrintingTest
{
protected:
    PrinterTest() : m_Test("Tall and wide", kTallArea, kWideArea)
    {
        m_Set.Add(m_Test);
        m_Set.SetDefault(m_Test.Info().name);
    }

    // Starts the manager as well as finding the printer, so the tests that also need the PDF
    // printer call this first and ask GetPrintManager afterwards.
    RPrinter& TestPrinter() { return *StartManager().FindPrinter("Tall and wide", RPrinter::kCompareName); }

    // Gives the stored form as plain bytes, used to compare two records exactly and as a sound
    // base that a test can damage in one place.
    static std::vector<std::uint8_t> Record(const RPrinter& printer)
    {
        RBufferStream stream;
        printer.Write(stream);
        return std::vector<std::uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.GetBufferSize());
    }

    RTestPrinter m_Test;
};

TEST_F(PrinterTest, PaperSupportFollowsThePrintersList)
{
    m_Test.SetSupportedPapers({EPrinterPaper::kLetter, EPrinterPaper::kA4, EPrinterPaper::kA3});
    RPrinter& printer = TestPrinter();
    RPrinter& pdf = *RPrintManager::GetPrintManager().FindPrinter("PDF file", RPrinter::kCompareName);
    const struct
    {
        RPrinter::EPaperSize paper;
        const char* name;
        bool supported;
    } cases[] = {
        {RPrinter::kLetter, "Letter", true}, {RPrinter::kLegal, "Legal", false},
        {RPrinter::kA4, "A4", true},         {RPrinter::kB5, "B5 (JIS)", false},
        {RPrinter::kTabloid, "Tabloid", false}, {RPrinter::kA3, "A3", true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(printer.IsPaperSupported(c.paper), c.supported) << c.name;
        // The PDF printer accepts each paper in the table, including those missing from the test
        // printer's list.
        EXPECT_TRUE(pdf.IsPaperSupported(c.paper)) << c.name;
        EXPECT_EQ(RPrinter::GetPaperName(c.paper), RMBCString(c.name));
    }
}

TEST_F(PrinterTest, ATemplateSupportsOnlyItsOwnPaper)
{
    // Works on a copy, so the manager's own printer does not become a template. The copy is on
    // letter paper, which is why letter remains supported and A4 does not.
    RPrinter copy = TestPrinter();
    copy.MakeTemplate(RPrinter::kTemplateFromFile);
    EXPECT_TRUE(copy.IsTemplate());
    EXPECT_TRUE(copy.IsPaperSupported(RPrinter::kLetter));
    EXPECT_FALSE(copy.IsPaperSupported(RPrinter::kA4));
}

TEST_F(PrinterTest, AreasFollowTheOrientation)
{
    RPrinter& printer = TestPrinter();
    EXPECT_EQ(printer.GetPaperArea(), RSize<LONG>(12240, 15840));
    EXPECT_EQ(printer.GetPrintableArea(), RIntRect(kTallArea));
    // Asking for the other orientation by argument leaves the preference alone; the next steps
    // change the preference itself and get the same area without arguments.
    EXPECT_EQ(printer.GetPrintableArea(RPrinter::kLetter, RPrinter::kLandscape), RIntRect(kWideArea));

    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    printer.PreferPaper(RPrinter::kLetter, RPrinter::kLandscape, paper, orientation);
    EXPECT_EQ(printer.GetPaperArea(), RSize<LONG>(15840, 12240));
    EXPECT_EQ(printer.GetPrintableArea(), RIntRect(kWideArea));
    // A4 is 210 by 297 mm. Divided by 25.4 and multiplied by 1440 that is 11905.5 by 16837.8,
    // rounded to 11906 by 16838.
    EXPECT_EQ(RPrinter::CalcPaperRect(RPrinter::kA4, RPrinter::kPortrait), RIntRect(0, 0, 11906, 16838));
}

TEST_F(PrinterTest, AnotherPaperKeepsTheMarginsAndThePdfPrinterReachesTheEdges)
{
    RPrinter& printer = TestPrinter();
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    printer.PreferPaper(RPrinter::kLegal, RPrinter::kPortrait, paper, orientation);
    // The known areas are for letter, so for legal the same margins are taken off the larger
    // sheet: 720 at the sides and 540 at top and bottom leave 720 to 11520 across and 540 to 19620
    // down.
    EXPECT_EQ(printer.GetPrintableArea(), RIntRect(720, 540, 12240 - 720, 20160 - 540));

    RPrinter& pdf = *RPrintManager::GetPrintManager().FindPrinter("PDF file", RPrinter::kCompareName);
    EXPECT_EQ(pdf.GetPrintableArea(RPrinter::kA3, RPrinter::kLandscape),
              RPrinter::CalcPaperRect(RPrinter::kA3, RPrinter::kLandscape));
}

TEST_F(PrinterTest, PreferPaperAnswersThePreviousPreferenceAndTheSaverPutsItBack)
{
    RPrinter& printer = TestPrinter();
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    // The last two arguments are outputs: they receive the paper and orientation preferred before
    // the call, here letter and portrait.
    printer.PreferPaper(RPrinter::kA4, RPrinter::kLandscape, paper, orientation);
    EXPECT_EQ(paper, RPrinter::kLetter);
    EXPECT_EQ(orientation, RPrinter::kPortrait);

    {
        // Prefer switches the printer to A3 and remembers what was set, so Restore must bring back
        // A4 landscape, the preference from just above, and not the printer's default.
        RPaperPreferenceSaver saver = RPaperPreferenceSaver::Prefer(printer, RPrinter::kA3, RPrinter::kPortrait);
        EXPECT_EQ(printer.GetPaperSize(), RPrinter::kA3);
        saver.Restore();
    }
    EXPECT_EQ(printer.GetPaperSize(), RPrinter::kA4);
    EXPECT_EQ(printer.GetOrientation(), RPrinter::kLandscape);
    // The wide margins are 540 at the sides and 360 at top and bottom, so a sheet of 16838 by
    // 11906 leaves 540 to 16298 across and 360 to 11546 down.
    EXPECT_EQ(printer.GetPrintableArea(),
              RIntRect(540, 360, 16838 - 540, 11906 - 360)); // A4 wide with the wide margins
}

TEST_F(PrinterTest, SimilarityComparesOnlyWhatTheMaskNames)
{
    RPrinter& printer = TestPrinter();
    RPrinter other = printer;
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    // The copy differs from the printer in its orientation alone, so a mask gives false exactly
    // when it takes in the orientation, as 1038 does. The areas still compare equal after the turn
    // because both orientations' areas are compared, not the one now in force.
    other.PreferPaper(RPrinter::kLetter, RPrinter::kLandscape, paper, orientation);
    const struct
    {
        std::uint32_t mask;
        bool similar;
    } cases[] = {
        {RPrinter::kCompareName | RPrinter::kCompareDriver | RPrinter::kComparePort, true},
        {RPrinter::kCompareOrientation, false},
        {1038, false},
        {RPrinter::kComparePaper | RPrinter::kCompareAreas, true},
        {0x1 | 0x40 | 0x800, true}, // bits with no meaning are ignored
    };
    // Once unknown bits are dropped, the last mask has nothing left to compare, and that counts as
    // similar.
    for (const auto& c : cases)
        EXPECT_EQ(printer.IsSimilar(other, c.mask), c.similar) << std::hex << c.mask;
}

TEST_F(PrinterTest, ARecordReadsBackSimilarWithItsAreasAndTemplateState)
{
    RPrinter& printer = TestPrinter();
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    // Turning the printer first puts a landscape preference into the record, so a reader that
    // ignored the orientation would show up below.
    printer.PreferPaper(RPrinter::kLetter, RPrinter::kLandscape, paper, orientation);
    RPrinter stored = printer;
    stored.MakeTemplate(RPrinter::kTemplateKeptStored);

    RBufferStream stream;
    stored.Write(stream);
    // Writing leaves the position at the end, so the stream is wound back before reading.
    stream.SeekAbsolute(0);
    RPrinter read;
    read.Read(stream);

    // The printer is no template while the record read back is one; neither mask looks at that
    // state.
    EXPECT_TRUE(read.IsSimilar(printer, 1038));
    EXPECT_TRUE(read.IsSimilar(printer, 54));
    EXPECT_TRUE(read.IsTemplate());
    EXPECT_EQ(read.GetPrintableArea(), RIntRect(kWideArea));
    // The record carries the areas of both orientations, not just the one in force when it was
    // written.
    EXPECT_EQ(read.GetPrintableArea(RPrinter::kLetter, RPrinter::kPortrait), RIntRect(kTallArea));
    EXPECT_EQ(read.GetResolution(), RTestPrinter::kDotsPerInch);
    // Writing the printer that was read gives the same bytes again, which also covers fields
    // without a check of their own here.
    EXPECT_EQ(Record(read), Record(stored));

    // The counterpart: a record of an installed printer reads back as no template, so the state
    // comes from the record and not from the act of reading.
    RPrinter installed;
    RBufferStream again;
    printer.Write(again);
    again.SeekAbsolute(0);
    installed.Read(again);
    EXPECT_FALSE(installed.IsTemplate());
}

TEST_F(PrinterTest, AValueOutOfRangeIsRefusedAndChangesNothing)
{
    const std::vector<std::uint8_t> good = Record(TestPrinter());
    // Offsets after the three strings: "Tall and wide", "Recording", "test:Tall and wide".
    const std::size_t strings = 2 + (4 + 13) + (4 + 9) + (4 + 18);
    // The strings end at 2 + 17 + 13 + 22 = 54: a two-byte version, then each string as a
    // four-byte count and its text. Past them come the template byte, paper and orientation (4 +
    // 4) and sheet width and height (4 + 4), so the tall area starts at 71 with its left edge and
    // has its right edge 8 bytes on.
    const std::size_t tallArea = strings + 1 + 8 + 8;
    // Each case overwrites one field of a good record. A right edge of 20000 passes the 12240
    // sheet width, and one of 720 equals the left edge, which leaves the area empty. The
    // resolution is the record's last four bytes.
    const struct
    {
        const char* name;
        std::size_t offset;
        std::int32_t value;
        std::size_t width;
    } cases[] = {
        {"version", 0, 2, 2},
        {"template byte", strings, 3, 1},
        {"paper code", strings + 1, 6, 4},
        {"negative paper code", strings + 1, -1, 4},
        {"orientation", strings + 5, 2, 4},
        {"zero sheet width", strings + 9, 0, 4},
        {"area left of the sheet", tallArea, -1, 4},
        {"area past the sheet", tallArea + 8, 20000, 4},
        {"empty area", tallArea + 8, 720, 4},
        {"resolution", good.size() - 4, 0, 4},
    };
    for (const auto& c : cases)
    {
        std::vector<std::uint8_t> bytes = good;
        // Copies the first bytes of the value, which on a little-endian machine are its low ones,
        // so one 32-bit value can serve the one-byte and two-byte fields too.
        std::memcpy(bytes.data() + c.offset, &c.value, c.width);
        RBufferStream stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        RPrinter read;
        try
        {
            read.Read(stream);
            ADD_FAILURE() << c.name << " was accepted";
        }
        catch (YException code)
        {
            EXPECT_EQ(code, kDataFormatInvalid) << c.name;
        }
        // The name is stored ahead of most damaged fields, so a reader that filled in the printer
        // as it went would leave the name behind. An empty name shows that the values are checked
        // before they are taken over.
        EXPECT_TRUE(read.GetPrinterName().IsEmpty()) << c.name;
    }

    // One byte short cuts into the resolution at the end, the last field a reader gets to.
    RBufferStream truncated(good.data(), static_cast<std::uint32_t>(good.size() - 1));
    RPrinter read;
    EXPECT_THROW(read.Read(truncated), YException);
}

TEST_F(PrinterTest, TheOrientationTransformTurnsAWidePageOntoATallSheet)
{
    RPrinter& printer = TestPrinter();
    const RIntRect printable = printer.GetPrintableArea();
    R2dTransform transform;
    printer.CalcOrientationTransform(true, transform);
    // Applies the transform by hand: a and c weigh x and y for the new x, b and d for the new y,
    // and then the offset is added.
    const auto Map = [&](float x, float y) {
        return std::pair(transform.a * x + transform.c * y + transform.tx, transform.b * x + transform.d * y + transform.ty);
    };
    // The wide page's top-left lands at the printable area's top-right; its x runs down the sheet.
    EXPECT_EQ(Map(0, 0), std::pair(static_cast<float>(printable.Width()), 0.0f));
    EXPECT_EQ(Map(100, 0), std::pair(static_cast<float>(printable.Width()), 100.0f));
    // Moving down the wide page moves left on the tall sheet. The printable width is 10800, so y =
    // 100 lands at x = 10700. Positions count from the corner of the printable area, not from the
    // sheet's edge.
    EXPECT_EQ(Map(0, 100), std::pair(static_cast<float>(printable.Width() - 100), 0.0f));

    // A page that is not wide needs no turn, so the transform stays the identity.
    R2dTransform same;
    printer.CalcOrientationTransform(false, same);
    EXPECT_EQ(same, R2dTransform());

    R2dTransform base;
    printer.GetBaseTransform(base, 720);
    // The result is a plain half scale on both axes, with no offset for the margins.
    EXPECT_EQ(base, R2dTransform(0.5f, 0, 0, 0.5f, 0, 0));
}

TEST_F(PrinterTest, RefreshRereadsTheSystemKeepingThePreference)
{
    RPrinter& printer = TestPrinter();
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    printer.PreferPaper(RPrinter::kLegal, RPrinter::kLandscape, paper, orientation);
    m_Test.SetDriver("New driver");
    // The order matters: the driver changes in the system, the manager is told that the devices
    // changed, and then the printer is updated. The user's paper and orientation must survive the
    // reread.
    RPrintManager::GetPrintManager().AttachedPrintersChanged("devices");
    printer.Update(0, 1);
    EXPECT_EQ(printer.GetDriverName(), RMBCString("New driver"));
    EXPECT_EQ(printer.GetPaperSize(), RPrinter::kLegal);
    EXPECT_EQ(printer.GetOrientation(), RPrinter::kLandscape);
}

TEST_F(PrinterTest, ThePreviewBracketLeavesThePrinterAsItWas)
{
    RPrinter& printer = TestPrinter();
    // A copy taken before the preview serves as the reference, since the printer is changed in
    // place between StartPreview and EndPreview.
    const RPrinter before = printer;
    printer.StartPreview();
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    printer.PreferPaper(RPrinter::kA3, RPrinter::kLandscape, paper, orientation);
    printer.EndPreview();
    EXPECT_TRUE(printer.IsSimilar(before, 0x41E | RPrinter::kCompareAreas));
    EXPECT_EQ(printer.GetPaperSize(), RPrinter::kLetter);
}

TEST_F(PrinterTest, SetupShowsThePageSetupAndTakesWhatOkChanges)
{
    m_Test.SetSupportedPapers({EPrinterPaper::kLetter, EPrinterPaper::kA4});
    RPrinter& printer = TestPrinter();
    ASSERT_EQ(printer.GetPaperSize(), RPrinter::kLetter);
    RScriptedModalRunner runner([](const std::string& message) { ADD_FAILURE() << message; });
    // The script is queued before Setup because the dialog runs modally inside that call. Here A4
    // landscape is chosen and then cancelled, so the choice must be dropped.
    runner.Queue(kPrintSetupDialogName, RDialogScript()
                                            .Do(ChoosePaper(EPrinterPaper::kA4, EPrinterOrientation::kLandscape))
                                            .Click(IDCANCEL));
    EXPECT_FALSE(printer.Setup());
    EXPECT_EQ(printer.GetPaperSize(), RPrinter::kLetter);
    runner.Queue(kPrintSetupDialogName, RDialogScript()
                                            .Do(ChoosePaper(EPrinterPaper::kA4, EPrinterOrientation::kLandscape))
                                            .Click(IDOK));
    EXPECT_TRUE(printer.Setup());
    EXPECT_EQ(printer.GetPaperSize(), RPrinter::kA4);
    EXPECT_EQ(printer.GetOrientation(), RPrinter::kLandscape);
    runner.Queue(kPrintSetupDialogName, RDialogScript().Click(IDOK));
    // Setup answers whether something changed, not whether OK was clicked.
    EXPECT_FALSE(printer.Setup()) << "nothing changed";
    runner.CheckAllUsed();
}

TEST_F(PrinterTest, SetupGoesThroughTheHandler)
{
    RPrinter& printer = TestPrinter();
    RPrinter* seen = nullptr;
    // The installed handler stands in for the dialog, so no script is queued, and its answer
    // becomes the result of Setup.
    RPrinter::SetSetupHandler([&](RPrinter& shown) {
        seen = &shown;
        return true;
    });
    EXPECT_TRUE(printer.Setup());
    EXPECT_EQ(seen, &printer);
    // The handler is shared by all printers and refers to a local variable of this test, so it
    // must be removed before the test returns.
    RPrinter::SetSetupHandler(nullptr);
}

} // namespace
