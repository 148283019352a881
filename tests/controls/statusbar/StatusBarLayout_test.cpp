#include "controls/statusbar/CPictureStatusBar.h"
#include "controls/statusbar/StatusBarLayout.h"

#include <gtest/gtest.h>

namespace
{
struct RLayoutCase
{
    const char* name;
    int clientWidth;
    RECT pane0;
    RECT pane1;
    int gap;
    int widthA, widthB, widthC, widthZoom;
    int xA, xB, xC, xZoom, pane0Width;
};

const RLayoutCase kCases[] = {
    // Room enough: B centred (200 - 15 / 2 = 193), zoom at pane 1's right end.
    {"wide", 400, {0, 2, 300, 20}, {302, 2, 390, 20}, 2, 15, 15, 15, 40, 176, 193, 210, 348, 174},
    // Pane 0 is shorter than the room left of A: it keeps its own end plus the gap.
    {"short pane 0", 400, {0, 2, 100, 20}, {302, 2, 390, 20}, 2, 15, 15, 15, 40, 176, 193, 210, 348, 102},
    // An odd width and odd B: integer halves.
    {"odd", 401, {0, 2, 300, 20}, {302, 2, 391, 20}, 3, 16, 17, 18, 40, 173, 192, 212, 348, 170},
    // The group would run into the zoom button: pushed left until C's end
    // meets the zoom button's left edge less the gap.
    {"narrow", 200, {0, 2, 90, 20}, {92, 2, 190, 20}, 2, 15, 15, 15, 70, 69, 86, 103, 118, 67},
    // Pushed past the left edge: pane 0 has no room and takes width 0.
    {"crowded", 80, {0, 2, 20, 20}, {22, 2, 78, 20}, 2, 15, 15, 15, 50, -23, -6, 11, 26, 0},
};

TEST(StatusBarLayout, PlacesTheButtonsAndEndsPaneZeroBeforeThem)
{
    for (const RLayoutCase& test : kCases)
    {
        SCOPED_TRACE(test.name);
        RStatusBarLayoutInput input;
        input.client = {0, 0, test.clientWidth, 24};
        input.pane0 = test.pane0;
        input.pane1 = test.pane1;
        input.gap = test.gap;
        input.widthA = test.widthA;
        input.widthB = test.widthB;
        input.widthC = test.widthC;
        input.widthZoom = test.widthZoom;
        const RStatusBarLayout layout = ComputeStatusBarLayout(input);
        EXPECT_EQ(layout.xA, test.xA);
        EXPECT_EQ(layout.xB, test.xB);
        EXPECT_EQ(layout.xC, test.xC);
        EXPECT_EQ(layout.xZoom, test.xZoom);
        EXPECT_EQ(layout.pane0Width, test.pane0Width);
        // Never past the zoom button, never past A, never negative.
        EXPECT_LE(layout.xC + test.widthC, layout.xZoom);
        EXPECT_LE(test.pane0.left + layout.pane0Width, std::max(test.pane0.left, layout.xA - test.gap));
        EXPECT_GE(layout.pane0Width, 0);
    }
}

TEST(StatusBarLayout, TheZoomCaptionIsTheRoundedPercentage)
{
    const struct
    {
        float zoom;
        const char* caption;
    } cases[] = {{0.25f, "25%"}, {0.5f, "50%"},   {1.0f, "100%"},  {1.5f, "150%"},
                 {0.05f, " 5%"}, {0.333f, "33%"}, {0.335f, "34%"}, {4.0f, "400%"}};
    for (const auto& test : cases)
        EXPECT_EQ(FormatZoomCaption(test.zoom), test.caption) << test.zoom;
}
} // namespace
