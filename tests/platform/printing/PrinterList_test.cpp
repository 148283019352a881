/*
 * Drives a printer list against a scripted system, so that results do not depend on the printers
 * installed, apart from one test that reads the real ones. The usual path is to fill the report,
 * build the list, edit the report and call Refresh. The source holds the scripted system by
 * reference, so an edit shows up at the next enumeration. An observer added by the fixture gathers
 * notices in a vector that tests compare whole, and a counter shows when margins were asked for.
 */
#include "platform/printing/PrinterList.h"

#include <gtest/gtest.h>

namespace
{

// Margins and sheet sizes are in twips, 1440 to the inch, so 360 leaves a quarter inch on each
// side. A3 is not among the supported papers, which a later test uses to have a paper choice
// refused.
RPrinterInfo SystemPrinter(const std::string& name, EPrinterPaper paper = EPrinterPaper::kLetter)
{
    RPrinterInfo printer;
    printer.name = name;
    printer.driver = "Laser 9000";
    printer.port = name;
    printer.paper = paper;
    printer.supportedPapers = {EPrinterPaper::kLetter, EPrinterPaper::kA4};
    printer.margins = {360, 360, 360, 360};
    return printer;
}

// The system as a test scripts it: a report to hand out and margins per paper.
struct RScriptedSystem
{
    RPrinterReport report;
    int marginQueries = 0;
};

class RScriptedSource final : public RPrinterSource
{
public:
    explicit RScriptedSource(RScriptedSystem& system) : m_System(system) {}
    RPrinterReport Enumerate() override { return m_System.report; }
    // The four A4 margins all differ, so a mix-up of sides shows in the printable area. The
    // counter is raised for each query, whatever the paper, so tests can prove that none was made.
    RPrinterMargins MarginsFor(const RPrinterInfo&, EPrinterPaper paper, EPrinterOrientation) override
    {
        ++m_System.marginQueries;
        return paper == EPrinterPaper::kA4 ? RPrinterMargins{100, 200, 300, 400} : RPrinterMargins{};
    }

private:
    // A reference, because the list owns the source while the test must go on editing what it
    // reports. The scripted system has to outlive the source.
    RScriptedSystem& m_System;
};

struct Notice
{
    EPrinterNotice notice;
    std::string name;
    // Lets a whole vector of notices be compared in one check, which covers their number and order
    // as well as their content.
    friend bool operator==(const Notice&, const Notice&) = default;
};

class PrinterListTest : public testing::Test
{
protected:
    // Fill the report before calling this, as the tests check the list straight afterwards without
    // a Refresh. The observer is added once the list exists, so m_Notices holds nothing from the
    // construction. A second call would destroy the list that an earlier returned reference points
    // to.
    RPrinterList& Make()
    {
        m_List = std::make_unique<RPrinterList>(std::make_unique<RScriptedSource>(m_System));
        m_List->Subscribe(
            [this](EPrinterNotice notice, const std::string& name) {
                m_Notices.push_back({notice, name});
            });
        return *m_List;
    }

    // Declared before m_List, so it is destroyed after the list and the source that refers to it.
    RScriptedSystem m_System;
    std::unique_ptr<RPrinterList> m_List;
    std::vector<Notice> m_Notices;
};

} // namespace

TEST_F(PrinterListTest, WithoutSystemPrintersThePdfPrinterIsPresentAndDefault)
{
    const RPrinterList& list = Make();
    ASSERT_EQ(list.Printers().size(), 1u);
    EXPECT_EQ(list.DefaultIndex(), 0);
    const RPrinterInfo& pdf = list.DefaultPrinter();
    EXPECT_EQ(pdf.name, "PDF file");
    EXPECT_EQ(pdf.kind, EPrinterKind::kPdf);
    EXPECT_EQ(pdf.supportedPapers.size(), kAllPrinterPapers.size());
    // Letter is 8.5 by 11 inches, which is 12240 by 15840 twips, and the PDF printer has no
    // margins to take off.
    EXPECT_EQ(pdf.PrintableArea(), (RECT{0, 0, 12240, 15840}));
}

TEST_F(PrinterListTest, ThisMachinesPrintersEndWithThePdfPrinter)
{
    // This goes to the real system through a separate source. Comparing the two results works with
    // any number of installed printers, as long as that number stays the same between the two
    // enumerations.
    const RPrinterReport system = CreateSystemPrinterSource()->Enumerate();
    const RPrinterList list(CreateSystemPrinterSource());
    ASSERT_EQ(list.Printers().size(), system.printers.size() + 1);
    EXPECT_EQ(list.Printers().back().kind, EPrinterKind::kPdf);
    if (system.defaultName.empty())
    {
        EXPECT_EQ(list.DefaultPrinter().kind, EPrinterKind::kPdf);
    }
}

TEST_F(PrinterListTest, TheSystemDefaultIsTheDefaultAndThePdfPrinterComesLast)
{
    m_System.report = {{SystemPrinter("office"), SystemPrinter("hall")}, "hall"};
    const RPrinterList& list = Make();
    ASSERT_EQ(list.Printers().size(), 3u);
    EXPECT_EQ(list.Printers()[0].name, "office");
    EXPECT_EQ(list.Printers()[2].name, "PDF file");
    // The default is at index 1, neither first nor last, so picking it by position would fail
    // here.
    EXPECT_EQ(list.DefaultPrinter().name, "hall");
    EXPECT_EQ(list.FindPrinter("office"), 0);
    EXPECT_EQ(list.FindPrinter("garage"), -1);
    // The margins come off each side: right is 12240 - 360 = 11880 and bottom is 15840 - 360 =
    // 15480.
    EXPECT_EQ(list.DefaultPrinter().PrintableArea(), (RECT{360, 360, 12240 - 360, 15840 - 360}));
}

TEST_F(PrinterListTest, ChoosingADefaultIsTheProgramsOwnAndOutlivesASystemChange)
{
    m_System.report = {{SystemPrinter("office"), SystemPrinter("hall")}, "hall"};
    RPrinterList& list = Make();
    EXPECT_TRUE(list.SetDefaultPrinter(0));
    // Two system printers and the PDF printer take indexes 0 to 2, so 3 is the first one out of
    // range. The refused call must leave the choice of office in place.
    EXPECT_FALSE(list.SetDefaultPrinter(3));
    EXPECT_EQ(m_System.report.defaultName, "hall");

    m_System.report.printers.push_back(SystemPrinter("garage"));
    // The report still names hall as the default, so this shows that the program's choice wins
    // over it after a refresh.
    list.Refresh();
    EXPECT_EQ(list.DefaultPrinter().name, "office");

    // When the chosen printer goes away, the system's default takes over again.
    m_System.report.printers.erase(m_System.report.printers.begin());
    list.Refresh();
    EXPECT_EQ(list.DefaultPrinter().name, "hall");
}

TEST_F(PrinterListTest, RefreshTellsWhatChanged)
{
    m_System.report = {{SystemPrinter("office")}, "office"};
    RPrinterList& list = Make();

    // The report is the same as when the list was built, so the refresh must stay silent.
    list.Refresh();
    EXPECT_TRUE(m_Notices.empty());

    m_System.report.printers.push_back(SystemPrinter("hall"));
    list.Refresh();
    EXPECT_EQ(m_Notices, (std::vector<Notice>{{EPrinterNotice::kPrintersChanged, ""}}));

    m_Notices.clear();
    // Entry 1 is hall. The set of printers stays the same and just one setting differs, so the
    // notice is the settings one and carries that printer's name.
    m_System.report.printers[1].paper = EPrinterPaper::kA4;
    list.Refresh();
    EXPECT_EQ(m_Notices, (std::vector<Notice>{{EPrinterNotice::kSettingsChanged, "hall"}}));
    EXPECT_EQ(list.Printers()[1].paper, EPrinterPaper::kA4);

    m_Notices.clear();
    // A new default counts as a change of the printers, not of a printer's settings, even though
    // no printer came or went.
    m_System.report.defaultName = "hall";
    list.Refresh();
    EXPECT_EQ(m_Notices, (std::vector<Notice>{{EPrinterNotice::kPrintersChanged, ""}}));
    EXPECT_EQ(list.DefaultPrinter().name, "hall");

    m_Notices.clear();
    // The report still names hall as the default, although no such printer is left. The list must
    // then fall back on the PDF printer.
    m_System.report.printers = {};
    list.Refresh();
    EXPECT_EQ(m_Notices, (std::vector<Notice>{{EPrinterNotice::kPrintersChanged, ""}}));
    EXPECT_EQ(list.DefaultPrinter().kind, EPrinterKind::kPdf);
}

TEST_F(PrinterListTest, UnsubscribedObserversHearNothing)
{
    m_System.report = {{SystemPrinter("office")}, ""};
    RPrinterList& list = Make();
    int heard = 0;
    // This is a second observer beside the one from Make. Both hear hall arrive; after Unsubscribe
    // just the fixture's hears it leave, hence 1 here and 2 in m_Notices.
    const int token = list.Subscribe([&](EPrinterNotice, const std::string&) { ++heard; });
    m_System.report.printers.push_back(SystemPrinter("hall"));
    list.Refresh();
    list.Unsubscribe(token);
    m_System.report.printers.pop_back();
    list.Refresh();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(m_Notices.size(), 2u);
}

TEST_F(PrinterListTest, PaperChoicesAreCheckedAndKeptUntilTheSystemChangesThePrinter)
{
    m_System.report = {{SystemPrinter("office"), SystemPrinter("hall")}, "office"};
    RPrinterList& list = Make();

    // Refused because office supports just Letter and A4. The next call fails on its index, as the
    // list has three entries.
    EXPECT_FALSE(list.SetPaper(0, EPrinterPaper::kA3, EPrinterOrientation::kPortrait));
    EXPECT_FALSE(list.SetPaper(7, EPrinterPaper::kA4, EPrinterOrientation::kPortrait));
    ASSERT_TRUE(list.SetPaper(0, EPrinterPaper::kA4, EPrinterOrientation::kLandscape));
    const RPrinterInfo& office = list.Printers()[0];
    EXPECT_EQ(office.PaperSize(), (SIZE{16838, 11906}));
    // Landscape swaps the sheet to 16838 by 11906, while the margins are used as the source gave
    // them: 100 left, 200 top, 300 right and 400 bottom.
    EXPECT_EQ(office.PrintableArea(), (RECT{100, 200, 16838 - 300, 11906 - 400}));
    EXPECT_EQ(m_System.marginQueries, 1);

    // Another printer's change leaves the choice alone; a change to this one replaces it.
    m_System.report.printers[1].paper = EPrinterPaper::kA4;
    list.Refresh();
    EXPECT_EQ(list.Printers()[0].paper, EPrinterPaper::kA4);
    // The report has said Letter for office all along. Changing the driver makes the entry differ
    // from the last report, so the reported paper replaces the chosen A4.
    m_System.report.printers[0].driver = "Laser 9001";
    list.Refresh();
    EXPECT_EQ(list.Printers()[0].paper, EPrinterPaper::kLetter);

    // The PDF printer offers every paper, prints on all of it and asks nobody for margins.
    const int pdf = list.FindPrinter("PDF file");
    ASSERT_TRUE(list.SetPaper(pdf, EPrinterPaper::kTabloid, EPrinterOrientation::kPortrait));
    EXPECT_EQ(list.Printers()[pdf].PrintableArea(), (RECT{0, 0, 15840, 24480}));
    // Still the one query made for office, so neither the refreshes nor the PDF printer's paper
    // change added another.
    EXPECT_EQ(m_System.marginQueries, 1);
    list.SetPdfOutputFile("/tmp/out.pdf");
    EXPECT_EQ(list.Printers()[pdf].port, "/tmp/out.pdf");
}
