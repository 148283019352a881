/*
 * Checks a control that shows a picture from the skin in plain, disabled and transparent form,
 * pixel by pixel. The fixture publishes two generated pictures, and Make creates the control and
 * loads one of them. Paint then lays white under the control, has it draw over that, and returns
 * what is on screen. Since the generating functions are also the expected values, a test can tell
 * for each pixel whether the picture or the background shows.
 */
#include "controls/picture/CPictureCtrl.h"

#include "platform/gdi/GdiClasses.h"
#include "platform/shell/CFrameWnd.h"
#include "tests/framework/controls/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skin_test;

namespace
{
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kFigure = RGB(0, 0, 255);
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr WORD kQuarters = 4101;
constexpr WORD kRinged = 4102;
constexpr WORD kMissing = 4199;

// Four colours split at x = 4 and y = 3, so a shifted or mirrored copy would show; (5, 1), for
// example, is RGB(10, 200, 10).
COLORREF Quarter(int x, int y)
{
    return y < 3 ? (x < 4 ? RGB(200, 10, 10) : RGB(10, 200, 10)) : (x < 4 ? RGB(10, 10, 200) : RGB(200, 200, 10));
}

// 11 x 11: key colour round the edge and in a ring at 3 and 7 inside the
// figure, which closes the centre off from the rest of the figure.
bool OnRing(int x, int y, int at, int to)
{
    // Tests the outline of a square whose corners are (at, at) and (to, to), both included. With 3
    // and 7, (5, 3) is on the ring and (5, 5) is not.
    return ((x == at || x == to) && y >= at && y <= to) || ((y == at || y == to) && x >= at && x <= to);
}
COLORREF Ringed(int x, int y)
{
    return OnRing(x, y, 0, 10) || OnRing(x, y, 3, 7) ? kKey : kFigure;
}

class CPictureCtrlTest : public RSkinFixture
{
protected:
    CPictureCtrlTest()
    {
        AddBitmap(kQuarters, Png(8, 6, Quarter));
        AddBitmap(kRinged, Png(11, 11, Ringed));
        Publish();
        m_parent.CreateEx(0, FrameWindowClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), HMENU());
    }
    ~CPictureCtrlTest() override
    {
        m_picture.DestroyWindow();
        m_parent.DestroyWindow();
    }

    void Make(UINT bitmapId)
    {
        ASSERT_TRUE(m_picture.Create("", WS_CHILD | WS_VISIBLE, RECT{5, 5, 40, 40}, &m_parent, 300));
        // True is expected for a missing id as well, because the test of the missing bitmap also
        // comes through here.
        EXPECT_TRUE(m_picture.SetBitmap(bitmapId));
    }
    // Lays a known background under the control, then lets it paint.
    std::vector<COLORREF> Paint(int width, int height)
    {
        const HDC dc = GetDC(m_picture);
        const RECT all{0, 0, 60, 60};
        const HBRUSH brush = CreateSolidBrush(kBack);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        ReleaseDC(m_picture, dc);
        // FALSE asks for no background erase, so the white stays wherever the control itself draws
        // nothing.
        m_picture.Invalidate(FALSE);
        std::vector<COLORREF> pixels;
        // Pixels are stored row by row, so (x, y) is found at y * width + x.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(PixelOf(m_picture, x, y));
        return pixels;
    }

    CWnd m_parent;
    CPictureCtrl m_picture;
};

TEST_F(CPictureCtrlTest, TakesThePictureSizeAndCopiesItExactly)
{
    Make(kQuarters);
    RECT client;
    m_picture.GetClientRect(&client);
    EXPECT_EQ(client.right, 8);
    EXPECT_EQ(client.bottom, 6);
    EXPECT_EQ(m_picture.GetPictureRect().right, 8);
    const auto pixels = Paint(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pixels[y * 8 + x], Quarter(x, y)) << x << "," << y;
}

TEST_F(CPictureCtrlTest, AMissingBitmapLeavesNoPictureAndDrawsNothing)
{
    Make(kMissing);
    EXPECT_EQ(m_picture.GetPicture().id, 0u);
    for (COLORREF pixel : Paint(8, 6))
        EXPECT_EQ(pixel, kBack);
}

TEST_F(CPictureCtrlTest, AFailedCopyDrawsNothingInsteadOfLeavingThePaint)
{
    Make(kQuarters);
    // A picture that can no longer be selected makes the copy fail.
    DeleteObject(m_picture.GetPicture());
    std::vector<COLORREF> pixels;
    // The deleted picture must neither raise an exception out of the paint nor leave anything
    // drawn.
    EXPECT_NO_THROW(pixels = Paint(8, 6));
    for (COLORREF pixel : pixels)
        EXPECT_EQ(pixel, kBack);
    // After a missing id the control holds no picture, so the handle deleted above is gone from it
    // before the fixture destroys the window.
    m_picture.SetBitmap(kMissing);
}

TEST_F(CPictureCtrlTest, DisabledDrawsEveryOtherPixelInACheckerboard)
{
    Make(kQuarters);
    m_picture.EnableWindow(FALSE);
    const auto pixels = Paint(8, 6);
    // Tells whether the picture shows at a pixel, and also fails on any colour that is neither
    // picture nor background. This works because none of the four picture colours is white.
    const auto drawn = [&](int x, int y)
    {
        const COLORREF pixel = pixels[y * 8 + x];
        EXPECT_TRUE(pixel == Quarter(x, y) || pixel == kBack) << x << "," << y;
        return pixel == Quarter(x, y);
    };
    // Which half of the checkerboard is drawn is left open: the corner decides. If (0, 0) is
    // drawn, (1, 0) with the odd sum 1 must be background and (1, 1) must be drawn.
    const bool first = drawn(0, 0);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(drawn(x, y), ((x + y) % 2 == 0) == first) << x << "," << y;
}

TEST_F(CPictureCtrlTest, TransparentLeavesTheSurroundingsAndStopsAtTheKeyColour)
{
    Make(kRinged);
    m_picture.SetTransparent(TRUE);
    const auto pixels = Paint(11, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
        {
            const COLORREF pixel = pixels[y * 11 + x];
            // Key pixels are sorted out first, so the branches below see figure pixels only. (5,
            // 5) inside the inner ring must show the figure colour, while (1, 1), the same colour
            // in the source, must not.
            if (Ringed(x, y) == kKey)
                EXPECT_EQ(pixel, kBack) << x << "," << y;
            else if (x > 3 && x < 7 && y > 3 && y < 7)
                EXPECT_EQ(pixel, kFigure) << x << "," << y;
            else // the fill did not get past the inner ring
                EXPECT_NE(pixel, kFigure) << x << "," << y;
        }
}

TEST_F(CPictureCtrlTest, ATransparentPictureDrawsTheSameEveryTime)
{
    Make(kRinged);
    m_picture.SetTransparent(TRUE);
    // Each paint starts from fresh white, so a difference could only come from something an
    // earlier paint changed in the control or its picture.
    const auto first = Paint(11, 11);
    EXPECT_EQ(Paint(11, 11), first);
    EXPECT_EQ(Paint(11, 11), first);
}
} // namespace
