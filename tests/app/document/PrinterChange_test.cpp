// The document follows printer changes and settles the printer a file was
// written for.
#include "framework/application/RApplicationGlobals.h"
#include "framework/printing/RPrinter.h"
#include "printing/RPrintPrefs.h"
#include "tests/app/document/DocumentFileFixture.h"

#include <gtest/gtest.h>

namespace
{

// Two installed printers: the project's and the default one, whose
// printable areas differ.
class PrinterChangeTest : public DocumentFileTest
{
protected:
    // The other printer becomes the default, so the project's printer and the default are two
    // different ones in each test. The set is filled and its default chosen before StartManager
    // puts the printers to use.
    PrinterChangeTest() : m_Other("Other printer", kTallArea, kWideArea)
    {
        m_Set.Add(m_Other);
        m_Set.SetDefault(m_Other.Info().name);
        StartManager();
    }
    // The authoring flag is global to the program, so a table row that set it would otherwise
    // carry over into the next test.
    ~PrinterChangeTest() override { RApplication::m_gsApplicationGlobals.m_fAuthoring = false; }

    static RPrinter& Default() { return *RPrintManager::GetPrintManager().GetDefaultPrinter(); }

    // A document on the project's printer; fromFile: its printer came from
    // a file, so it no longer follows the default.
    std::unique_ptr<RCorvaneDocument> Document(bool fromFile)
    {
        std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
        if (!fromFile)
            return document;
        // The first document only supplies the bytes and goes when this returns; the caller gets
        // the one that was read back.
        auto opened = std::make_unique<RCorvaneDocument>();
        EXPECT_EQ(Open(*opened, Save(*document)), 0);
        return opened;
    }

    RTestPrinter m_Other;
};

// Each row hands ChangePrinter a printer and flags, then checks which printer the document holds
// and whether it asked. By the rows, 0x20 takes the given printer regardless, 0x8 takes it only
// while the document follows the default, and 0x4 takes it only when it is similar. 0x1 with a
// similar printer leads to the default instead, and a document from a file is asked about first:
// yes gives the default, no leaves the printer as it was.
TEST_F(PrinterChangeTest, ChangeActsByFlagsSimilarityAndDefaultFollowing)
{
    // Results are told apart by pointer, so the two printers have to be distinct objects.
    ASSERT_NE(&Default(), &Printer());
    enum EGiven
    {
        kSame,    // a similar printer object other than the document's
        kOther,   // a printer that is not similar
    };
    enum EResult
    {
        kUnchanged,
        kGiven,
        kDefault,
    };
    const struct
    {
        const char* name;
        std::uint32_t flags;
        EGiven given;
        bool fromFile;
        YAlertValues answer;
        EResult result;
        bool asked;
    } rows[] = {
        {"0x20 always", 0x20, kOther, true, kAlertNo, kGiven, false},
        {"0x8 while following the default", 0x8, kOther, false, kAlertNo, kGiven, false},
        {"0x8 after a file settled it", 0x8, kOther, true, kAlertNo, kUnchanged, false},
        {"0x4 similar", 0x4, kSame, true, kAlertNo, kGiven, false},
        {"0x4 not similar", 0x4, kOther, false, kAlertNo, kUnchanged, false},
        {"0x1 similar, following: the default without asking", 0x1, kSame, false, kAlertNo, kDefault, false},
        {"0x1 similar, from a file, yes", 0x1, kSame, true, kAlertYes, kDefault, true},
        {"0x1 similar, from a file, no", 0x1, kSame, true, kAlertNo, kUnchanged, true},
        {"0x1 not similar", 0x1, kOther, true, kAlertYes, kUnchanged, false},
        {"no flags", 0, kSame, false, kAlertYes, kUnchanged, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::unique_ptr<RCorvaneDocument> document = Document(row.fromFile);
        ASSERT_EQ(document->GetPrinterA(), &Printer());
        // A copy is similar to the document's printer but lives at another address, so taking it
        // can be told from leaving the printer unchanged.
        RPrinter same(Printer());
        RPrinter* given = row.given == kSame ? &same : &Default();
        // Cleared only after the document is built, so that alerts from making or opening it do
        // not count for the row.
        m_Alerts.clear();
        m_Answers = {row.answer};
        const int invalidations = document->GetInvalidationCount();

        document->ChangePrinter(given, row.flags);

        RPrinter* expected = row.result == kUnchanged ? &Printer() : row.result == kGiven ? given : &Default();
        EXPECT_EQ(document->GetPrinterA(), expected);
        EXPECT_EQ(m_Alerts, row.asked ? std::vector<std::string>{"#6513"} : std::vector<std::string>{});
        EXPECT_GT(document->GetInvalidationCount(), invalidations) << "the views are always redrawn";
        // The copy is declared after the document and so is destroyed before it. A row that took
        // the copy leaves the document pointing at it, so the document goes back to a lasting
        // printer first.
        document->SetPrinterA(&Printer());
    }
}

// A stored printer that is installed gives way to the print manager's own object for it. One that
// is not installed is kept while authoring or after a no, and replaced by the default after a yes
// or when asking is not allowed.
TEST_F(PrinterChangeTest, StoredPrinterIsSettled)
{
    // Not installed: a printer nobody has.
    RTestPrinter absent("Absent printer", kTallArea, kWideArea);
    RTestPrinterSet absentSet;
    absentSet.Add(absent);
    // A private manager, used only to obtain an RPrinter for a printer that the program's own
    // manager does not know. The copy is then marked as a template from a file, the state in which
    // ResolveStoredPrinter receives it.
    RPrintManager absentManager(absentSet.CreateSource());
    RPrinter stored(*absentManager.FindPrinter("Absent printer", RPrinter::kCompareName));
    stored.MakeTemplate(RPrinter::kTemplateFromFile);

    RPrinter installed(Printer());
    installed.MakeTemplate(RPrinter::kTemplateFromFile);

    enum EResult
    {
        kInstalled,
        kDefaultPrinter,
        kStoredKept,
    };
    const struct
    {
        const char* name;
        RPrinter* stored;
        bool authoring;
        bool ask;
        YAlertValues answer;
        EResult result;
        bool asked;
    } rows[] = {
        {"installed", &installed, false, true, kAlertYes, kInstalled, false},
        {"authoring keeps it", &stored, true, true, kAlertYes, kStoredKept, false},
        {"asked, yes: the default", &stored, false, true, kAlertYes, kDefaultPrinter, true},
        {"asked, no: kept", &stored, false, true, kAlertNo, kStoredKept, true},
        {"not asked: the default", &stored, false, false, kAlertNo, kDefaultPrinter, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Set before the document is made, so the whole row runs under the same flag.
        RApplication::m_gsApplicationGlobals.m_fAuthoring = row.authoring;
        std::unique_ptr<RCorvaneDocument> document = NewDocument(MakeRecord(4, 5));
        m_Alerts.clear();
        m_Answers = {row.answer};

        document->ResolveStoredPrinter(row.stored, row.ask);

        RPrinter* printer = document->GetPrinterA();
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(m_Alerts, row.asked ? std::vector<std::string>{"#6513"} : std::vector<std::string>{});
        switch (row.result)
        {
        case kInstalled:
            EXPECT_EQ(printer, &Printer());
            EXPECT_FALSE(document->FollowsDefaultPrinter());
            break;
        case kDefaultPrinter:
            EXPECT_EQ(printer, &Default());
            EXPECT_TRUE(document->FollowsDefaultPrinter());
            break;
        case kStoredKept:
            // Compared by name, since the document holds a copy and not the object passed in. That
            // object is shared by several rows and stays with the test.
            EXPECT_EQ(printer->GetPrinterName(), RMBCString("Absent printer"));
            EXPECT_NE(printer, row.stored) << "a copy the print manager owns";
            EXPECT_TRUE(printer->IsTemplate());
            EXPECT_FALSE(document->FollowsDefaultPrinter());
            break;
        }
        // Where the project has print preferences, they must name the same printer as the
        // document. Without them the printer is compared with itself, which passes.
        EXPECT_EQ(document->GetProject()->GetPrintPrefs() ? document->GetProject()->GetPrintPrefs()->GetPrinter()
                                                          : printer,
                  printer);
    }
}

// Opens the same bytes three times. The quiet read and the read with mode 2 must take the default
// printer without an alert, while the plain open at the end must ask.
TEST_F(PrinterChangeTest, QuietAndCollectionOpensNeverAskAboutThePrinter)
{
    RApplication::m_gsApplicationGlobals.m_fAuthoring = false;
    RTestPrinter absent("Absent printer", kTallArea, kWideArea);
    RTestPrinterSet absentSet;
    absentSet.Add(absent);
    absentSet.SetDefault(absent.Info().name);
    // For the save, the absent printer is the only one installed and the default, so the new
    // document is written with it.
    RPrintManager::SetPrintManager(std::make_unique<RPrintManager>(absentSet.CreateSource()));
    std::unique_ptr<RCorvaneDocument> document = std::make_unique<RCorvaneDocument>();
    RProjInfo record = MakeRecord(4, 5);
    document->CreateProject(RProjectParams(0, 0, 0, record), false, false);
    const YBytes bytes = Save(*document);
    // The document goes while the manager it got its printer from is still in place.
    document.reset();
    // Back on the usual printers, where the file's printer is not installed.
    StartManager();

    for (const auto& [reason, mode] : {std::pair{kReadQuiet, 0u}, std::pair{kReadFile, 2u}})
    {
        m_Alerts.clear();
        RCorvaneDocument opened;
        ASSERT_EQ(Open(opened, bytes, reason, mode), 0);
        EXPECT_TRUE(m_Alerts.empty());
        EXPECT_EQ(opened.GetPrinterA(), &Default());
    }
    // The plain open shows that the bytes do name the absent printer: it asks, and after a no it
    // keeps that printer. Without this check, the silent opens above could be silent merely
    // because there was nothing to ask about.
    m_Answers = {kAlertNo};
    RCorvaneDocument asked;
    ASSERT_EQ(Open(asked, bytes), 0);
    EXPECT_EQ(m_Alerts, std::vector<std::string>{"#6513"});
    EXPECT_EQ(asked.GetPrinterA()->GetPrinterName(), RMBCString("Absent printer"));
}

} // namespace
