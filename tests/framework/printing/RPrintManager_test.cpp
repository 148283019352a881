/*
 * Exercises the print manager's collection of printers and the calibration store behind it. A
 * manager is built from a source over a set of test printers and appends its own PDF printer;
 * AttachedPrintersChanged compares that collection with the system again and answers with flags.
 * Tests that use StartManager therefore fill the set first, or refresh afterwards to make a change
 * visible. Printable areas come from the driver, and a stored correction is laid over them for one
 * printer and orientation.
 */
#include "framework/printing/RPrintManager.h"

#include "tests/framework/printing/PrintingFixture.h"

#include <vector>

namespace
{

// Offers two printers with equal areas that differ in name, port and driver, so a search or a
// correction that hits the wrong one shows up. Neither is in the set yet: each test adds what it
// needs, and some run without them.
class PrintManagerTest : public PrintingTest
{
protected:
    PrintManagerTest()
        : m_First("First", kTallArea, kWideArea), m_Second("Second", kTallArea, kWideArea)
    {
        m_Second.SetDriver("Second driver");
    }

    std::vector<std::string> Names(const RPrintManager& manager)
    {
        std::vector<std::string> names;
        for (int i = 0; i < manager.GetPrinterCount(); ++i)
            names.push_back(manager.GetPrinter(i)->GetPrinterName().ToStdString());
        return names;
    }

    RTestPrinter m_First;
    RTestPrinter m_Second;
};

TEST_F(PrintManagerTest, WithoutSystemPrintersThePdfPrinterIsTheDefault)
{
    RPrintManager& manager = StartManager();
    ASSERT_EQ(manager.GetPrinterCount(), 1);
    EXPECT_EQ(manager.GetDefaultPrinter()->GetPrinterName(), RMBCString("PDF file"));
    EXPECT_EQ(manager.GetPrinterIndex(manager.GetDefaultPrinter()), 0);
    // The PDF printer's port is the folder its files go to, taken from the setting the fixture
    // wrote.
    EXPECT_EQ(manager.GetDefaultPrinter()->GetPortName(), RMBCString(PdfFolder()));
    EXPECT_TRUE(manager.CanTestDefaultPrinter());
}

TEST_F(PrintManagerTest, SystemPrintersComeFirstAndTheSystemDefaultIsTaken)
{
    m_Set.Add(m_First);
    m_Set.Add(m_Second);
    m_Set.SetDefault("Second");
    RPrintManager& manager = StartManager();
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"First", "Second", "PDF file"}));
    EXPECT_EQ(manager.GetPrinterIndex(manager.GetDefaultPrinter()), 1);
}

TEST_F(PrintManagerTest, TheApplicationsDefaultLeavesTheSystemsAlone)
{
    m_Set.Add(m_First);
    m_Set.Add(m_Second);
    m_Set.SetDefault("First");
    RPrintManager& manager = StartManager();
    // With two system printers the collection has indexes 0 to 2, the last being the PDF printer.
    // Index 3 is refused and must leave the choice just made untouched.
    EXPECT_TRUE(manager.SetDefaultPrinter(2));
    EXPECT_FALSE(manager.SetDefaultPrinter(3));
    EXPECT_EQ(manager.GetDefaultPrinter()->GetPrinterName(), RMBCString("PDF file"));
    // The system still says "First", and a refresh keeps the application's choice.
    EXPECT_EQ(m_Set.CreateSource()->Enumerate().defaultName, "First");
    EXPECT_EQ(manager.AttachedPrintersChanged("windows"), 0u);
    EXPECT_EQ(manager.GetDefaultPrinter()->GetPrinterName(), RMBCString("PDF file"));
}

TEST_F(PrintManagerTest, FindPrinterComparesTheNameFieldsTheMaskNames)
{
    m_Set.Add(m_First);
    m_Set.Add(m_Second);
    RPrintManager& manager = StartManager();
    // Kept in a variable because the table stores the pointer from c_str(), which would dangle if
    // it came from a temporary.
    const std::string pdfFolder = PdfFolder();
    // A match in one of the fields named by the mask is enough: "Second driver" with name and
    // driver together finds the printer by its driver, although no printer has that name. Text
    // from a field outside the mask finds nothing.
    const struct
    {
        const char* text;
        std::uint32_t mask;
        const char* found; // null: none
    } cases[] = {
        {"Second", RPrinter::kCompareName, "Second"},
        {"Second", RPrinter::kCompareDriver, nullptr},
        {"Second driver", RPrinter::kCompareDriver, "Second"},
        {"test:First", RPrinter::kComparePort, "First"},
        {"test:First", RPrinter::kCompareName, nullptr},
        {"Second driver", RPrinter::kCompareName | RPrinter::kCompareDriver, "Second"},
        {pdfFolder.c_str(), RPrinter::kComparePort, "PDF file"},
    };
    for (const auto& c : cases)
    {
        RPrinter* printer = manager.FindPrinter(c.text, c.mask);
        if (c.found)
        {
            ASSERT_NE(printer, nullptr) << c.text;
            EXPECT_EQ(printer->GetPrinterName(), RMBCString(c.found)) << c.text;
        }
        else
        {
            EXPECT_EQ(printer, nullptr) << c.text;
        }
    }
}

TEST_F(PrintManagerTest, FindPrinterByPrinterUsesTheMask)
{
    m_Set.Add(m_First);
    RPrintManager& manager = StartManager();
    RPrinter stored = *manager.GetPrinter(0);
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    // Changes the copy alone; the manager's printer stays as it was. The two now differ, which
    // mask 54 overlooks and mask 1038 does not.
    stored.PreferPaper(RPrinter::kLetter, RPrinter::kLandscape, paper, orientation);
    EXPECT_EQ(manager.FindPrinter(stored, 54), manager.GetPrinter(0));
    EXPECT_EQ(manager.FindPrinter(stored, 1038), nullptr);
}

TEST_F(PrintManagerTest, AddedPrintersGoBeforeThePdfPrinter)
{
    m_Set.Add(m_First);
    RPrintManager& manager = StartManager();
    RPrinter stored = *manager.GetPrinter(0);
    stored.MakeTemplate(RPrinter::kTemplateFromFile);
    RPrinter* added = manager.AddPrinterA(stored);
    // The manager keeps an object of its own, so later changes to the argument are not the way to
    // alter the added printer.
    EXPECT_NE(added, &stored);
    EXPECT_EQ(manager.GetPrinterIndex(added), 1);
    EXPECT_EQ(manager.GetPrinter(2)->GetPrinterName(), RMBCString("PDF file"));

    // A refresh keeps it in its place.
    m_Set.Add(m_Second);
    manager.AttachedPrintersChanged("devices");
    // The new system printer goes in behind the other system printers, and the added one, the
    // second "First", moves from index 1 to 2. The pointer got from AddPrinterA still finds it.
    EXPECT_EQ(Names(manager), (std::vector<std::string>{"First", "Second", "First", "PDF file"}));
    EXPECT_EQ(manager.GetPrinterIndex(added), 2);
}

TEST_F(PrintManagerTest, AttachedPrintersChangedTellsWhatChanged)
{
    // The flags add up: 0x1 for a printer that is gone, 0x4 for changed settings, 0x8 for a
    // changed default. Removing "Second" while it is the default therefore gives 0x1 | 0x8. The
    // changes are function pointers, so the lambdas cannot capture and get the set and printer as
    // arguments.
    const struct
    {
        const char* name;
        void (*change)(RTestPrinterSet& set, RTestPrinter& second);
        std::uint32_t flags;
    } cases[] = {
        {"nothing", [](RTestPrinterSet&, RTestPrinter&) {}, 0},
        {"a printer went away", [](RTestPrinterSet& set, RTestPrinter&) { set.Remove("First"); }, 0x1},
        {"the default went away",
         [](RTestPrinterSet& set, RTestPrinter&) { set.Remove("Second"); }, 0x1 | 0x8},
        {"settings changed", [](RTestPrinterSet&, RTestPrinter& second) { second.SetDriver("Other"); }, 0x4},
        {"the system default moved", [](RTestPrinterSet& set, RTestPrinter&) { set.SetDefault("First"); }, 0x8},
    };
    for (const auto& c : cases)
    {
        // Built anew for every row, since a removed printer or changed driver would otherwise
        // carry over into the next expected flags. The manager is declared last and so is
        // destroyed before the set and the printers it reads.
        RTestPrinterSet set;
        RTestPrinter first("First", kTallArea, kWideArea);
        RTestPrinter second("Second", kTallArea, kWideArea);
        set.Add(first);
        set.Add(second);
        set.SetDefault("Second");
        RPrintManager manager(set.CreateSource());
        // Index 0 is "First", the very printer that one row removes, so the pointer is tested
        // after its printer has left the collection.
        RPrinter* const held = manager.GetPrinter(0);
        c.change(set, second);
        EXPECT_EQ(manager.AttachedPrintersChanged("devices"), c.flags) << c.name;
        // A printer someone holds stays usable, in the collection or not.
        EXPECT_EQ(held->GetPrinterName(), RMBCString("First")) << c.name;
    }
}

TEST_F(PrintManagerTest, TheDatabaseCorrectsOneOrientationOfOnePrinter)
{
    m_Set.Add(m_First);
    m_Set.Add(m_Second);
    RPrintManager& manager = StartManager();
    RPrinter& first = *manager.GetPrinter(0);
    RPrinter& second = *manager.GetPrinter(1);
    const RIntRect corrected(800, 600, 11400, 15200);
    // The call names no paper or orientation: the correction is filed under the printer's current
    // ones, Letter and portrait here.
    manager.UpdatePrinterFromDatabase(first, corrected);

    RIntRect area;
    EXPECT_TRUE(manager.GetDatabaseArea("First", RPrinter::kPortrait, area));
    EXPECT_EQ(area, corrected);
    EXPECT_FALSE(manager.GetDatabaseArea("First", RPrinter::kLandscape, area));
    EXPECT_EQ(first.GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kPortrait), corrected);
    EXPECT_EQ(first.GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kLandscape), RIntRect(kWideArea));
    // The plain getter goes on giving the driver's area. Code that needs the correction has to ask
    // for the adjusted one.
    EXPECT_EQ(first.GetPrintableArea(), RIntRect(kTallArea));
    EXPECT_EQ(second.GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kPortrait), RIntRect(kTallArea));

    // The next run of the program finds it in the store.
    SetStoreRoot(m_Scratch.Root());
    EXPECT_EQ(first.GetAdjustedPrintableArea(RPrinter::kLetter, RPrinter::kPortrait), corrected);
}

TEST_F(PrintManagerTest, UpdatingFromTheDatabaseDropsTrialPapers)
{
    m_Set.Add(m_First);
    RPrintManager& manager = StartManager();
    RPrinter& printer = *manager.GetPrinter(0);
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    // Puts the printer on a paper and orientation that were not stored, so the reload below has
    // something to undo.
    printer.PreferPaper(RPrinter::kA3, RPrinter::kLandscape, paper, orientation);
    manager.UpdatePrinterFromDatabase(printer);
    EXPECT_EQ(printer.GetPaperSize(), RPrinter::kLetter);
    EXPECT_EQ(printer.GetOrientation(), RPrinter::kPortrait);
    EXPECT_EQ(printer.GetPrintableArea(), RIntRect(kTallArea));
}

TEST_F(PrintManagerTest, ATemplateOrUnsupportedPaperCannotBeTested)
{
    m_Set.Add(m_First);
    m_Set.SetDefault("First");
    RPrintManager& manager = StartManager();
    EXPECT_TRUE(manager.CanTestDefaultPrinter());
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    m_First.SetSupportedPapers({EPrinterPaper::kLetter});
    // The shorter paper list reaches the manager's printer through this refresh; without it A4
    // would be judged by the list read at the start.
    manager.AttachedPrintersChanged("devices");
    manager.GetDefaultPrinter()->PreferPaper(RPrinter::kA4, RPrinter::kPortrait, paper, orientation);
    EXPECT_FALSE(manager.CanTestDefaultPrinter());

    RPrinter stored = *manager.GetPrinter(0);
    stored.MakeTemplate(RPrinter::kTemplateFromFile);
    // The index is looked up from the pointer AddPrinterA returned, because the copy in this test
    // is not part of the collection.
    manager.SetDefaultPrinter(manager.GetPrinterIndex(manager.AddPrinterA(stored)));
    EXPECT_FALSE(manager.CanTestDefaultPrinter());
}

TEST_F(PrintManagerTest, TheTestPageFramesThePrintableArea)
{
    m_Set.Add(m_First);
    RPrintManager& manager = StartManager();
    ASSERT_TRUE(manager.PrintTestPage(*manager.GetPrinter(0)));
    // Has to hold before the pixel checks, which read sheet 0.
    ASSERT_EQ(m_First.PageCount(), 1u);
    EXPECT_EQ(m_First.Calls().front().title, "Printer test");
    // 100 dots an inch: the printable area starts at (50, 37.5) and ends at (800, 1062.5).
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(m_First.SheetPixel(0, 50, 500), black);   // left edge of the frame
    EXPECT_EQ(m_First.SheetPixel(0, 400, 38), black);   // top edge
    EXPECT_EQ(m_First.SheetPixel(0, 40, 500), white);   // outside
    EXPECT_EQ(m_First.SheetPixel(0, 400, 700), white);  // inside, away from marks
    // One inch is 100 dots, so the first tick stands at 50 + 100 = 150; y 45 lies below the top
    // edge at 38 and so hits the tick, not the frame.
    EXPECT_EQ(m_First.SheetPixel(0, 150, 45), black);   // the one-inch tick along the top
}

} // namespace
