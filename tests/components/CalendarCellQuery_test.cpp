/*
 * Checks that a calendar query gives cell areas and draws cell backgrounds for the size it is
 * handed, in agreement with the calendar's own cell interface. Both tests build the same June 2024
 * page, take its cell interface and create the query from that. The day's mark is set on the
 * interface before the query is created, and the drawing is judged by sampling pixels at cell
 * centres and counting inked ones.
 */
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RCalendarDateInterface.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr float kInch = 1440;

// A June 2024 monthly calendar (1 June a Saturday), 7 by 6 inches.
std::unique_ptr<RComponentDocument> June(ScopedServers& servers)
{
    std::unique_ptr<RComponentDocument> calendar = servers.Make("Monthly Calendar", kInch * 7, kInch * 6);
    dynamic_cast<RCalendarDateInterface&>(*calendar->GetInterface(kCalendarDateInterfaceId))
        .SetDateTime(RDateTime(RDate(RDate::GetDaysSinceBase(6, 15, 2024), 6, 15, 2024), RTime()), 1);
    return calendar;
}

TEST(CalendarCellQuery, AreasOfADayFollowTheSizeAsked)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> calendar = June(servers);
    auto object = calendar->GetInterface(kCalendarCellInterfaceId);
    auto& cells = dynamic_cast<RCalendarCellInterface&>(*object);
    const std::unique_ptr<RCalendarQuery> query = cells.CreateQuery();
    const RRealSize frame = calendar->GetSize();
    // A query for half the frame must scale the cells with it, without the calendar itself being
    // resized.
    const RRealSize half(frame.width / 2, frame.height / 2);

    for (int area : {kCellAreaText, kCellAreaPicture, kCellAreaWhole})
    {
        const RRealRect atFrame = cells.GetCellArea(2, area);
        // At the calendar's own size the two answers must be equal exactly; at half size a
        // difference of up to 0.5 units is allowed.
        EXPECT_EQ(query->GetCellArea(2, frame, area), atFrame) << area;
        const RRealRect atHalf = query->GetCellArea(2, half, area);
        EXPECT_NEAR(atHalf.left, atFrame.left / 2, 0.5f) << area;
        EXPECT_NEAR(atHalf.top, atFrame.top / 2, 0.5f) << area;
        EXPECT_NEAR(atHalf.Width(), atFrame.Width() / 2, 0.5f) << area;
        EXPECT_NEAR(atHalf.Height(), atFrame.Height() / 2, 0.5f) << area;
    }
    // The text and picture areas split the whole cell from top to bottom.
    const RRealRect whole = query->GetCellArea(2, half, kCellAreaWhole);
    const RRealRect text = query->GetCellArea(2, half, kCellAreaText);
    const RRealRect picture = query->GetCellArea(2, half, kCellAreaPicture);
    EXPECT_EQ(text.top, whole.top);
    EXPECT_EQ(text.bottom, picture.top);
    EXPECT_EQ(picture.bottom, whole.bottom);
    // A day or area that does not exist gives an empty rectangle, not an exception.
    EXPECT_TRUE(query->GetCellArea(31, frame, kCellAreaWhole).IsEmpty()) << "June has no 31st";
    EXPECT_TRUE(query->GetCellArea(2, frame, 19).IsEmpty()) << "no such area";
}

TEST(CalendarCellQuery, TheBackgroundOfAMarkedDayFillsOnlyItsCell)
{
    ScopedServers servers;
    std::unique_ptr<RComponentDocument> calendar = June(servers);
    auto object = calendar->GetInterface(kCalendarCellInterfaceId);
    auto& cells = dynamic_cast<RCalendarCellInterface&>(*object);
    auto marked = std::make_unique<RCellContents>();
    marked->flags = kCellMarkedFlag;
    cells.SetCellContents(5, std::move(marked));
    const std::unique_ptr<RCalendarQuery> query = cells.CreateQuery();

    // The scale is 0.025, which makes the page 252 by 216 pixels.
    const float scale = 36 / kInch;
    const RRealSize size = calendar->GetSize();
    // Each call starts with a fresh white image, so whatever is not white afterwards came from the
    // one background drawn.
    auto draw = [&](int day)
    {
        RBitmapImage image;
        image.Initialize(std::uint32_t(size.width * scale), std::uint32_t(size.height * scale), 24);
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        surface.SetFillColor(RColor(kColorWhite));
        surface.FillRectangle(
            RIntRect(0, 0, LONG(image.GetWidthInPixels()), LONG(image.GetHeightInPixels())));
        query->RenderCellBackground(surface, day, size, R2dTransform(scale, 0, 0, scale, 0, 0));
        // Detached before the image is handed back, as the surface was given its address.
        surface.ReleaseImage();
        return image;
    };
    auto at = [&](const RBitmapImage& image, const RRealPoint& point)
    { return image.GetPixelColor(std::uint32_t(point.x * scale), std::uint32_t(point.y * scale)); };

    // 5 and 6 June are a Wednesday and a Thursday, so the sixth is the neighbouring cell that a
    // fill spilling over to the right would reach first.
    const RRealRect fifth = query->GetCellArea(5, size, kCellAreaWhole);
    const RRealRect sixth = query->GetCellArea(6, size, kCellAreaWhole);
    const RBitmapImage markedDay = draw(5);
    EXPECT_NE(at(markedDay, fifth.GetCenterPoint()), RSolidColor(kColorWhite)) << "the mark fills the cell";
    EXPECT_EQ(at(markedDay, sixth.GetCenterPoint()), RSolidColor(kColorWhite)) << "only its own cell";
    const RBitmapImage plainDay = draw(6);
    EXPECT_EQ(at(plainDay, sixth.GetCenterPoint()), RSolidColor(kColorWhite));
    EXPECT_EQ(CountNonWhite(draw(31)), 0) << "a day the calendar does not show draws nothing";
    EXPECT_GT(CountNonWhite(plainDay), 0) << "the cell's frame";
}
} // namespace
