/*
 * Checks, pixel by pixel, how a colour button lays its colour over its face bitmap. The fixture
 * publishes a dialog template and four bitmaps of one plain colour each, one for every button
 * state, so a single pixel tells which face was drawn and whether the well covers it. Each test
 * creates the dialog, which attaches the button object, then loads the bitmaps, and only then sets
 * colours and reads pixels.
 */
#include "framework/controls/RBitmapColorButton.h"

#include "framework/controls/RBitmapBackDlg.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "tests/framework/controls/SkinTestSupport.h"

#include <gtest/gtest.h>

using namespace dialog_test;
using namespace skin_test;

namespace
{
constexpr UINT kTemplate = 4700;
constexpr int kButton = 470;
// The four face colours differ from each other and from the red and blue put in the well, so no
// pixel can be mistaken.
constexpr COLORREF kGrey = RGB(150, 150, 150);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kCyan = RGB(0, 200, 200);
constexpr COLORREF kYellow = RGB(220, 220, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

enum : WORD
{
    kUp = 4701,
    kDown,
    kFocus,
    kDisabled,
};

class RColorButtonDialog : public RBitmapBackDlg
{
public:
    RColorButtonDialog() : RBitmapBackDlg(kTemplate, kDefaultDialogBackground) {}
    RBitmapColorButton button;

protected:
    // Runs while the dialog is being created and ties the button object to its control; before
    // Create the button has no window.
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, kButton, button); }
};

class ColorButtonTest : public RSkinFixture
{
protected:
    // The template and the bitmaps are all added before Publish, and tests can create the dialog
    // only after it.
    ColorButtonTest()
    {
        DialogItemTemplate button = Item("Button", kButton, BS_OWNERDRAW);
        button.cy = 24;
        AddDialog(ResourceName::FromId(kTemplate), Dialog(WS_POPUP | WS_VISIBLE, {button}));
        AddBitmap(kUp, SolidPng(40, 20, kGrey));
        AddBitmap(kDown, SolidPng(40, 20, kGreen));
        AddBitmap(kFocus, SolidPng(40, 20, kCyan));
        AddBitmap(kDisabled, SolidPng(40, 20, kYellow));
        Publish();
    }

    // Pixel (x, y) of the face bitmap, centred on the button.
    static COLORREF FacePixel(CWnd& button, int x, int y)
    {
        RECT client;
        button.GetClientRect(&client);
        // The face measures 40 by 20. In a client area of 60 by 24 it starts at (10, 2), so face
        // pixel (0, 0) is read there.
        return PixelOf(button.m_hWnd, (client.right - 40) / 2 + x, (client.bottom - 20) / 2 + y);
    }
};

TEST_F(ColorButtonTest, TheWellShowsTheColour)
{
    const RECT well = RBitmapColorButton::kWell;
    // A gradient shows its first stop, blue, at both corners tested. Without a colour the grey
    // face shows through.
    const struct
    {
        const char* name;
        RColor color;
        COLORREF shown;
    } cases[] = {
        {"solid", RColor(RSolidColor(kRed)), kRed},
        {"gradient",
         RColor::Gradient(
             EGradientType::kLinear, 0.0f,
             {RGradientStop{0.0f, RSolidColor(kBlue)}, RGradientStop{1.0f, RSolidColor(kGreen)}}),
         kBlue},
        {"none", RColor(), kGrey},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        RColorButtonDialog dialog;
        ASSERT_TRUE(dialog.Create(kTemplate));
        RBitmapColorButton& button = dialog.button;
        ASSERT_TRUE(button.LoadBitmaps(kUp, kDown, kFocus, kDisabled));
        // Keeps the focus off the button; otherwise the focus face would appear and the grey
        // checks would fail.
        dialog.SetFocus();
        button.SetColor(test.color);
        EXPECT_EQ(FacePixel(button, well.left, well.top), test.shown);
        // The right and bottom edges of the well lie just outside it, so its last pixel is one
        // less in each direction.
        EXPECT_EQ(FacePixel(button, well.right - 1, well.bottom - 1), test.shown);
        EXPECT_EQ(FacePixel(button, well.left - 1, well.top), kGrey);
        EXPECT_EQ(FacePixel(button, well.right, well.bottom - 1), kGrey);
        dialog.DestroyWindow();
    }
}

TEST_F(ColorButtonTest, PressedTheWellMovesAndDisabledItIsGone)
{
    const RECT well = RBitmapColorButton::kWell;
    RColorButtonDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    RBitmapColorButton& button = dialog.button;
    ASSERT_TRUE(button.LoadBitmaps(kUp, kDown, kFocus, kDisabled));
    button.SetColor(RColor(RSolidColor(kRed)));
    RECT client;
    button.GetClientRect(&client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);

    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, centre);
    // Pressing shifts the well one pixel right and down. Its old corner shows the green face, and
    // (right, bottom), outside the well before, is now red.
    EXPECT_EQ(FacePixel(button, well.left, well.top), kGreen);
    EXPECT_EQ(FacePixel(button, well.left + 1, well.top + 1), kRed);
    EXPECT_EQ(FacePixel(button, well.right, well.bottom), kRed);
    button.SendMessage(WM_LBUTTONUP, 0, centre);
    // Released with the focus: the focus face around the colour.
    EXPECT_EQ(FacePixel(button, well.left, well.top), kRed);
    EXPECT_EQ(FacePixel(button, well.left - 1, well.top), kCyan);

    // Setting a colour on a visible button must redraw it without further help.
    button.SetColor(RColor(RSolidColor(kBlue)));
    EXPECT_EQ(FacePixel(button, well.left, well.top), kBlue);

    button.EnableWindow(FALSE);
    // Disabled, the face is drawn without the well, so yellow shows at the well's corner and in
    // the middle of the face.
    EXPECT_EQ(FacePixel(button, well.left, well.top), kYellow);
    EXPECT_EQ(FacePixel(button, 20, 10), kYellow);
    dialog.DestroyWindow();
}
} // namespace
