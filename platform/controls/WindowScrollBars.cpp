#include "platform/controls/ScrollBars.h"

#include "platform/window/MessageQueue.h"

#include <mutex>
#include <unordered_map>

namespace
{
struct RWindowBars
{
    RScrollValues bars[2];
};

// Window ids are never reused, so a dead window's entry is only stale; the
// table drops those whenever it grows.
class RWindowBarTable
{
public:
    template <class TAction>
    auto With(HWND window, TAction action)
    {
        std::lock_guard lock(m_lock);
        auto found = m_bars.find(window.id);
        if (found == m_bars.end())
        {
            std::erase_if(m_bars, [](const auto& entry) { return !IsWindow(HWND(entry.first)); });
            found = m_bars.emplace(window.id, RWindowBars()).first;
        }
        return action(found->second);
    }

private:
    std::mutex m_lock;
    std::unordered_map<std::uint32_t, RWindowBars> m_bars;
};

RWindowBarTable& Table()
{
    static RWindowBarTable table;
    return table;
}

bool OwnBar(int bar)
{
    return bar == SB_HORZ || bar == SB_VERT;
}

DWORD StyleBit(int bar)
{
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

void SetShown(HWND window, int bar, bool shown)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
    const DWORD wanted = shown ? (style | StyleBit(bar)) : (style & ~StyleBit(bar));
    if (wanted != style)
        SetWindowLongPtr(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
}
} // namespace

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw)
{
    if (!info || !IsWindow(window))
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessage(window, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw),
                                            reinterpret_cast<LPARAM>(info)));
    if (!OwnBar(bar))
        return 0;
    const auto [pos, canScroll] = Table().With(window,
                                               [&](RWindowBars& bars)
                                               {
                                                   RScrollValues& values = bars.bars[bar];
                                                   values.Apply(*info);
                                                   return std::pair(values.pos, values.CanScroll());
                                               });
    if (info->fMask & (SIF_RANGE | SIF_PAGE))
    {
        if (canScroll || (info->fMask & SIF_DISABLENOSCROLL))
            SetShown(window, bar, true);
        else
            SetShown(window, bar, false);
        const UINT arrows = canScroll ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
        Table().With(window, [&](RWindowBars& bars) { bars.bars[bar].disabledArrows = arrows; });
    }
    return pos;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info)
{
    if (!info || !IsWindow(window))
        return FALSE;
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessage(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    if (!OwnBar(bar))
        return FALSE;
    return Table().With(window, [&](RWindowBars& bars) { return bars.bars[bar].Fill(*info); }) ? TRUE : FALSE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw)
{
    const int previous = GetScrollPos(window, bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(window, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND window, int bar)
{
    SCROLLINFO info;
    info.fMask = SIF_POS;
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int min, int max, BOOL redraw)
{
    if (!IsWindow(window) || (!OwnBar(bar) && bar != SB_CTL))
        return FALSE;
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    SetScrollInfo(window, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* min, int* max)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    if (!GetScrollInfo(window, bar, &info))
        return FALSE;
    if (min)
        *min = info.nMin;
    if (max)
        *max = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
    if (!IsWindow(window))
        return FALSE;
    switch (bar)
    {
    case SB_CTL:
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    case SB_HORZ:
    case SB_VERT:
        SetShown(window, bar, show != FALSE);
        return TRUE;
    case SB_BOTH:
        SetShown(window, SB_HORZ, show != FALSE);
        SetShown(window, SB_VERT, show != FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT flags)
{
    if (!IsWindow(window) || flags > ESB_DISABLE_BOTH)
        return FALSE;
    if (bar == static_cast<UINT>(SB_CTL))
        return static_cast<BOOL>(SendMessage(window, SBM_ENABLE_ARROWS, flags, 0));
    const bool both = bar == static_cast<UINT>(SB_BOTH);
    if (!both && !OwnBar(static_cast<int>(bar)))
        return FALSE;
    return Table().With(window,
                        [&](RWindowBars& bars)
                        {
                            bool changed = false;
                            for (int which : {SB_HORZ, SB_VERT})
                                if (both || which == static_cast<int>(bar))
                                {
                                    changed = changed || bars.bars[which].disabledArrows != flags;
                                    bars.bars[which].disabledArrows = flags;
                                }
                            return changed;
                        })
               ? TRUE
               : FALSE;
}
