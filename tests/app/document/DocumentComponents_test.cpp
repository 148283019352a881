// The document's answers about components: sizes from the sizing table and
// the current panel, which types may be inserted, the active view, unique
// ids and adding a component as one undo step.
#include "app/RCorvaneDocument.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentServer.h"
#include "framework/views/RPaneView.h"
#include "projects/RPanelView.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

namespace
{

// Puts a project of a chosen size into the document and checks what the document answers about
// component sizes, insertion, views and ids. Project builds the panel that the size limits are
// measured against, and Component makes a detached component for the tests that add one. Sizes are
// in panel units, 1440 to the inch, so the expected numbers follow from the inches given to
// Project. The later tests distinguish the document's own component collection from that of the
// document behind the panel's view.
class DocumentComponentsTest : public EdgeToEdgeProjectTest
{
protected:
    // A one-panel project of the size in inches, owned by the document.
    RProject& Project(float width, float height, EProjCategory category = 0, std::uint32_t restrictions = 0)
    {
        RProjInfo record = MakeRecord(width, height);
        record.m_Category = category;
        record.m_Restrictions = restrictions;
        // The class is the same for every category, so an answer here that changes with the
        // category comes from the record and not from the project's class.
        auto project = std::make_unique<RFillingProject>(&m_Document, RProjectParams(0, 0, 0, record));
        project->Initialize(&Printer(), 0, false);
        // The reference is taken before the move, since the pointer is null once the document owns
        // the project.
        RProject& made = *project;
        m_Document.SetProject(std::move(project));
        return made;
    }

    static std::unique_ptr<RComponentDocument> Component(const char* type, const RRealRect& frame,
                                                         std::uint32_t uniqueId = 0)
    {
        RComponentAttributes attributes;
        attributes.SetUniqueId(uniqueId);
        auto component = std::make_unique<RComponentDocument>(attributes, RMBCString(type), nullptr);
        component->SetFrame(RRealVectorRect(frame));
        return component;
    }
};

TEST_F(DocumentComponentsTest, PanelIsTheReferenceOfTheSizes)
{
    Project(3, 4);
    // The other tests build on these numbers: 3 x 1440 = 4320 and 4 x 1440 = 5760, with nothing
    // taken off for margins.
    const RIntRect panel = m_Document.GetProject()->GetCurrentPanel()->GetPanelRect();
    ASSERT_EQ(panel.Width(), 4320);
    ASSERT_EQ(panel.Height(), 5760);
}

struct RMinimumCase
{
    const char* name;
    float panelWidth; // inches
    float panelHeight;
    const char* type;
    bool keepAspect;
    // In panel units. A free size treats each side alone: a panel 2 inches wide is 2880 units, and
    // 0.08 of that is 230.4, while a height that comes out too small is raised to the floor of
    // 101. With keepAspect the sides stay at 4 to 1, as in 404 x 101 or 216 x 864. A zero panel
    // gives no ratio, so both sides are the floor.
    RRealSize expected;
};

class MinimumSizeTest : public DocumentComponentsTest, public testing::WithParamInterface<RMinimumCase>
{
};

TEST_P(MinimumSizeTest, FollowsThePanelAndTheFloor)
{
    const RMinimumCase& row = GetParam();
    Project(row.panelWidth, row.panelHeight);
    const RRealSize size = m_Document.GetMinObjectSize(RMBCString(row.type), row.keepAspect);
    // The expected values are rounded, so half a unit of difference is allowed.
    EXPECT_NEAR(size.width, row.expected.width, 0.5f);
    EXPECT_NEAR(size.height, row.expected.height, 0.5f);
}

// 2 x 0.5 inch is landscape and lower than 1080: the height fraction doubles.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinimumSizeTest,
    testing::Values(RMinimumCase{"LowLandscapeKeepAspect", 2, 0.5f, "Headline", true, {403.9f, 101}},
                    RMinimumCase{"LowLandscapeFree", 2, 0.5f, "Headline", false, {230.4f, 101}},
                    RMinimumCase{"PortraitKeepAspect", 3, 4, "Headline", true, {404, 101}},
                    RMinimumCase{"TallTypeKeepAspect", 1, 2, "VerticalHeadline", true, {101, 404}},
                    RMinimumCase{"TallTypeFree", 1, 2, "VerticalHeadline", false, {101, 288}},
                    RMinimumCase{"AboveTheFloor", 3, 4, "VerticalHeadline", true, {216, 864}},
                    RMinimumCase{"ZeroPanel", 0, 0, "Headline", true, {101, 101}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentComponentsTest, DefaultSizeCoversThePanelForBackdropsAndBorders)
{
    Project(3, 4);
    EXPECT_EQ(m_Document.GetDefaultObjectSize(RMBCString("Backdrop")), RRealSize(4320, 5760));
    EXPECT_EQ(m_Document.GetDefaultObjectSize(RMBCString("Border")), RRealSize(4320, 5760));
}

TEST_F(DocumentComponentsTest, DefaultSizeIsTheFractionUnlessTheMinimumIsLarger)
{
    Project(3, 4);
    // 4147.2 is 0.96 of the width 4320 and 1036.8 is 0.18 of the height 5760. Both are above the
    // minimum, so they stand.
    EXPECT_EQ(m_Document.GetDefaultObjectSize(RMBCString("Headline")), RRealSize(4147.2f, 1036.8f));
    Project(2, 0.5f);
    // 0.05 x 720 high is below the floor of 101: the minimum wins.
    const RRealSize line = m_Document.GetDefaultObjectSize(RMBCString("HorizontalLine"));
    // The minimum keeps the line's shape of 10 to 1, so raising the height to 101 brings the width
    // to 1010.
    EXPECT_NEAR(line.width, 1010, 0.5f);
    EXPECT_NEAR(line.height, 101, 0.5f);
}

TEST_F(DocumentComponentsTest, DefaultSizeOfAZeroPanelIsTheFloor)
{
    Project(0, 0);
    EXPECT_EQ(m_Document.GetDefaultObjectSize(RMBCString("Headline")), RRealSize(101, 101));
}

TEST_F(DocumentComponentsTest, BannersAllowTheBannerMaximum)
{
    Project(3, 4);
    // 43200 units are 30 inches. For category 11 the limit below becomes 599040, which is 416
    // inches, and the special headline gets 14400000, or 10000 inches, in the same project.
    EXPECT_EQ(m_Document.GetMaxObjectSize(RMBCString("Headline")), RRealSize(43200, 43200));
    Project(3, 4, 11);
    EXPECT_EQ(m_Document.GetMaxObjectSize(RMBCString("Headline")), RRealSize(599040, 599040));
    EXPECT_EQ(m_Document.GetMaxObjectSize(RMBCString("SpecialHeadline")), RRealSize(14400000, 14400000));
}

TEST_F(DocumentComponentsTest, InsertionRefusesCalendarsAndSpecialHeadlinesAndAsksTheProjectOtherwise)
{
    const struct
    {
        const char* type;
        bool allowed;
    } rows[] = {
        {"Yearly Calendar", false}, {"Monthly Calendar", false},       {"Weekly Calendar", false},
        {"Daily Calendar", false},  {"SpecialHeadline", false},        {"VerticalSpecialHeadline", false},
        {"VerticalHeadline", true}, {"Headline", true},                {"Backdrop", false},
        {"Border", true},
    };
    // The record forbids backdrops only.
    Project(3, 4, 0, 0x80);
    // The calendars and special headlines are refused although the record does not restrict them.
    // Backdrop is the one row that the record itself turns down, which shows that the project is
    // asked for the remaining types.
    for (const auto& row : rows)
        EXPECT_EQ(m_Document.CanInsertComponent(RMBCString(row.type)), row.allowed) << row.type;
}

TEST_F(DocumentComponentsTest, NothingIsInsertedWithoutAProject)
{
    EXPECT_FALSE(m_Document.CanInsertComponent(RMBCString("Headline")));
}

TEST_F(DocumentComponentsTest, ActiveViewIsTheCurrentPanelsView)
{
    RPaneView windowView(&m_Document, nullptr);
    // The view is registered by hand and lives on the stack, so it has to be taken out again at
    // the end of the test, before the document could be left with a pointer to a dead view.
    m_Document.AddRView(&windowView);
    // Without a project the window's view stands in.
    EXPECT_EQ(m_Document.GetActiveView(), &windowView);

    RProject& project = Project(3, 4);
    RView* panelView = project.GetPanel(0)->GetPanelView();
    ASSERT_NE(panelView, nullptr);
    EXPECT_EQ(m_Document.GetActiveView(), panelView);
    // The panel's view has index 0 although the window's view was registered first.
    EXPECT_EQ(m_Document.GetViewIndex(panelView), 0);
    EXPECT_EQ(m_Document.GetViewByIndex(0), panelView);
    m_Document.DeleteRView(&windowView);
}

TEST_F(DocumentComponentsTest, UniqueIdsAreLookedUpInTheActiveView)
{
    Project(3, 4);
    // This goes into the document's own collection, while the lookup searches the document behind
    // the active view. The same id is found once a component is added there.
    m_Document.AddComponent(Component("Headline", RRealRect(0, 0, 100, 100), 7));
    EXPECT_EQ(m_Document.GetComponentWithUniqueId(7), nullptr) << "no view shows it";

    RView* view = m_Document.GetProject()->GetPanel(0)->GetPanelView();
    view->GetRDocument()->AddComponent(Component("Headline", RRealRect(0, 0, 100, 100), 7));
    // An assertion, since the next line dereferences the result.
    ASSERT_NE(m_Document.GetComponentWithUniqueId(7), nullptr);
    EXPECT_EQ(m_Document.GetComponentWithUniqueId(7)->GetComponentAttributes().GetUniqueId(), 7u);
    EXPECT_EQ(m_Document.GetComponentWithUniqueId(8), nullptr);
}

TEST_F(DocumentComponentsTest, ANewComponentIsCentredOnTheInsertionPointAsOneUndoStep)
{
    Project(3, 4);

    // The second argument is true for a new component and false for a pasted one.
    m_Document.AddComponentAction(Component("Headline", RRealRect(0, 0, 200, 100)), true);
    ASSERT_EQ(m_Document.GetComponentCollection().Count(), 1u);
    const RRealRect placed = m_Document.GetComponentCollection().GetAt(0)->GetBoundingRect();
    // Half of 4320 x 5760 is (2160, 2880). The frame was made with its centre at (100, 50), so the
    // component has been moved and not just added.
    EXPECT_EQ(placed.GetCenterPoint(), RRealPoint(2160, 2880));
    EXPECT_EQ(m_Document.GetUndoManager().GetUndoStringId(), RCorvaneDocument::kAddComponentUndoId);
    EXPECT_TRUE(m_Document.IsModified());

    // One undo takes the component away, so adding and placing it did not leave two steps behind.
    m_Document.GetUndoManager().UndoAction();
    EXPECT_EQ(m_Document.GetComponentCollection().Count(), 0u);
}

TEST_F(DocumentComponentsTest, APastedComponentGoesToTheInsertionPoint)
{
    Project(3, 4);

    m_Document.AddComponentAction(Component("Text", RRealRect(0, 0, 200, 100)), false);
    ASSERT_EQ(m_Document.GetComponentCollection().Count(), 1u);
    EXPECT_EQ(m_Document.GetComponentCollection().GetAt(0)->GetBoundingRect().GetCenterPoint(),
              RRealPoint(2160, 2880));
}

TEST(DocumentAttributes, AreTheFrameworksDefaultsOfTheType)
{
    // The function is static, so no document or project is needed to ask it.
    for (const char* type : {"Backdrop", "Headline", "Border", "Group"})
    {
        const RComponentAttributes expected = RComponentAttributes::GetDefaultComponentAttributes(RMBCString(type));
        const RComponentAttributes answer = RCorvaneDocument::GetDefaultComponentAttributes(RMBCString(type));
        EXPECT_EQ(answer.IsMovable(), expected.IsMovable()) << type;
        EXPECT_EQ(answer.IsShadowable(false), expected.IsShadowable(false)) << type;
        EXPECT_EQ(answer.IsVignetteable(false), expected.IsVignetteable(false)) << type;
    }
}

} // namespace
