/*
 * Drives live windows and menus and reads back what the system holds: pixels, pending updates and
 * menu handles. The painting tests share one path: fill the window black directly, invalidate it,
 * force the paint with UpdateWindow, then read a pixel, so a matching colour has to come from the
 * paint itself. The menu tests save their handles first and ask IsMenu once the window or wrapper
 * is gone.
 */
#include "platform/paint/PaintDC.h"

#include "platform/dialogs/CDialog.h"
#include "platform/gdi/SysColors.h"
#include "platform/menus/CMenu.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/shell/CFrameWnd.h"
#include "platform/window/WindowSurface.h"
#include "tests/platform/shell/ShellTestSupport.h"

#include <memory>

using namespace shell_test;

namespace
{
// Differs from the black laid down before the update, so finding it at (4, 4) proves that OnDraw
// ran; that point lies inside the 8 by 8 square.
constexpr COLORREF kInk = RGB(200, 10, 30);

class RPaintingView : public CView
{
public:
    int draws = 0;
    void OnDraw(CDC* dc) override
    {
        ++draws;
        dc->FillSolidRect(0, 0, 8, 8, kInk);
    }
};

COLORREF PixelOf(HWND window, int x, int y)
{
    const HDC dc = ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

// Draws straight to the window's DC, outside any update, and so does not count as a draw of the
// view. The 1000 pixel square is larger than the 200 by 150 frames used here.
void Paint(HWND window, COLORREF colour)
{
    const HDC dc = ::GetDC(window);
    RECT all{0, 0, 1000, 1000};
    const HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(window, dc);
}

class FramePaintTest : public RShellFixture
{
protected:
    FramePaintTest() : RShellFixture({Command(57601, "&Open")}) {}
    CWinApp m_app{"FramePaintTest"};
};

TEST_F(FramePaintTest, AViewPaintsThroughOnDrawOnceForItsUpdate)
{
    CCreateContext context;
    // LoadFrame calls this factory and leaves the new view in m_pLastView, which is how the test
    // gets hold of it.
    context.m_newView = [] { return new RPaintingView; };
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(kMainFrame, WS_OVERLAPPEDWINDOW, nullptr, &context));
    frame->MoveWindow(0, 0, 200, 150);
    auto* view = static_cast<RPaintingView*>(context.m_pLastView);
    ASSERT_NE(view, nullptr);
    const HWND window = view->GetSafeHwnd();
    Paint(window, RGB(0, 0, 0));

    view->InvalidateRect(nullptr, TRUE);
    ::UpdateWindow(window);
    EXPECT_EQ(view->draws, 1);
    EXPECT_EQ(PixelOf(window, 4, 4), kInk);
    PAINTSTRUCT pending;
    EXPECT_FALSE(GetWindowUpdate(window, &pending)) << "the paint took the update";
    ::UpdateWindow(window);
    EXPECT_EQ(view->draws, 1) << "nothing pending, nothing drawn";
    frame->DestroyWindow();
}

TEST_F(FramePaintTest, FramesAndDialogsEraseWithTheFaceColour)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(kMainFrame));
    frame->MoveWindow(0, 0, 200, 150);
    const HWND window = frame->GetSafeHwnd();
    // The menu bar takes up the top of the window's own area, so the probe goes 4 pixels below it
    // to hit erased background.
    const int below = ::GetMenuBarHeight(window) + 4;
    Paint(window, RGB(0, 0, 0));
    frame->InvalidateRect(nullptr, TRUE);
    ::UpdateWindow(window);
    EXPECT_EQ(PixelOf(window, 10, below), ::GetSysColor(COLOR_BTNFACE));
    frame->DestroyWindow();

    AddDialog(ResourceName::FromId(700), dialog_test::Dialog(WS_POPUP, {}));
    // The fixture published its resources in its constructor, so a dialog added later needs
    // another Publish before Create can find it.
    Publish();
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(700u));
    Paint(dialog.GetSafeHwnd(), RGB(0, 0, 0));
    dialog.InvalidateRect(nullptr, TRUE);
    ::UpdateWindow(dialog.GetSafeHwnd());
    EXPECT_EQ(PixelOf(dialog.GetSafeHwnd(), 10, 10), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(FramePaintTest, AWindowsMenuDiesWithTheWindowAndAReplacedOneLivesOn)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(kMainFrame));
    const HWND window = frame->GetSafeHwnd();
    // Both handles are taken while the window lives, because GetMenu has no window to ask
    // afterwards.
    const HMENU loaded = ::GetMenu(window);
    const HMENU file = ::GetSubMenu(loaded, 0);
    ASSERT_TRUE(loaded && file);
    frame->DestroyWindow();
    EXPECT_FALSE(::IsMenu(loaded));
    EXPECT_FALSE(::IsMenu(file)) << "its popups go too";

    auto* second = new CFrameWnd;
    ASSERT_TRUE(second->LoadFrame(kMainFrame));
    const HMENU first = ::GetMenu(second->GetSafeHwnd());
    const HMENU replacement = ::CreateMenu();
    // SetMenu leaves the former menu alive, which is why the test destroys it itself at the end.
    ASSERT_TRUE(::SetMenu(second->GetSafeHwnd(), replacement));
    second->DestroyWindow();
    EXPECT_FALSE(::IsMenu(replacement));
    EXPECT_TRUE(::IsMenu(first)) << "a menu no longer set is the caller's";
    ::DestroyMenu(first);
}

TEST_F(FramePaintTest, TheIdleCleanUpFreesTemporaryMenuObjects)
{
    const HMENU menu = ::CreatePopupMenu();
    CMenu* temporary = CMenu::FromHandle(menu);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CMenu::FromHandle(menu), temporary);
    // FALSE means no further idle pass is wanted; this pass has also dropped the temporary
    // wrappers.
    EXPECT_FALSE(m_app.OnIdle(1));
    // Takes the freed object's place, so a fresh temporary cannot land there.
    const auto blocker = std::make_unique<CMenu>();
    EXPECT_NE(CMenu::FromHandle(menu), temporary);
    EXPECT_TRUE(::IsMenu(menu)) << "temporary objects never own their menu";
    // Drops the second wrapper before its menu is destroyed.
    CMenu::DeleteTempMap();
    ::DestroyMenu(menu);
}
} // namespace
