/*
 * Keeps a button's checked, pushed and focus bits in m_State, answers the button messages from
 * them and has the parent asked to draw through WM_DRAWITEM. Mouse and keyboard input is turned
 * into BM_SETSTATE for the pushed look and, on release, into Click, which updates the check and
 * notifies the parent. Changes to the bits end in Redraw, which sends the translated state in a
 * DRAWITEMSTRUCT; DrawItem paints the face from such a structure.
 */
#include "controls/buttons/ROwnerDrawBtn.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"

namespace
{
// Radio and auto-radio styles both have these bits.
constexpr DWORD kRadioStyleBits = 0x9;
constexpr DWORD kCheckStyleBits = 0x3;

// FillRect leaves out the right and bottom edges, so the one-pixel strips below are given as
// rectangles one unit thick.
void FillWith(HDC dc, const RECT& rect, COLORREF colour)
{
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// One-pixel lines: top and left in one colour, bottom and right in another.
void FrameEdges(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    // The order settles the shared corners: bottom and right are drawn last, so the top right and
    // bottom left pixels take their colour.
    FillWith(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, topLeft);
    FillWith(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, topLeft);
    FillWith(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    FillWith(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

void PolyLineWith(HDC dc, HPEN pen, std::initializer_list<POINT> points)
{
    // The old pen goes back before returning because the caller deletes its pen, which must not
    // still be selected then.
    const HGDIOBJ previous = SelectObject(dc, pen);
    Polyline(dc, points.begin(), static_cast<int>(points.size()));
    SelectObject(dc, previous);
}

void FillCheckerboard(HDC dc, const RECT& rect)
{
    // Rows of 16 bits, alternating 0x55 and 0xAA.
    BYTE bits[16];
    // Rows of a monochrome bitmap are padded to 16 bits, so each takes two bytes although only the
    // first holds the eight pixels.
    for (int row = 0; row < 8; ++row)
    {
        bits[row * 2] = (row % 2) ? 0xAA : 0x55;
        bits[row * 2 + 1] = 0;
    }
    const HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    const HBRUSH brush = CreatePatternBrush(pattern);
    // A monochrome pattern brush paints its 1 bits in the background colour and its 0 bits in the
    // text colour. Both are put back afterwards, as the device context belongs to the caller.
    const COLORREF background = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    const COLORREF text = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    FillRect(dc, &rect, brush);
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    DeleteObject(brush);
    DeleteObject(pattern);
}
} // namespace

void ROwnerDrawBtn::PreSubclassWindow()
{
    // Takes over the state the window already has, cut down to the three bits this class tracks.
    m_State = static_cast<WPARAM>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0)) &
              (BST_CHECKED | BST_PUSHED | BST_FOCUS);
    // What shows is what this class paints.
    DropControlMirror(m_hWnd);
    CWnd::PreSubclassWindow();
}

// Asks for the dialog code, which WindowProc leaves to the platform button, instead of reading the
// style.
bool ROwnerDrawBtn::IsRadio() const
{
    return (SendMessage(WM_GETDLGCODE) & DLGC_RADIOBUTTON) != 0;
}

// The bits must be translated one by one since the two sets use the same numbers differently:
// checked and pushed is 1 | 4 = 5 in m_State but 8 | 1 = 9 here. Whether the button is disabled is
// not stored but asked of the window each time.
UINT ROwnerDrawBtn::DrawState() const
{
    UINT state = 0;
    if (m_State & BST_FOCUS)
        state |= ODS_FOCUS;
    if (m_State & BST_PUSHED)
        state |= ODS_SELECTED;
    if (m_State & BST_CHECKED)
        state |= ODS_CHECKED;
    if (!IsWindowEnabled())
        state |= ODS_DISABLED;
    return state;
}

// Draws with the paint cycle's context when one is given, else with one of its own that it must
// release. Without a parent nothing is drawn, as the request has nobody to go to.
void ROwnerDrawBtn::Redraw(UINT action, HDC paintDC)
{
    const HWND parent = ::GetParent(m_hWnd);
    const HDC dc = paintDC ? paintDC : ::GetDC(m_hWnd);
    if (!parent || !dc)
    {
        if (dc && !paintDC)
            ::ReleaseDC(m_hWnd, dc);
        return;
    }
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.itemID = 0;
    item.itemAction = action;
    item.itemState = DrawState();
    item.hwndItem = m_hWnd;
    item.hDC = dc;
    GetClientRect(&item.rcItem);
    item.itemData = 0;
    ::SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(item.CtlID), reinterpret_cast<LPARAM>(&item));
    if (!paintDC)
        ::ReleaseDC(m_hWnd, dc);
}

// Only the checked bit counts, so an indeterminate value clears the check like BST_UNCHECKED.
void ROwnerDrawBtn::SetCheckState(WPARAM check)
{
    const DWORD style = GetStyle();
    if (check & BST_CHECKED)
    {
        m_State |= BST_CHECKED;
        // The tab stop follows the check, so that Tab enters a radio group at its checked button.
        if (IsRadio())
            ModifyStyle(0, WS_TABSTOP);
        if (style & kRadioStyleBits)
        {
            // The first other checked radio button of the group is cleared.
            HWND first = m_hWnd;
            // Walks back to the window that opens the group, or to the first sibling if none has
            // WS_GROUP.
            while (!(GetWindowLongPtr(first, GWL_STYLE) & WS_GROUP))
            {
                const HWND previous = GetWindow(first, GW_HWNDPREV);
                if (!previous)
                    break;
                first = previous;
            }
            for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT))
            {
                // A later window with WS_GROUP opens the next group, whose buttons must be left
                // alone.
                if (sibling != first && (GetWindowLongPtr(sibling, GWL_STYLE) & WS_GROUP))
                    break;
                // This button is skipped, or it would clear the check it has just been given. The
                // search ends after one hit, which relies on at most one other button in the group
                // being checked.
                if (sibling != m_hWnd && (::SendMessage(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                    ::SendMessage(sibling, BM_GETCHECK, 0, 0) != 0)
                {
                    ::SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
                    break;
                }
            }
        }
    }
    else
    {
        m_State &= ~BST_CHECKED;
        if (IsRadio())
            ModifyStyle(WS_TABSTOP, 0);
    }
    Redraw(ODA_SELECT);
}

void ROwnerDrawBtn::SetPushed(bool pushed)
{
    if (pushed)
        m_State |= BST_PUSHED;
    else
        m_State &= ~BST_PUSHED;
    Redraw(ODA_SELECT);
}

// Finishes a press in a fixed order: the button comes up, the check changes, the parent is told,
// and the capture is let go. A mouse release outside the button does only the first and last of
// these.
void ROwnerDrawBtn::Click(bool mouse, LPARAM point)
{
    // Kept in a local because the parent's handler may destroy the window; IsWindow is asked about
    // this handle before the capture is touched.
    const HWND self = m_hWnd;
    if (m_State & BST_PUSHED)
        SendMessage(BM_SETSTATE, 0);
    RECT client;
    GetClientRect(&client);
    const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    // Right and bottom are exclusive, as in the client rectangle. A keyboard click passes no real
    // point and does not depend on this result.
    const bool inside =
        at.x >= client.left && at.x < client.right && at.y >= client.top && at.y < client.bottom;
    if (!mouse || inside)
    {
        const DWORD style = GetStyle();
        if (IsRadio() && (style & kRadioStyleBits))
            SendMessage(BM_SETCHECK, BST_CHECKED);
        else if (style & kCheckStyleBits)
            SendMessage(BM_SETCHECK, (m_State & BST_CHECKED) ? BST_UNCHECKED : BST_CHECKED);
        // Sent after the check has changed, so a parent that asks for BM_GETCHECK in its handler
        // gets the new value.
        if (const HWND parent = ::GetParent(self))
            ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                          static_cast<LPARAM>(self.id));
    }
    if (mouse && ::IsWindow(self) && GetCapture() == self)
        ReleaseCapture();
}

void ROwnerDrawBtn::DrawItem(DRAWITEMSTRUCT* item)
{
    UINT state = item->itemState;
    // While a button other than a radio button is being pressed, the other bits are dropped: a
    // checked one is then drawn sunken without the checkerboard.
    if (item->itemAction == ODA_SELECT && (state & ODS_SELECTED) && !IsRadio())
        state = ODS_SELECTED;
    const HDC dc = item->hDC;
    RECT rect = item->rcItem;
    FillWith(dc, rect, GetSysColor(COLOR_BTNFACE));
    // Two pixels are left free on each side for the sunken frame drawn next.
    if (state & ODS_CHECKED)
        FillCheckerboard(dc, RECT{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2});
    if (state & (ODS_SELECTED | ODS_CHECKED))
    {
        FrameEdges(dc, rect, RGB(0, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
        const HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        PolyLineWith(dc, shadow,
                     {POINT{rect.left + 1, rect.bottom - 3}, POINT{rect.left + 1, rect.top + 1},
                      POINT{rect.right - 2, rect.top + 1}});
        DeleteObject(shadow);
    }
    else
    {
        // Makes room for the black line on the right and bottom. For a 100 by 24 button the light
        // and shadow edges fill columns 0 to 98 and rows 0 to 22, and the black line runs along
        // column 99 and row 23.
        --rect.right;
        --rect.bottom;
        FrameEdges(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        // Polyline does not draw its final point, so ending at top - 1 still colours the pixel at
        // top.
        PolyLineWith(
            dc, HPEN(GetStockObject(BLACK_PEN)),
            {POINT{rect.left, rect.bottom}, POINT{rect.right, rect.bottom}, POINT{rect.right, rect.top - 1}});
    }
}

// Messages handled without a call to CWnd::WindowProc do not reach the platform button, so m_State
// is the one source for the check, pushed and focus state.
LRESULT ROwnerDrawBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case BM_GETCHECK:
        return (m_State & BST_CHECKED) ? 1 : 0;
    case BM_SETCHECK:
        SetCheckState(wParam);
        return 0;
    case BM_GETSTATE:
        return static_cast<LRESULT>(m_State);
    case BM_SETSTATE:
        SetPushed(wParam != 0);
        return 0;
    // An lParam of 0 is the client point 0, 0, which Click takes as inside the button. The release
    // counts only if the press has taken the capture.
    case BM_CLICK:
        // As the platform does: a press and a release over the button.
        SendMessage(WM_LBUTTONDOWN, 0, 0);
        SendMessage(WM_LBUTTONUP, 0, 0);
        return 0;
    case WM_ENABLE:
        // DrawState reads the enabled state live, so a repaint is all that is needed to show the
        // change.
        Invalidate(TRUE);
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        if (const HDC dc = BeginPaint(m_hWnd, &paint))
        {
            Redraw(ODA_DRAWENTIRE, dc);
            EndPaint(m_hWnd, &paint);
        }
        return 0;
    }
    case WM_SETFOCUS:
        m_State |= BST_FOCUS;
        Redraw(ODA_FOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_State &= ~BST_FOCUS;
        Redraw(ODA_FOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        // Focus and capture are the platform button's; the pushed look is ours.
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Asked after the platform has handled the press, since it is that call which takes the
        // capture.
        if (GetCapture() == m_hWnd)
            SendMessage(BM_SETSTATE, 1);
        return result;
    }
    case WM_MOUSEMOVE:
        if (GetCapture() == m_hWnd)
        {
            RECT client;
            GetClientRect(&client);
            // With the capture held, the pointer may lie left of or above the button; these macros
            // keep the sign, so such points come out negative.
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const bool inside = at.x >= 0 && at.y >= 0 && at.x < client.right && at.y < client.bottom;
            // Sends a message only when the pointer crosses the edge, which avoids a redraw for
            // each move.
            if (inside != ((m_State & BST_PUSHED) != 0))
                SendMessage(BM_SETSTATE, inside ? 1 : 0);
        }
        return 0;
    case WM_LBUTTONUP:
        // A release without the capture belongs to a press that did not start here and is ignored.
        if (GetCapture() == m_hWnd)
            Click(true, lParam);
        return 0;
    case WM_KEYDOWN:
        // Space is kept from the platform button: the key going down only pushes, and the click
        // comes when it goes up.
        if (wParam == static_cast<WPARAM>(VK_SPACE))
        {
            SendMessage(BM_SETSTATE, 1);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_KEYUP:
        if (wParam == static_cast<WPARAM>(VK_SPACE))
        {
            Click(false, 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
