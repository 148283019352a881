/*
 * Turns the Qt events of a window's widget into window messages, and shows the window's backing
 * image. Mouse, key, wheel and keyboard-menu events are reduced to a target window, flags and a
 * point, then queued with PostInputMessage; cursor, parent-notify and close messages are sent at
 * once. The mouse-button, move and key handlers update the shared key state before their message
 * goes out, so code that asks for it sees the event already applied. Resize, move, focus and
 * activation events change the window only when its state differs from Qt's, which keeps a change
 * made by the window from echoing back.
 */
#include "platform/window/WindowWidget.h"

#include "platform/window/ExceptionReporter.h"
#include "platform/window/KeyState.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "platform/window/WindowInternals.h"
#include "platform/window/WindowSurface.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace window_detail;

namespace
{
// Qt numbers letters and digits by their ASCII codes, as virtual keys do, and the function keys in
// one run, so F5 is VK_F1 + 4. The result is 0 for a key not listed, which sends the overload
// below on to punctuation.
int VirtualKeyOf(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key)
    {
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    default:
        return 0;
    }
}

// Punctuation keys by the system's key codes (a US layout's), shifted
// digits by their digit; any other key that types a character carries it
// as a key of its own, so no typed character is lost.
int VirtualKeyOf(const QKeyEvent& event)
{
    if (const int key = VirtualKeyOf(event.key()))
        return key;
    switch (event.key())
    {
    // Qt names the symbol typed and not the key, so each pair shares one code. Otherwise Shift let
    // go first would make the key-up of ':' a ';' and name a different key from its key-down.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    default:
        return event.text().isEmpty() ? 0 : VK_PACKET;
    }
}

// Takes both pressed and released modifiers from the event, so a Shift that changed while the
// widget got no key events is put right by the next mouse button or move.
void NoteModifiers(Qt::KeyboardModifiers modifiers)
{
    SetKeyDown(VK_SHIFT, (modifiers & Qt::ShiftModifier) != 0);
    SetKeyDown(VK_CONTROL, (modifiers & Qt::ControlModifier) != 0);
    SetKeyDown(VK_MENU, (modifiers & Qt::AltModifier) != 0);
}

// For a press Qt's buttons already include the new button, and for a release they no longer do, as
// mouse messages expect. A left press with Shift gives MK_LBUTTON | MK_SHIFT, 1 | 4 = 5.
WPARAM KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// A negative coordinate, as when a captured pointer is left of the window, keeps its low 16 bits:
// -5 is packed as 0xFFFB, which reads back as -5 when taken as a signed word.
LPARAM PackPoint(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// Mouse input for a disabled window goes to its nearest enabled ancestor;
// inside a disabled top-level window (a modal dialog's owner) it goes nowhere.
HWND EnabledTarget(HWND window)
{
    HWND target = window;
    while (target && !IsWindowEnabled(target))
        target = ParentOf(target);
    // The climb stops at the first enabled window, but a disabled one may still lie above it: an
    // enabled button in a disabled dialog gets nothing.
    for (HWND ancestor = target; ancestor; ancestor = ParentOf(ancestor))
        if (!IsWindowEnabled(ancestor))
            return HWND();
    return target;
}

POINT ScreenPointOf(HWND window, QPointF local)
{
    POINT point{static_cast<LONG>(local.x()), static_cast<LONG>(local.y())};
    ClientToScreen(window, &point);
    return point;
}

bool ClassTakesDoubleClicks(HWND window)
{
    const RRecordPtr record = FindRecord(window);
    return record && (record->windowClass->info.style & CS_DBLCLKS);
}
} // namespace

RWindowWidget::RWindowWidget(HWND window, QWidget* parent) : QWidget(parent), m_window(window)
{
    if (!parent)
        setWindowFlag(Qt::Window);
    // Without tracking Qt reports moves only while a button is down, and WM_MOUSEMOVE and
    // WM_SETCURSOR would stop in between.
    setMouseTracking(true);
    // Qt no longer clears the background first, so paintEvent has to fill what the image leaves
    // uncovered.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

RWindowWidget::~RWindowWidget()
{
    if (m_window)
        WidgetGone(m_window, this);
}

bool RWindowWidget::event(QEvent* event)
{
    // Alt+letter is dialog navigation's: it presses the control whose
    // mnemonic is typed. The Qt widgets that present buttons, group boxes and
    // tabs register that letter as a Qt shortcut of their own, which would
    // take the key before it becomes a message, so a window claims every
    // key, unless it has a Qt menu bar whose titles answer Alt+letter.
    if (event->type() == QEvent::ShortcutOverride && isWindow() &&
        !findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
    {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void RWindowWidget::paintEvent(QPaintEvent* event)
{
    const QImage* image = GetWindowBackingImage(m_window);
    if (!image)
        return;
    QPainter painter(this);
    // A null image covers nothing, so the whole exposed rectangle gets the plain fill below.
    if (!image->isNull())
        painter.drawImage(event->rect(), *image, event->rect());
    // Outside the client area only the scroll bars draw (and the corner
    // between them stays plain).
    for (const QRect& rest : QRegion(event->rect()).subtracted(QRect(QPoint(0, 0), image->size())))
        painter.fillRect(rest, palette().window());
}

// Handles press, release and double click alike. A window with the capture takes the message
// directly; without one the target is the nearest enabled window, and a press first activates its
// root, sets the cursor and tells the parents. The button message itself is queued last.
void RWindowWidget::MouseButton(QMouseEvent* event, bool press, bool doubleClick)
{
    event->accept();
    const HWND window = m_window;
    if (!window)
        return;
    const POINT screen = ScreenPointOf(window, event->position());
    SetCursorPosition(screen);
    NoteModifiers(event->modifiers());
    UINT base;
    switch (event->button())
    {
    case Qt::LeftButton:
        base = WM_LBUTTONDOWN;
        SetKeyDown(VK_LBUTTON, press);
        break;
    case Qt::RightButton:
        base = WM_RBUTTONDOWN;
        SetKeyDown(VK_RBUTTON, press);
        break;
    case Qt::MiddleButton:
        base = WM_MBUTTONDOWN;
        SetKeyDown(VK_MBUTTON, press);
        break;
    default:
        return;
    }
    CallFromLoop(
        [&]
        {
            HWND target = GetCapture();
            const bool captured = static_cast<bool>(target);
            if (!captured)
                target = EnabledTarget(window);
            if (!target)
                return;
            // The three messages of a button are consecutive: WM_LBUTTONDOWN 0x201, up 0x202,
            // double click 0x203. A class without CS_DBLCLKS gets the second press as a plain
            // button-down.
            const UINT message = base + (press ? (doubleClick && ClassTakesDoubleClicks(target) ? 2 : 0) : 1);
            if (press && !captured)
            {
                const HWND root = GetAncestor(target, GA_ROOT);
                if (root != GetActiveWindow())
                    SetActiveWindow(root);
                SendMessage(target, WM_SETCURSOR, static_cast<WPARAM>(target.id),
                            MAKELPARAM(HTCLIENT, message));
                NotifyParentsOfClick(target, message, screen);
            }
            // The messages sent above run window procedures, which may have destroyed the target.
            if (!IsWindow(target))
                return;
            POINT client = screen;
            ScreenToClient(target, &client);
            PostInputMessage(target, message, KeyFlags(event->buttons(), event->modifiers()),
                             PackPoint(client), screen, 0);
        });
}

void RWindowWidget::mousePressEvent(QMouseEvent* event)
{
    MouseButton(event, true, false);
}

void RWindowWidget::mouseReleaseEvent(QMouseEvent* event)
{
    MouseButton(event, false, false);
}

void RWindowWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so it has to count as a press for the key
    // state too.
    MouseButton(event, true, true);
}

void RWindowWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const HWND window = m_window;
    if (!window)
        return;
    const POINT screen = ScreenPointOf(window, event->position());
    SetCursorPosition(screen);
    NoteModifiers(event->modifiers());
    CallFromLoop(
        [&]
        {
            HWND target = GetCapture();
            // The cursor is asked for only without a capture, so a window that is dragging keeps
            // the cursor it set.
            if (!target)
            {
                target = EnabledTarget(window);
                if (!target)
                    return;
                SendMessage(target, WM_SETCURSOR, static_cast<WPARAM>(target.id),
                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            }
            POINT client = screen;
            ScreenToClient(target, &client);
            PostInputMessage(target, WM_MOUSEMOVE, KeyFlags(event->buttons(), event->modifiers()),
                             PackPoint(client), screen, 0);
        });
}

void RWindowWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (!m_window)
        return;
    const POINT screen = ScreenPointOf(m_window, event->position());
    const HWND focus = GetFocus();
    const HWND target = focus ? focus : m_window;
    const WPARAM flags = KeyFlags(event->buttons(), event->modifiers());
    // Qt's angle delta is 120 for one notch, the same as WHEEL_DELTA, so it needs no scaling; a
    // notch towards the user is -120 and travels as 0xFF88. The point stays in screen coordinates,
    // as WM_MOUSEWHEEL carries it.
    const WORD delta = static_cast<WORD>(static_cast<SHORT>(event->angleDelta().y()));
    PostInputMessage(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(flags), delta), PackPoint(screen),
                     screen, 0);
}

void RWindowWidget::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // A mouse menu comes from WM_RBUTTONUP's default handling; the keyboard's
    // arrives here, without a point.
    if (!m_window || event->reason() != QContextMenuEvent::Keyboard)
        return;
    const HWND focus = GetFocus();
    const HWND target = focus ? focus : m_window;
    // Both words 0xFFFF read as the point (-1, -1), the sign of a menu asked for by keyboard.
    PostInputMessage(target, WM_CONTEXTMENU, static_cast<WPARAM>(target.id), MAKELPARAM(0xFFFF, 0xFFFF),
                     POINT{-1, -1}, 0);
}

void RWindowWidget::Key(QKeyEvent* event, bool press)
{
    event->accept();
    if (!m_window)
        return;
    const int key = VirtualKeyOf(*event);
    if (!key)
        return;
    SetKeyDown(key, press);
    const bool alt = (event->modifiers() & Qt::AltModifier) || key == VK_MENU;
    const UINT message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    // The low word is a repeat count of 1, bit 29 marks Alt, bit 30 a key that was already down
    // and bit 31 a release. Without Alt, a first press gives 1, an auto-repeat 0x40000001 and a
    // release 0xC0000001.
    LPARAM flags = 1;
    if (alt)
        flags |= 1 << 29;
    if (!press || event->isAutoRepeat())
        flags |= 1 << 30;
    if (!press)
        flags |= static_cast<LPARAM>(1u << 31);
    DWORD character = 0;
    // Only a press carries text. toUcs4 joins a surrogate pair into one number, and only the first
    // character goes with the message.
    if (press && !event->text().isEmpty())
        character = event->text().toUcs4().value(0);
    const HWND focus = GetFocus();
    POINT cursor;
    GetCursorPos(&cursor);
    PostInputMessage(focus ? focus : m_window, message, static_cast<WPARAM>(key), flags, cursor, character);
}

void RWindowWidget::keyPressEvent(QKeyEvent* event)
{
    Key(event, true);
}

void RWindowWidget::keyReleaseEvent(QKeyEvent* event)
{
    Key(event, false);
}

void RWindowWidget::focusInEvent(QFocusEvent*)
{
    const HWND window = m_window;
    if (window && GetFocus() != window)
        CallFromLoop([window] { SetFocus(window); });
}

void RWindowWidget::resizeEvent(QResizeEvent*)
{
    const HWND window = m_window;
    // A child's size comes from its window through Place, so only top-level widgets, which the
    // user can resize, report back.
    if (!window || !isWindow())
        return;
    RECT rect;
    GetWindowRect(window, &rect);
    const QRect shown = geometry();
    if (shown.width() != rect.right - rect.left || shown.height() != rect.bottom - rect.top)
        CallFromLoop(
            [&]
            {
                SetWindowPos(window, HWND(), 0, 0, shown.width(), shown.height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            });
}

// Child widgets take the full rectangle, top-level ones only the part flagged as changed. move and
// resize set WA_Moved and WA_Resized, so a new window meant for (0, 0) is still moved once
// although pos() is already (0, 0).
void RWindowWidget::Place(int x, int y, int width, int height, bool moved, bool sized)
{
    if (isWindow())
    {
        // A window never placed or sized yet would take Qt's own place and
        // size for new windows when shown.
        if (moved && (pos() != QPoint(x, y) || !testAttribute(Qt::WA_Moved)))
            move(x, y);
        if (sized && (size() != QSize(width, height) || !testAttribute(Qt::WA_Resized)))
            resize(width, height);
    }
    else
        setGeometry(x, y, width, height);
}

void RWindowWidget::moveEvent(QMoveEvent*)
{
    const HWND window = m_window;
    if (!window || !isWindow())
        return;
    RECT rect;
    GetWindowRect(window, &rect);
    const QPoint shown = pos(); // the frame's corner
    if (shown.x() != rect.left || shown.y() != rect.top)
        CallFromLoop(
            [&] {
                SetWindowPos(window, HWND(), shown.x(), shown.y(), 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            });
}

void RWindowWidget::closeEvent(QCloseEvent* event)
{
    // The window decides: the close box is a non-client click on HTCLOSE,
    // whose default handling ends in WM_CLOSE and DestroyWindow.
    event->ignore();
    const HWND window = m_window;
    if (!window)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    // Non-client messages carry screen coordinates, so the cursor position is packed unconverted.
    CallFromLoop([&] { SendMessage(window, WM_NCLBUTTONDOWN, HTCLOSE, PackPoint(cursor)); });
}

void RWindowWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    const HWND window = m_window;
    if (event->type() != QEvent::ActivationChange || !window || !isWindow())
        return;
    // A click on a window that a modal dialog disabled brings the dialog back
    // to the front, where the user can answer it.
    if (isActiveWindow() && !IsWindowEnabled(window))
    {
        const HWND popup = GetLastActivePopup(window);
        // GetLastActivePopup answers the window itself when it has no popup; a popup that is
        // disabled too could not take the user's answer.
        if (popup != window && IsWindowEnabled(popup))
            if (QWidget* dialog = GetWindowWidget(popup); dialog && dialog->isVisible())
            {
                dialog->raise();
                dialog->activateWindow();
            }
        return;
    }
    if (isActiveWindow() && GetActiveWindow() != window)
        CallFromLoop([window] { SetActiveWindow(window); });
}
