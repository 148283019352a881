/*
 * Keeps a position within a range and reports the user's moves to the parent as WM_HSCROLL or
 * WM_VSCROLL. Keys and clicks beside the thumb go through Step, while dragging sets the position
 * straight from the mouse; both update the state before they notify. Messages that set the
 * position or range notify no one. The values are pushed to a mirrored QSlider by Sync, which has
 * to follow each change to the range, position or tick interval.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"

#include <QSlider>

#include <algorithm>
#include <vector>

namespace
{
constexpr int kMargin = 8;
constexpr int kThumbHalf = 5;

class RTrackbar : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_CREATE:
            // The orientation is handed over once, at creation; the Sync that follows gives the
            // slider its first values.
            if (auto* slider = MakeMirror<QSlider>(Vertical() ? Qt::Vertical : Qt::Horizontal))
                slider->setTickPosition((Style() & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
            Sync();
            return Default(message, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case TBM_GETPOS:
            return m_pos;
        case TBM_GETRANGEMIN:
            return m_min;
        case TBM_GETRANGEMAX:
            return m_max;
        case TBM_SETRANGE:
            // Both ends are signed 16-bit words, so a low word of 0xFFF6 means -10. The separate
            // minimum and maximum messages take full integers.
            SetRange(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                     static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam))));
            return 0;
        case TBM_SETRANGEMIN:
            SetRange(static_cast<int>(lParam), m_max);
            return 0;
        case TBM_SETRANGEMAX:
            SetRange(m_min, static_cast<int>(lParam));
            return 0;
        case TBM_SETPOS:
            m_pos = std::clamp(static_cast<int>(lParam), m_min, m_max);
            Sync();
            return 0;
        case TBM_SETTIC:
            if (static_cast<int>(lParam) < m_min || static_cast<int>(lParam) > m_max)
                return FALSE;
            m_ticks.push_back(static_cast<int>(lParam));
            std::sort(m_ticks.begin(), m_ticks.end());
            return TRUE;
        case TBM_CLEARTICS:
            m_ticks.clear();
            return 0;
        case TBM_SETTICFREQ:
            // At least 1, or the automatic tick loop in Ticks would never advance.
            m_frequency = std::max(1, static_cast<int>(wParam));
            Sync();
            return 0;
        case TBM_GETNUMTICS:
            // The 2 stands for the ends of the range, which the automatic ticks leave out: 0 to 10
            // with automatic ticks every 5 has one inner tick and answers 3.
            return (Style() & TBS_NOTICKS) ? 0 : static_cast<LRESULT>(Ticks().size() + 2);
        case TBM_GETTIC:
        {
            const std::vector<int> ticks = Ticks();
            return wParam < ticks.size() ? ticks[wParam] : -1;
        }
        case TBM_SETPAGESIZE:
            // Holds only until the next range change, as SetRange works out the page again.
            return std::exchange(m_page, static_cast<int>(lParam));
        case TBM_GETPAGESIZE:
            return m_page;
        case TBM_SETLINESIZE:
            return std::exchange(m_line, static_cast<int>(lParam));
        case TBM_GETLINESIZE:
            return m_line;
        case TBM_GETTHUMBRECT:
            if (lParam)
                *reinterpret_cast<RECT*>(lParam) = ThumbRect();
            return 0;
        case TBM_GETCHANNELRECT:
            if (lParam)
                *reinterpret_cast<RECT*>(lParam) = ChannelRect();
            return 0;
        case WM_LBUTTONDOWN:
        {
            SetFocus(Window());
            SetCapture(Window());
            const RECT thumb = ThumbRect();
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // A press on the thumb starts a drag and sends nothing yet; one beside it moves a page
            // towards the click at once.
            if (point.x >= thumb.left && point.x < thumb.right && point.y >= thumb.top &&
                point.y < thumb.bottom)
                m_dragging = true;
            else
                Step(Along(point) < Pixel(m_pos) ? TB_PAGEUP : TB_PAGEDOWN);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (m_dragging)
            {
                const int pos = PositionAt(Along(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
                // Mouse moves that stay on the same position send the parent nothing.
                if (pos != m_pos)
                {
                    m_pos = pos;
                    Sync();
                    Scroll(TB_THUMBTRACK, m_pos);
                }
            }
            return 0;
        case WM_LBUTTONUP:
            // Without the capture the press was not ours, or was taken away since, so no end is
            // reported.
            if (GetCapture() != Window())
                return 0;
            ReleaseCapture();
            // A drag reports its final position before the end of tracking; a page click reports
            // only the end. The flag is cleared before the parent is called.
            if (std::exchange(m_dragging, false))
                Scroll(TB_THUMBPOSITION, m_pos);
            Scroll(TB_ENDTRACK, 0);
            return 0;
        case WM_KEYDOWN:
            if (const int code = KeyCode(static_cast<int>(wParam)); code >= 0)
                Step(static_cast<WORD>(code));
            return 0;
        case WM_KEYUP:
            // One end per key step, however often the key repeated.
            if (KeyCode(static_cast<int>(wParam)) >= 0)
                Scroll(TB_ENDTRACK, 0);
            return 0;
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    bool Vertical() const { return (Style() & TBS_VERT) != 0; }

    // Merges the ticks set one by one with the automatic ones, sorted and without duplicates.
    // Range 0 to 30 with frequency 10 adds 10 and 20, not the ends.
    std::vector<int> Ticks() const
    {
        std::vector<int> ticks = m_ticks;
        if (Style() & TBS_AUTOTICKS)
            for (int tick = m_min + m_frequency; tick < m_max; tick += m_frequency)
                ticks.push_back(tick);
        std::sort(ticks.begin(), ticks.end());
        ticks.erase(std::unique(ticks.begin(), ticks.end()), ticks.end());
        return ticks;
    }

    void SetRange(int low, int high)
    {
        m_min = low;
        // A maximum below the minimum collapses the range to the single value low.
        m_max = std::max(low, high);
        // A fifth of the range, but at least 1: 0 to 100 gives 20, and 0 to 3 gives 1.
        m_page = std::max(1, (m_max - m_min) / 5);
        m_pos = std::clamp(m_pos, m_min, m_max);
        Sync();
    }

    // Answers -1 for keys that do not move the thumb; WM_KEYDOWN and WM_KEYUP both rely on this,
    // so that steps and their ends match.
    static int KeyCode(int key)
    {
        switch (key)
        {
        case VK_LEFT:
        case VK_UP:
            return TB_LINEUP;
        case VK_RIGHT:
        case VK_DOWN:
            return TB_LINEDOWN;
        case VK_PRIOR:
            return TB_PAGEUP;
        case VK_NEXT:
            return TB_PAGEDOWN;
        case VK_HOME:
            return TB_TOP;
        case VK_END:
            return TB_BOTTOM;
        default:
            return -1;
        }
    }

    void Step(WORD code)
    {
        switch (code)
        {
        case TB_LINEUP:
            m_pos -= m_line;
            break;
        case TB_LINEDOWN:
            m_pos += m_line;
            break;
        case TB_PAGEUP:
            m_pos -= m_page;
            break;
        case TB_PAGEDOWN:
            m_pos += m_page;
            break;
        case TB_TOP:
            m_pos = m_min;
            break;
        case TB_BOTTOM:
            m_pos = m_max;
            break;
        default:
            break;
        }
        // One clamp covers all the moves. The parent is told even if the position was already at
        // the end, and reads the new one with TBM_GETPOS, since the message carries 0.
        m_pos = std::clamp(m_pos, m_min, m_max);
        Sync();
        Scroll(code, 0);
    }

    // Sent synchronously, so the parent's handler runs before this returns. Only the low 16 bits
    // of the position fit in the message.
    void Scroll(WORD code, int pos) const
    {
        if (const HWND parent = Parent())
            SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL,
                        MAKEWPARAM(code, static_cast<WORD>(pos)), static_cast<LPARAM>(Window().id));
    }

    int Length() const
    {
        RECT client;
        GetClientRect(Window(), &client);
        // The channel without its margins, at least 1 because PositionAt divides by it.
        return std::max<int>(1, (Vertical() ? client.bottom : client.right) - 2 * kMargin);
    }
    int Along(POINT point) const { return Vertical() ? point.y : point.x; }
    int Pixel(int pos) const
    {
        // At least 1, so that a range of a single value does not divide by zero. With a length of
        // 200 and range 0 to 100, position 25 lies at pixel 58.
        const int span = std::max(1, m_max - m_min);
        return kMargin + static_cast<int>(static_cast<long long>(pos - m_min) * Length() / span);
    }
    int PositionAt(int pixel) const
    {
        const int span = m_max - m_min;
        // Pixels beyond the channel count as its ends, so a drag outside the control stops at the
        // minimum or maximum.
        const long long offset = std::clamp(pixel - kMargin, 0, Length());
        // Half the length is added to round to the nearest position: with length 200 and range 0
        // to 100, pixel 59 gives 5200 / 200 = 26.
        return m_min + static_cast<int>((offset * span + Length() / 2) / Length());
    }

    RECT ChannelRect() const
    {
        RECT client;
        GetClientRect(Window(), &client);
        if (Vertical())
            return RECT{client.right / 2 - 2, kMargin, client.right / 2 + 2, kMargin + Length()};
        return RECT{kMargin, client.bottom / 2 - 2, kMargin + Length(), client.bottom / 2 + 2};
    }
    RECT ThumbRect() const
    {
        RECT client;
        GetClientRect(Window(), &client);
        const int at = Pixel(m_pos);
        if (Vertical())
            return RECT{0, at - kThumbHalf, client.right, at + kThumbHalf};
        return RECT{at - kThumbHalf, 0, at + kThumbHalf, client.bottom};
    }

    void Sync() const
    {
        // Does nothing when there is no mirror or it is not a slider; the control's own values
        // stay valid without it.
        if (auto* slider = dynamic_cast<QSlider*>(Mirror()))
        {
            // The range goes first, because QSlider clamps a new value to the range it has at that
            // moment.
            slider->setRange(m_min, m_max);
            slider->setValue(m_pos);
            slider->setTickInterval(m_frequency);
        }
    }

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_page = 20;
    int m_line = 1;
    int m_frequency = 1;
    // Only the ticks set one by one; automatic ones are worked out on demand in Ticks.
    std::vector<int> m_ticks;
    bool m_dragging = false;
};
} // namespace

void RegisterTrackbarClass()
{
    RegisterControlClass("msctls_trackbar32", &ControlProc<RTrackbar>, 0);
}
