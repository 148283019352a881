// A memory device context over a bitmap of the screen's kind, filled with
// one colour, for tests that read back what a control or a list drew.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <set>

class RMemoryTarget
{
public:
    RMemoryTarget(int width, int height, COLORREF fill) : m_width(width), m_height(height)
    {
        const HDC screen = GetDC(HWND());
        m_dc = CreateCompatibleDC(screen);
        m_bitmap = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(HWND(), screen);
        m_previous = SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, width, height};
        const HBRUSH brush = CreateSolidBrush(fill);
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    ~RMemoryTarget()
    {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    RMemoryTarget(const RMemoryTarget&) = delete;
    RMemoryTarget& operator=(const RMemoryTarget&) = delete;

    HDC dc() const { return m_dc; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    // The colours found in the rectangle, within the target.
    std::set<COLORREF> ColoursIn(const RECT& rect) const
    {
        std::set<COLORREF> colours;
        for (int y = rect.top; y < rect.bottom && y < m_height; ++y)
            for (int x = rect.left; x < rect.right && x < m_width; ++x)
                colours.insert(GetPixel(m_dc, x, y));
        return colours;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};
