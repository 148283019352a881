// A picture turns with its frame by quarter turns, as in a turned cell of a
// photo sheet: its top-left corner lands where the frame's top-left corner
// goes, not stretched upright over the turned frame.
#include "framework/components/interfaces/RImageInterface.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace
{

constexpr float kQuarterTurn = 1.57079633f;

TEST(ImageTurning, APictureTurnsWithItsFrameByQuarterTurns)
{
    ScopedServers servers;
    ASSERT_GT(servers.Loaded(), 0);
    // A 2 x 1 inch frame holding a white picture with a black top-left quarter.
    std::unique_ptr<RComponentDocument> component = servers.Make("Image", 2880, 1440);
    ASSERT_NE(component, nullptr);
    RBitmapImage picture;
    picture.Initialize(200, 100, 24);
    for (std::uint32_t y = 0; y < 25; ++y)
        for (std::uint32_t x = 0; x < 50; ++x)
            picture.SetPixelColor(x, y, RSolidColor(kColorBlack));
    auto access = component->GetInterface(kImageInterfaceId);
    dynamic_cast<RImageInterface&>(*access).SetImage(picture);

    for (int turns = 0; turns < 4; ++turns)
    {
        // At 72 dpi, turned about the frame's centre, which lands at (150, 150).
        R2dTransform transform;
        transform.PostScale(0.05f, 0.05f);
        transform.PostTranslate(-72, -36);
        transform.PostRotateAboutPoint(0, 0, float(turns) * kQuarterTurn);
        transform.PostTranslate(150, 150);
        RBitmapImage page;
        page.Initialize(300, 300, 24);
        {
            ROffscreenDrawingSurface surface;
            surface.SetImage(&page);
            component->Render(surface, transform, RIntRect(0, 0, 300, 300), component->GetSize());
            surface.ReleaseImage();
        }
        const auto at = [&](float x, float y)
        {
            const RIntPoint point(RRealPoint(x, y) * transform);
            return page.GetPixelColor(std::uint32_t(point.x), std::uint32_t(point.y));
        };
        // The middle of the picture's black quarter and of its far corner's.
        EXPECT_EQ(at(360, 180), RSolidColor(kColorBlack)) << turns;
        EXPECT_EQ(at(2520, 1260), RSolidColor(kColorWhite)) << turns;
        EXPECT_EQ(at(2520, 180), RSolidColor(kColorWhite)) << turns;
    }
}

} // namespace
