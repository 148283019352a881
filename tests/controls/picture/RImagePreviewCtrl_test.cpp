/*
 * Tests the preview of an image with a selection frame, first the two geometry functions alone and
 * then the live control. LayoutPreviewRect fits a picture into an area, and ClampPreviewFrame
 * brings a frame back over the picture. For the control, a dialog is created from a published
 * template and its static item is subclassed by the preview. The tests set an image, send keys or
 * mouse messages, and compare the tracker's rectangle, the selection and the painted pixels with
 * the image rectangle. The selection is held as fractions of the picture, which lets it survive a
 * change of size.
 */
#include "controls/picture/RImagePreviewCtrl.h"

#include "framework/core/ErrorCodes.h"
#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "platform/dialogs/CDialog.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/KeyState.h"
#include "tests/framework/controls/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace skin_test;
using namespace dialog_test;

namespace
{
constexpr WORD kTemplate = 4901;
constexpr WORD kPreview = 1000;
constexpr int kHandle = CRectTracker::kDefaultHandleSize;

TEST(PreviewLayout, PicturesFitTheirShapeCentredAndNeverPastTheirPixels)
{
    // The shape comes from the logical size: 2000 x 1000 scaled into 200 x 200 gives 200 x 100,
    // centred from (200 - 100) / 2 = 50. In the offset case the area is 100 x 50, so a square
    // picture takes 50 x 50 and starts at 5 + 25 = 30.
    const RIntRect square(0, 0, 200, 200);
    const struct
    {
        const char* what;
        RIntRect area;
        RRealSize logical;
        // A size of 0 x 0 sets no limit. Otherwise the picture is not enlarged past its pixels: 50
        // x 40 stays so and starts at 75, 80, while 500 x 400 is fitted down to 200 x 160.
        RIntSize pixels;
        RIntRect placed;
    } cases[] = {
        {"wide", square, RRealSize(2000, 1000), RIntSize(0, 0), RIntRect(0, 50, 200, 150)},
        {"tall", square, RRealSize(1000, 4000), RIntSize(0, 0), RIntRect(75, 0, 125, 200)},
        {"small bitmap kept", square, RRealSize(750, 600), RIntSize(50, 40), RIntRect(75, 80, 125, 120)},
        {"large bitmap fitted", square, RRealSize(750, 600), RIntSize(500, 400), RIntRect(0, 20, 200, 180)},
        {"a sliver shows 1 pixel", square, RRealSize(100000, 1), RIntSize(0, 0), RIntRect(0, 100, 200, 101)},
        {"no height", square, RRealSize(100, 0), RIntSize(0, 0), RIntRect(100, 100, 101, 101)},
        {"no area", RIntRect(10, 10, 10, 30), RRealSize(100, 100), RIntSize(0, 0), RIntRect(10, 20, 11, 21)},
        {"offset area", RIntRect(5, 5, 105, 55), RRealSize(100, 100), RIntSize(0, 0), RIntRect(30, 5, 80, 55)},
    };
    for (const auto& test : cases)
    {
        const RIntRect placed = LayoutPreviewRect(test.area, test.logical, test.pixels);
        EXPECT_EQ(std::tie(placed.left, placed.top, placed.right, placed.bottom),
                  std::tie(test.placed.left, test.placed.top, test.placed.right, test.placed.bottom))
            << test.what;
    }
}

TEST(PreviewLayout, TheFrameIsBroughtBackOverThePicture)
{
    const RIntRect image(10, 10, 110, 60);
    // The frame is cut to the picture first and then brought back to the minimum. {100, 55, 140,
    // 90} is cut to 10 x 5 at the lower right corner; the height is below 10, so the top moves up
    // from 55 to 50.
    const SIZE minimum{10, 10};
    const struct
    {
        RECT frame;
        RECT clamped;
    } cases[] = {
        {{0, 0, 5, 5}, {10, 10, 15, 15}},           // wholly up-left: moved in at its size
        {{200, 20, 230, 40}, {80, 20, 110, 40}},    // wholly right: moved left
        {{5, 20, 50, 40}, {10, 20, 50, 40}},        // the left edge cut back
        {{100, 55, 140, 90}, {100, 50, 110, 60}},   // right and bottom cut back, kept at the minimum
        {{105, 20, 140, 40}, {100, 20, 110, 40}},   // cut below the minimum width
        {{20, 20, 40, 40}, {20, 20, 40, 40}},       // inside: unchanged
    };
    for (const auto& test : cases)
    {
        const RECT clamped = ClampPreviewFrame(test.frame, image, minimum);
        EXPECT_EQ(std::tie(clamped.left, clamped.top, clamped.right, clamped.bottom),
                  std::tie(test.clamped.left, test.clamped.top, test.clamped.right, test.clamped.bottom))
            << test.frame.left << "," << test.frame.top;
    }
}

// A picture that cannot be drawn off screen: it throws there and paints red
// anywhere else.
class RNoOffscreenImage : public RImage
{
public:
    RRealSize GetSizeInLogicalUnits() const override { return RRealSize(1440, 1440); }
    void Render(RDrawingSurface& surface, const RIntRect& destination) override
    {
        // The type of the surface tells the two attempts apart. Throwing only off screen forces
        // the control to render a second time on a different surface, and the red shows that it
        // did.
        if (dynamic_cast<ROffscreenDrawingSurface*>(&surface) != nullptr)
            throw kMemory;
        surface.SetFillColor(RColor(RSolidColor(RGB(255, 0, 0))));
        surface.FillRectangle(destination);
    }
};

class ImagePreviewTest : public RSkinFixture
{
protected:
    ImagePreviewTest()
    {
        DialogItemTemplate area = Item("Static", kPreview, 0);
        area.x = 0;
        area.y = 0;
        area.cx = 150;
        area.cy = 150;
        AddDialog(ResourceName::FromId(kTemplate), Dialog(WS_POPUP | WS_VISIBLE, {area}));
        Publish();
        EXPECT_TRUE(dialog.Create(kTemplate));
        // The static item must exist before it can be taken over, so the template is published and
        // the dialog created first.
        EXPECT_TRUE(preview.SubclassDlgItem(kPreview, &dialog));
        picture.Initialize(80, 40, 24);
        for (std::uint32_t y = 0; y < 40; ++y)
            for (std::uint32_t x = 0; x < 80; ++x)
                picture.SetPixelColor(x, y, RSolidColor(0, 0, 200));
    }
    ~ImagePreviewTest() override
    {
        // The key states are not part of the fixture, so they are reset here to keep a held Shift
        // out of later tests.
        ResetKeyStates();
        dialog.DestroyWindow();
    }

    void Press(UINT key, bool shift)
    {
        // The key message carries only the key itself, so Shift has to be set before it is handled
        // and released afterwards.
        SetKeyDown(VK_SHIFT, shift);
        MSG message{};
        message.hwnd = preview.GetSafeHwnd();
        message.message = WM_KEYDOWN;
        message.wParam = key;
        // The message goes straight to PreTranslateMessage without a message loop. True means the
        // control used up the key, and that is expected even when the frame cannot move any
        // further.
        EXPECT_TRUE(preview.PreTranslateMessage(&message));
        SetKeyDown(VK_SHIFT, false);
    }

    // The tracker's rectangle has the same coordinates as GetImageRect, so the edges of the two
    // can be compared directly.
    RECT Frame() const { return preview.GetTracker().m_rect; }

    CDialog dialog;
    RImagePreviewCtrl preview;
    RBitmapImage picture;
};

TEST_F(ImagePreviewTest, ThePictureIsDrawnFittedOnTheFaceColour)
{
    preview.SetImage(&picture, true);
    const RIntRect placed = preview.GetImageRect();
    RECT client{};
    preview.GetClientRect(&client);
    // 80 x 40 pixels in a square less the handles: kept at its own size.
    EXPECT_EQ(placed.Width(), 80);
    EXPECT_EQ(placed.Height(), 40);
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), placed.left + 5, placed.top + 5), RGB(0, 0, 200));
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), 1, 1), GetSysColor(COLOR_BTNFACE));
    // Without the frame nothing is drawn around the picture.
    EXPECT_FALSE(preview.IsSelectionFrameEnabled());
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), placed.left - 1, placed.top - 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ImagePreviewTest, ArrowsMoveTheFrameAndShiftArrowsResizeItWithinThePicture)
{
    preview.SetImage(&picture, true);
    preview.EnableSelectionFrame(true);
    const RIntRect image = preview.GetImageRect();
    EXPECT_EQ(Frame().left, image.left);
    EXPECT_EQ(Frame().right, image.right);
    // The frame starts over the whole picture and has no room to the left, so the move must
    // neither shift nor shrink it.
    Press(VK_LEFT, false);
    EXPECT_EQ(Frame().left, image.left);
    EXPECT_EQ(Frame().right, image.right);
    // Narrower first, then widened again one pixel at a time up to the edge.
    for (int i = 0; i < 3; ++i)
        Press(VK_LEFT, true);
    // Three steps take 3 pixels off the right edge and one step back leaves 2. Of the next five
    // only two have an effect, as the frame stops at the edge of the picture.
    EXPECT_EQ(Frame().right, image.right - 3);
    Press(VK_RIGHT, true);
    EXPECT_EQ(Frame().right, image.right - 2);
    for (int i = 0; i < 5; ++i)
        Press(VK_RIGHT, true);
    EXPECT_EQ(Frame().right, image.right);
    Press(VK_DOWN, true);
    EXPECT_EQ(Frame().bottom, image.bottom);
    // A tracker on the control draws its frame in black.
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), image.left - 1, image.top - 1), RGB(0, 0, 0));
    const RPreviewSelection selection = preview.GetSelection();
    // The selection is a fraction of the picture, so a frame over all of it gives x = 0 and width
    // = 1.
    EXPECT_FLOAT_EQ(selection.x, 0);
    EXPECT_FLOAT_EQ(selection.width, 1);
}

TEST_F(ImagePreviewTest, TheFrameStaysOnItsPartOfThePictureAcrossALayout)
{
    // This picture is larger than the control, so its drawn size follows the control. The 80 x 40
    // picture would stay at its own size and the layout would not change.
    picture.Initialize(400, 200, 24);
    preview.SetImage(&picture, true);
    preview.EnableSelectionFrame(true);
    // Ten pixels narrower and then six to the right leaves gaps of 6 pixels on the left and 4 on
    // the right, so both position and width have something to lose.
    for (int i = 0; i < 10; ++i)
        Press(VK_LEFT, true);
    for (int i = 0; i < 6; ++i)
        Press(VK_RIGHT, false);
    const RPreviewSelection before = preview.GetSelection();
    const RIntRect oldImage = preview.GetImageRect();
    preview.SetWindowPos(nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER);
    // With false the frame is placed again from its fractions; the call with true further down
    // puts it back over the whole picture.
    preview.LayoutImage(false);
    const RIntRect image = preview.GetImageRect();
    EXPECT_GT(image.Width(), oldImage.Width());
    const float width = float(image.Width());
    // Frame edges are whole pixels, so the fractions can differ by rounding; 1.5 pixels of the new
    // width are allowed.
    EXPECT_NEAR(float(Frame().left - image.left) / width, before.x, 1.5f / width);
    EXPECT_NEAR(float(Frame().right - Frame().left) / width, before.width, 1.5f / width);
    preview.LayoutImage(true);
    EXPECT_EQ(Frame().left, image.left);
    EXPECT_EQ(Frame().right, image.right);
}

TEST_F(ImagePreviewTest, TheMouseResizesTheFrameThroughItsHandle)
{
    preview.SetImage(&picture, true);
    preview.EnableSelectionFrame(true);
    const RIntRect image = preview.GetImageRect();
    // The right handle lies just outside the frame, at its middle.
    const POINT handle{image.right + kHandle / 2, (image.top + image.bottom) / 2};
    // Each message is finished before the next is sent, so the drag has to carry on from one
    // message to another and cannot wait in a loop inside the button press.
    preview.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(handle.x, handle.y));
    EXPECT_EQ(::GetFocus(), preview.GetSafeHwnd());
    EXPECT_EQ(preview.GetTracker().m_nStyle, RImagePreviewCtrl::kFocusedTrackerStyle);
    preview.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(handle.x - 20, handle.y));
    preview.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(handle.x - 20, handle.y));
    EXPECT_EQ(Frame().right, image.right - 20);
    // The picture is 80 pixels wide here, so a frame 20 pixels narrower selects 60 / 80 = 0.75 of
    // it.
    EXPECT_NEAR(preview.GetSelection().width, float(image.Width() - 20) / float(image.Width()), 1e-5);
    // Dragged past the picture, the frame is cut back to it.
    const POINT middle{image.left + 10, image.top + 10};
    // A press inside the frame moves it as a whole. The frame reaches from 0 to 60 within the
    // picture, and 60 pixels further it would end at 120, so it is cut back to 80. The release
    // alone carries the final position, without a mouse move before it.
    preview.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
    preview.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(middle.x + 60, middle.y));
    EXPECT_EQ(Frame().right, image.right);
}

TEST_F(ImagePreviewTest, AFailingOffscreenPaintDrawsDirectly)
{
    RNoOffscreenImage image;
    preview.SetImage(&image, true);
    const RIntRect placed = preview.GetImageRect();
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), (placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2),
              RGB(255, 0, 0));
    // The fallback has to paint the background too, not just the picture.
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), 1, 1), GetSysColor(COLOR_BTNFACE));
}
} // namespace
