// Command 40289 of the editing view: on a banner it makes the banner
// headline selectable or not and shows which; elsewhere it is disabled.
#include "framework/selection/RSetFramesAction.h"
#include "projects/RBannerProject.h"
#include "tests/app/view/ViewFixture.h"
#include "tests/projects/BannerFixture.h"

#include <gtest/gtest.h>

namespace
{

class ViewBannerHeadlineTest : public CorvaneViewTest
{
protected:
    // Makes a banner project and hands it to the document, which then owns it. The returned
    // reference is good for as long as the document keeps that project.
    RBannerProject& Banner()
    {
        // The headline type is registered before the project is initialized, so that the banner
        // can find it by name when it needs its headline.
        Register("SpecialHeadline", [] { return std::make_unique<RNaturalHeadline>(RRealSize(4 * kInch, kInch), false); });
        RProjInfo record = BannerRecord();
        auto project = std::make_unique<RBannerProject>(&m_Document, RProjectParams(21, 1, 0, record));
        project->Initialize(&Printer(), 0, false);
        // Taken before the move below empties the pointer; the project itself does not change its
        // address.
        RBannerProject& made = *project;
        m_Document.SetProject(std::move(project));
        return made;
    }
};

TEST_F(ViewBannerHeadlineTest, TheCommandFlipsTheHeadlinesSelectabilityAndShowsIt)
{
    RBannerProject& project = Banner();
    RBannerPanel& panel = *project.GetBannerPanel();
    RRecordingCommandUI shown = Update(40289);
    EXPECT_EQ(shown.m_Enabled, true);
    EXPECT_EQ(shown.m_Checked, true);

    EXPECT_TRUE(Command(40289));
    EXPECT_FALSE(panel.IsHeadlineSelectable());
    const RComponentAttributes& attributes = panel.GetHeadlineDocument()->GetComponentAttributes();
    EXPECT_FALSE(attributes.IsSelectable());
    // Making the headline unselectable also locks it, so both attributes have to change together.
    EXPECT_TRUE(attributes.IsLocked());
    EXPECT_EQ(Update(40289).m_Checked, false);

    EXPECT_TRUE(Command(40289));
    EXPECT_TRUE(panel.GetHeadlineDocument()->GetComponentAttributes().IsSelectable());
    EXPECT_EQ(Update(40289).m_Checked, true);
}

TEST_F(ViewBannerHeadlineTest, OtherProjectsHaveTheCommandDisabled)
{
    Project();
    EXPECT_EQ(Update(40289).m_Enabled, false);
}

} // namespace

TEST_F(ViewBannerHeadlineTest, ReframingTheHeadlineLaysTheBannerOutAgainAndNothingElseDoes)
{
    RBannerProject& project = Banner();
    RBannerPanel& panel = *project.GetBannerPanel();
    m_View.InitialUpdate();
    RComponentDocument* other = Add("SquareGraphic", RRealRect(0, 0, 720, 720), false);
    // Moves a component 360 units to the right through an undoable action, keeping its size. The
    // zoom is put to 4 before each move, so any other zoom afterwards shows that the layout ran
    // and fitted the window again.
    const auto reframe = [&](RComponentDocument* component)
    {
        const RRealRect r = component->GetBoundingRect();
        const RRealVectorRect frame(RRealRect(r.left + 360, r.top, r.right + 360, r.bottom));
        m_View.SetZoomLevel(4.0f, false);
        ASSERT_TRUE(m_Document.SendAction(std::make_unique<RSetFramesAction>(
            RMBCString("Move"), std::vector<RComponentDocument*>{component},
            std::vector<RRealVectorRect>{frame}, kUndoMoveStringId, kRedoMoveStringId)));
    };
    // The panel's layout fits the window to the banner again.
    reframe(panel.GetHeadlineDocument());
    EXPECT_NE(m_View.GetZoomLevel(), 4.0f);
    // The same move on an ordinary component must leave the zoom at 4, which shows that the
    // headline is what sets off the layout, not just any change of frame.
    reframe(other);
    EXPECT_EQ(m_View.GetZoomLevel(), 4.0f);
}
