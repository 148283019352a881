/*
 * Keeps a progress bar's range, position and step in plain integers and answers the PBM messages
 * from them; the Qt widget is display only and is never read back. Messages that change the range
 * or position keep the position inside the range, then push the state to the widget through Sync.
 * Setters return the previous value, so callers can restore it.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"

#include <QProgressBar>

#include <algorithm>

namespace
{
// Ranges and positions are 32-bit: counts pass 65,535.
class RProgress : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_CREATE:
            if (auto* bar = MakeMirror<QProgressBar>())
                bar->setTextVisible(false);
            Sync();
            return Default(message, wParam, lParam);
        case PBM_SETRANGE:
            return SetRange(LOWORD(static_cast<std::uintptr_t>(lParam)),
                            HIWORD(static_cast<std::uintptr_t>(lParam)));
        case PBM_SETRANGE32:
            return SetRange(static_cast<int>(static_cast<INT>(wParam)), static_cast<int>(lParam));
        case PBM_GETRANGE:
            if (lParam)
                *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{m_low, m_high};
            return wParam ? m_low : m_high;
        case PBM_SETPOS:
            return Move(static_cast<int>(static_cast<INT>(wParam)));
        case PBM_DELTAPOS:
            return Move(m_pos + static_cast<int>(static_cast<INT>(wParam)));
        case PBM_GETPOS:
            return m_pos;
        case PBM_SETSTEP:
            return std::exchange(m_step, static_cast<int>(static_cast<INT>(wParam)));
        case PBM_STEPIT:
        {
            // Stepping past the end starts over from the beginning.
            const long long next = static_cast<long long>(m_pos) + m_step;
            const int previous = m_pos;
            // At least 1, so the modulo below can't divide by zero when the range is empty. With 0
            // to 100, position 95 and step 10, next is 105 and the bar lands on 5.
            const long long span = std::max(1LL, static_cast<long long>(m_high) - m_low);
            m_pos = next > m_high  ? m_low + static_cast<int>((next - m_low) % span)
                    : next < m_low ? m_low
                                   : static_cast<int>(next);
            Sync();
            return previous;
        }
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    LRESULT SetRange(int low, int high)
    {
        // The old range is packed into two 16-bit words, so limits above 65,535 come back cut;
        // PBM_GETRANGE gives them whole.
        const LRESULT previous = MAKELONG(static_cast<WORD>(m_low), static_cast<WORD>(m_high));
        m_low = low;
        m_high = high;
        // std::clamp needs its lower bound first, hence the min and max for a range given
        // backwards.
        m_pos = std::clamp(m_pos, std::min(m_low, m_high), std::max(m_low, m_high));
        Sync();
        return previous;
    }

    LRESULT Move(int pos)
    {
        const int previous = m_pos;
        m_pos = std::clamp(pos, std::min(m_low, m_high), std::max(m_low, m_high));
        Sync();
        return previous;
    }

    void Sync() const
    {
        if (auto* bar = dynamic_cast<QProgressBar*>(Mirror()))
        {
            // Range before value: QProgressBar ignores a value outside its current range.
            bar->setRange(m_low, m_high);
            bar->setValue(m_pos);
        }
    }

    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
};
} // namespace

void RegisterProgressClass()
{
    RegisterControlClass("msctls_progress32", &ControlProc<RProgress>, 0);
}
