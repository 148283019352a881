// Changes of a project's paper and type: the order of the two, the
// components rescaled to keep their place, and what is left alone.
#include "framework/components/RComponentDocument.h"
#include "framework/core/MessageBoxSink.h"
#include "framework/printing/RPrinter.h"
#include "projects/RPanelView.h"
#include "tests/framework/views/ViewTestSupport.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A type the table does not hold: the project keeps its own record.
constexpr EProjType kOwnRecordType = 170;

// Records the order in which the two changes are set.
class ROrderRecordingProject : public RFillingProject
{
public:
    using RFillingProject::RFillingProject;
    // Notes the step first and then forwards it, so the project behaves as usual while the order
    // is recorded.
    void SetProjectType(EProjType type) override
    {
        m_Steps.push_back("type");
        RFillingProject::SetProjectType(type);
    }
    void SetPaperSize(std::int32_t paper) override
    {
        m_Steps.push_back("paper");
        RFillingProject::SetPaperSize(paper);
    }
    std::vector<std::string> m_Steps;
};

class ProjectTypeAndPaperTest : public EdgeToEdgeProjectTest
{
protected:
    ProjectTypeAndPaperTest()
    {
        m_PreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                m_Shown.push_back(request.text.ToStdString());
                return kAlertOk;
            });
    }
    // The document is inherited and so would be destroyed after this class's members. Dropping the
    // project here removes its components while the box manager and the message sink are still in
    // place.
    ~ProjectTypeAndPaperTest() override
    {
        m_Document.SetProject(nullptr);
        SetMessageBoxSink(m_PreviousSink);
    }

    // The document's project, as the program has it: the document lays it
    // out for its printer.
    template <class TProject = RFillingProject>
    TProject& OwnProject(const RProjInfo& record, std::int32_t paper = RPrinter::kLetter)
    {
        // The project is built and initialised before the document takes it over. The reference is
        // taken ahead of the move, which empties the pointer, and is good only until the document
        // is given another project or none.
        auto project =
            std::make_unique<TProject>(&m_Document, RProjectParams(record.m_ProjectType, 0, paper, record));
        TProject& made = *project;
        made.Initialize(&Printer(), 0, false);
        m_Document.SetProject(std::move(project));
        return made;
    }

    // An 8 x 10 in page that is 8.5 x 11 in on Legal.
    static RProjInfo PageRecord()
    {
        RProjInfo record = MakeRecord(8.0f, 10.0f);
        record.m_ProjectType = kOwnRecordType;
        // 8 x 1.0625 = 8.5 and 10 x 1.1 = 11 inches, or 12240 x 15840 units.
        record.m_LegalScale = {1.0625f, 1.1f};
        return record;
    }

    // Gives the component its frame and hands it to the document behind the panel's view, which
    // then owns it. The returned pointer is only for looking at the component while that document
    // holds it.
    static RComponentDocument* Add(RPanel& panel, const char* type, const RRealRect& rect)
    {
        auto component =
            std::make_unique<RComponentDocument>(RComponentAttributes(), RMBCString(type), std::make_unique<RTestBox>());
        component->SetFrame(RRealVectorRect(rect));
        RComponentDocument* added = component.get();
        panel.GetPanelView()->GetRDocument()->AddComponent(std::move(component));
        return added;
    }

    ScopedTestBoxManager m_Manager;
    RAlertMessageSink m_PreviousSink;
    std::vector<std::string> m_Shown;
};

TEST_F(ProjectTypeAndPaperTest, ALargerPageScalesTheComponentsUpAndMovesThemDownToKeepTheirPlace)
{
    RProject& project = OwnProject(PageRecord());
    RPanel& panel = *project.GetPanel(0);
    ASSERT_EQ(panel.GetScale(), (YFloatPair{1.0f, 1.0f}));
    RComponentDocument* box = Add(panel, "TestBox", RRealRect(1440, 1440, 2880, 2880));
    // Holds the same kind of box as the first component; only the type string differs, so the
    // string alone must be what keeps its size.
    RComponentDocument* special = Add(panel, "SpecialHeadline", RRealRect(1440, 4320, 4320, 5760));
    // Cleared after the components are added, so that the check at the end sees only what the
    // paper change sets.
    m_Document.SetModifiedFlag(FALSE);

    project.ChangePaperSize(RPrinter::kLegal);

    EXPECT_EQ(project.GetPaperSize(), RPrinter::kLegal);
    EXPECT_EQ(panel.GetUnscaledSize(), RIntSize(12240, 15840));
    // rx = 8 / 8.5 and ry = 10 / 11: f = 0.941, the larger, as rx is below
    // 1. Scaled by 1 / f = 1.0625 about the panel's corner, then down by
    // (11 - 10 / f) / 2 = 0.1875 in at the old scale of 1, not sideways.
    const RRealRect moved = box->GetBoundingRect();
    // The box's left and right edges go from 1440 and 2880 to 1530 and 3060; its top and bottom
    // end at 1800 and 3330, with the 270 units of downward shift included.
    EXPECT_NEAR(moved.left, 1440.0f * 1.0625f, 1.0f);
    EXPECT_NEAR(moved.right, 2880.0f * 1.0625f, 1.0f);
    EXPECT_NEAR(moved.top, 1440.0f * 1.0625f + 270.0f, 1.0f);
    EXPECT_NEAR(moved.bottom, 2880.0f * 1.0625f + 270.0f, 1.0f);
    // A special headline keeps its size.
    EXPECT_NEAR(special->GetBoundingRect().Width(), 2880.0f, 1.0f);
    EXPECT_NEAR(special->GetBoundingRect().Height(), 1440.0f, 1.0f);
    EXPECT_TRUE(m_Document.IsModified()) << "closing would lose the change";
    EXPECT_TRUE(m_Shown.empty());
}

// A component that covered the whole page covers the new page on one side
// and lies centred within it on the other, whichever way the page changed.
TEST_F(ProjectTypeAndPaperTest, ComponentsThatFilledThePageFitTheNewPageBothWays)
{
    struct YCase
    {
        const char* change;
        std::int32_t from;
        std::int32_t to;
    };
    const YCase cases[] = {
        {"narrower and taller", RPrinter::kLetter, RPrinter::kA4},
        {"wider and shorter", RPrinter::kA4, RPrinter::kLetter},
        {"smaller both ways", RPrinter::kTabloid, RPrinter::kLetter},
        {"larger both ways", RPrinter::kLetter, RPrinter::kTabloid},
    };
    for (const YCase& c : cases)
    {
        SCOPED_TRACE(c.change);
        // A one-page sign's sizes on each paper.
        RProjInfo record = MakeRecord(8.0f, 10.5f);
        // With these factors the 8 x 10.5 inch page becomes 7.76 x 11.235 on A4 and 10.08 x 16.275
        // on Tabloid, which gives the four directions of change named in the table.
        record.m_ProjectType = kOwnRecordType;
        record.m_A4Scale = {0.97f, 1.07f};
        record.m_TabloidScale = {1.26f, 1.55f};
        RProject& project = OwnProject(record, c.from);
        RPanel& panel = *project.GetPanel(0);
        const RIntSize page = panel.GetUnscaledSize();
        // Covers the page exactly, so any overflow or off-centre placement after the change shows
        // at its edges.
        RComponentDocument* box = Add(panel, "TestBox", RRealRect(0, 0, page.width, page.height));

        project.ChangePaperSize(c.to);

        ASSERT_EQ(project.GetPaperSize(), c.to);
        const RIntSize now = panel.GetUnscaledSize();
        // From Letter to A4, scaling both sides by 0.97 makes the box 7.76 x 10.185 inches: it
        // fills the width and leaves 0.525 inch above and below. The small tolerances allow for
        // rounding to whole units.
        const RRealRect fitted = box->GetBoundingRect();
        EXPECT_GE(fitted.left, -1.0f);
        EXPECT_GE(fitted.top, -1.0f);
        EXPECT_LE(fitted.right, now.width + 1.0f);
        EXPECT_LE(fitted.bottom, now.height + 1.0f);
        EXPECT_NEAR(fitted.left, now.width - fitted.right, 2.0f) << "centred across";
        EXPECT_NEAR(fitted.top, now.height - fitted.bottom, 2.0f) << "centred down";
        EXPECT_TRUE(std::abs(fitted.Width() - now.width) < 2.0f || std::abs(fitted.Height() - now.height) < 2.0f)
            << "as large as the page allows";
        // Ends this project before the next case makes its own; the references and the box pointer
        // above must not be used after this.
        m_Document.SetProject(nullptr);
    }
}

// OwnProject starts on Letter, so this asks for the paper already in use. The rectangle is
// compared exactly, not within a tolerance, because no rescaling at all may take place, and the
// document must stay unmodified.
TEST_F(ProjectTypeAndPaperTest, TheSamePaperChangesNothing)
{
    RProject& project = OwnProject(PageRecord());
    RComponentDocument* box = Add(*project.GetPanel(0), "TestBox", RRealRect(1440, 1440, 2880, 2880));
    m_Document.SetModifiedFlag(FALSE);
    project.ChangePaperSize(RPrinter::kLetter);
    EXPECT_EQ(box->GetBoundingRect(), RRealRect(1440, 1440, 2880, 2880));
    EXPECT_EQ(project.GetPanel(0)->GetScale(), (YFloatPair{1.0f, 1.0f}));
    EXPECT_FALSE(m_Document.IsModified());
    EXPECT_TRUE(m_Shown.empty());
}

// A paper change sets both type and paper, and the direction decides the order. From A4 down to B5
// the type goes first and the paper second; from B5 up to A4 it is the other way round.
TEST_F(ProjectTypeAndPaperTest, TheSmallerPaperIsSetSecond)
{
    ROrderRecordingProject& project =
        OwnProject<ROrderRecordingProject>(PageRecord(), RPrinter::kA4);
    project.ChangePaperSize(RPrinter::kB5);
    // The list has not been cleared since the project was made, so this also shows that making and
    // laying out a project goes through neither setter.
    EXPECT_EQ(project.m_Steps, (std::vector<std::string>{"type", "paper"}));
    EXPECT_EQ(project.GetPaperSize(), RPrinter::kB5);
    project.m_Steps.clear();
    project.ChangePaperSize(RPrinter::kA4);
    EXPECT_EQ(project.m_Steps, (std::vector<std::string>{"paper", "type"}));
    project.m_Steps.clear();
    project.ChangeProjectTypeAndPaper(kOwnRecordType, RPrinter::kLegal, 2);
    EXPECT_TRUE(project.m_Steps.empty()) << "a mode other than 0 and 1 sets nothing";
    EXPECT_EQ(project.GetPaperSize(), RPrinter::kA4);
}

// The label type is outside the table, so the record made here is the only source of the grid and
// the name; both must come through the change, with all 2 x 3 = 6 panels still kept.
TEST_F(ProjectTypeAndPaperTest, ACustomLabelKeepsItsGridAcrossAPaperChange)
{
    RProjInfo record = MakeLabelRecord(2, 3, 3.0f, 2.0f);
    record.m_ProjectType = kOwnRecordType;
    record.m_SecondName = "My labels";
    RProject& project = OwnProject(record);
    ASSERT_EQ(project.GetPanelCount(), 6);
    project.ChangePaperSize(RPrinter::kA4);
    EXPECT_EQ(project.GetPaperSize(), RPrinter::kA4);
    EXPECT_EQ(project.GetProjectType(), kOwnRecordType);
    EXPECT_EQ(project.GetProjInfo().m_SecondName, RMBCString("My labels"));
    EXPECT_EQ(project.GetProjInfo().m_Layout.m_Columns, 2);
    EXPECT_EQ(project.GetProjInfo().m_Layout.m_Rows, 3);
    EXPECT_EQ(project.GetKeptPanelCount(), 6);
}

TEST_F(ProjectTypeAndPaperTest, APaperThePrinterLosesIsReportedOnce)
{
    // The papers are limited and the print manager told of it before the document takes the
    // printer, so the project is laid out against the shortened list.
    m_TestPrinter.SetSupportedPapers({EPrinterPaper::kLetter, EPrinterPaper::kA4});
    RPrintManager::GetPrintManager().AttachedPrintersChanged("devices");
    m_Document.SetPrinterA(&Printer());
    RProject& project = OwnProject(PageRecord());
    // The message marks the step from supported to unsupported, so the project has to start on a
    // supported paper. Letter to Legal loses support and gives one message; Legal to Tabloid loses
    // nothing further and adds none.
    ASSERT_TRUE(project.IsPaperSupported());
    project.ChangePaperSize(RPrinter::kLegal);
    EXPECT_EQ(project.GetPaperSize(), RPrinter::kLegal) << "the change stays";
    EXPECT_EQ(m_Shown.size(), 1u);
    project.ChangePaperSize(RPrinter::kTabloid);
    EXPECT_EQ(m_Shown.size(), 1u) << "support was already lost";
}
} // namespace
