/*
 * Feeds synthetic Qt events to the widgets behind windows and checks the window messages that
 * result. A test creates its windows, sends an event to the widget WidgetOf gives for a handle,
 * then reads the outcome from one of two places: Queued takes messages still waiting in the queue,
 * while Log and Messages show what windows have already received. Creating, showing and focusing
 * windows can leave messages of their own, so tests empty the queue or the log right before the
 * step they measure. The later tests go the other way, from invalid areas through WM_PAINT to the
 * backing image, and cover redraws, font changes and shortcut keys.
 */
#include "platform/window/WindowWidget.h"

#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/window/KeyState.h"
#include "platform/window/WindowSurface.h"
#include "tests/platform/window/WindowTestSupport.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

using namespace window_test;

namespace
{
class WindowWidget : public testing::Test, public RWindowFixture
{
protected:
    // Some tests send a press and no release, as for the left button and Tab. GetKeyState would
    // still report those keys as down in the next test if the states were not reset here.
    ~WindowWidget() override { ResetKeyStates(); }

    // Takes the waiting messages off the queue and returns them in order, without paint messages.
    // They are removed but not dispatched, so no window procedure sees them; a test that needs
    // them handled calls PumpAll instead. Called for its side effect alone, it clears the queue
    // before a measurement.
    static std::vector<MSG> Queued()
    {
        std::vector<MSG> messages;
        MSG message;
        // A WM_PAINT is not used up by PM_REMOVE: it comes back for as long as the window has an
        // invalid area. The ValidateRect below ends that, and without it this loop would never
        // finish for a window that needs painting.
        while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
            if (message.message != WM_PAINT)
                messages.push_back(message);
            else
                ValidateRect(message.hwnd, nullptr);
        return messages;
    }
};

// The flags in wParam describe the buttons and modifiers held after the event, not the button that
// changed. A release of the only button therefore carries 0, and a move with the left button down
// carries MK_LBUTTON though its own button is Qt::NoButton.
TEST_F(WindowWidget, MouseEventsBecomeButtonMessagesWithKeyFlags)
{
    const HWND top = Create(WS_POPUP | WS_VISIBLE, HWND(), 0, RECT{100, 100, 300, 250});
    const HWND plain = Create(WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 20, 60, 60});
    // Only a window of the double-click class gets WM_LBUTTONDBLCLK. The same Qt double click on
    // plain has to arrive as a second WM_LBUTTONDOWN, which the third and fourth cases compare.
    const HWND doubles = Create(WS_CHILD | WS_VISIBLE, top, 2, RECT{70, 20, 120, 60}, kDoubleClickClass);
    // Without this the messages left by creating the windows would be counted in the first case,
    // which expects exactly one.
    Queued();
    struct Case
    {
        HWND window;
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        UINT message;
        WPARAM flags;
    };
    const Case cases[] = {
        {plain, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, WM_LBUTTONDOWN,
         MK_LBUTTON | MK_SHIFT},
        {plain, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, WM_LBUTTONUP, 0},
        {plain, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, WM_LBUTTONDOWN,
         MK_LBUTTON},
        {doubles, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
         WM_LBUTTONDBLCLK, MK_LBUTTON},
        {plain, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::ControlModifier,
         WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL},
        {plain, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier, WM_MBUTTONDOWN,
         MK_MBUTTON},
        {plain, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, WM_MOUSEMOVE, MK_LBUTTON},
    };
    for (const Case& c : cases)
    {
        // The global position is (0, 0) in each event, so the screen point checked below can't
        // have been copied from it; it has to be worked out from the window's place and the local
        // position.
        QMouseEvent event(c.type, QPointF(5, 6), QPointF(0, 0), c.button, c.buttons, c.modifiers);
        QCoreApplication::sendEvent(WidgetOf(c.window), &event);
        const auto messages = Queued();
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0].hwnd, c.window);
        EXPECT_EQ(messages[0].message, c.message);
        EXPECT_EQ(messages[0].wParam, c.flags) << c.message;
        EXPECT_EQ(messages[0].lParam, MAKELPARAM(5, 6));
        RECT rect;
        GetWindowRect(c.window, &rect);
        // For plain, at (10, 20) in a frameless popup at (100, 100), the local point (5, 6) gives
        // the screen point (115, 126).
        EXPECT_EQ(messages[0].pt, (POINT{rect.left + 5, rect.top + 6}));
    }
}

// One press has three effects that are visible before the queue is pumped: the key state changes,
// each ancestor gets WM_PARENTNOTIFY and the window is asked for its cursor. The second half
// covers where a press goes when the window or its top-level window is disabled.
TEST_F(WindowWidget, APressTellsTheParentsAndAsksForTheCursorAndKeyStateFollows)
{
    const HWND top = Create(WS_POPUP | WS_VISIBLE, HWND(), 0, RECT{100, 100, 300, 250});
    const HWND panel = Create(WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 20, 110, 120});
    const HWND button = Create(WS_CHILD | WS_VISIBLE, panel, 2, RECT{30, 40, 60, 60});
    Queued();
    ClearLog();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(0, 0), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(WidgetOf(button), &press);
    // GetKeyState returns a signed value whose top bit means "down", so a pressed key reads as
    // negative and a released one as zero or more.
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    const auto panelNotes = Log(panel, WM_PARENTNOTIFY);
    const auto topNotes = Log(top, WM_PARENTNOTIFY);
    ASSERT_EQ(panelNotes.size(), 1u);
    ASSERT_EQ(topNotes.size(), 1u);
    EXPECT_EQ(LOWORD(panelNotes[0].wParam), WM_LBUTTONDOWN);
    // The press at (3, 4) is shifted by the button's corner at (30, 40) to give (33, 44) for the
    // panel. The panel's own corner at (10, 20) is added for the top window, giving (43, 64).
    EXPECT_EQ(panelNotes[0].lParam, MAKELPARAM(33, 44)) << "in the parent's client coordinates";
    EXPECT_EQ(topNotes[0].lParam, MAKELPARAM(43, 64));
    const auto cursor = Log(button, WM_SETCURSOR);
    ASSERT_EQ(cursor.size(), 1u);
    // The low word is the hit-test result and the high word the mouse message that caused the
    // question.
    EXPECT_EQ(cursor[0].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(Log(panel, WM_SETCURSOR).size(), 1u) << "default handling asks the parent first";

    EnableWindow(button, FALSE);
    // The first press's WM_LBUTTONDOWN is still in the queue, since nothing has pumped it. It has
    // to go before the redirected press can be counted alone.
    Queued();
    QCoreApplication::sendEvent(WidgetOf(button), &press);
    const auto messages = Queued();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].hwnd, panel) << "a disabled window's clicks go to its parent";
    EXPECT_EQ(messages[0].lParam, MAKELPARAM(33, 44));
    // The panel itself stays enabled here; disabling its top-level window is enough to stop the
    // click.
    EnableWindow(top, FALSE);
    QCoreApplication::sendEvent(WidgetOf(panel), &press);
    EXPECT_TRUE(Queued().empty()) << "nothing reaches a disabled top-level window";
}

// The events go to the top window's widget while the edit has the focus, so the messages must
// follow SetFocus and not the widget that Qt happened to deliver to.
TEST_F(WindowWidget, KeysBecomeKeyAndCharacterMessagesForTheFocus)
{
    const HWND top = Create(WS_POPUP | WS_VISIBLE, HWND(), 0, RECT{0, 0, 100, 100});
    const HWND edit = Create(WS_CHILD | WS_VISIBLE, top, 1);
    SetFocus(edit);
    Queued();
    ClearLog();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(WidgetOf(top), &press);
    // Checked before PumpAll: the state changes while the Qt event is handled, not when the
    // resulting message is dispatched.
    EXPECT_LT(GetKeyState('A'), 0);
    QCoreApplication::sendEvent(WidgetOf(top), &release);
    EXPECT_GE(GetKeyState('A'), 0);
    QCoreApplication::sendEvent(WidgetOf(top), &tab);
    PumpAll();
    // Tab is pressed but not released, so the list ends with its WM_CHAR and holds a single
    // WM_KEYUP.
    EXPECT_EQ(Messages(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_CHAR}));
    const auto characters = Log(edit, WM_CHAR);
    EXPECT_EQ(characters.at(0).wParam, static_cast<WPARAM>('a'));
    EXPECT_EQ(characters.at(1).wParam, static_cast<WPARAM>('\t')) << "Tab is a key like any other";
    // Bits 30 and 31 of lParam say that the key was down before and is now going up. Both are set
    // in a WM_KEYUP.
    EXPECT_EQ(Log(edit, WM_KEYUP).at(0).lParam & 0xC0000000, static_cast<LPARAM>(0xC0000000));
}

// Every key that types a character reaches the focus as a key and that
// character: punctuation, shifted digits and letters beyond A to Z too.
TEST_F(WindowWidget, EveryTypedCharacterReachesTheFocus)
{
    const HWND top = Create(WS_POPUP | WS_VISIBLE);
    const HWND edit = Create(WS_CHILD | WS_VISIBLE, top, 1);
    SetFocus(edit);
    // The expected code names the key, while WM_CHAR carries the character typed. Shift and 1 give
    // the code '1' with the character '!', and '+' comes from VK_OEM_PLUS. The accented letter is
    // sent as VK_PACKET, so only its WM_CHAR, 0xE9, tells which letter it was.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char32_t* text;
        WPARAM virtualKey;
    } cases[] = {
        {Qt::Key_Slash, Qt::NoModifier, U"/", WPARAM(VK_OEM_2)},
        {Qt::Key_Period, Qt::NoModifier, U".", WPARAM(VK_OEM_PERIOD)},
        {Qt::Key_Comma, Qt::NoModifier, U",", WPARAM(VK_OEM_COMMA)},
        {Qt::Key_Minus, Qt::NoModifier, U"-", WPARAM(VK_OEM_MINUS)},
        {Qt::Key_Plus, Qt::ShiftModifier, U"+", WPARAM(VK_OEM_PLUS)},
        {Qt::Key_Exclam, Qt::ShiftModifier, U"!", WPARAM('1')},
        {Qt::Key_Apostrophe, Qt::NoModifier, U"'", WPARAM(VK_OEM_7)},
        {Qt::Key_Eacute, Qt::NoModifier, U"\u00E9", WPARAM(VK_PACKET)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.key));
        // Also drops the key-up of the previous case, which was sent at the end of the loop body
        // and not pumped.
        Queued();
        ClearLog();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromUcs4(c.text));
        QCoreApplication::sendEvent(WidgetOf(top), &press);
        PumpAll();
        const auto downs = Log(edit, WM_KEYDOWN);
        const auto characters = Log(edit, WM_CHAR);
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(characters.size(), 1u);
        EXPECT_EQ(downs[0].wParam, c.virtualKey);
        EXPECT_EQ(characters[0].wParam, WPARAM(c.text[0]));
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, QString::fromUcs4(c.text));
        QCoreApplication::sendEvent(WidgetOf(top), &release);
    }
    PumpAll();
}

// Both origins of a context menu: the keyboard, where the message carries -1 for both coordinates,
// and the right button, where it carries a screen position.
TEST_F(WindowWidget, KeyboardContextMenuHasNoPoint)
{
    const HWND top = Create(WS_POPUP | WS_VISIBLE);
    SetFocus(top);
    Queued();
    // The event does hold a position, (3, 3), so the test shows that it is ignored when the reason
    // is the keyboard.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(3, 3), QPoint(3, 3));
    QCoreApplication::sendEvent(WidgetOf(top), &event);
    const auto messages = Queued();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_CONTEXTMENU);
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), -1);
    EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), -1);

    // A mouse menu comes from the right button's release.
    ClearLog();
    // SendMessage calls the window procedure directly, so the WM_CONTEXTMENU that follows from it
    // is looked up in the log and not in the queue.
    SendMessage(top, WM_RBUTTONUP, 0, MAKELPARAM(4, 5));
    const auto menus = Log(top, WM_CONTEXTMENU);
    ASSERT_EQ(menus.size(), 1u);
    // At the click's place on the screen, inside the window's frame.
    const QPoint clicked = WidgetOf(top)->mapToGlobal(QPoint(4, 5));
    EXPECT_EQ(GET_X_LPARAM(menus[0].lParam), clicked.x());
    EXPECT_EQ(GET_Y_LPARAM(menus[0].lParam), clicked.y());
}

// A Qt close event is turned into a press on the close box, and default handling carries it on
// through WM_SYSCOMMAND to WM_CLOSE. Nothing is pumped before the checks, so the whole chain runs
// inside sendEvent. A window that answers WM_CLOSE itself stays alive; otherwise it is destroyed.
TEST_F(WindowWidget, TheCloseBoxIsANonClientClickThatEndsInDestroy)
{
    struct Case
    {
        bool handleClose;
        bool survives;
    };
    for (const Case c : {Case{false, false}, Case{true, true}})
    {
        const HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        if (c.handleClose)
            On(top, WM_CLOSE, [](HWND, WPARAM, LPARAM) { return LRESULT(0); });
        ClearLog();
        QCloseEvent event;
        QCoreApplication::sendEvent(WidgetOf(top), &event);
        // The event stays unaccepted in both cases, even when the window has been destroyed by
        // then.
        EXPECT_FALSE(event.isAccepted()) << "the window decides, not Qt";
        const auto clicks = Log(top, WM_NCLBUTTONDOWN);
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(HTCLOSE));
        EXPECT_EQ(Messages(top, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_CLOSE}),
                  (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_CLOSE}));
        EXPECT_EQ(IsWindow(top) != FALSE, c.survives);
    }
}

// Follows an invalid area from the request to the picture: hidden windows wait, showing paints
// once, invalid areas add up and can be validated piecemeal, and a resize keeps the old pixels.
TEST_F(WindowWidget, PaintingGoesIntoTheBackingImageAndIsShown)
{
    const HWND top = Create(WS_POPUP, HWND(), 0, RECT{0, 0, 40, 30});
    On(top, WM_PAINT,
       [](HWND window, WPARAM, LPARAM)
       {
           // The handler's steps depend on their order: take the pending area, draw that area into
           // the backing image, then present the same area. After it has run, GetWindowUpdate
           // reports nothing pending.
           PAINTSTRUCT paint;
           TakeWindowUpdate(window, &paint);
           QPainter painter(GetWindowBackingImage(window));
           painter.fillRect(QRect(paint.rcPaint.left, paint.rcPaint.top,
                                  paint.rcPaint.right - paint.rcPaint.left,
                                  paint.rcPaint.bottom - paint.rcPaint.top),
                            Qt::red);
           PresentWindowSurface(window, &paint.rcPaint);
           return LRESULT(0);
       });
    RunQtLoop();
    EXPECT_TRUE(Log(top, WM_PAINT).empty()) << "hidden windows are not painted";
    ShowWindow(top, SW_SHOW);
    RunQtLoop();
    EXPECT_EQ(Log(top, WM_PAINT).size(), 1u);
    ASSERT_NE(GetWindowBackingImage(top), nullptr);
    EXPECT_EQ(GetWindowBackingImage(top)->size(), QSize(40, 30));
    EXPECT_EQ(WidgetOf(top)->grab().toImage().pixelColor(20, 15), QColor(Qt::red));

    PAINTSTRUCT pending;
    EXPECT_FALSE(GetWindowUpdate(top, &pending));
    const RECT first{1, 2, 5, 6};
    const RECT second{10, 3, 12, 20};
    InvalidateRect(top, &first, FALSE);
    InvalidateRect(top, &second, FALSE);
    // GetWindowUpdate only looks at the pending area. The same area can be asked for again, unlike
    // after TakeWindowUpdate in the handler above.
    ASSERT_TRUE(GetWindowUpdate(top, &pending));
    // The reported rectangle is the box around both areas: left 1 and top 2 come from the first,
    // right 12 and bottom 20 from the second.
    EXPECT_EQ(pending.rcPaint, (RECT{1, 2, 12, 20}));
    EXPECT_FALSE(pending.fErase);
    ValidateRect(top, &first);
    ASSERT_TRUE(GetWindowUpdate(top, &pending));
    // Validating the first area leaves exactly the second, so the two are kept apart internally.
    // Had only the surrounding box been stored, taking {1, 2, 5, 6} out of it could not give {10,
    // 3, 12, 20}.
    EXPECT_EQ(pending.rcPaint, second);
    // A null rectangle means the whole client area, and TRUE asks for the background to be erased,
    // which the two earlier calls did not.
    InvalidateRect(top, nullptr, TRUE);
    ASSERT_TRUE(GetWindowUpdate(top, &pending));
    EXPECT_TRUE(pending.fErase);
    ClearLog();
    UpdateWindow(top);
    EXPECT_EQ(Log(top, WM_PAINT).size(), 1u) << "UpdateWindow paints at once";
    EXPECT_FALSE(GetWindowUpdate(top, &pending));
    SetWindowPos(top, HWND(), 0, 0, 50, 35, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(GetWindowBackingImage(top)->size(), QSize(50, 35));
    // The pixel (20, 15) lies inside the old 40 by 30 image, and the Qt loop is not run between
    // the resize and this check.
    EXPECT_EQ(GetWindowBackingImage(top)->pixelColor(20, 15), QColor(Qt::red))
        << "resizing keeps what was painted";
}

TEST_F(WindowWidget, RedrawWindowCoversChildrenWhenAsked)
{
    const HWND top = Create(WS_POPUP | WS_VISIBLE, HWND(), 0, RECT{0, 0, 100, 100});
    const HWND child = Create(WS_CHILD | WS_VISIBLE, top, 1, RECT{10, 10, 50, 50});
    // Lets the paints caused by creating the windows happen now, so the counts below belong to
    // RedrawWindow alone.
    RunQtLoop();
    ClearLog();
    // RDW_UPDATENOW paints before the call returns, which is why the log can be read without
    // running the loop.
    RedrawWindow(top, nullptr, HRGN(), RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(Log(top, WM_PAINT).size(), 1u);
    EXPECT_TRUE(Log(child, WM_PAINT).empty());
    RedrawWindow(top, nullptr, HRGN(), RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(Log(child, WM_PAINT).size(), 1u);
}

TEST_F(WindowWidget, FontChangesReachTopLevelWindows)
{
    const HWND top = Create(WS_POPUP);
    const HWND child = Create(WS_CHILD, top, 1);
    ClearLog();
    // Qt signals are public, so the test can raise this one itself. The log is read straight
    // after, so the message must reach the window during the emit. Neither window is visible:
    // being top-level is what counts.
    emit qGuiApp->fontDatabaseChanged();
    EXPECT_EQ(Log(top, WM_FONTCHANGE).size(), 1u);
    EXPECT_TRUE(Log(child, WM_FONTCHANGE).empty());
}
} // namespace

namespace
{
// Alt+letter reaches dialog navigation as a key: the Qt widgets that present
// controls never take it as a shortcut of their own, but a window's Qt menu
// bar keeps its titles' letters.
TEST_F(WindowWidget, AWindowClaimsShortcutKeysUnlessItHasAMenuBar)
{
    const HWND dialog = Create(WS_POPUP | WS_VISIBLE, HWND(), 0, RECT{0, 0, 100, 100});
    const HWND framed = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, HWND(), 0, RECT{0, 0, 100, 100});
    const HMENU bar = CreateMenu();
    AppendMenu(bar, MF_STRING, 320, "&File");
    ASSERT_TRUE(SetMenu(framed, bar));
    // Qt sends ShortcutOverride before it looks for a matching shortcut. A widget that accepts it
    // gets the key as an ordinary key press; if it is left ignored, a shortcut such as the menu
    // title's Alt+F may take it.
    auto claims = [](HWND window)
    {
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_F, Qt::AltModifier, QStringLiteral("f"));
        // A new event starts out accepted, so without this the answer would be true even if the
        // window did nothing.
        override.ignore();
        QCoreApplication::sendEvent(WidgetOf(window), &override);
        return override.isAccepted();
    };
    EXPECT_TRUE(claims(dialog));
    EXPECT_FALSE(claims(framed));
    // The bar is taken off the window first, so that it is not destroyed while still in use.
    SetMenu(framed, HMENU());
    DestroyMenu(bar);
}
} // namespace
