/*
 * Turns mouse and arrow-key input into an angle and paints it as a needle on a dial. The input
 * handlers work out a new angle and pass it to Change, which drops repeats, stores it through
 * SetAngle and then tells the parent. A direct SetAngle stores and repaints without that message.
 * A drag lasts from press to release under mouse capture, with m_fDragging marking it.
 */
#include "framework/controls/RWinAngleCtrl.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/PaintDC.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kKeyStep = std::numbers::pi / 12; // 15 degrees

// Into (-pi, pi], as atan2 answers.
double Wrapped(double radians)
{
    const double turn = 2 * std::numbers::pi;
    // The remainder lies within one turn either way, so a single correction is enough: 3*pi/2 is
    // above pi and becomes -pi/2, and -pi becomes pi.
    double angle = std::fmod(radians, turn);
    if (angle > std::numbers::pi)
        angle -= turn;
    else if (angle <= -std::numbers::pi)
        angle += turn;
    return angle;
}
} // namespace

BEGIN_MESSAGE_MAP(RWinAngleCtrl, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_GETDLGCODE, &RWinAngleCtrl::OnGetDlgCode)
END_MESSAGE_MAP()

BOOL RWinAngleCtrl::RegisterWindowClass()
{
    // The static runs the registration once and keeps its result for later calls.
    static const BOOL registered = [] {
        WNDCLASS windowClass;
        windowClass.style = 0;
        windowClass.lpfnWndProc = &::DefWindowProc;
        windowClass.lpszClassName = kWindowClass;
        return RegisterClass(&windowClass) != 0 ? TRUE : FALSE;
    }();
    return registered;
}

BOOL RWinAngleCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return RegisterWindowClass() && CWnd::Create(kWindowClass, "", style, rect, parent, id);
}

void RWinAngleCtrl::SetAngle(double radians)
{
    m_dAngle = Wrapped(radians);
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void RWinAngleCtrl::Change(double radians)
{
    const double angle = Wrapped(radians);
    // The stored angle is wrapped too, so equal directions compare equal and dragging along the
    // same ray sends nothing.
    if (angle == m_dAngle)
        return;
    // Stored before the message goes out, so a parent that calls GetAngle in its handler reads the
    // new value.
    SetAngle(angle);
    if (CWnd* parent = GetParent())
        parent->SendMessage(kAngleChanged, WPARAM(GetDlgCtrlID()), LPARAM(GetSafeHwnd().id));
}

void RWinAngleCtrl::PointAt(LPARAM point)
{
    RECT client{};
    GetClientRect(&client);
    // Under capture the pointer can be left of or above the client area, so the coordinates are
    // read as signed 16-bit values. The y difference is flipped because rows grow downwards: in a
    // 100 by 100 client, point (50, 0) gives dx 0, dy 50 and the angle pi/2.
    const double dx = double(short(LOWORD(point))) - (client.right - client.left) / 2.0;
    const double dy = (client.bottom - client.top) / 2.0 - double(short(HIWORD(point)));
    // The exact centre gives no direction, so the angle stays as it was.
    if (dx != 0 || dy != 0)
        Change(std::atan2(dy, dx));
}

LRESULT RWinAngleCtrl::OnLButtonDown(const MSG& message)
{
    SetFocus();
    ::SetCapture(GetSafeHwnd());
    m_fDragging = true;
    PointAt(message.lParam);
    return 0;
}

LRESULT RWinAngleCtrl::OnMouseMove(const MSG& message)
{
    if (m_fDragging)
        PointAt(message.lParam);
    return 0;
}

LRESULT RWinAngleCtrl::OnLButtonUp(const MSG& message)
{
    if (m_fDragging)
    {
        PointAt(message.lParam);
        m_fDragging = false;
        ::ReleaseCapture();
    }
    return 0;
}

LRESULT RWinAngleCtrl::OnKeyDown(const MSG& message)
{
    if (message.wParam == VK_LEFT)
        Change(m_dAngle + kKeyStep);
    else if (message.wParam == VK_RIGHT)
        Change(m_dAngle - kKeyStep);
    else
        return Default();
    return 0;
}

LRESULT RWinAngleCtrl::OnGetDlgCode(const MSG&)
{
    // Without this answer a dialog would use the arrow keys to move the focus, and OnKeyDown would
    // not get them.
    return DLGC_WANTARROWS;
}

LRESULT RWinAngleCtrl::OnPaint(const MSG&)
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client, face);
    DeleteObject(face);
    // A 100 by 60 client gives size 58, a dial radius of 29 and a needle 27 long.
    const int size = std::min(client.right - client.left, client.bottom - client.top) - 2;
    const int cx = (client.right - client.left) / 2;
    const int cy = (client.bottom - client.top) / 2;
    const HBRUSH dial = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    const HGDIOBJ oldBrush = SelectObject(dc, dial);
    Ellipse(dc, cx - size / 2, cy - size / 2, cx + size / 2, cy + size / 2);
    // The old brush goes back first, since GDI objects must not be deleted while selected; the pen
    // below follows the same order.
    SelectObject(dc, oldBrush);
    DeleteObject(dial);
    const HPEN needle = CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWTEXT));
    const HGDIOBJ oldPen = SelectObject(dc, needle);
    MoveToEx(dc, cx, cy, nullptr);
    LineTo(dc, cx + int(std::lround(std::cos(m_dAngle) * (size / 2 - 2))),
           cy - int(std::lround(std::sin(m_dAngle) * (size / 2 - 2))));
    SelectObject(dc, oldPen);
    DeleteObject(needle);
    return 0;
}
