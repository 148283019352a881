/*
 * Checks static controls: how they fill their background, show a bitmap and report clicks. For the
 * background, the parent answers WM_CTLCOLORSTATIC in different ways and the test reads a pixel of
 * the label's own image. Images are swapped through messages, and clicks are looked for among the
 * commands the parent gets.
 */
#include "platform/gdi/Gdi.h"
#include "platform/window/WindowSurface.h"
#include "tests/platform/controls/ControlTestSupport.h"

#include <QImage>

using namespace control_test;

namespace
{
class Statics : public RControlFixture
{
};

TEST_F(Statics, BackgroundComesFromTheParentsColourAnswer)
{
    // The parent's own pixels are green; the static shows red, button face, or them.
    QImage* parentImage = GetWindowBackingImage(Parent());
    ASSERT_TRUE(parentImage);
    parentImage->fill(QColor(0, 200, 0));
    const HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    // A brush in the answer is used for the fill, a zero answer falls back to the button face
    // colour, and the hollow stock brush paints nothing, so the parent's green shows through.
    struct RCase
    {
        const char* name;
        HBRUSH answer;
        COLORREF shown;
    } const cases[] = {
        {"own brush", red, RGB(200, 0, 0)},
        {"no answer", HBRUSH(), GetSysColor(COLOR_BTNFACE)},
        {"hollow", static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), RGB(0, 200, 0)},
    };
    for (const RCase& c : cases)
    {
        std::vector<std::pair<WPARAM, LPARAM>> asked;
        // Set anew in each pass because the handler refers to that pass's case and list.
        On(Parent(), WM_CTLCOLORSTATIC,
           [&](HWND, WPARAM wParam, LPARAM lParam)
           {
               asked.emplace_back(wParam, lParam);
               return static_cast<LRESULT>(c.answer.id);
           });
        const HWND label = Make("Static", SS_LEFT, 100, RECT{20, 20, 80, 40});
        UpdateWindow(label);
        // One paint asks the parent exactly once, with a device context in wParam and the label in
        // lParam.
        ASSERT_EQ(asked.size(), 1u) << c.name;
        EXPECT_EQ(static_cast<std::uint32_t>(asked[0].second), label.id);
        EXPECT_NE(asked[0].first, 0u);
        const QImage* image = GetWindowBackingImage(label);
        const QRgb pixel = image->pixel(50, 15);
        EXPECT_EQ(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)), c.shown) << c.name;
        DestroyWindow(label);
    }
    DeleteObject(red);
}

TEST_F(Statics, ImagesAndClicks)
{
    const HWND picture = Make("Static", SS_BITMAP | SS_NOTIFY);
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const HBITMAP first = CreateBitmapFromImage(blue);
    const HBITMAP second = CreateBitmapFromImage(blue);
    EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(first.id)), 0);
    // Setting an image hands back the one it replaces, so a caller can delete it. Both bitmaps
    // stay the test's to delete.
    EXPECT_EQ(SendMessage(picture, STM_SETIMAGE, IMAGE_BITMAP, static_cast<LPARAM>(second.id)),
              static_cast<LRESULT>(first.id));
    EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), static_cast<LRESULT>(second.id));
    // The image is a bitmap, so asking for an icon finds none.
    EXPECT_EQ(SendMessage(picture, STM_GETIMAGE, IMAGE_ICON, 0), 0);
    UpdateWindow(picture);
    EXPECT_EQ(GetWindowBackingImage(picture)->pixel(1, 1), QColor(Qt::blue).rgb());
    EXPECT_EQ(SendMessage(picture, WM_GETDLGCODE, 0, 0), DLGC_STATIC);

    const HWND quiet = Make("Static", SS_LEFT, 101);
    // Both labels get the same clicks, but only the one with SS_NOTIFY tells its parent.
    for (const HWND label : {picture, quiet})
    {
        SendMessage(label, WM_LBUTTONDOWN, MK_LBUTTON, Point(2, 2));
        SendMessage(label, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(2, 2));
    }
    EXPECT_EQ(Commands(picture), (std::vector<WORD>{STN_CLICKED, STN_DBLCLK}));
    EXPECT_TRUE(Commands(quiet).empty());
    DeleteObject(first);
    DeleteObject(second);
}
} // namespace
