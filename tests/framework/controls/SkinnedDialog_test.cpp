/*
 * Creates real skinned dialogs from a resource library built in memory and judges them by the
 * pixels they paint. The fixture constructor collects the template, bitmaps and font strings;
 * Publish must then run before a dialog is created from them. RSkinDialog binds its three controls
 * through data exchange and records the notices they send. Most state bitmaps are one solid
 * colour, so a single centre pixel tells which bitmap a button chose. The flyover tests also
 * follow mouse capture and the order of enter and leave notices.
 */
#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"
#include "framework/controls/RFlyoverButton.h"
#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/gdi/SysColors.h"
#include "tests/framework/controls/SkinTestSupport.h"

#include <string>
#include <tuple>
#include <vector>

using namespace dialog_test;
using namespace skin_test;

namespace
{
constexpr UINT kTemplate = 3000;
constexpr int kLabel = 201;
constexpr int kButton = 202;
constexpr int kFlyover = 203;
constexpr UINT kOtherBackground = 3100;
constexpr UINT kMissingBackground = 3199;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kKey = RGB(255, 0, 255);

enum : WORD
{
    // Ids run on from 3201, so kKeyed is 3207. Keep 3299 unused: a test relies on it having no
    // bitmap.
    kUp = 3201,
    kDown,
    kFocus,
    kLit,
    kDisabled,
    kState,
    kKeyed,
};

// The default background: 4 x 4 pixels in four 2 x 2 quarters.
COLORREF Quarter(int x, int y)
{
    // The pattern repeats every 4 pixels from the client origin. For (5, 2), 5 % 4 is 1 and 2 % 4
    // is 2, so it is the lower left quarter, RGB(10, 10, 200).
    const bool left = x % 4 < 2;
    const bool top = y % 4 < 2;
    return top ? (left ? RGB(200, 10, 10) : RGB(10, 200, 10)) : (left ? RGB(10, 10, 200) : RGB(200, 200, 10));
}
// The other background: 3 pixels wide stripes.
COLORREF Stripe(int x, int)
{
    // The row plays no part. At x = 7, 7 % 6 is 1, so the first colour shows; at x = 4 it is the
    // second.
    return x % 6 < 3 ? RGB(90, 30, 160) : RGB(30, 160, 90);
}

class RSkinDialog : public RBitmapBackDlg
{
public:
    explicit RSkinDialog(UINT background = kDefaultDialogBackground) : RBitmapBackDlg(kTemplate, background)
    {
    }

    RBitmapStatic label;
    RBitmapButton button;
    RFlyoverButton flyover;
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> heard;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The two notices are noted and still passed on, so the base class handles them as it
        // would without the test.
        if (message == UM_PAGE_BUTTON_FOCUS || message == kFlyoverMessage)
            heard.emplace_back(message, wParam, lParam);
        return RBitmapBackDlg::WindowProc(message, wParam, lParam);
    }

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        // Ties each member to its window in the template; the tests can use label, button and
        // flyover only after Create has led here.
        DDX_Control(exchange, kLabel, label);
        DDX_Control(exchange, kButton, button);
        DDX_Control(exchange, kFlyover, flyover);
    }
};

class SkinnedDialog : public RSkinFixture
{
protected:
    SkinnedDialog()
    {
        // Resources are only gathered here. Each test that opens a dialog calls Publish itself, or
        // has SetUp do it.
        AddDialog(ResourceName::FromId(kTemplate),
                  Dialog(WS_POPUP | WS_VISIBLE,
                         {Item("Static", kLabel, SS_LEFT, "Label text"),
                          Item("Button", kButton, BS_OWNERDRAW), Item("Button", kFlyover, BS_OWNERDRAW)}));
        // The id the default background is loaded from: dialogs made without an explicit
        // background are expected to show Quarter.
        AddBitmap(10004, Png(4, 4, Quarter));
        AddBitmap(kOtherBackground, Png(6, 2, Stripe));
        AddBitmap(kUp, SolidPng(8, 8, kRed));
        AddBitmap(kDown, SolidPng(8, 8, kGreen));
        // Focus and lit share blue without confusion, since the first is given to the bitmap
        // button and the second to the flyover button.
        AddBitmap(kFocus, SolidPng(8, 8, kBlue));
        AddBitmap(kLit, SolidPng(8, 8, kBlue));
        AddBitmap(kDisabled, SolidPng(8, 8, kYellow));
        AddBitmap(kState, SolidPng(8, 8, kCyan));
        // A red 4 x 4 square inside a 2 pixel border of the key colour.
        AddBitmap(kKeyed,
                  Png(8, 8, [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 6 ? kRed : kKey; }));
        AddString(kDialogFontFaceString, "Sans");
        AddString(kDialogFontSizeString, "120");
    }

    // The point of child (x, y) in the dialog's client area.
    static POINT InDialog(const CWnd& child, int x, int y)
    {
        // Goes through screen coordinates, as the child and its parent share no others. The offset
        // counts from the child's window corner, which equals its client corner only when the
        // child has no border.
        RECT area;
        child.GetWindowRect(&area);
        POINT point{area.left + x, area.top + y};
        ScreenToClient(GetParent(child.m_hWnd), &point);
        return point;
    }

    static POINT Centre(const CWnd& control)
    {
        RECT client;
        control.GetClientRect(&client);
        return POINT{client.right / 2, client.bottom / 2};
    }
    static COLORREF CentrePixel(const CWnd& control)
    {
        const POINT centre = Centre(control);
        return PixelOf(control.m_hWnd, centre.x, centre.y);
    }
};

TEST_F(SkinnedDialog, BackgroundBitmapRepeatsAcrossTheClientArea)
{
    Publish();
    struct Case
    {
        UINT background;
        COLORREF (*expected)(int, int);
    };
    // The background id is a constructor argument, so each case needs a dialog of its own.
    for (const Case& test : {Case{kDefaultDialogBackground, Quarter}, Case{kOtherBackground, Stripe}})
    {
        RSkinDialog dialog(test.background);
        ASSERT_TRUE(dialog.Create(kTemplate));
        RECT client;
        dialog.GetClientRect(&client);
        // The points near the right and bottom edges lie many repeats away from the origin, so a
        // bitmap drawn once or stretched would not match there.
        for (const POINT point : {POINT{client.right - 1, client.bottom - 1}, POINT{client.right - 3, 1},
                                  POINT{client.right - 2, client.bottom / 2}, POINT{client.right / 2, 0}})
            EXPECT_EQ(PixelOf(dialog.m_hWnd, point.x, point.y), test.expected(point.x, point.y))
                << test.background << " at " << point.x << "," << point.y;
        dialog.DestroyWindow();
    }
}

TEST_F(SkinnedDialog, MissingBackgroundLeavesTheButtonFace)
{
    Publish();
    RSkinDialog dialog(kMissingBackground);
    // Creation must succeed without the bitmap; only the painting falls back.
    ASSERT_TRUE(dialog.Create(kTemplate));
    RECT client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(PixelOf(dialog.m_hWnd, client.right - 1, client.bottom - 1), GetSysColor(COLOR_BTNFACE));
    dialog.DestroyWindow();
}

TEST_F(SkinnedDialog, StaticTextShowsTheBitmapAroundItsText)
{
    Publish();
    RSkinDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    RECT client;
    dialog.label.GetClientRect(&client);
    int background = 0;
    int text = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
        {
            // The expected colour is looked up at the dialog's coordinates, because the pattern
            // behind the label must continue the dialog's own and not restart at the label's
            // corner.
            const POINT under = InDialog(dialog.label, x, y);
            const COLORREF pixel = PixelOf(dialog.label.m_hWnd, x, y);
            if (pixel == Quarter(under.x, under.y))
                ++background;
            else if (pixel == GetSysColor(COLOR_BTNTEXT))
                ++text;
        }
    EXPECT_GT(text, 0);
    EXPECT_GT(background, client.right * client.bottom / 2);
    // Up to about a tenth of the pixels may match neither colour, which leaves room for blended
    // glyph edges. With 1000 pixels, at least 901 must be plain background or plain text.
    EXPECT_EQ(background + text > client.right * client.bottom * 9 / 10, true);
    dialog.DestroyWindow();
}

TEST_F(SkinnedDialog, DialogFontComesFromTheTwoStrings)
{
    struct Case
    {
        const char* face;
        const char* size;
        int tenths;
    };
    // Sizes are in tenths of a point, so "120" is 12 points. "200 pt" must give 200: the leading
    // number counts and the text after it is ignored.
    for (const Case& test : {Case{"Sans", "120", 120}, Case{"Serif", "90", 90}, Case{"Sans", "200 pt", 200}})
    {
        // Every case registers a fresh library with just the two strings, so no dialog or call to
        // Publish is needed.
        ResourceLibraryBuilder strings;
        strings.Add(ResourceName::FromId(6), ResourceName::FromId(kDialogFontFaceString), Text(test.face));
        strings.Add(ResourceName::FromId(6), ResourceName::FromId(kDialogFontSizeString), Text(test.size));
        ASSERT_TRUE(ModuleTable::RegisterProgramResources(strings.Write()));
        CFont font;
        ASSERT_TRUE(RBitmapBackDlg::CreateDialogFont(font));
        CFont expected;
        ASSERT_TRUE(expected.CreatePointFont(test.tenths, test.face));
        LOGFONT made{};
        LOGFONT wanted{};
        font.GetLogFont(&made);
        expected.GetLogFont(&wanted);
        EXPECT_STREQ(made.lfFaceName, test.face);
        // Compared with a font made by CreatePointFont, as the height in pixels depends on the
        // screen's resolution.
        EXPECT_EQ(made.lfHeight, wanted.lfHeight) << test.size;
    }
}

TEST_F(SkinnedDialog, BitmapButtonShowsTheBitmapOfItsState)
{
    Publish();
    RSkinDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    RBitmapButton& button = dialog.button;
    // The last two arguments are a position; -1 leaves that coordinate as it is.
    ASSERT_TRUE(button.LoadBitmaps(kUp, kDown, kFocus, -1, -1));
    EXPECT_EQ(CentrePixel(button), kRed);
    button.SetFocus();
    EXPECT_EQ(CentrePixel(button), kBlue);
    const POINT centre = Centre(button);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
    EXPECT_EQ(CentrePixel(button), kGreen);
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    // The press has ended but the focus stays, so the focus bitmap returns rather than the up
    // bitmap.
    EXPECT_EQ(CentrePixel(button), kBlue);
    button.SetCheck(1);
    EXPECT_EQ(button.GetCheck(), 1);
    // The button still has the focus here, so the check mark outranks it and selects the down
    // bitmap.
    EXPECT_EQ(CentrePixel(button), kGreen);
    button.SetCheck(0);
    // With the check cleared, moving the focus to another control leaves no state set, and the up
    // bitmap must return.
    dialog.GotoDlgCtrl(&dialog.flyover);
    EXPECT_EQ(CentrePixel(button), kRed);
    // Disabled: the up bitmap with every other pixel in the face colour.
    button.EnableWindow(FALSE);
    // Two neighbours are read because either colour may come first in the pattern; they must
    // differ, and each must be one of the two.
    const COLORREF first = PixelOf(button.m_hWnd, centre.x, centre.y);
    const COLORREF second = PixelOf(button.m_hWnd, centre.x + 1, centre.y);
    EXPECT_NE(first, second);
    for (const COLORREF pixel : {first, second})
        EXPECT_TRUE(pixel == kRed || pixel == GetSysColor(COLOR_BTNFACE));
    dialog.DestroyWindow();
}

TEST_F(SkinnedDialog, MissingStateBitmapsKeepTheUpBitmap)
{
    Publish();
    RSkinDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    RBitmapButton& button = dialog.button;
    // Both -1 and 0 stand for no bitmap. Loading succeeds as long as the up bitmap is found, and
    // the focused and checked states then fall back to it.
    ASSERT_TRUE(button.LoadBitmaps(kUp, static_cast<UINT>(-1), 0, -1, -1));
    button.SetFocus();
    EXPECT_EQ(CentrePixel(button), kRed);
    button.SetCheck(1);
    EXPECT_EQ(CentrePixel(button), kRed);
    // Without the up bitmap loading fails, even though the down and focus bitmaps exist.
    EXPECT_FALSE(button.LoadBitmaps(3299, kDown, kFocus));
    dialog.DestroyWindow();
}

TEST_F(SkinnedDialog, TransparentButtonLeavesTheKeyColourOut)
{
    Publish();
    RSkinDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    RBitmapButton& button = dialog.button;
    button.m_fTransparent = TRUE;
    ASSERT_TRUE(button.LoadBitmaps(kKeyed, kKeyed, kKeyed));
    const POINT centre = Centre(button);
    EXPECT_EQ(PixelOf(button.m_hWnd, centre.x, centre.y), kRed);
    // The bitmap's corner (key colour) and the face beside the bitmap.
    for (const POINT point : {POINT{centre.x - 4, centre.y - 4}, POINT{1, 1}})
    {
        // Where the button is transparent, the dialog's pattern must show through unbroken, so the
        // expected colour comes from the dialog's coordinates.
        const POINT under = InDialog(button, point.x, point.y);
        EXPECT_EQ(PixelOf(button.m_hWnd, point.x, point.y), Quarter(under.x, under.y));
    }
    dialog.DestroyWindow();
}

TEST_F(SkinnedDialog, ButtonMovesToTheGivenPositionAndTellsItsFocus)
{
    Publish();
    RSkinDialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate));
    const POINT before = InDialog(dialog.button, 0, 0);
    // Only x is given: it becomes 150 in the dialog's client area and y keeps its old value. The
    // second call does the reverse and must not undo the 150.
    dialog.button.LoadBitmaps(kUp, kDown, kFocus, 150, -1);
    POINT after = InDialog(dialog.button, 0, 0);
    EXPECT_EQ(after.x, 150);
    EXPECT_EQ(after.y, before.y);
    dialog.button.LoadBitmaps(kUp, kDown, kFocus, -1, 40);
    after = InDialog(dialog.button, 0, 0);
    EXPECT_EQ(after.x, 150);
    EXPECT_EQ(after.y, 40);
    // Forgets whatever arrived during creation, so that the one entry left must come from
    // SetFocus.
    dialog.heard.clear();
    dialog.button.SetFocus();
    ASSERT_EQ(dialog.heard.size(), 1u);
    EXPECT_EQ(std::get<0>(dialog.heard[0]), UM_PAGE_BUTTON_FOCUS);
    EXPECT_EQ(std::get<1>(dialog.heard[0]), WPARAM(kButton));
    dialog.DestroyWindow();
}

class FlyoverButton : public SkinnedDialog
{
protected:
    void SetUp() override
    {
        Publish();
        ASSERT_TRUE(m_dialog.Create(kTemplate));
        Button().m_fFlyover = TRUE;
        // Unlike the bitmap button, this one takes bitmaps in the fourth and fifth places, for the
        // disabled and the set state, not a position.
        ASSERT_TRUE(Button().LoadBitmaps(kUp, kDown, kLit, kDisabled, kState));
        m_dialog.heard.clear();
    }
    void TearDown() override { m_dialog.DestroyWindow(); }

    RFlyoverButton& Button() { return m_dialog.flyover; }
    void Move(int x, int y, WPARAM keys = 0)
    {
        // Points left of the button have a negative x. -3 travels as 0xFFFD in the low word, and
        // the control must read it back as signed to see that the mouse is outside.
        Button().SendMessage(WM_MOUSEMOVE, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    std::vector<LPARAM> Flyovers() const
    {
        std::vector<LPARAM> flags;
        // Reduces the record to the lParams in order, 1 for entering and 0 for leaving. Entries
        // are not filtered by message, so a focus notice would appear in the list too.
        for (const auto& [message, wParam, lParam] : m_dialog.heard)
        {
            EXPECT_EQ(wParam, WPARAM(m_dialog.flyover.m_hWnd.id));
            flags.push_back(lParam);
        }
        return flags;
    }

    RSkinDialog m_dialog;
};

TEST_F(FlyoverButton, LightsWhileTheMouseIsOverIt)
{
    Move(2, 2);
    // Capture is what lets the button hear of moves outside its own area, and so notice that the
    // mouse has left.
    EXPECT_EQ(GetCapture(), Button().m_hWnd);
    EXPECT_TRUE(Button().m_fHighlight);
    EXPECT_EQ(CentrePixel(Button()), kBlue);
    // A second move inside must send nothing new; the list at the end holds one 1 and one 0.
    Move(4, 3);
    Move(-3, 2);
    EXPECT_FALSE(GetCapture());
    EXPECT_FALSE(Button().m_fHighlight);
    EXPECT_EQ(CentrePixel(Button()), kRed);
    EXPECT_EQ(Flyovers(), (std::vector<LPARAM>{1, 0}));
}

TEST_F(FlyoverButton, ReleaseButtonUnpushesAndLetsTheMouseGo)
{
    Move(2, 2);
    Button().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_EQ(CentrePixel(Button()), kGreen);
    // Called in the middle of a press, with no button-up message and the pointer still inside: the
    // pushed state, the light and the capture all have to go.
    Button().ReleaseButton();
    EXPECT_FALSE(Button().SendMessage(BM_GETSTATE) & BST_PUSHED);
    EXPECT_FALSE(Button().m_fHighlight);
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(CentrePixel(Button()), kRed);
}

TEST_F(FlyoverButton, ClickKeepsWatchingUntilTheMouseLeaves)
{
    Move(2, 2);
    Button().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // Dragged out with the button held: the light goes, the press keeps the mouse.
    Move(-4, 2, MK_LBUTTON);
    EXPECT_FALSE(Button().m_fHighlight);
    EXPECT_EQ(GetCapture(), Button().m_hWnd);
    // Coming back with the button held lights it again, which accounts for the second 1 in the
    // list.
    Move(2, 2, MK_LBUTTON);
    Button().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    // Ending the press normally gives up the capture, but the pointer is still over the button, so
    // it must hold the mouse to see it leave.
    EXPECT_EQ(GetCapture(), Button().m_hWnd);
    EXPECT_TRUE(Button().m_fHighlight);
    Move(-4, 2);
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(Flyovers(), (std::vector<LPARAM>{1, 0, 1, 0}));
}

TEST_F(FlyoverButton, DisabledUnderThePointerItLetsTheMouseGo)
{
    Move(2, 2);
    ASSERT_EQ(GetCapture(), Button().m_hWnd);
    // Disabling counts as leaving: it sends the 0. Enabling again shows the up bitmap and no
    // light, as no mouse move has followed.
    Button().EnableWindow(FALSE);
    EXPECT_FALSE(GetCapture());
    EXPECT_FALSE(Button().m_fHighlight);
    Button().EnableWindow(TRUE);
    EXPECT_EQ(CentrePixel(Button()), kRed);
    EXPECT_EQ(Flyovers(), (std::vector<LPARAM>{1, 0}));
}

TEST_F(FlyoverButton, WithoutTheFlyoverSettingNothingLights)
{
    // SetUp turned the setting on; with it off a move must take no capture and send no notice.
    Button().m_fFlyover = FALSE;
    Move(2, 2);
    EXPECT_FALSE(GetCapture());
    EXPECT_FALSE(Button().m_fHighlight);
    EXPECT_TRUE(Flyovers().empty());
}

TEST_F(FlyoverButton, StatusAndDisabledBitmaps)
{
    struct Case
    {
        int kind;
        int status;
        COLORREF shown;
    };
    // A nonzero status shows the set-state bitmap for a toggle, but the down bitmap for the group
    // and plain kinds. Status 0 shows the up bitmap.
    for (const Case& test : {Case{RFlyoverButton::kToggle, 1, kCyan}, Case{RFlyoverButton::kGroup, 1, kGreen},
                             Case{RFlyoverButton::kPlain, 5, kGreen}, Case{RFlyoverButton::kToggle, 0, kRed}})
    {
        Button().m_nKind = test.kind;
        Button().SetButtonStatus(test.status);
        // Asks for a repaint, so that the pixel read next reflects the kind and status just set.
        Button().Invalidate(FALSE);
        EXPECT_EQ(CentrePixel(Button()), test.shown) << test.kind << " " << test.status;
        // Back to 0 so that no status carries over into the next case or the disabled check below.
        Button().SetButtonStatus(0);
    }
    Button().EnableWindow(FALSE);
    EXPECT_EQ(CentrePixel(Button()), kYellow);
}
} // namespace
