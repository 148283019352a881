#include "projects/RGreetingCardProject.h"

#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

namespace
{

constexpr COLORREF kDesk = RGB(200, 200, 255);

// A Letter sheet folded twice: three 4.25 x 5.5 inch panels, the front and
// back upside down, each scaled to keep its shape in its part of the sheet.
// Type 11 folds at the side and lies tall, 13 folds at the top and lies wide.
RProjInfo QuarterFoldCardRecord(EProjType type)
{
    RProjInfo record = MakeRecord(4.25f, 5.5f);
    record.m_Category = 4;
    record.m_ProjectType = type;
    record.m_PanelCount = 3;
    record.m_PanelsPerSide = 2;
    record.m_Panel1Size = {4.25f, 5.5f};
    record.m_Panel2Size = {4.25f, 5.5f};
    record.m_PanelAngles = {180.0f, 180.0f, 0.0f};
    record.m_ScaleMode = 2;
    return record;
}

class GreetingCardProjectTest : public EdgeToEdgeProjectTest
{
protected:
    RGreetingCardProject& MakeCard(EProjType type)
    {
        const RProjInfo record = QuarterFoldCardRecord(type);
        auto project = std::make_unique<RGreetingCardProject>(
            &m_Document, RProjectParams(record.m_ProjectType, 0, 0, record), true);
        RGreetingCardProject& made = *project;
        made.Initialize(&Printer(), 0, false);
        m_Projects.push_back(std::move(project));
        return made;
    }
};

TEST_F(GreetingCardProjectTest, EachPanelsPageIsThePanelNotItsStripOfTheSheet)
{
    for (EProjType type : {EProjType(11), EProjType(13)})
    {
        RGreetingCardProject& card = MakeCard(type);
        ASSERT_EQ(card.GetPanelCount(), 3);
        for (int index = 0; index < 3; ++index)
        {
            const RPanel& panel = *card.GetPanel(index);
            const RIntRect size = panel.GetSize(true);
            const RIntRect frame = panel.GetFrameRect();
            const RIntRect page = panel.GetThirdRect();
            EXPECT_EQ(frame.Width(), size.Width()) << "type " << type << " panel " << index;
            // The page holds the frame with as much beyond it on the far
            // sides as on the near ones: no strip of the sheet below or beside.
            EXPECT_EQ(frame.left - page.left, page.right - frame.right)
                << "type " << type << " panel " << index;
            EXPECT_EQ(frame.top - page.top, page.bottom - frame.bottom)
                << "type " << type << " panel " << index;
            EXPECT_GE(frame.left, page.left) << "type " << type << " panel " << index;
            EXPECT_GE(frame.top, page.top) << "type " << type << " panel " << index;
        }
    }
}

TEST_F(GreetingCardProjectTest, NoWhiteBandBelowThePage)
{
    RPanel& panel = *MakeCard(11).GetPanel(0);
    // The front's frame is at the page's corner: the page is the panel.
    const RIntRect page = panel.GetSize(true);
    // 1/40 of the logical size: the panel and a band of its own height below.
    const float scale = 1.0f / 40.0f;
    const auto width = static_cast<std::uint32_t>(float(page.Width()) * scale) + 20;
    const auto height = static_cast<std::uint32_t>(float(page.Height()) * scale) * 2 + 20;
    RBitmapImage image;
    image.Initialize(width, height, 24);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        surface.SetFillColor(RColor(RSolidColor(kDesk)));
        surface.SetPenColor(RColor());
        surface.FillRectangle(RIntRect(0, 0, LONG(width), LONG(height)));
        R2dTransform transform;
        transform.PostScale(scale, scale);
        panel.RenderBackground(surface, transform, RIntRect());
        surface.ReleaseImage();
    }
    const auto pageBottom = static_cast<std::uint32_t>(float(page.bottom) * scale);
    EXPECT_EQ(image.GetPixelColor(width / 3, pageBottom / 2), RSolidColor(kColorWhite));
    // Past the page and its shadow the desk shows.
    for (std::uint32_t y = pageBottom + 10; y < height; y += 7)
        EXPECT_EQ(image.GetPixelColor(width / 3, y), RSolidColor(kDesk)) << "row " << y;
}

} // namespace
