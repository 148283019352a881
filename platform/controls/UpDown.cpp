/*
 * Implements the msctls_updown32 control: a pair of arrows that step a number between two bounds
 * and, with UDS_SETBUDDYINT, show it as text in a companion window. A press or an arrow key goes
 * through Action, which asks the parent with UDN_DELTAPOS, moves the position and reports it with
 * a scroll message; the release then sends SB_ENDSCROLL. A position set by message skips both the
 * question and the report. The bounds may be given in either order.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <algorithm>
#include <string>
#include <utility>

namespace
{
class RUpDown : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case UDM_SETRANGE:
            // The low word is the upper bound and the high word the lower, both signed: 0xFFFB
            // means -5.
            m_upper = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
            m_lower = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)));
            m_pos = Clamp(m_pos);
            return 0;
        case UDM_GETRANGE:
            return MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower));
        case UDM_SETRANGE32:
            m_lower = static_cast<int>(static_cast<INT>(wParam));
            m_upper = static_cast<int>(lParam);
            m_pos = Clamp(m_pos);
            return 0;
        case UDM_GETRANGE32:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = m_lower;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = m_upper;
            return 0;
        case UDM_SETPOS:
            return SetPos(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))));
        case UDM_SETPOS32:
            return SetPos(static_cast<int>(lParam));
        case UDM_GETPOS:
            return MAKELONG(static_cast<WORD>(m_pos), 0);
        case UDM_GETPOS32:
            // FALSE reports that there was no error.
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = FALSE;
            return m_pos;
        case UDM_SETBUDDY:
        {
            const HWND previous = std::exchange(m_buddy, HWND(static_cast<std::uint32_t>(wParam)));
            ShowInBuddy();
            return static_cast<LRESULT>(previous.id);
        }
        case UDM_GETBUDDY:
            return static_cast<LRESULT>(m_buddy.id);
        case WM_LBUTTONDOWN:
        {
            RECT client;
            GetClientRect(Window(), &client);
            // In a horizontal control 20 wide, x from 10 on counts as up; in a vertical one 20
            // high, y up to 9 does.
            const bool up = (Style() & UDS_HORZ) ? GET_X_LPARAM(lParam) >= client.right / 2
                                                 : GET_Y_LPARAM(lParam) < client.bottom / 2;
            // The capture brings the button's release here even if the pointer has left the
            // control, so SB_ENDSCROLL still goes out.
            SetCapture(Window());
            Action(up);
            return 0;
        }
        case WM_LBUTTONUP:
            if (GetCapture() == Window())
            {
                ReleaseCapture();
                Scroll(SB_ENDSCROLL);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == static_cast<WPARAM>(VK_UP) || wParam == static_cast<WPARAM>(VK_DOWN))
                Action(wParam == static_cast<WPARAM>(VK_UP));
            return 0;
        case WM_KEYUP:
            if (wParam == static_cast<WPARAM>(VK_UP) || wParam == static_cast<WPARAM>(VK_DOWN))
                Scroll(SB_ENDSCROLL);
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    int Low() const { return std::min(m_lower, m_upper); }
    int High() const { return std::max(m_lower, m_upper); }
    // std::clamp needs a low bound that is not above the high one, so the bounds are put in order
    // first.
    int Clamp(int pos) const { return std::clamp(pos, Low(), High()); }

    LRESULT SetPos(int pos)
    {
        const int previous = m_pos;
        m_pos = Clamp(pos);
        ShowInBuddy();
        return previous;
    }

    // The up arrow moves towards the upper bound, so the proposed delta is
    // negative when the upper bound is the smaller; the parent may refuse.
    void Action(bool up)
    {
        // With the initial bounds, lower 100 and upper 0, the up arrow gives 1 * -1, so 5 becomes
        // 4.
        const int direction = (up ? 1 : -1) * (m_upper < m_lower ? -1 : 1);
        NMUPDOWN notice;
        notice.iPos = m_pos;
        notice.iDelta = direction;
        if (NotifyParent(notice.hdr, UDN_DELTAPOS))
            return;
        // The delta is read back from the notice because the parent may have changed it. Wrapping
        // goes to the opposite bound whatever the overshoot: within 0 to 10, 9 plus 5 gives 0 with
        // UDS_WRAP and 10 without.
        int pos = m_pos + notice.iDelta;
        if (pos < Low() || pos > High())
            pos = (Style() & UDS_WRAP) ? (pos < Low() ? High() : Low()) : Clamp(pos);
        m_pos = pos;
        ShowInBuddy();
        // Sent after the position is stored, because Scroll reads it from m_pos.
        Scroll(SB_THUMBPOSITION);
    }

    // The position travels in the high word, so the parent gets just its low 16 bits.
    void Scroll(WORD code) const
    {
        if (const HWND parent = Parent())
            SendMessage(parent, (Style() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                        MAKEWPARAM(code, static_cast<WORD>(m_pos)), static_cast<LPARAM>(Window().id));
    }

    void ShowInBuddy() const
    {
        if (m_buddy && (Style() & UDS_SETBUDDYINT))
            SetWindowText(m_buddy, std::to_string(m_pos).c_str());
    }

    void Paint() const
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window(), &paint);
        if (!dc)
            return;
        RECT client;
        GetClientRect(Window(), &client);
        RECT first = client;
        RECT second = client;
        if (Style() & UDS_HORZ)
            first.right = second.left = client.right / 2;
        else
            first.bottom = second.top = client.bottom / 2;
        const bool horizontal = (Style() & UDS_HORZ) != 0;
        // FillRect and FrameRect are handed their own brushes, so this brush and the null pen
        // serve DrawControlArrow.
        const HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        // Vertical: up above, down below; horizontal: left, then right.
        for (const auto& [half, towardsStart] : {std::pair{first, true}, std::pair{second, false}})
        {
            FillRect(dc, &half, GetSysColorBrush(COLOR_BTNFACE));
            FrameRect(dc, &half, GetSysColorBrush(COLOR_BTNSHADOW));
            DrawControlArrow(dc, half, horizontal, towardsStart);
        }
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        EndPaint(Window(), &paint);
    }

    int m_lower = 100;
    int m_upper = 0;
    int m_pos = 0;
    HWND m_buddy;
};
} // namespace

void RegisterUpDownClass()
{
    // Without CS_DBLCLKS a quick second press arrives as another WM_LBUTTONDOWN and steps again.
    RegisterControlClass("msctls_updown32", &ControlProc<RUpDown>, 0);
}
