/*
 * Checks where a preview control places its bitmap and what it paints. A bitmap handed to
 * SetPreviewBitmap gets a rectangle inside the client area, and DrawCtrl paints that rectangle
 * over the button face colour as long as drawing is enabled. The control is a real 100 by 100
 * window, and the expected numbers depend on that size.
 */
#include "framework/printing/RPreviewCtrl.h"

#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/gdi/SysColors.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kPreviewClass = "PreviewCtrlTest";

class PreviewCtrlTest : public testing::Test
{
protected:
    PreviewCtrlTest()
    {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = DefWindowProc;
        windowClass.lpszClassName = kPreviewClass;
        RegisterClass(&windowClass);
        m_Control.CreateEx(0, kPreviewClass, "", WS_POPUP, 0, 0, 100, 100, HWND(), HMENU());
    }

    static RBitmapImage Filled(std::uint32_t width, std::uint32_t height, RSolidColor color)
    {
        RBitmapImage image;
        image.Initialize(width, height, 24);
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                image.SetPixelColor(x, y, color);
        return image;
    }

    RPreviewCtrl m_Control;
};

TEST_F(PreviewCtrlTest, TheBitmapIsFittedAndCentred)
{
    ASSERT_TRUE(m_Control.GetSafeHwnd());
    // One scale serves both directions, and the space left over is halved. 200 x 100 shrinks to
    // 100 x 50 and starts at y 25; 50 x 200 shrinks to 25 x 100, where the spare 75 gives 37.5,
    // rounded down to 37.
    const struct
    {
        std::uint32_t width, height;
        RIntRect place;
    } cases[] = {
        {200, 100, RIntRect(0, 25, 100, 75)},  // shrunk to the width
        {50, 200, RIntRect(37, 0, 62, 100)},   // shrunk to the height
        {40, 20, RIntRect(30, 40, 70, 60)},    // a small one is not enlarged
    };
    for (const auto& c : cases)
    {
        RBitmapImage bitmap = Filled(c.width, c.height, RSolidColor(kColorBlack));
        m_Control.SetPreviewBitmap(&bitmap, 0);
        EXPECT_EQ(m_Control.GetPreviewImageRect(), c.place) << c.width << "x" << c.height;
    }
    // Taking the bitmap away must also reset the rectangle, not keep the last placement.
    m_Control.SetPreviewBitmap(nullptr, 0);
    EXPECT_EQ(m_Control.GetPreviewImageRect(), RIntRect());
}

TEST_F(PreviewCtrlTest, DrawingShowsTheBitmapOnlyWhileItIsOn)
{
    RBitmapImage bitmap = Filled(40, 20, RSolidColor(255, 0, 0));
    m_Control.SetPreviewBitmap(&bitmap, 0);
    const RSolidColor face(GetSysColor(COLOR_BTNFACE));
    const struct
    {
        bool enabled;
        RSolidColor centre;
    } cases[] = {{true, RSolidColor(255, 0, 0)}, {false, face}};
    for (const auto& c : cases)
    {
        c.enabled ? m_Control.EnableDrawing() : m_Control.DisableDrawing();
        RBitmapImage target;
        target.Initialize(100, 100, 24);
        ROffscreenDrawingSurface surface;
        surface.SetImage(&target);
        m_Control.DrawCtrl(surface);
        surface.ReleaseImage();
        // The 40 x 20 bitmap lies at (30, 40) to (70, 60), so the centre is inside it and (5, 5)
        // is background in both rounds.
        EXPECT_EQ(target.GetPixelColor(50, 50), c.centre) << c.enabled;
        EXPECT_EQ(target.GetPixelColor(5, 5), face) << c.enabled;
    }
}

} // namespace
