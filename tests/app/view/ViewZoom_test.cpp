// Zooms and fits of the project window's view.
#include "app/StatusBarLayout.h"
#include "tests/app/view/ViewFixture.h"

#include <algorithm>
#include <cmath>

namespace
{
class ViewZoomTest : public CorvaneViewTest
{
protected:
    void SetUp() override
    {
        CorvaneViewTest::SetUp();
        m_Previous = SetStatusBarLayoutHandler([this] { ++m_Layouts; });
    }
    void TearDown() override
    {
        SetStatusBarLayoutHandler(m_Previous);
        CorvaneViewTest::TearDown();
    }

    // The viewport in pixels that shows the local size at zoom 1.
    RIntSize PixelsFor(float width, float height)
    {
        const float perUnit = float(m_View.GetDPI().width) / 1440.0f;
        return RIntSize(LONG(std::lround(width * perUnit)), LONG(std::lround(height * perUnit)));
    }
    // The centre of what the window shows, in panel units.
    RRealPoint VisibleCentre()
    {
        R2dTransform inverse = PanelView().GetViewTransform();
        EXPECT_TRUE(inverse.Invert());
        const RIntSize viewport = m_View.GetViewportSize();
        const RRealPoint a = RRealPoint(0, 0) * inverse;
        const RRealPoint b = RRealPoint(float(viewport.width), float(viewport.height)) * inverse;
        return RRealPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    RRealRect GrownThirdRect(float by)
    {
        const RRealRect third(m_Document.GetProject()->GetCurrentPanel()->GetThirdRect());
        return RRealRect(third.left - by, third.top - by, third.right + by, third.bottom + by);
    }

    YStatusBarLayout m_Previous;
    int m_Layouts = 0;
};

TEST_F(ViewZoomTest, ZoomTableOffersTheSixLevels)
{
    const std::vector<RStandaloneView::RZoomLevel>& table = m_View.GetZoomTable();
    const std::pair<YCommandId, float> expected[] = {{8250, 0.25f}, {8251, 0.5f}, {8252, 1.0f},
                                                     {8253, 1.5f},  {8254, 2.0f}, {8255, 4.0f}};
    ASSERT_EQ(table.size(), 6u);
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        EXPECT_EQ(table[i].commandId, expected[i].first);
        EXPECT_FLOAT_EQ(table[i].zoom, expected[i].second);
    }
}

TEST_F(ViewZoomTest, FitPanelTakesTheSmallerRatio)
{
    Project(4, 6);
    m_View.InitialUpdate();
    const RRealRect grown = GrownThirdRect(360);
    // Half as wide and a quarter as high: the width's 0.5 needs more height
    // than there is.
    m_View.SetViewportSize(PixelsFor(grown.Width() / 2, grown.Height() / 4));
    m_Layouts = 0;
    m_View.ZoomToFitPanel();
    EXPECT_NEAR(m_View.GetZoomLevel(), 0.25f, 0.005f);
    EXPECT_EQ(m_Layouts, 1);
}

TEST_F(ViewZoomTest, FitsDoNothingBeforeTheViewIsReadyOrWithoutArea)
{
    Project(4, 6);
    m_View.ZoomToFitPanel(); // not ready yet
    EXPECT_FLOAT_EQ(m_View.GetZoomLevel(), 1.0f);
    m_View.InitialUpdate();
    m_View.SetViewportSize(RIntSize(0, 300));
    m_View.ZoomToFitPanel();
    m_View.ZoomToFitComponents();
    EXPECT_FLOAT_EQ(m_View.GetZoomLevel(), 1.0f);
}

TEST_F(ViewZoomTest, FitComponentsGrowsBothSidesByTheOverhang)
{
    Project(4, 6);
    m_View.InitialUpdate();
    const RRealRect third(m_Document.GetProject()->GetCurrentPanel()->GetThirdRect());
    // Sticks out 720 units on the left only.
    Add("SquareGraphic", RRealRect(third.left - 720, third.top + 100, third.left + 500, third.top + 900),
        false);
    const RRealRect fitted(third.left - 720 - 360, third.top - 360, third.right + 720 + 360,
                           third.bottom + 360);
    // A viewport whose width decides: exactly the fitted width at zoom 0.5.
    m_View.SetViewportSize(PixelsFor(fitted.Width() / 2, fitted.Height()));
    m_View.ZoomToFitComponents();
    EXPECT_NEAR(m_View.GetZoomLevel(), 0.5f, 0.002f);
    // The panel alone fits at its own grown rectangle.
    m_View.ZoomToFitPanel();
    const RRealRect grown = GrownThirdRect(360);
    const float alone = std::min(fitted.Width() / 2 / grown.Width(), fitted.Height() / grown.Height());
    EXPECT_NEAR(m_View.GetZoomLevel(), alone, 0.002f);
    EXPECT_GT(alone, 0.5f);
}

TEST_F(ViewZoomTest, ATinyZoomKeepsTheVisibleCentreNotTheSelection)
{
    Project(8, 10);
    m_View.InitialUpdate();
    m_View.SetZoomLevel(2.0f, true);
    Add("SquareGraphic", RRealRect(200, 200, 400, 400));
    const RRealPoint before = VisibleCentre();
    ASSERT_GT(std::fabs(before.x - 300.0f) + std::fabs(before.y - 300.0f), 1000.0f)
        << "the selection is elsewhere";
    m_View.SetZoomLevel(2.005f, true); // 2.005: under the 0.01 that counts as zooming in
    const RRealPoint after = VisibleCentre();
    EXPECT_NEAR(after.x, before.x, 20.0f);
    EXPECT_NEAR(after.y, before.y, 20.0f);
}

TEST_F(ViewZoomTest, ZoomingInCentresTheSelection)
{
    Project(8, 10);
    m_View.InitialUpdate();
    Add("SquareGraphic", RRealRect(2000, 3000, 2400, 3400));
    m_View.SetZoomLevel(4.0f, true);
    const RRealPoint centre = VisibleCentre();
    EXPECT_NEAR(centre.x, 2200.0f, 30.0f);
    EXPECT_NEAR(centre.y, 3200.0f, 30.0f);
}

TEST_F(ViewZoomTest, WithoutUpdatingTheBarsThePositionsStayAndTheStatusBarIsLaidOut)
{
    Project(8, 10);
    m_View.InitialUpdate();
    m_View.SetZoomLevel(2.0f, true);
    m_View.GetHorizontalScrollBar().SetPosition(150);
    m_View.GetVerticalScrollBar().SetPosition(170);
    const long h = m_View.GetHorizontalScrollBar().GetPosition();
    const long v = m_View.GetVerticalScrollBar().GetPosition();
    m_Layouts = 0;
    m_View.SetZoomLevel(3.0f, false);
    EXPECT_FLOAT_EQ(m_View.GetZoomLevel(), 3.0f);
    EXPECT_EQ(m_View.GetHorizontalScrollBar().GetPosition(), h);
    EXPECT_EQ(m_View.GetVerticalScrollBar().GetPosition(), v);
    m_View.SetZoomLevel(1.0f, true);
    EXPECT_EQ(m_Layouts, 2);
}

TEST_F(ViewZoomTest, WithoutAProjectTheZoomStillChanges)
{
    m_View.SetZoomLevel(2.0f, true);
    EXPECT_FLOAT_EQ(m_View.GetZoomLevel(), 2.0f);
    EXPECT_EQ(m_View.GetActivePanelView(), nullptr);
    EXPECT_EQ(m_Layouts, 1);
}
} // namespace

namespace
{
TEST_F(ViewZoomTest, TheFitCommandIsTheWindowsAndStartsAtTheTopLeft)
{
    Project(4, 6);
    m_View.InitialUpdate();
    const RRealRect grown = GrownThirdRect(360);
    m_View.SetViewportSize(PixelsFor(grown.Width() / 2, grown.Height() / 4));
    EXPECT_TRUE(Command(kFitCommand));
    EXPECT_NEAR(m_View.GetZoomLevel(), 0.25f, 0.005f);
    EXPECT_EQ(m_View.GetHorizontalScrollBar().GetPosition(), 0);
    EXPECT_EQ(m_View.GetVerticalScrollBar().GetPosition(), 0);
}

TEST_F(ViewZoomTest, APanelThatFitsLeavesTheBarsWithoutRange)
{
    Project(4, 6);
    m_View.SetViewportSize(RIntSize(3000, 3000));
    m_View.InitialUpdate();
    EXPECT_TRUE(m_View.GetHorizontalScrollBar().IsIdle());
    EXPECT_TRUE(m_View.GetVerticalScrollBar().IsIdle());
    m_View.SetZoomLevel(8.0f, true);
    EXPECT_FALSE(m_View.GetHorizontalScrollBar().IsIdle()) << "zoomed in, the panel needs scrolling";
}

TEST_F(ViewZoomTest, ResizingTheWindowSendsTheNextComponentToTheDefaultPlace)
{
    Project(4, 6);
    m_View.InitialUpdate();
    const RRealSize size(100, 100);
    const RRealPoint first = PanelView().GetInsertionPoint(size);
    EXPECT_NE(PanelView().GetInsertionPoint(size), first);
    m_View.OnXResize(RRealSize(640, 480));
    EXPECT_EQ(PanelView().GetInsertionPoint(size), first);
}
} // namespace
