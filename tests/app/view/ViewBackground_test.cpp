// The tiled desk behind the panel.
#include "framework/config/ProgramConfigurations.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/gdi/SysColors.h"
#include "tests/app/view/ViewFixture.h"

#include <cmath>

namespace
{
// The tile's seam: its first row and column are lighter than the rest.
const RSolidColor kSeam(0x86, 0x8C, 0x94);

// Sets up a 4 by 6 panel at half zoom in a window of 400 by 300 pixels. Draw() paints the desk
// into a bitmap, and Corner() with Wrap() tells where the seams must fall, so the tests can
// compare single pixels.
class ViewBackgroundTest : public CorvaneViewTest
{
protected:
    void SetUp() override
    {
        CorvaneViewTest::SetUp();
        Project(4, 6);
        m_View.SetViewportSize(RIntSize(kWidth, kHeight));
        m_View.InitialUpdate();
        m_View.SetZoomLevel(0.5f, true);
    }

    // The desk drawn over area on a white bitmap of the window's size.
    RBitmapImage Draw(const RIntRect& area, bool fPrinting = false)
    {
        RBitmapImage image;
        image.Initialize(kWidth, kHeight, 24);
        {
            // The printing flag travels with the surface; RenderBackground gets no other sign that
            // it is printing.
            ROffscreenDrawingSurface surface(fPrinting);
            surface.SetImage(&image);
            m_View.RenderBackground(surface, PanelView().GetViewTransform(), area);
            // The surface holds a pointer to the local image, so it lets go of it before the image
            // is returned.
            surface.ReleaseImage();
        }
        return image;
    }
    // Where the panel's top-left corner shows.
    RIntPoint Corner()
    {
        const RRealRect third(m_Document.GetProject()->GetCurrentPanel()->GetThirdRect());
        const RRealPoint corner = RRealPoint(third.left, third.top) * PanelView().GetViewTransform();
        return RIntPoint(RoundToLong(corner.x), RoundToLong(corner.y));
    }
    // Brings a position into 0 to 63, the span of one tile. The remainder of a negative number is
    // negative in C++, hence the added 64: -10 gives 54 and 70 gives 6.
    static int Wrap(long value) { return int(((value % 64) + 64) % 64); }

    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
};

TEST_F(ViewBackgroundTest, TileSeamsLineUpWithThePanelCorner)
{
    const RBitmapImage image = Draw(RIntRect(0, 0, kWidth, kHeight));
    const RIntPoint corner = Corner();
    const int seamX = Wrap(corner.x);
    const int seamY = Wrap(corner.y);
    // The row lies 20 pixels below a horizontal seam, inside the tile, so the light colour there
    // can come from a vertical seam alone.
    for (int x = seamX; x < kWidth; x += 64)
        EXPECT_EQ(image.GetPixelColor(x, (seamY + 20) % kHeight), kSeam) << x;
    for (int y = seamY; y < kHeight; y += 64)
        EXPECT_EQ(image.GetPixelColor((seamX + 20) % kWidth, y), kSeam) << y;
    // A point 20 pixels off both seams must differ, or a desk painted wholly in the seam colour
    // would pass.
    EXPECT_NE(image.GetPixelColor((seamX + 20) % kWidth, (seamY + 20) % kHeight), kSeam);
}

TEST_F(ViewBackgroundTest, ASmallAreaDrawsWhatTheWholeWindowDrawsThere)
{
    const RBitmapImage whole = Draw(RIntRect(0, 0, kWidth, kHeight));
    // The area is 40 by 50 pixels, smaller than a tile, and neither 173 nor 121 is a multiple of
    // 64, so drawing has to begin at the right offset within the pattern.
    const RIntRect middle(173, 121, 213, 171);
    const RBitmapImage part = Draw(middle);
    for (int y = int(middle.top); y < int(middle.bottom); ++y)
        for (int x = int(middle.left); x < int(middle.right); ++x)
            ASSERT_EQ(part.GetPixelColor(x, y), whole.GetPixelColor(x, y)) << x << "," << y;
}

TEST_F(ViewBackgroundTest, PrintingAndTheOffPreferenceDrawThePlainBackground)
{
    const RSolidColor plain(GetSysColor(COLOR_APPWORKSPACE));
    const RIntPoint corner = Corner();
    const int seamX = Wrap(corner.x);
    const int y = (Wrap(corner.y) + 20) % kHeight;
    EXPECT_EQ(Draw(RIntRect(0, 0, kWidth, kHeight)).GetPixelColor(seamX, y), kSeam) << "no preference tiles";

    EXPECT_EQ(Draw(RIntRect(0, 0, kWidth, kHeight), true).GetPixelColor(seamX, y), plain);

    // 0x100 is not zero, but its low byte is, so the tiles go off; the value 1 below turns them on
    // again.
    ASSERT_TRUE(RCorvaneUserPreferences().SetLongValue(RCorvaneUserPreferences::kDesktopImageTile, 0x100));
    EXPECT_EQ(Draw(RIntRect(0, 0, kWidth, kHeight)).GetPixelColor(seamX, y), plain)
        << "only the low byte counts";
    ASSERT_TRUE(RCorvaneUserPreferences().SetLongValue(RCorvaneUserPreferences::kDesktopImageTile, 1));
    EXPECT_EQ(Draw(RIntRect(0, 0, kWidth, kHeight)).GetPixelColor(seamX, y), kSeam);
}

TEST_F(ViewBackgroundTest, FarFromThePanelTheTilesStillLineUp)
{
    // The panel a hundred panel widths away from what is drawn.
    const RRealRect third(m_Document.GetProject()->GetCurrentPanel()->GetThirdRect());
    // This is a copy, so the view's own transform stays as it was.
    R2dTransform transform = PanelView().GetViewTransform();
    // The shift is added after the view's transform and so counts in window pixels. With a
    // whole-number width the first part is even, and the 13 makes the shift odd, so it cannot be a
    // multiple of 64 and the seams have to move.
    transform.PostTranslate(-100.0f * third.Width() * 0.5f - 13.0f, 0);
    RBitmapImage image;
    image.Initialize(kWidth, kHeight, 24);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        m_View.RenderBackground(surface, transform, RIntRect(0, 0, kWidth, kHeight));
        surface.ReleaseImage();
    }
    const RRealPoint corner = RRealPoint(third.left, third.top) * transform;
    const int seamX = Wrap(RoundToLong(corner.x));
    const int y = (Wrap(RoundToLong(corner.y)) + 20) % kHeight;
    EXPECT_EQ(image.GetPixelColor(seamX, y), kSeam);
    // seamX is at most 63, so the next seam, at most 127, still lies inside the window.
    EXPECT_EQ(image.GetPixelColor(seamX + 64, y), kSeam);
}
} // namespace
