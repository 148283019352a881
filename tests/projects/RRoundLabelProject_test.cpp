// Round labels as they draw: an ellipse with a drop shadow on screen, only
// the label in print, never a rectangle, and new components kept inside the
// square inscribed in a circle.
#include "projects/RRoundLabelProject.h"

#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/gdi/SysColors.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

constexpr COLORREF kDesk = RGB(200, 200, 255);
constexpr int kSide = 300;

// One label of width x height inches alone on its sheet.
RProjInfo RoundRecord(float width, float height)
{
    RProjInfo record = MakeLabelRecord(1, 1, width, height);
    record.m_Category = 16;
    record.m_ProjectType = 146;
    record.m_ItemMode = 0;
    record.m_MaxItemCount = 1;
    return record;
}

// 300 x 300 screen pixels at 96 dpi; the label's corner half an inch in.
class RoundLabelTest : public EdgeToEdgeProjectTest
{
protected:
    RRoundLabelPanel& Label(float width, float height)
    {
        return static_cast<RRoundLabelPanel&>(
            *MakeProject<RRoundLabelProject>(RoundRecord(width, height)).GetPanel(0));
    }

    void Draw(bool printing,
              const std::function<void(RDrawingSurface&, const R2dTransform&, const RIntRect&)>& draw)
    {
        m_pImage = std::make_unique<RBitmapImage>();
        m_pImage->Initialize(kSide, kSide, 24);
        ROffscreenDrawingSurface surface(printing);
        surface.SetImage(m_pImage.get());
        surface.SetFillColor(RColor(RSolidColor(kDesk)));
        surface.SetPenColor(RColor());
        surface.FillRectangle(RIntRect(0, 0, kSide, kSide));
        R2dTransform transform;
        transform.PostTranslate(720.0f, 720.0f);
        transform.PostScale(96.0f / 1440.0f, 96.0f / 1440.0f);
        draw(surface, transform, RIntRect(0, 0, kSide, kSide));
        surface.ReleaseImage();
    }

    // The pixel of a point in logical units from the label's corner.
    COLORREF At(LONG x, LONG y) const
    {
        return m_pImage
            ->GetPixelColor(static_cast<std::uint32_t>((x + 720) * 96 / 1440),
                            static_cast<std::uint32_t>((y + 720) * 96 / 1440))
            .GetValue();
    }

    int Count(COLORREF color) const
    {
        int count = 0;
        for (std::uint32_t y = 0; y < kSide; ++y)
            for (std::uint32_t x = 0; x < kSide; ++x)
                count += m_pImage->GetPixelColor(x, y).GetValue() == color ? 1 : 0;
        return count;
    }

    std::unique_ptr<RBitmapImage> m_pImage;
};

TEST_F(RoundLabelTest, ACircleKeepsNewComponentsInsideItsInscribedSquareAnEllipseUsesItAll)
{
    const RRealRect circle = Label(2.0f, 2.0f).GetRoundView()->GetUseableArea(false);
    EXPECT_NEAR(circle.left, 421.776f, 0.01f);
    EXPECT_NEAR(circle.top, 421.776f, 0.01f);
    EXPECT_NEAR(circle.right, 2458.224f, 0.01f);
    EXPECT_NEAR(circle.bottom, 2458.224f, 0.01f);

    const RRealRect ellipse = Label(2.0f, 1.5f).GetRoundView()->GetUseableArea(false);
    EXPECT_EQ(ellipse, RRealRect(0.0f, 0.0f, 2880.0f, 2160.0f));
}

TEST_F(RoundLabelTest, OnScreenTheCircleCastsItsShadowRightAndDownAndNoRectangleIsDrawn)
{
    RRoundLabelPanel& label = Label(2.0f, 2.0f);
    Draw(false,
         [&](RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
         {
             label.Render(surface, transform, rect);
             label.RenderFrame(surface, transform, rect);
         });
    const COLORREF shadow = RRoundLabelPanel::kShadowColor;
    EXPECT_EQ(At(1440, 1440), GetSysColor(COLOR_WINDOW) & 0xFFFFFF) << "the label";
    // Below and right of the circle, within the 108 units of the shadow.
    EXPECT_EQ(At(1440 + 108, 2880 + 60), shadow);
    EXPECT_EQ(At(2880 + 60, 1440 + 108), shadow);
    // Above and left the shadow does not show.
    EXPECT_EQ(At(1440, -60), kDesk);
    EXPECT_EQ(At(-60, 1440), kDesk);
    // The corners of the label's square stay the desk: no frame around it.
    for (const auto& [x, y] : {std::pair{30, 30}, {2850, 30}, {30, 2850}})
        EXPECT_EQ(At(x, y), kDesk) << x << ", " << y;
    EXPECT_GT(Count(kColorBlack), 0) << "the dotted outline of the label";
}

TEST_F(RoundLabelTest, InPrintTheLabelHasNeitherShadowNorOutline)
{
    RRoundLabelPanel& label = Label(2.0f, 2.0f);
    Draw(true,
         [&](RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
         {
             label.RenderComponents(surface, transform, rect, 0);
             label.RenderFrame(surface, transform, rect);
         });
    EXPECT_EQ(Count(RRoundLabelPanel::kShadowColor), 0);
    EXPECT_EQ(Count(GetSysColor(COLOR_3DDKSHADOW) & 0xFFFFFF), 0);
    EXPECT_EQ(Count(kColorBlack), 0);
    for (const auto& [x, y] : {std::pair{30, 30}, {2850, 30}, {30, 2850}, {2850, 2850}})
        EXPECT_EQ(At(x, y), kDesk) << x << ", " << y;
}

} // namespace
