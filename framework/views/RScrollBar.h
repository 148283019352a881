// A scroll bar as the views keep it: its range, page and position in device
// pixels. The window view keeps one per axis in step with what it shows.
#pragma once

#include <algorithm>

class RScrollBar
{
public:
    // Minimum, maximum (the content's far edge) and page; the position is
    // kept inside [minimum, maximum - page]. With fRedraw the bar on the
    // window is drawn again at once.
    void SetRange(long minimum, long maximum, long page, bool fRedraw = false)
    {
        m_Min = minimum;
        m_Max = std::max(minimum, maximum);
        m_Page = std::max(0L, page);
        m_fRedraw = fRedraw;
        SetPosition(m_Position);
    }
    // Whether the last range asked to be drawn again at once.
    bool IsRedrawRequested() const { return m_fRedraw; }
    void GetValues(long& minimum, long& maximum, long& page) const
    {
        minimum = m_Min;
        maximum = m_Max;
        page = m_Page;
    }
    long GetPosition() const { return m_Position; }
    long GetMaxPosition() const { return std::max(m_Min, m_Max - m_Page); }
    void SetPosition(long position) { m_Position = std::clamp(position, m_Min, GetMaxPosition()); }
    // Nothing to scroll: the page covers the range.
    bool IsIdle() const { return m_Max - m_Min <= m_Page; }

private:
    long m_Min = 0;
    long m_Max = 0;
    long m_Page = 0;
    long m_Position = 0;
    bool m_fRedraw = false;
};
