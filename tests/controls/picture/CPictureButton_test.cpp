/*
 * Checks buttons that load their pictures by id from a published skin: the three greys are
 * replaced by the system's 3D colours at load time, a missing picture makes the creation fail, and
 * a text button sizes itself to picture and caption. The fixture publishes one 15 x 15 picture
 * whose columns carry the greys, and creates the parent window. It also saves the system colours
 * before a test changes them and writes them back at the end.
 */
#include "controls/picture/CPictureButton.h"
#include "controls/picture/CPictureTextButton.h"

#include "platform/gdi/SysColors.h"
#include "platform/shell/CFrameWnd.h"
#include "tests/framework/controls/SkinTestSupport.h"

#include <gtest/gtest.h>

#include <array>

using namespace skin_test;

namespace
{
constexpr WORD kFace = 4201;
constexpr WORD kMissing = 4299;
constexpr COLORREF kMark = RGB(10, 20, 30);

// Columns 0-2 shadow, light and face greys; the rest a colour of its own.
COLORREF Greys(int x, int)
{
    switch (x)
    {
    case 0:
        return RGB(128, 128, 128);
    case 1:
        return RGB(223, 223, 223);
    case 2:
        return RGB(192, 192, 192);
    default:
        return kMark;
    }
}

COLORREF PixelOfBitmap(const CBitmap& bitmap, int x, int y)
{
    // GetPixel needs the bitmap selected into a device context. The previous object goes back in
    // before the context is deleted, so that the bitmap is free to be selected elsewhere again.
    const HDC memory = CreateCompatibleDC(HDC());
    const HGDIOBJ previous = SelectObject(memory, bitmap.m_hObject);
    const COLORREF colour = GetPixel(memory, x, y);
    SelectObject(memory, previous);
    DeleteDC(memory);
    return colour;
}

class CPictureButtonTest : public RSkinFixture
{
protected:
    CPictureButtonTest()
    {
        AddBitmap(kFace, Png(15, 15, Greys));
        Publish();
        m_parent.CreateEx(0, FrameWindowClass(), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 60, HWND(), HMENU());
        for (int i = 0; i < 3; ++i)
            m_saved[i] = GetSysColor(kIndices[i]);
    }
    ~CPictureButtonTest() override
    {
        // System colours outlive the fixture. Restoring them here also covers a test that an
        // ASSERT ends early.
        SetSysColors(3, kIndices.data(), m_saved.data());
        m_parent.DestroyWindow();
    }

    void SetThreeD(COLORREF shadow, COLORREF light, COLORREF face)
    {
        const std::array<COLORREF, 3> colours{shadow, light, face};
        SetSysColors(3, kIndices.data(), colours.data());
    }

    // The order shadow, light, face has to match the array in SetThreeD and the saved colours,
    // because SetSysColors pairs indices and colours by position.
    static constexpr std::array<int, 3> kIndices{COLOR_BTNSHADOW, COLOR_3DLIGHT, COLOR_BTNFACE};
    std::array<COLORREF, 3> m_saved{};
    CWnd m_parent;
};

TEST_F(CPictureButtonTest, GreysFollowTheThreeDColoursAndReloadTakesNewOnes)
{
    SetThreeD(RGB(100, 0, 0), RGB(0, 100, 0), RGB(0, 0, 100));
    // With a single picture id, all four bitmaps are expected to be filled from that picture, as
    // the loop below checks.
    CPictureButton button(kFace, 300);
    ASSERT_TRUE(button.Create(&m_parent));
    RECT client;
    button.GetClientRect(&client);
    EXPECT_EQ(client.right, 15);
    EXPECT_EQ(client.bottom, 15);
    for (const CBitmap* picture :
         {&button.m_bitmap, &button.m_bitmapSel, &button.m_bitmapFocus, &button.m_bitmapDisabled})
    {
        EXPECT_EQ(PixelOfBitmap(*picture, 0, 0), RGB(100, 0, 0));
        EXPECT_EQ(PixelOfBitmap(*picture, 1, 0), RGB(0, 100, 0));
        EXPECT_EQ(PixelOfBitmap(*picture, 2, 0), RGB(0, 0, 100));
        // Column 5 is none of the three greys, so it has to come through unchanged.
        EXPECT_EQ(PixelOfBitmap(*picture, 5, 0), kMark);
    }

    SetThreeD(RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9));
    // Loaded pictures keep their colours until they are loaded again.
    EXPECT_EQ(PixelOfBitmap(button.m_bitmap, 2, 0), RGB(0, 0, 100));
    // Reloading starts again from the greys of the picture: column 0 goes from (100, 0, 0) to the
    // new shadow (1, 2, 3).
    EXPECT_TRUE(button.ReloadPictures());
    EXPECT_EQ(PixelOfBitmap(button.m_bitmap, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(PixelOfBitmap(button.m_bitmapDisabled, 2, 0), RGB(7, 8, 9));
    button.DestroyWindow();
}

TEST_F(CPictureButtonTest, AMissingPictureFailsTheCreation)
{
    // Only the third id has no published picture, and it is the focus bitmap that must stay empty.
    CPictureButton button(kFace, kFace, kMissing, kFace, 301);
    EXPECT_FALSE(button.Create(&m_parent));
    EXPECT_FALSE(button.m_bitmapFocus.m_hObject);
    button.DestroyWindow();
}

TEST_F(CPictureButtonTest, ATextButtonIsWideEnoughForPictureAndCaption)
{
    CPictureTextButton button(kFace, 302);
    ASSERT_TRUE(button.Create(&m_parent));
    button.SetText("");
    RECT empty;
    button.GetClientRect(&empty);
    // An empty caption adds no width, so the button is exactly as wide as its picture.
    EXPECT_EQ(empty.right, 15);
    button.SetText("100%");
    RECT captioned;
    button.GetClientRect(&captioned);
    EXPECT_GT(captioned.right, 15);
    EXPECT_GE(captioned.bottom, 15);
    button.SetText("25%");
    RECT shorter;
    button.GetClientRect(&shorter);
    // Setting a shorter caption has to shrink the button again, so the width follows the current
    // text and not the widest one so far.
    EXPECT_LT(shorter.right, captioned.right);
    EXPECT_GT(shorter.right, 15);
    button.DestroyWindow();
}
} // namespace
