// The document makes the project class of the record's category, with the
// card classes' orientation rule, and titles a new document after it.
#include "app/RCorvaneDocument.h"
#include "platform/dialogs/ScriptedModalRunner.h"
#include "printing/RKindPrintDialogs.h"
#include "framework/resources/RResourceManager.h"
#include "framework_templates/RCommandUI.h"
#include "online/REGreetingProject.h"
#include "platform/resources/Modules.h"
#include "projects/RBannerProject.h"
#include "projects/RBusinessCardProject.h"
#include "projects/RCalendarProject.h"
#include "projects/REnvelopeProject.h"
#include "projects/RGreetingCardProject.h"
#include "projects/RNotepadProject.h"
#include "projects/RPhotoProject.h"
#include "projects/RPostCardProject.h"
#include "projects/RRoundLabelProject.h"
#include "projects/RTrifoldBrochureProject.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

namespace
{

// Creates projects from a category and a type and checks what the document does with them: the
// class it picks, the orientation, the title, the state of commands and whether printing may
// start. Params supplies the record, CreateProject builds the project, and most tests set the test
// printer first so that the result does not depend on the default one. RUpdateRecorder takes the
// place of a menu item: the command map is asked to update it, and it remembers whether it was
// last enabled or disabled. The title tests also need the resource library loaded while they run.
class RUpdateRecorder : public RCommandUI
{
public:
    explicit RUpdateRecorder(YCommandId id) : m_Id(id) {}
    void SetText(const RMBCString&) override {}
    void Enable() override { m_Enabled = true; }
    void Disable() override { m_Enabled = false; }
    void SetCheck(bool) override {}
    YCommandId GetCommandId() const override { return m_Id; }

    YCommandId m_Id;
    // Starts enabled, so a handler that leaves the item alone looks the same as one that enables
    // it. The tests therefore also check that DispatchUpdate answers true.
    bool m_Enabled = true;
};

class DocumentProjectTest : public EdgeToEdgeProjectTest
{
protected:
    static RProjectParams Params(EProjCategory category, EProjType type = 0, std::int32_t orientation = 0)
    {
        RProjInfo record = MakeRecord(4, 5);
        record.m_Category = category;
        // The type is given twice, in the record and to the params, and the two have to agree.
        record.m_ProjectType = type;
        return RProjectParams(type, orientation, 0, record);
    }
};

TEST_F(DocumentProjectTest, EachCategoryMakesItsClass)
{
    // The category alone does not always decide: in category 4, type 28 makes a trifold and type 7
    // a greeting card. Different categories can also share a class, as 5 and 17 do.
    const struct
    {
        EProjCategory category;
        EProjType type;
        std::type_index expected;
    } rows[] = {
        {0, 0, typeid(RProject)},
        {1, 1, typeid(RProject)},
        {2, 2, typeid(RProject)},
        {3, 5, typeid(RCalendarProject)},
        {4, 28, typeid(RTrifoldBrochureProject)},
        {4, 7, typeid(RGreetingCardProject)},
        {5, 30, typeid(REnvelopeProject)},
        {7, 21, typeid(RBusinessCardProject)},
        {8, 117, typeid(RBusinessCardProject)},
        {9, 22, typeid(RNotepadProject)},
        {10, 20, typeid(RPostCardProject)},
        {11, 21, typeid(RBannerProject)},
        {12, 29, typeid(RTrifoldBrochureProject)},
        {14, 100, typeid(REGreetingProject)},
        {15, 43, typeid(RPhotoProject)},
        {16, 148, typeid(RRoundLabelProject)},
        {17, 31, typeid(REnvelopeProject)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.category);
        RCorvaneDocument document;
        document.SetPrinterA(&Printer());
        document.CreateProject(Params(row.category, row.type), false, false);
        ASSERT_NE(document.GetProject(), nullptr);
        // typeid on the dereferenced pointer gives the class of the actual object, and it must
        // match exactly; a class derived from the expected one would fail.
        EXPECT_EQ(std::type_index(typeid(*document.GetProject())), row.expected);
        EXPECT_EQ(document.GetProject()->GetPanelCount(), 1) << "laid out for the printer";
    }
}

TEST_F(DocumentProjectTest, CategoriesWithoutAClassFailAndLeaveNoProject)
{
    // 13 is a gap between the categories 12 and 14, 18 comes right after the last one in the table
    // above, and 40 is far beyond it.
    for (EProjCategory category : {13, 18, 40})
    {
        RCorvaneDocument document;
        document.SetPrinterA(&Printer());
        try
        {
            document.CreateProject(Params(category), false, false);
            // Reached only when nothing was thrown, which is itself the failure.
            ADD_FAILURE() << category << " made a project";
        }
        catch (YException code)
        {
            EXPECT_EQ(code, RCorvaneDocument::kNoProjectClass);
        }
        EXPECT_EQ(document.GetProject(), nullptr);
    }
}

TEST_F(DocumentProjectTest, ANewDocumentStartsOnTheDefaultPrinter)
{
    // No printer is set here on purpose, so CreateProject has to find one itself.
    RCorvaneDocument document;
    document.CreateProject(Params(0), false, false);
    EXPECT_EQ(document.GetPrinterA(), RPrintManager::GetPrintManager().GetDefaultPrinter());
}

TEST_F(DocumentProjectTest, CardsFromAFileKeepTheOrientationAndNewOnesTurnIt)
{
    // Every row passes orientation 0, so an expected 1 means that the project turned it. The
    // trifold stays at 0 although it shares category 4 with the greeting card, and among post
    // cards type 76 is turned while type 20 is not.
    const struct
    {
        const char* name;
        EProjCategory category;
        EProjType type;
        bool fromFile;
        std::int32_t expected;
    } rows[] = {
        {"new greeting card", 4, 6, false, 1},
        {"greeting card from a file", 4, 6, true, 0},
        {"new business card", 7, 21, false, 1},
        {"business card from a file", 7, 21, true, 0},
        {"new single post card", 10, 20, false, 0},
        {"new two-panel post card", 10, 76, false, 1},
        {"two-panel post card from a file", 10, 76, true, 0},
        {"new trifold", 4, 28, false, 0},
        {"new sign", 0, 0, false, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        RCorvaneDocument document;
        document.SetPrinterA(&Printer());
        document.CreateProject(Params(row.category, row.type, 0), row.fromFile, false);
        EXPECT_EQ(document.GetProject()->GetOrientation(), row.expected);
    }
}

class DocumentTitleTest : public DocumentProjectTest
{
protected:
    DocumentTitleTest() : m_Library(LoadLibrary("Resource.dll"))
    {
        RResourceManager::GetResourceManager().AddResourceFile(m_Library);
    }
    ~DocumentTitleTest() override
    {
        // The manager must let go of the library before it is freed, or it would hold a handle to
        // an unloaded module.
        RResourceManager::GetResourceManager().RemoveResourceFile(m_Library);
        FreeLibrary(m_Library);
    }

    HMODULE m_Library;
};

TEST_F(DocumentTitleTest, FollowsThePrefixWithTheProjectsNameAndTheRunningNumber)
{
    const struct
    {
        const char* current;
        const char* expected;
    } rows[] = {
        {"Project", "Project Sign "},
        {"Project3", "Project Sign 3"},
        {"Project12", "Project Sign 12"},
    };
    for (const auto& row : rows)
    {
        RCorvaneDocument document;
        document.SetPrinterA(&Printer());
        RProjectParams params = Params(0);
        // The name in the title comes from the record's second name.
        params.GetProjInfo().m_SecondName = "Sign";
        document.CreateProject(params, false, false);
        // The running number is taken from the end of the current title, so a title has to be set
        // before the default one is asked for. Project12 keeps both digits, and Project without a
        // number leaves the space after the name.
        document.SetTitle(row.current);
        document.SetDefaultTitle();
        EXPECT_STREQ(document.GetTitle().GetString(), row.expected) << row.current;
    }
}

TEST_F(DocumentProjectTest, LabelSheetsHaveNoWebPageAndEveryOtherKindOne)
{
    for (const EProjCategory category : {0, 4, 6, 10, 11, 14, 16})
    {
        RCorvaneDocument document;
        document.SetPrinterA(&Printer());
        document.CreateProject(Params(category), false, false);
        RUpdateRecorder recorder(RCorvaneDocument::kSaveAsHTMLCommand);
        EXPECT_TRUE(document.GetRCommandMap()->DispatchUpdate(recorder, &document)) << category;
        // Of the categories tried, 6 and 16 are the label sheets, so only these two expect the
        // command to be disabled.
        EXPECT_EQ(recorder.m_Enabled, category != 6 && category != 16) << category;
    }
}

TEST_F(DocumentProjectTest, OnlineGreetingsDisable8551)
{
    RCorvaneDocument document;
    document.SetPrinterA(&Printer());
    document.CreateProject(Params(14, 100), false, false);
    RUpdateRecorder recorder(REGreetingProject::kAlwaysDisabledCommand);
    // The command belongs to the project class, yet it is sent through the document's command map,
    // so this also shows that the update reaches the project.
    EXPECT_TRUE(document.GetRCommandMap()->DispatchUpdate(recorder, &document));
    EXPECT_FALSE(recorder.m_Enabled);
}

} // namespace

namespace
{

TEST_F(DocumentProjectTest, QuickPrintingSkipsTheDialogExceptForLabelSheets)
{
    {
        // A card with no print preferences: its own answer is no.
        RCorvaneDocument card;
        card.SetPrinterA(&Printer());
        card.CreateProject(Params(4, 6), false, false);
        // Without this the next two answers could come from stored preferences and not from the
        // card itself.
        ASSERT_EQ(card.GetProject()->GetPrintPrefs(), nullptr);
        EXPECT_FALSE(card.PreparePrinting(false));
        EXPECT_TRUE(card.PreparePrinting(true));
    }
    {
        // A label sheet shows its print dialog even when asked to print quickly.
        RScriptedModalRunner runner([](const std::string& message) { ADD_FAILURE() << message; });
        // One cancelled dialog is queued for each of the two calls below. A dialog that the script
        // does not expect fails the test through the callback.
        runner.Queue(RLabelPrintDialog::kTemplateId, RDialogScript().Click(IDCANCEL));
        runner.Queue(RLabelPrintDialog::kTemplateId, RDialogScript().Click(IDCANCEL));
        RCorvaneDocument sheet;
        sheet.SetPrinterA(&Printer());
        sheet.CreateProject(Params(6, 44), false, false);
        EXPECT_FALSE(sheet.PreparePrinting(true));
        EXPECT_FALSE(sheet.PreparePrinting(false));
        // A false answer alone could have another cause; this makes sure that both dialogs were
        // really shown.
        runner.CheckAllUsed();
    }
    RCorvaneDocument empty;
    // With no project there is nothing to print, and asking for quick printing does not change
    // that.
    EXPECT_FALSE(empty.PreparePrinting(true));
}

} // namespace
