/*
 * Checks that headline and text components turn with their frame. Each one is drawn upright and
 * then a quarter turn either way, and the bounds of its ink are compared: what was wide must
 * become tall, stay within the turned frame and keep its length.
 */
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "tests/components/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{

constexpr float kQuarterTurn = 1.57079633f;

// Where ink landed: the bounds of the pixels that are not white.
struct RInk
{
    // The starting bounds are inverted so that the first inked pixel replaces all four. If nothing
    // was drawn, right stays at -1, which callers test before using the sizes.
    int left = 1 << 20;
    int top = 1 << 20;
    int right = -1;
    int bottom = -1;
    // Both edges are inked pixels, hence the 1: from 10 to 12 is 3 pixels.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// The 4 x 1 inch component drawn at 72 dpi with its centre at (150, 150) of
// a white 300 x 300 bitmap, turned about its centre.
RInk InkOf(const RComponentDocument& component, float turn)
{
    RBitmapImage image;
    image.Initialize(300, 300, 24);
    {
        ROffscreenDrawingSurface surface;
        surface.SetImage(&image);
        R2dTransform transform;
        // Order matters: 0.05 is 72 / 1440 and makes the frame 288 by 72, the shift puts its
        // centre on the origin, and only then does the turn leave the centre in place. Upright,
        // the top-left corner goes from (0, 0) to (-144, -36) and ends at (6, 114).
        transform.PostScale(0.05f, 0.05f);
        transform.PostTranslate(-144, -36);
        transform.PostRotateAboutPoint(0, 0, turn);
        transform.PostTranslate(150, 150);
        component.Render(surface, transform, RIntRect(0, 0, 300, 300), component.GetSize());
        surface.ReleaseImage();
    }
    RInk ink;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (image.GetPixelColor(std::uint32_t(x), std::uint32_t(y)) != RSolidColor(kColorWhite))
            {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(TextTurning, HeadlinesAndTextTurnWithTheirFrame)
{
    ScopedServers servers;
    ASSERT_GT(servers.Loaded(), 0);
    const struct
    {
        const char* type;
        // Writing differs by type, since a headline's new text also needs ApplyChanges().
        std::function<void(RComponentDocument&)> write;
    } cases[] = {
        {"Headline",
         [](RComponentDocument& c)
         {
             auto face = c.GetInterface(kHeadlineInterfaceId);
             static_cast<RHeadlineInterface&>(*face).SetText("WWWWWWWW");
             static_cast<RHeadlineInterface&>(*face).ApplyChanges();
         }},
        {"Text",
         [](RComponentDocument& c)
         {
             auto body = c.GetInterface(kTextInterfaceId);
             static_cast<RTextInterface&>(*body).SetText("WWWWWWWWWWWWWWWWWWWW", 0);
         }},
    };
    for (const auto& c : cases)
    {
        auto component = servers.Make(c.type, 4 * 1440, 1440);
        ASSERT_NE(component, nullptr) << c.type;
        c.write(*component);
        const RInk upright = InkOf(*component, 0);
        ASSERT_GT(upright.right, 0) << c.type;
        // The ink must be clearly wider than tall, or a drawing that failed to turn could not be
        // told from one that did.
        EXPECT_GT(upright.Width(), 2 * upright.Height()) << c.type;

        for (const float turn : {kQuarterTurn, -kQuarterTurn})
        {
            const RInk turned = InkOf(*component, turn);
            ASSERT_GT(turned.right, 0) << c.type << " " << turn;
            EXPECT_GT(turned.Height(), 2 * turned.Width()) << c.type << " " << turn;
            // Inside the turned frame: 72 wide, 288 tall about the centre.
            EXPECT_GE(turned.left, 150 - 37) << c.type << " " << turn;
            // Half the turned frame's width is 36, and one more pixel is allowed for edges, so ink
            // may span 113 to 187. Vertically, 144 plus one gives 5 to 295.
            EXPECT_LE(turned.right, 150 + 37) << c.type << " " << turn;
            EXPECT_GE(turned.top, 150 - 145) << c.type << " " << turn;
            EXPECT_LE(turned.bottom, 150 + 145) << c.type << " " << turn;
            // The same run of text, only turned.
            EXPECT_NEAR(turned.Height(), upright.Width(), 3) << c.type << " " << turn;
        }
    }
}

} // namespace
