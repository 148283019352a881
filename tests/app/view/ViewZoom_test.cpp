// Zooms and fits of the project window's view.
#include "tests/app/view/ViewFixture.h"

#include <algorithm>
#include <cmath>

namespace
{
// Checks the zoom level, the scroll positions and the visible part of the panel after fits, zoom
// commands and resizes. The helpers work in both directions: PixelsFor chooses a viewport for
// which the expected zoom is known beforehand, and VisibleCentre maps the window back to panel
// units to see where a zoom has led. Most tests make a project and call InitialUpdate before they
// zoom; a few leave one of these out on purpose. Scroll and Command go the way the window's own
// messages go.
class ViewZoomTest : public CorvaneViewTest
{
protected:
    // The viewport in pixels that shows the local size at zoom 1.
    RIntSize PixelsFor(float width, float height)
    {
        // There are 1440 local units to the inch. At 96 dpi a unit is 1/15 of a pixel, so a width
        // of 5760 units becomes 384 pixels. The results are rounded to whole pixels, which is why
        // the zoom comparisons allow a small difference.
        const float perUnit = float(m_View.GetDPI().width) / 1440.0f;
        return RIntSize(LONG(std::lround(width * perUnit)), LONG(std::lround(height * perUnit)));
    }
    // The centre of what the window shows, in panel units.
    RRealPoint VisibleCentre()
    {
        // Inverts a copy, so the panel view's own transform is not touched.
        R2dTransform inverse = PanelView().GetViewTransform();
        EXPECT_TRUE(inverse.Invert());
        const RIntSize viewport = m_View.GetViewportSize();
        const RRealPoint a = RRealPoint(0, 0) * inverse;
        const RRealPoint b = RRealPoint(float(viewport.width), float(viewport.height)) * inverse;
        return RRealPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    }
    // As the window's bars send it: to an end of each bar.
    void Scroll(int horizontal, int vertical)
    {
        RWindowView& window = m_View;
        // The position passed is 0 because in Windows only the thumb codes carry one; the codes
        // for the ends do not.
        window.OnHScroll(horizontal, 0);
        window.OnVScroll(vertical, 0);
    }
    // The margin is added on each of the four sides, so growing by 360 makes the width and the
    // height 720 units larger.
    RRealRect GrownThirdRect(float by)
    {
        const RRealRect third(m_Document.GetProject()->GetCurrentPanel()->GetThirdRect());
        return RRealRect(third.left - by, third.top - by, third.right + by, third.bottom + by);
    }
};

TEST_F(ViewZoomTest, ZoomTableOffersTheSixLevels)
{
    const std::vector<RStandaloneView::RZoomLevel>& table = m_View.GetZoomTable();
    const std::pair<YCommandId, float> expected[] = {{8250, 0.25f}, {8251, 0.5f}, {8252, 1.0f},
                                                     {8253, 1.5f},  {8254, 2.0f}, {8255, 4.0f}};
    // Stops the test on a wrong size, as the loop below indexes expected with the table's length.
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
    m_View.ZoomToFitPanel();
    EXPECT_NEAR(m_View.GetZoomLevel(), 0.25f, 0.005f);
}

TEST_F(ViewZoomTest, FitsDoNothingBeforeTheViewIsReadyOrWithoutArea)
{
    Project(4, 6);
    m_View.ZoomToFitPanel(); // not ready yet
    EXPECT_FLOAT_EQ(m_View.GetZoomLevel(), 1.0f);
    m_View.InitialUpdate();
    // With a width of 0 the fitting ratio would be 0 as well, so both fits must leave the zoom at
    // 1.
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
    // The 720 units that stick out on the left are allowed for on the right too, so the panel
    // stays in the middle. With the margin of 360 the width grows by 2 × 1080 = 2160, while the
    // height grows by the margins alone, as the component stays within top and bottom.
    const RRealRect fitted(third.left - 720 - 360, third.top - 360, third.right + 720 + 360,
                           third.bottom + 360);
    // A viewport whose width decides: exactly the fitted width at zoom 0.5.
    m_View.SetViewportSize(PixelsFor(fitted.Width() / 2, fitted.Height()));
    m_View.ZoomToFitComponents();
    EXPECT_NEAR(m_View.GetZoomLevel(), 0.5f, 0.002f);
    // The panel alone fits at its own grown rectangle.
    m_View.ZoomToFitPanel();
    const RRealRect grown = GrownThirdRect(360);
    // Both rectangles are equally high, so the height's ratio is 1 and the width decides. For a
    // panel 5760 wide the fitted width is 7920, and half of it, 3960, over the grown 6480 gives
    // about 0.61.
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
    // (300, 300) is the middle of the selected square. If the view were already centred near it,
    // keeping the centre and going to the selection would look the same.
    ASSERT_GT(std::fabs(before.x - 300.0f) + std::fabs(before.y - 300.0f), 1000.0f)
        << "the selection is elsewhere";
    m_View.SetZoomLevel(2.005f, true); // 2.005: under the 0.01 that counts as zooming in
    const RRealPoint after = VisibleCentre();
    // At 96 dpi and zoom 2 a pixel is 7.5 units, so the tolerance is less than three pixels.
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
    // The middle of the square: (2000 + 2400) / 2 = 2200 across and (3000 + 3400) / 2 = 3200 down.
    EXPECT_NEAR(centre.x, 2200.0f, 30.0f);
    EXPECT_NEAR(centre.y, 3200.0f, 30.0f);
}

TEST_F(ViewZoomTest, WithoutUpdatingTheBarsThePositionsStay)
{
    Project(8, 10);
    m_View.InitialUpdate();
    m_View.SetZoomLevel(2.0f, true);
    m_View.GetHorizontalScrollBar().SetPosition(150);
    m_View.GetVerticalScrollBar().SetPosition(170);
    // The positions are read back rather than taken as 150 and 170, so the test does not depend on
    // the bars accepting those values unchanged.
    const long h = m_View.GetHorizontalScrollBar().GetPosition();
    const long v = m_View.GetVerticalScrollBar().GetPosition();
    m_View.SetZoomLevel(3.0f, false);
    EXPECT_FLOAT_EQ(m_View.GetZoomLevel(), 3.0f);
    EXPECT_EQ(m_View.GetHorizontalScrollBar().GetPosition(), h);
    EXPECT_EQ(m_View.GetVerticalScrollBar().GetPosition(), v);
    m_View.SetZoomLevel(1.0f, true);
}

TEST_F(ViewZoomTest, WithoutAProjectTheZoomStillChanges)
{
    m_View.SetZoomLevel(2.0f, true);
    EXPECT_FLOAT_EQ(m_View.GetZoomLevel(), 2.0f);
    // With no project there is no panel view, so the zoom has to be stored without one to centre
    // or scroll.
    EXPECT_EQ(m_View.GetActivePanelView(), nullptr);
}
} // namespace

namespace
{
TEST_F(ViewZoomTest, TheFitCommandIsTheWindowsAndStartsAtTheTopLeft)
{
    Project(4, 6);
    m_View.InitialUpdate();
    const RRealRect grown = GrownThirdRect(360);
    // The same viewport as in the test of ZoomToFitPanel, a quarter of the grown height, so the
    // command must arrive at the same 0.25.
    m_View.SetViewportSize(PixelsFor(grown.Width() / 2, grown.Height() / 4));
    EXPECT_TRUE(Command(kFitCommand));
    EXPECT_NEAR(m_View.GetZoomLevel(), 0.25f, 0.005f);
    EXPECT_EQ(m_View.GetHorizontalScrollBar().GetPosition(), 0);
    EXPECT_EQ(m_View.GetVerticalScrollBar().GetPosition(), 0);
}

// The zoom commands of the window, and how the scroll bars reach a Letter
// page's corners at each of them.
constexpr YCommandId kZoomCommands[] = {8252, 8254, 8255}; // 100, 200 and 400 %

// Uses the transform as it is at the call, so a point has to be mapped anew after each scroll or
// zoom.
RRealPoint OnWindow(const RRealPoint& point, RPanelView& panelView)
{
    return point * panelView.GetViewTransform();
}

TEST_F(ViewZoomTest, ScrollingReachesEveryEdgeOfALetterPageAtEveryZoom)
{
    Project(8.5f, 11.0f);
    m_View.InitialUpdate();
    const RRealRect page(m_Document.GetProject()->GetCurrentPanel()->GetThirdRect());
    const RIntSize viewport = m_View.GetViewportSize();
    for (YCommandId zoom : kZoomCommands)
    {
        SCOPED_TRACE(zoom);
        ASSERT_TRUE(Command(zoom));
        Scroll(SB_RIGHT, SB_BOTTOM);
        // At the far end of both bars the page's lower right corner must lie inside the window,
        // not necessarily at its edge: the range may go beyond the page. The upper left corner is
        // tested the same way at the near end.
        const RRealPoint far = OnWindow(RRealPoint(page.right, page.bottom), PanelView());
        EXPECT_GE(far.x, 0.0f);
        EXPECT_LE(far.x, float(viewport.width));
        EXPECT_GE(far.y, 0.0f);
        EXPECT_LE(far.y, float(viewport.height));
        Scroll(SB_LEFT, SB_TOP);
        const RRealPoint near = OnWindow(RRealPoint(page.left, page.top), PanelView());
        EXPECT_GE(near.x, 0.0f);
        EXPECT_LE(near.x, float(viewport.width));
        EXPECT_GE(near.y, 0.0f);
        EXPECT_LE(near.y, float(viewport.height));
    }
}

TEST_F(ViewZoomTest, ZoomingInOnASelectionInTheLowerRightShowsIt)
{
    Project(8.5f, 11.0f);
    m_View.InitialUpdate();
    const RRealRect page(m_Document.GetProject()->GetCurrentPanel()->GetThirdRect());
    // A square of 800 units whose centre is 1800 from the page's right edge and 1900 from its
    // bottom. At 96 dpi and 400 % it is about 213 pixels wide.
    const RRealRect selected(page.right - 2200, page.bottom - 2300, page.right - 1400, page.bottom - 1500);
    Add("SquareGraphic", selected);
    const RIntSize viewport = m_View.GetViewportSize();
    // The levels rise, from the initial 1 to 2 and then to 4, so each command zooms in and has to
    // bring the selection into view again.
    for (YCommandId zoom : {YCommandId(8254), YCommandId(8255)})
    {
        SCOPED_TRACE(zoom);
        ASSERT_TRUE(Command(zoom));
        const RRealPoint topLeft = OnWindow(RRealPoint(selected.left, selected.top), PanelView());
        const RRealPoint bottomRight = OnWindow(RRealPoint(selected.right, selected.bottom), PanelView());
        EXPECT_GE(topLeft.x, 0.0f);
        EXPECT_GE(topLeft.y, 0.0f);
        EXPECT_LE(bottomRight.x, float(viewport.width));
        EXPECT_LE(bottomRight.y, float(viewport.height));
    }
    // At 400 % the page reaches far enough round it to centre it.
    const RRealPoint centre = VisibleCentre();
    EXPECT_NEAR(centre.x, selected.GetCenterPoint().x, 30.0f);
    EXPECT_NEAR(centre.y, selected.GetCenterPoint().y, 30.0f);
}

TEST_F(ViewZoomTest, APanelThatFitsLeavesTheBarsWithoutRange)
{
    Project(4, 6);
    // The size is set before InitialUpdate, so the bars are first set up for a window larger than
    // the panel: at 96 dpi 4 by 6 inches take only 384 by 576 pixels.
    m_View.SetViewportSize(RIntSize(3000, 3000));
    m_View.InitialUpdate();
    EXPECT_TRUE(m_View.GetHorizontalScrollBar().IsIdle());
    EXPECT_TRUE(m_View.GetVerticalScrollBar().IsIdle());
    // A lower zoom might not do: at 96 dpi the panel is 4 × 96 × 8 = 3072 pixels wide here, just
    // over the window's 3000.
    m_View.SetZoomLevel(8.0f, true);
    EXPECT_FALSE(m_View.GetHorizontalScrollBar().IsIdle()) << "zoomed in, the panel needs scrolling";
}

TEST_F(ViewZoomTest, ResizingTheWindowSendsTheNextComponentToTheDefaultPlace)
{
    Project(4, 6);
    m_View.InitialUpdate();
    const RRealSize size(100, 100);
    // GetInsertionPoint is more than a getter: each call moves the place on for the next
    // component, so the number and order of the calls matter here.
    const RRealPoint first = PanelView().GetInsertionPoint(size);
    EXPECT_NE(PanelView().GetInsertionPoint(size), first);
    // A resize to the size the window had: the same middle, and no step.
    const RIntSize viewport = m_View.GetViewportSize();
    m_View.OnXResize(RRealSize(float(viewport.width), float(viewport.height)));
    EXPECT_EQ(PanelView().GetInsertionPoint(size), first);
}
} // namespace
