// The preview control draws an image component through the component, so
// the component's soft effects show.
#include "controls/picture/RImagePreviewCtrl.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/images/RBitmapImage.h"
#include "platform/gdi/SysColors.h"
#include "tests/components/ServerTestSupport.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <gtest/gtest.h>

namespace
{
// UpdateWindow carries out pending painting first, so that the pixel read shows the current state
// and not what was there before the last change.
COLORREF PixelOf(HWND window, int x, int y)
{
    UpdateWindow(window);
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

// Puts a preview control in a visible popup and prepares an image component holding a plain yellow
// picture, so that a dark pixel beside the picture can only come from what is drawn around it.
class ImagePreviewComponentTest : public testing::Test
{
protected:
    ImagePreviewComponentTest()
    {
        RegisterControlClasses();
        EXPECT_TRUE(window.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 240, 240, HWND(), HMENU()));
        EXPECT_TRUE(preview.Create("", WS_CHILD | WS_VISIBLE, RECT{0, 0, 220, 220}, &window, 1000));
        image = servers.Make("Image", 1440, 1440);
        RBitmapImage picture;
        picture.Initialize(400, 400, 24);
        for (std::uint32_t y = 0; y < 400; ++y)
            for (std::uint32_t x = 0; x < 400; ++x)
                picture.SetPixelColor(x, y, RSolidColor(250, 250, 0));
        std::unique_ptr<RInterface> object = image->GetInterface(kImageInterfaceId);
        // The cast is to a reference, so a wrong interface throws instead of giving a null
        // pointer.
        dynamic_cast<RImageInterface&>(*object).SetImage(picture);
    }
    ~ImagePreviewComponentTest() override
    {
        // The child goes first, since destroying the parent window would take it along.
        preview.DestroyWindow();
        window.DestroyWindow();
    }

    // The darkest pixel outside the picture's own rectangle.
    int DarkestAround()
    {
        const RIntRect placed = preview.GetImageRect();
        RECT client{};
        preview.GetClientRect(&client);
        // Stays at 255 if the picture leaves no room around it.
        int darkest = 255;
        // Only every second pixel is read on each axis, and only its red part, which is what the
        // test compares with the button face.
        for (int y = 0; y < client.bottom; y += 2)
            for (int x = 0; x < client.right; x += 2)
                if (x < placed.left || x >= placed.right || y < placed.top || y >= placed.bottom)
                    darkest = std::min<int>(darkest, GetRValue(PixelOf(preview.GetSafeHwnd(), x, y)));
        return darkest;
    }

    // Declared before the image so that it is destroyed after it.
    ScopedServers servers;
    CWnd window;
    RImagePreviewCtrl preview;
    std::unique_ptr<RComponentDocument> image;
};

TEST_F(ImagePreviewComponentTest, TheComponentsShadowShows)
{
    preview.SetImageComponent(image.get(), true);
    const RIntRect placed = preview.GetImageRect();
    ASSERT_GT(placed.Width(), 10);
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), placed.left + placed.Width() / 2, placed.top + placed.Height() / 2),
              RGB(250, 250, 0));
    const int face = GetRValue(GetSysColor(COLOR_BTNFACE));
    // Before the shadow is on, nothing around the picture is darker than the background.
    EXPECT_EQ(DarkestAround(), face);

    RSoftShadowSettings shadow;
    shadow.on = true;
    shadow.opacity = 1.0f;
    shadow.softness = 0.0f;
    image->SetShadowSettings(shadow);
    // The component is handed over again after its settings change, and the surroundings must then
    // be clearly darker, by more than 40 levels.
    preview.SetImageComponent(image.get(), false);
    EXPECT_LT(DarkestAround(), face - 40);
}
} // namespace
