/*
 * Draws a panel into a bitmap in memory and checks single pixels, then checks the panel's own
 * bitmaps, the project's thumbnail and the ranges set on scroll bars. Draw fills a new image with
 * the desk colour and runs the given drawing code at 15 units to a pixel; Pixel and CountPixels
 * read that image, so they need a Draw first. The scrolling test uses no image: a view with
 * settable sizes and a hook takes the place of a window.
 */
#include "projects/RPanel.h"

#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework_templates/UnitConversion.h"
#include "platform/gdi/SysColors.h"
#include "projects/RPanelScrolling.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// Unlike the white page and the black lines, so a pixel that nothing was drawn on can be
// recognised.
constexpr COLORREF kDesk = RGB(200, 200, 255);

// A 2 x 1 inch panel centred on a 2.5 x 1.5 inch sheet of its own: the page
// is the sheet, the frame the panel.
RProjInfo PageRecord()
{
    RProjInfo record = MakeRecord(2.0f, 1.0f);
    record.m_Flags = RProjInfo::kOwnSheetFlag;
    record.m_AlignCode = 4;
    // The sheet is 3600 x 2160 units and the panel 2880 x 1440, which leaves (3600 - 2880) / 2 =
    // 360 at the left and (2160 - 1440) / 2 = 360 at the top.
    record.m_Layout.m_Margins = {0.5f, 0.5f};
    return record;
}

// 300 x 200 screen pixels at 96 dpi; the panel's corner half an inch in.
class PanelDrawingTest : public EdgeToEdgeProjectTest
{
protected:
    void Draw(bool printing, const std::function<void(RDrawingSurface&, const R2dTransform&)>& draw)
    {
        m_pImage = std::make_unique<RBitmapImage>();
        m_pImage->Initialize(300, 200, 24);
        ROffscreenDrawingSurface surface(printing);
        surface.SetImage(m_pImage.get());
        surface.SetFillColor(RColor(RSolidColor(kDesk)));
        surface.SetPenColor(RColor());
        surface.FillRectangle(RIntRect(0, 0, 300, 200));
        R2dTransform transform;
        // The shift is in units and has to come before the scaling: (0 + 720) / 15 puts the
        // panel's corner at pixel 48. After the scaling it would be 720 pixels, past the edge of
        // the image.
        transform.PostTranslate(720.0f, 720.0f);
        transform.PostScale(96.0f / 1440.0f, 96.0f / 1440.0f);
        draw(surface, transform);
        // The surface was handed a plain pointer to an image that m_pImage owns. It lets go here,
        // and the image stays for Pixel to read.
        surface.ReleaseImage();
    }

    COLORREF Pixel(int x, int y) const
    {
        return m_pImage->GetPixelColor(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y))
            .GetValue();
    }

    int CountPixels(COLORREF color) const
    {
        int count = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                count += Pixel(x, y) == color ? 1 : 0;
        return count;
    }

    std::unique_ptr<RBitmapImage> m_pImage;
};

TEST_F(PanelDrawingTest, ThePageIsWhiteWithAFrameAndAShadowOnTheRightAndBelow)
{
    RPanel& panel = *MakeProject(PageRecord()).GetPanel(0);
    // The sheet (3600 x 2160) lies at (-360, -360) from the frame: pixels 24 to 264 and 24 to 168.
    Draw(false,
         [&](RDrawingSurface& surface, const R2dTransform& t) { panel.Render(surface, t, RIntRect()); });
    // The mask drops the top byte, so the system colour can be compared with an RGB value.
    const COLORREF frame = GetSysColor(COLOR_3DDKSHADOW) & 0xFFFFFF;
    // The page covers columns 24 to 263, so 23 is the frame just outside it, 270 the shadow and
    // 290 the desk beyond. Both shadows start some way in from the corner, which leaves desk at
    // (270, 30) and (30, 174).
    const struct
    {
        int x;
        int y;
        COLORREF expected;
        const char* where;
    } cases[] = {
        {100, 100, RGB(255, 255, 255), "page"},
        {23, 100, frame, "left frame"},
        {100, 23, frame, "top frame"},
        {270, 100, RPanel::kShadowColor, "right shadow"},
        {100, 174, RPanel::kShadowColor, "bottom shadow"},
        {270, 30, kDesk, "above the right shadow"},
        {30, 174, kDesk, "left of the bottom shadow"},
        {290, 100, kDesk, "desk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pixel(c.x, c.y), c.expected) << c.where;
    // The panel view draws the dotted frame line round the panel (48..240 x 48..144) and nothing else.
    int frameDots = 0;
    for (int y = 25; y < 167; ++y)
        for (int x = 25; x < 263; ++x)
        {
            // The right and bottom lines lie on 239 and 143 because the ends, 240 and 144, are
            // exclusive. Gaps between the dots fall to the else branch and have to be white.
            const bool onFrame = ((x == 48 || x == 239) && y >= 48 && y < 144) ||
                                 ((y == 48 || y == 143) && x >= 48 && x < 240);
            if (onFrame && Pixel(x, y) == RGB(0, 0, 0))
                ++frameDots;
            else
                ASSERT_EQ(Pixel(x, y), RGB(255, 255, 255)) << "no guide at " << x << ", " << y;
        }
    // The longest side has 192 pixels, so more than 200 black ones cannot come from one side
    // alone.
    EXPECT_GT(frameDots, 200);
}

TEST_F(PanelDrawingTest, GuidesAreDottedFramesAndEmptyOnesAreNotDrawn)
{
    RProjInfo record = PageRecord();
    // From the sheet's corner; the frame sits at (360, 360).
    record.m_Layout.m_Guide1 = RRealRect(0.5f, 0.5f, 1.5f, 1.0f);
    // Left and right are equal, so this guide is empty. It would lie on column 24 + 96 = 120, from
    // row 120 to about 139.
    record.m_Layout.m_Guide2 = RRealRect(1.0f, 1.0f, 1.0f, 1.2f);
    RPanel& panel = *MakeProject(record).GetPanel(0);
    Draw(false,
         [&](RDrawingSurface& surface, const R2dTransform& t) { panel.Render(surface, t, RIntRect()); });
    int onTop = 0;
    // The sheet's corner is at pixel 24, so the first guide's top edge is on row 24 + 48 = 72 and
    // starts at column 72.
    for (int x = 48; x <= 144; ++x)
        onTop += Pixel(x, 72) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(onTop, 10);
    EXPECT_LT(onTop, 90) << "dotted";
    EXPECT_EQ(Pixel(100, 60), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(100, 90), RGB(255, 255, 255)) << "a frame, not a fill";
    int column = 0;
    // These rows lie between the first guide's bottom edge, near row 120, and the panel's frame
    // line on row 143. Both cross this column and would be counted.
    for (int y = 122; y <= 142; ++y)
        column += Pixel(120, y) == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(column, 0) << "the empty guide";
}

TEST_F(PanelDrawingTest, TheFrameLineIsDrawnOnScreenOnly)
{
    RPanel& panel = *MakeProject(PageRecord()).GetPanel(0);
    for (bool printing : {false, true})
    {
        Draw(printing, [&](RDrawingSurface& surface, const R2dTransform& t)
             { panel.RenderFrame(surface, t, RIntRect()); });
        // The frame (2880 x 1440) covers pixels 48 to 240 and 48 to 144.
        int onFrame = 0;
        // Columns 50 to 237 keep clear of the corners, where the side lines would add black
        // pixels.
        for (int x = 50; x < 238; ++x)
            onFrame += Pixel(x, 48) == RGB(0, 0, 0) ? 1 : 0;
        if (printing)
            EXPECT_EQ(CountPixels(RGB(0, 0, 0)), 0);
        else
            EXPECT_GT(onFrame, 20);
    }
}

TEST_F(PanelDrawingTest, ABitmapOfNoSizeIsThePanelsOwnSizeAndOtherwiseFits)
{
    RFillingProject& project = MakeProject(PageRecord());
    // The size is a box to fit into with the proportions kept: a width of 96 halves 192 x 96, and
    // a height of 48 does the same however wide the box is. Zero sets no limit.
    const struct
    {
        RIntSize max;
        std::uint32_t width;
        std::uint32_t height;
    } cases[] = {{{0, 0}, 192, 96}, {{96, 96}, 96, 48}, {{1000, 48}, 96, 48}};
    for (const auto& c : cases)
    {
        std::unique_ptr<RBitmapImage> bitmap(
            project.GetPanel(0)->CreateBitmap(c.max, RColor(kColorWhite), 24));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->GetWidthInPixels(), c.width) << c.max.width;
        EXPECT_EQ(bitmap->GetHeightInPixels(), c.height) << c.max.width;
    }
    // The components fill the bitmap they were given.
    std::unique_ptr<RBitmapImage> bitmap(
        project.GetPanel(0)->CreateBitmap(RIntSize(0, 0), RColor(kColorWhite), 24));
    EXPECT_EQ(bitmap->GetPixelColor(100, 50).GetValue(), RGB(0, 0, 0));
}

TEST_F(PanelDrawingTest, TheThumbnailFitsThePreviewSizeAtPanelZerosAspect)
{
    RProject& project = MakeProject(PageRecord());
    std::unique_ptr<RBitmapImage> thumbnail(project.CreateThumbnail(false));
    ASSERT_NE(thumbnail, nullptr);
    // The panel is 2880 x 1440, so the width has to be twice the height.
    EXPECT_EQ(thumbnail->GetWidthInPixels(), 202u);
    EXPECT_EQ(thumbnail->GetHeightInPixels(), 101u);
    EXPECT_EQ(thumbnail->GetBitDepth(), 8u);
}

class RTestScrollingView : public RScrollingView
{
public:
    RIntSize GetViewableSize() const override
    {
        // Runs the test's hook in the middle of an UpdateScrollBars call, which is how a nested
        // call is set off. Calling an empty std::function would throw, hence the check.
        if (m_OnAsked)
            m_OnAsked();
        return m_Size;
    }
    RRealSize GetDPI() const override { return RRealSize(96.0f, 96.0f); }
    RIntRect GetBoundingRectOfEmbeddedComponents() const override { return m_Components; }
    RIntSize m_Size{14400, 14400};
    RIntRect m_Components;
    std::function<void()> m_OnAsked;
};

struct RRange
{
    long minimum = 0;
    long maximum = 0;
    long page = 0;
    friend bool operator==(const RRange&, const RRange&) = default;
};

RRange RangeOf(const RScrollBar& bar)
{
    RRange range;
    bar.GetValues(range.minimum, range.maximum, range.page);
    return range;
}

TEST_F(PanelDrawingTest, ScrollRangesAreEmptyWhenThePageFitsAndReachAComponentLeftOfIt)
{
    RPanel& panel = *MakeProject(PageRecord()).GetPanel(0);
    RScrollBar horizontal;
    RScrollBar vertical;
    // These starting values show that a later range of 0 to 0 was set by the update and is not
    // left over.
    horizontal.SetRange(-5, 500, 50);
    vertical.SetRange(-5, 500, 50);
    RTestScrollingView view;
    panel.UpdateScrollBars(horizontal, vertical, view, 2);
    // The view's 14400 units make a page of 14400 / 15 = 960 pixels.
    EXPECT_EQ(RangeOf(horizontal), (RRange{0, 0, 960}));
    EXPECT_EQ(RangeOf(vertical), (RRange{0, 0, 960}));

    // A call made while the bars are being set leaves empty ranges alone.
    RScrollBar nestedH;
    RScrollBar nestedV;
    nestedH.SetRange(-5, 500, 50);
    nestedV.SetRange(-5, 500, 50);
    bool nested = false;
    view.m_OnAsked = [&]
    {
        // Keeps the nested call from starting another one if it asks for the size too.
        if (nested)
            return;
        nested = true;
        panel.UpdateScrollBars(nestedH, nestedV, view, 2);
    };
    panel.UpdateScrollBars(horizontal, vertical, view, 2);
    view.m_OnAsked = nullptr;
    EXPECT_TRUE(nested);
    EXPECT_EQ(RangeOf(nestedH), (RRange{-5, 500, 50}));
    EXPECT_EQ(RangeOf(nestedV), (RRange{-5, 500, 50}));

    // A component 1.5 inch left of the panel, the panel centred in a 5000 unit view.
    view.m_Size = RIntSize(5000, 14400);
    view.m_Components = RIntRect(-2160, 0, -720, 500);
    panel.UpdateScrollBars(horizontal, vertical, view, 2);
    // Centring puts 1060 units left of the panel, so the component starts at -2160 + 1060 = -1100,
    // or -73 pixels. The range then runs from -73 to 333 with a page of 333.
    const LONG left = -2160 + (5000 - 2880) / 2;
    EXPECT_EQ(RangeOf(horizontal), (RRange{RoundToLong(left / 15.0), RoundToLong(5000 / 15.0), 333}));
    // Mode 2 has a bar that gets a range drawn at once; an empty one, and
    // any other mode, wait for the window's next drawing.
    EXPECT_TRUE(horizontal.IsRedrawRequested());
    EXPECT_FALSE(vertical.IsRedrawRequested());
    // The update before this one left the horizontal bar marked for redrawing, so mode 0 has to
    // clear that mark while setting the same range.
    panel.UpdateScrollBars(horizontal, vertical, view, 0);
    EXPECT_EQ(RangeOf(horizontal), (RRange{RoundToLong(left / 15.0), RoundToLong(5000 / 15.0), 333}));
    EXPECT_FALSE(horizontal.IsRedrawRequested());

    // Mode 3 leaves a bar that needs a range as it was.
    RScrollBar kept;
    kept.SetRange(0, 10, 5);
    // The component is still left of the view, so this bar does need a range, yet its old values
    // have to survive.
    panel.UpdateScrollBars(kept, vertical, view, 3);
    EXPECT_EQ(RangeOf(kept), (RRange{0, 10, 5}));
}

} // namespace
