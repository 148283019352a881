// Calibration on the print manager: readings and fold offsets become the
// area that really prints and the printer's shift, a stored area answers
// only for its paper, and printer pages move against the shift.
#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinterTestPage.h"

#include "tests/framework/printing/PrintingFixture.h"

namespace
{

// Gives each test one system printer, put into the set before a manager starts, so that it is
// printer 0 of that manager.
class PrinterCalibrationTest : public PrintingTest
{
protected:
    PrinterCalibrationTest() : m_Printer("Calibrated", kTallArea, kWideArea) { m_Set.Add(m_Printer); }

    // Starts a fresh manager on each call, so a trial left on the printer by one table row does
    // not reach the next. The reference belongs to that manager; take a new one after every call.
    RPrinter& Prepared(RPrinter::EOrientation orientation)
    {
        RPrinter& printer = *StartManager().GetPrinter(0);
        RPrinter::EPaperSize paper;
        RPrinter::EOrientation previous;
        printer.PreferPaper(RPrinter::kLetter, orientation, paper, previous);
        return printer;
    }

    RTestPrinter m_Printer;
};

// The expected shifts make a step 45 twips, a 32nd of an inch: offset 2 gives 90 and offset -1
// gives -45.
constexpr LONG s = kCalibrationStep;

TEST_F(PrinterCalibrationTest, ReadingsAndFoldOffsetsGiveTheAreaThatPrintsAndTheShift)
{
    // A reading of 17 means the line falls on the driver's edge. Higher readings move that edge
    // inwards and lower ones outwards, a step each: left 20 takes a tall left edge from 720 to
    // 855, right 14 takes the right edge from 11520 to 11655. An offset moves opposite edges
    // together, so the size stays the same.
    const struct
    {
        const char* what;
        RIntRect readings;
        RIntPoint offset;
        RIntRect tallChange; // added to the driver's area
    } rows[] = {
        {"every line on its edge", RIntRect(17, 17, 17, 17), RIntPoint(0, 0), RIntRect(0, 0, 0, 0)},
        {"left 20 is three steps in", RIntRect(20, 17, 17, 17), RIntPoint(0, 0), RIntRect(3 * s, 0, 0, 0)},
        {"right 14 is three steps out", RIntRect(17, 17, 14, 17), RIntPoint(0, 0), RIntRect(0, 0, 3 * s, 0)},
        {"x 2 moves everything 90 right", RIntRect(17, 17, 17, 17), RIntPoint(2, 0), RIntRect(90, 0, 90, 0)},
        {"y -1 moves everything 45 up", RIntRect(17, 17, 17, 17), RIntPoint(0, -1), RIntRect(0, -45, 0, -45)},
    };
    for (const RPrinter::EOrientation orientation : {RPrinter::kPortrait, RPrinter::kLandscape})
    {
        for (const auto& row : rows)
        {
            RPrinter& printer = Prepared(orientation);
            const RIntRect P = printer.GetPrintableArea();
            const RIntRect area =
                RPrintManager::GetPrintManager().CompensatePrintableArea(row.readings, row.offset, printer);
            EXPECT_EQ(area, RIntRect(P.left + row.tallChange.left, P.top + row.tallChange.top,
                                     P.right + row.tallChange.right, P.bottom + row.tallChange.bottom))
                << row.what << " " << orientation;
            // Compensating also leaves a trial on the printer, filed under its current
            // orientation; the shift in it comes from the offset alone, not from the readings.
            const auto& trial = printer.GetCalibration(orientation);
            ASSERT_TRUE(trial.has_value()) << row.what;
            EXPECT_EQ(trial->shift, RIntSize(row.offset.x * s, row.offset.y * s)) << row.what;
        }
    }
}

TEST_F(PrinterCalibrationTest, AnAreaPastTheSheetIsCut)
{
    RPrinter& printer = Prepared(RPrinter::kPortrait);
    // Sixteen steps beyond each edge, moved seven up and left: the left and top run off the sheet.
    const RIntRect area =
        RPrintManager::GetPrintManager().CompensatePrintableArea(RIntRect(1, 1, 1, 1), RIntPoint(-7, -7), printer);
    // The cut has to come after the shift. The bottom is first 15300 + 720 = 16020, past the 15840
    // sheet, and the shift of -315 brings it back to 15705, which is 9 steps below the driver's
    // edge. Cutting first would give 15525. The left edge is 720 - 720 - 315 = -315 and is cut to
    // 0.
    EXPECT_EQ(area, RIntRect(0, 0, kTallArea.right + 9 * s, kTallArea.bottom + 9 * s));
}

TEST_F(PrinterCalibrationTest, AStoredCalibrationAnswersOnlyForItsPaperAndOutlivesTheRun)
{
    RPrintManager& manager = StartManager();
    RPrinter& printer = *manager.GetPrinter(0);
    const RIntRect corrected(900, 700, 11300, 15100);
    manager.CompensatePrintableArea(RIntRect(17, 17, 17, 17), RIntPoint(2, -1), printer);
    // The area stored is the one passed in, not the one just computed, while paper and shift come
    // from the printer and its trial. Without the call above there would be no shift to store.
    manager.UpdatePrinterFromDatabase(printer, corrected);

    EXPECT_EQ(printer.GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kPortrait), corrected);
    EXPECT_EQ(printer.GetAdjustedPrintableArea(RPrinter::kA4, RPrinter::kPortrait),
              printer.GetPrintableArea(RPrinter::kA4, RPrinter::kPortrait));

    // A printer made again reads it back, shift and all.
    RPrinter& again = *StartManager().GetPrinter(0);
    ASSERT_TRUE(again.GetCalibration(RPrinter::kPortrait).has_value());
    EXPECT_EQ(*again.GetCalibration(RPrinter::kPortrait),
              (RPrinter::RCalibration{corrected, RPrinter::kLetter, RIntSize(90, -45)}));
    EXPECT_FALSE(again.GetCalibration(RPrinter::kLandscape).has_value());

    // Output moves against the shift: sheet point (90, -45) is drawn at the origin.
    R2dTransform base;
    again.GetBaseTransform(base, 1440);
    const RRealPoint drawn = RRealPoint(90.0f, -45.0f) * base;
    EXPECT_FLOAT_EQ(drawn.x, 0.0f);
    EXPECT_FLOAT_EQ(drawn.y, 0.0f);
}

TEST_F(PrinterCalibrationTest, ReloadingDropsATrialThatWasNeverStored)
{
    RPrintManager& manager = StartManager();
    RPrinter& printer = *manager.GetPrinter(0);
    manager.CompensatePrintableArea(RIntRect(20, 17, 17, 17), RIntPoint(1, 1), printer);
    // With no area given, nothing is stored: the printer goes back to what the store holds, here
    // nothing, and so to the driver's area.
    manager.UpdatePrinterFromDatabase(printer);
    EXPECT_FALSE(printer.GetCalibration(RPrinter::kPortrait).has_value());
    EXPECT_EQ(printer.GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kPortrait), RIntRect(kTallArea));
}

} // namespace
