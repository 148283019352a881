// Turns a window's messages into the events of the view it serves (mouse
// codes, characters, keys, focus, painting, size, scrolling, the
// auto-scroll timer) and routes the window's commands through the view's
// command map. What a view event throws is reported here and never leaves
// the window procedure; the message then counts as handled.
#pragma once

#include "framework/application/RApplicationGlobals.h"
#include "framework/application/RCursor.h"
#include "framework/core/ReportException.h"
#include "framework/surfaces/RViewDrawingSurface.h"
#include "framework/application/RMFCCommandUI.h"
#include "framework/views/RWindowView.h"
#include "platform/controls/ScrollBars.h"
#include "platform/paint/PaintDC.h"
#include "platform/window/CWnd.h"

#include <algorithm>

// Runs a view event; answers false, after reporting it, when it threw.
template <class TEvent>
bool GuardViewEvent(TEvent&& event)
{
    try
    {
        // Only a throw makes the answer false; whatever the event wants to hand back has to go
        // through a variable it captures.
        event();
        return true;
    }
    catch (...)
    {
        ReportCaughtException(std::current_exception());
        return false;
    }
}

// Carries the code of a failure met while painting, reported once the paint
// is over.
inline constexpr UINT kDeferredFailureMessage = WM_APP + 0x3A1;

// A layer between a window class and a view: the derived class names its window type as TWnd and
// points m_pRView at the view. Many handlers share one pattern: the view gets the event first and
// the window's default handling follows, but when the event threw, the handler returns 0 without
// the default. Characters, painting, sizing, scrolling and the context menu end here and never
// reach the default.
template <class TWnd>
class RMessageDispatch : public TWnd
{
public:
    // The view's command map first (updates through an RMFCCommandUI), then
    // the window's own route. A handler that throws is reported and the
    // command counts as not taken.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        const RCommandMapBase* map = m_pRView != nullptr ? m_pRView->GetRCommandMap() : nullptr;
        // Help and notification codes other than these two skip the view and go straight along the
        // window's own route.
        if (map != nullptr && id != ID_HELP && (code == CN_COMMAND || code == CN_UPDATE_COMMAND_UI))
        {
            // Two results are kept apart: a handler that threw ends the routing with FALSE, while
            // a command the map merely did not answer goes on to TWnd.
            bool answered = false;
            const bool ran = GuardViewEvent(
                [&]
                {
                    // In MFC a non-null handlerInfo asks who would handle the command without
                    // running it, so the last argument tells the map whether this is a real run.
                    // For an update, extra is the CCmdUI to fill in; without one nothing is
                    // answered and the window's route is tried.
                    if (code == CN_COMMAND)
                        answered = map->DispatchCommand(id, m_pRView, handlerInfo == nullptr);
                    else if (extra != nullptr)
                    {
                        RMFCCommandUI ui(*static_cast<CCmdUI*>(extra));
                        answered = map->DispatchUpdate(ui, m_pRView);
                    }
                });
            if (!ran)
                return FALSE;
            if (answered)
                return TRUE;
        }
        return TWnd::OnCmdMsg(id, code, extra, handlerInfo);
    }

protected:
    // Borrowed, not owned. RControlView and RStandaloneView point it at themselves in their
    // constructors; the handlers check for null because it starts out that way.
    RWindowView* m_pRView = nullptr;

    static const AFX_MSGMAP* GetThisMessageMap()
    {
        using ThisClass = RMessageDispatch<TWnd>;
        // Each entry ties a message to its handler, and the empty one at the end closes the table.
        // A new handler does nothing until it has an entry here.
        static const AFX_MSGMAP_ENTRY entries[] = {
            AFX_ON_WM(WM_CHAR, OnChar) AFX_ON_WM(WM_ERASEBKGND, OnEraseBkgnd)
                AFX_ON_WM(WM_LBUTTONDOWN, OnLButtonDown) AFX_ON_WM(WM_LBUTTONUP, OnLButtonUp) AFX_ON_WM(
                    WM_LBUTTONDBLCLK, OnLButtonDblClk) AFX_ON_WM(WM_MOUSEMOVE, OnMouseMove)
                    AFX_ON_WM(WM_RBUTTONDOWN, OnRButtonDown) AFX_ON_WM(WM_RBUTTONUP, OnRButtonUp)
                        AFX_ON_WM(WM_RBUTTONDBLCLK, OnRButtonDblClk) AFX_ON_WM(WM_MBUTTONDOWN, OnMButtonDown)
                            AFX_ON_WM(WM_MBUTTONUP, OnMButtonUp) AFX_ON_WM(WM_MBUTTONDBLCLK, OnMButtonDblClk)
                                AFX_ON_WM(WM_KEYDOWN, OnKeyDown) AFX_ON_WM(WM_KEYUP, OnKeyUp)
                                    AFX_ON_WM(WM_CONTEXTMENU, OnContextMenu) AFX_ON_WM(WM_PAINT, OnPaint)
                                        AFX_ON_WM(WM_SETCURSOR, OnSetCursor) AFX_ON_WM(WM_SIZE, OnSize)
                                            AFX_ON_WM(WM_HSCROLL, OnHScroll) AFX_ON_WM(WM_VSCROLL, OnVScroll)
                                                AFX_ON_WM(WM_SETFOCUS, OnSetFocus)
                                                    AFX_ON_WM(WM_KILLFOCUS, OnKillFocus)
                                                        AFX_ON_WM(WM_DISPLAYCHANGE, OnDisplayChange)
                                                            AFX_ON_WM(WM_TIMER, OnTimer) AFX_ON_WM(
                                                                kDeferredFailureMessage, OnDeferredFailure)
                                                                AFX_MSGMAP_ENTRY{}};
        // The link to TWnd's map lets messages that have no entry above find the window class's
        // own handlers.
        static const AFX_MSGMAP map{&TWnd::GetThisMessageMap, entries};
        return &map;
    }
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

    bool IsMouseCaptured() const { return ::GetCapture() == this->m_hWnd; }

    LRESULT DispatchMouseMessage(const MSG& message, EMouseMessages code)
    {
        // The coordinates are signed client pixels. With the mouse captured the pointer can be
        // left of or above the window: a low word of 0xFFFB has to read as -5, not as 65531.
        const RRealPoint point(float(GET_X_LPARAM(message.lParam)), float(GET_Y_LPARAM(message.lParam)));
        const unsigned flags = ModifierFlagsFromMouseKeys(static_cast<unsigned long>(message.wParam));
        // The default handling runs after the view has dealt with the event, or at once when there
        // is no view; a throw skips it.
        if (m_pRView == nullptr || GuardViewEvent([&] { m_pRView->OnXMouseMessage(code, point, flags); }))
            return this->Default();
        return 0;
    }
    LRESULT OnLButtonDown(const MSG& message) { return DispatchMouseMessage(message, kLeftButtonDown); }
    LRESULT OnLButtonUp(const MSG& message) { return DispatchMouseMessage(message, kLeftButtonUp); }
    LRESULT OnLButtonDblClk(const MSG& message)
    {
        return DispatchMouseMessage(message, kLeftButtonDoubleClick);
    }
    LRESULT OnMouseMove(const MSG& message) { return DispatchMouseMessage(message, kMouseMove); }
    LRESULT OnRButtonDblClk(const MSG& message)
    {
        return DispatchMouseMessage(message, kRightButtonDoubleClick);
    }
    LRESULT OnMButtonDown(const MSG& message) { return DispatchMouseMessage(message, kMiddleButtonDown); }
    LRESULT OnMButtonUp(const MSG& message) { return DispatchMouseMessage(message, kMiddleButtonUp); }
    LRESULT OnMButtonDblClk(const MSG& message)
    {
        return DispatchMouseMessage(message, kMiddleButtonDoubleClick);
    }
    // A tracker holding the capture keeps the right button away.
    LRESULT OnRButtonDown(const MSG& message)
    {
        return IsMouseCaptured() ? 0 : DispatchMouseMessage(message, kRightButtonDown);
    }
    LRESULT OnRButtonUp(const MSG& message)
    {
        return IsMouseCaptured() ? 0 : DispatchMouseMessage(message, kRightButtonUp);
    }
    LRESULT OnContextMenu(const MSG& message)
    {
        // Unlike the other mouse messages, this one carries screen coordinates, so they are
        // converted before the view sees them.
        POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        this->ScreenToClient(&point);
        if (m_pRView != nullptr)
            GuardViewEvent(
                [&] {
                    m_pRView->OnXMouseMessage(kContextMenuRequest, RRealPoint(float(point.x), float(point.y)),
                                              0);
                });
        // The default is left out on purpose of the result: Windows would otherwise pass the
        // request on to the parent window.
        return 0;
    }

    LRESULT OnChar(const MSG& message)
    {
        // The message's wParam holds the character and no modifier flags, so the modifiers are
        // read from the keyboard state.
        if (m_pRView != nullptr)
            GuardViewEvent(
                [&] { m_pRView->OnXCharacter(RCharacter(LOWORD(message.wParam)), GetModifierKeyState()); });
        return 0;
    }
    LRESULT OnKeyDown(const MSG& message)
    {
        // Here wParam is a virtual key code, not a character; the text a key produces arrives
        // separately through OnChar.
        if (m_pRView == nullptr ||
            GuardViewEvent([&] { m_pRView->OnXKeyDown(int(message.wParam), GetModifierKeyState()); }))
            return this->Default();
        return 0;
    }
    LRESULT OnKeyUp(const MSG& message)
    {
        if (m_pRView == nullptr ||
            GuardViewEvent([&] { m_pRView->OnXKeyUp(int(message.wParam), GetModifierKeyState()); }))
            return this->Default();
        return 0;
    }
    LRESULT OnSetFocus(const MSG&)
    {
        if (m_pRView == nullptr || GuardViewEvent([&] { m_pRView->OnXSetKeyFocus(); }))
            return this->Default();
        return 0;
    }
    LRESULT OnKillFocus(const MSG&)
    {
        if (m_pRView == nullptr || GuardViewEvent([&] { m_pRView->OnXKillKeyFocus(); }))
            return this->Default();
        return 0;
    }

    // The view paints every pixel it owns.
    LRESULT OnEraseBkgnd(const MSG&) { return TRUE; }

    LRESULT OnPaint(const MSG&)
    {
        // Must come before any return: its constructor begins the paint and so validates the
        // update region. Without that, Windows would keep sending WM_PAINT. Its destructor ends
        // the paint.
        CPaintDC dc(this);
        if (m_pRView == nullptr || !dc.GetSafeHdc())
            return 0;
        RECT client;
        this->GetClientRect(&client);
        const RECT& update = dc.m_ps.rcPaint;
        // The part of the update region that lies in the client area. With a client 0 to 800 wide
        // and an update from 780 to 900, the area runs from 780 to 800.
        const RIntRect area(std::max(client.left, update.left), std::max(client.top, update.top),
                            std::min(client.right, update.right), std::min(client.bottom, update.bottom));
        if (area.right <= area.left || area.bottom <= area.top)
            return 0;
        // A failure ends the paint; its report waits until the paint is
        // over, so no modal box runs inside it.
        try
        {
            {
                // The inner block destroys the surface before the pointer update below, while the
                // paint's device context is still valid.
                RViewDrawingSurface surface(dc.GetSafeHdc());
                // The far edges are passed one pixel further out: an area from 0 to 800 is
                // rendered as 0 to 801.
                m_pRView->OnXRender(surface, RIntRect(area.left, area.top, area.right + 1, area.bottom + 1));
            }
            // What lies under a resting pointer may differ after a redraw, and no mouse move would
            // announce it, so the view is given the position again. GetCursorPos answers in screen
            // coordinates, hence the conversion.
            POINT cursor;
            if (::GetCursorPos(&cursor))
            {
                this->ScreenToClient(&cursor);
                m_pRView->OnXMouseMessage(kPointerUpdate, RRealPoint(float(cursor.x), float(cursor.y)), 0);
            }
        }
        catch (...)
        {
            ::PostMessage(this->m_hWnd, kDeferredFailureMessage,
                          WPARAM(CaughtExceptionCode(std::current_exception())), 0);
        }
        return 0;
    }
    LRESULT OnDeferredFailure(const MSG& message)
    {
        // Only the code travelled in the posted message, so the exception is built anew from it.
        // By now OnPaint has returned, and a message box can run its own loop without nesting in
        // the paint.
        ReportException(YException(message.wParam));
        return 0;
    }

    // Over the client area the view's own cursor handling decides; elsewhere
    // over the window the arrow shows.
    LRESULT OnSetCursor(const MSG&)
    {
        GuardViewEvent(
            [&]
            {
                // Without a cursor object nothing is changed, though the message still counts as
                // handled.
                RCursor* cursor = RApplication::m_gsApplicationGlobals.m_pCursor;
                if (cursor == nullptr)
                    return;
                POINT point;
                if (!::GetCursorPos(&point))
                {
                    cursor->ClearCursor();
                    return;
                }
                // The point is measured against the window the view names, which need not be this
                // one; this window stands in when there is no view or it names none.
                const CWnd* window = m_pRView != nullptr ? m_pRView->GetCWnd() : this;
                if (window == nullptr)
                    window = this;
                window->ScreenToClient(&point);
                RECT client;
                window->GetClientRect(&client);
                // The right and bottom edges are exclusive: in a client area 200 pixels wide, x =
                // 199 is inside and x = 200 already gets the arrow.
                if (point.x >= client.left && point.x < client.right && point.y >= client.top &&
                    point.y < client.bottom)
                {
                    if (m_pRView != nullptr)
                        m_pRView->OnXSetCursor(RRealPoint(float(point.x), float(point.y)), 0);
                    else
                        cursor->ClearCursor();
                    return;
                }
                cursor->ClearCursor();
                cursor->SetCursor(kArrowCursorId);
            });
        // TRUE, even after a failure, ends the cursor processing, so the default handling cannot
        // put the window class's cursor back.
        return TRUE;
    }

    LRESULT OnSize(const MSG& message)
    {
        // The low word is the new client width and the high word its height, in pixels. Minimising
        // sends 0 by 0, which the view receives too.
        if (m_pRView != nullptr)
            GuardViewEvent(
                [&] {
                    m_pRView->OnXResize(
                        RRealSize(float(LOWORD(message.lParam)), float(HIWORD(message.lParam))));
                });
        return 0;
    }
    // A dragged thumb's position. The message's high word holds 16 bits,
    // too few for a bar whose range passes them at high zoom; the bar itself
    // then answers the position it is dragged to.
    long ThumbPosition(const MSG& message, int bar) const
    {
        // The cast keeps the sign, so a high word of 0xFFFF reads as -1.
        const long short16 = static_cast<SHORT>(HIWORD(message.wParam));
        const int code = LOWORD(message.wParam);
        SCROLLINFO info{};
        // GetScrollInfo fails unless the size is filled in. The mask asks for the range, tested
        // below, and for the position during a drag.
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_TRACKPOS;
        // Codes other than the two thumb codes keep the message's own value, as does a bar whose
        // data cannot be read.
        if ((code != SB_THUMBTRACK && code != SB_THUMBPOSITION) || !::GetScrollInfo(this->m_hWnd, bar, &info))
            return short16;
        // With a range of 0 to 40000, a thumb dragged to 40000 arrives in the high word as -25536,
        // so the bar's 32-bit nTrackPos is taken instead. A range ending at 32767 still fits.
        const bool fitsSixteenBits = info.nMin >= -32768 && info.nMax <= 32767;
        return fitsSixteenBits ? short16 : info.nTrackPos;
    }
    LRESULT OnHScroll(const MSG& message)
    {
        // The low word is the scroll code; Windows gives the high word a meaning only for the
        // thumb codes.
        if (m_pRView != nullptr)
            GuardViewEvent(
                [&] { m_pRView->OnHScroll(LOWORD(message.wParam), ThumbPosition(message, SB_HORZ)); });
        return 0;
    }
    LRESULT OnVScroll(const MSG& message)
    {
        if (m_pRView != nullptr)
            GuardViewEvent(
                [&] { m_pRView->OnVScroll(LOWORD(message.wParam), ThumbPosition(message, SB_VERT)); });
        return 0;
    }
    LRESULT OnDisplayChange(const MSG&)
    {
        if (m_pRView == nullptr || GuardViewEvent([&] { m_pRView->OnXDisplayChange(); }))
            return this->Default();
        return 0;
    }
    LRESULT OnTimer(const MSG& message)
    {
        // Other timers belong to the window class and go to its default handling.
        if (m_pRView == nullptr || message.wParam != kAutoScrollTimerId)
            return this->Default();
        GuardViewEvent([&] { m_pRView->OnXTimer(message.wParam); });
        return 0;
    }
};
