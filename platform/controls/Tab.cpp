/*
 * Keeps a list of tabs and the index of the current one, and draws them in a row above a framed,
 * open display area. Changes to the items, the selection or the tab size go through Changed, which
 * rebuilds the window region and requests a repaint. Mouse and arrow keys go through Choose, which
 * adds the talk with the parent. Hit testing, painting and the region all take their geometry from
 * ItemRect, so they agree on where each tab is.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/paint/Paint.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr int kDefaultRowHeight = 20;
constexpr int kTextPadding = 12;
// The display area's inset from the window, below the row of tabs.
constexpr int kBorder = 4;

// One row of tabs over a display area. Choosing a tab by mouse or key asks
// the parent first (TCN_SELCHANGING, which may refuse), then tells it
// (TCN_SELCHANGE); TCM_SETCURSEL tells no one.
class RTab : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(m_items.size());
        case TCM_INSERTITEM:
        {
            const auto* info = reinterpret_cast<const TCITEM*>(lParam);
            // A negative index is refused, while one past the end appends: with three tabs, index
            // 10 inserts at 3.
            if (!info || static_cast<INT>(wParam) < 0)
                return -1;
            const int index = std::min(static_cast<int>(wParam), Count());
            RItem item;
            Store(item, *info);
            m_items.insert(m_items.begin() + index, item);
            // The first tab becomes current without a notification. Otherwise the index follows
            // its tab: with tab 1 current, an insertion at 1 makes it 2.
            if (m_current < 0)
                m_current = 0;
            else if (index <= m_current)
                ++m_current;
            Changed();
            return index;
        }
        case TCM_DELETEITEM:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!Valid(index))
                return FALSE;
            m_items.erase(m_items.begin() + index);
            // Deleting the current tab leaves none selected. Deleting an earlier one shifts the
            // index so that the same tab stays current: 2 becomes 1 when tab 0 goes.
            if (index == m_current)
                m_current = -1;
            else if (index < m_current)
                --m_current;
            Changed();
            return TRUE;
        }
        case TCM_DELETEALLITEMS:
            m_items.clear();
            m_current = -1;
            Changed();
            return TRUE;
        case TCM_GETITEM:
        {
            auto* info = reinterpret_cast<TCITEM*>(lParam);
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!info || !Valid(index))
                return FALSE;
            const RItem& item = m_items[static_cast<std::size_t>(index)];
            // Text is copied only when the caller supplies both a buffer and a positive size;
            // otherwise the request still succeeds for the other fields.
            if ((info->mask & TCIF_TEXT) && info->pszText && info->cchTextMax > 0)
                CopyTextOut(item.text, info->pszText, static_cast<std::size_t>(info->cchTextMax));
            if (info->mask & TCIF_IMAGE)
                info->iImage = item.image;
            if (info->mask & TCIF_PARAM)
                info->lParam = item.param;
            return TRUE;
        }
        case TCM_SETITEM:
        {
            const auto* info = reinterpret_cast<const TCITEM*>(lParam);
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!info || !Valid(index))
                return FALSE;
            Store(m_items[static_cast<std::size_t>(index)], *info);
            Changed();
            return TRUE;
        }
        case TCM_GETITEMRECT:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!lParam || !Valid(index))
                return FALSE;
            *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
            return TRUE;
        }
        case TCM_GETCURSEL:
            return m_current;
        case TCM_SETCURSEL:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!Valid(index))
                return -1;
            // The answer is the index that was current before, which is -1 when no tab was; an
            // invalid index gives -1 too and changes nothing.
            const int previous = std::exchange(m_current, index);
            Changed();
            return previous;
        }
        case TCM_SETITEMSIZE:
        {
            // Packed before the update, width in the low word and height in the high one. Until a
            // width is set the low word is 0, meaning that tabs are measured. A zero in the new
            // size keeps the old value, so a fixed width cannot be turned back to measured widths
            // here.
            const LRESULT previous =
                MAKELONG(static_cast<WORD>(m_fixedWidth), static_cast<WORD>(m_rowHeight));
            const int width = LOWORD(static_cast<std::uintptr_t>(lParam));
            const int height = HIWORD(static_cast<std::uintptr_t>(lParam));
            if (width > 0)
                m_fixedWidth = width;
            if (height > 0)
                m_rowHeight = height;
            Changed();
            return previous;
        }
        case TCM_ADJUSTRECT:
            if (auto* rect = reinterpret_cast<RECT*>(lParam))
            {
                // FALSE: a window rectangle becomes its display area; TRUE:
                // a display area becomes the window rectangle around it.
                const int sign = wParam ? -1 : 1;
                // With a row height of 20, the window rectangle 0, 0, 200, 100 becomes the display
                // area 4, 24, 196, 96; the opposite sign turns it back.
                rect->left += sign * kBorder;
                rect->top += sign * (m_rowHeight + kBorder);
                rect->right -= sign * kBorder;
                rect->bottom -= sign * kBorder;
            }
            return 0;
        case WM_LBUTTONDOWN:
        {
            // Taken even when the click misses every tab, so that the arrow keys work afterwards.
            SetFocus(Window());
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            for (int i = 0; i < Count(); ++i)
            {
                const RECT rect = ItemRect(i);
                // The right and bottom edges are excluded, so a point on the border of two tabs
                // belongs to the right one only.
                if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
                    point.y < rect.bottom)
                {
                    Choose(i);
                    break;
                }
            }
            return 0;
        }
        case WM_KEYDOWN:
            // The selection stops at both ends and does not wrap. With no current tab (-1), the
            // right key chooses tab 0 and the left key does nothing.
            if (wParam == static_cast<WPARAM>(VK_LEFT) && m_current > 0)
                Choose(m_current - 1);
            else if (wParam == static_cast<WPARAM>(VK_RIGHT) && m_current + 1 < Count())
                Choose(m_current + 1);
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_SIZE:
        case WM_SETFONT:
        {
            // The base handles the message first, because UpdateShape works from the client size
            // and from m_font, which decides the measured widths.
            const LRESULT result = RControl::Proc(message, wParam, lParam);
            UpdateShape();
            return result;
        }
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    struct RItem
    {
        std::string text;
        int image = -1;
        LPARAM param = 0;
    };

    // Signed, so that it compares correctly with m_current, which may be -1.
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    // Changes only the fields named in the mask, so TCM_SETITEM can alter one and keep the rest,
    // and a new item keeps its defaults. A null text pointer stores an empty text.
    static void Store(RItem& item, const TCITEM& info)
    {
        if (info.mask & TCIF_TEXT)
            item.text = info.pszText ? info.pszText : "";
        if (info.mask & TCIF_IMAGE)
            item.image = info.iImage;
        if (info.mask & TCIF_PARAM)
            item.param = info.lParam;
    }

    void Choose(int index)
    {
        // Choosing the current tab again sends the parent nothing.
        if (index == m_current)
            return;
        NMHDR header;
        // A nonzero answer refuses the change. The parent still sees the old tab through
        // TCM_GETCURSEL at this point.
        if (NotifyParent(header, TCN_SELCHANGING))
            return;
        // Updated before TCN_SELCHANGE goes out, so that a parent asking for the selection then
        // gets the new tab.
        m_current = index;
        Changed();
        NotifyParent(header, TCN_SELCHANGE);
    }

    // A fixed width wins over measuring. Otherwise the width is that of the text in the control's
    // font plus the padding.
    int WidthOf(int index) const
    {
        if (m_fixedWidth > 0)
            return m_fixedWidth;
        const std::string& text = m_items[static_cast<std::size_t>(index)].text;
        // An estimate of 7 pixels per byte, used when no context is available: "Page" gives 28, or
        // 40 with the padding.
        SIZE size{static_cast<LONG>(text.size()) * 7, 0};
        if (const HDC dc = GetDC(Window()))
        {
            const HGDIOBJ old = m_font ? SelectObject(dc, m_font) : HGDIOBJ();
            GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
            if (old)
                SelectObject(dc, old);
            ReleaseDC(Window(), dc);
        }
        return static_cast<int>(size.cx) + kTextPadding;
    }

    // Tabs have no stored positions; the left edge is the sum of the widths before it. Widths of
    // 40, 50 and 60 put tab 2 at 90 to 150.
    RECT ItemRect(int index) const
    {
        int left = 0;
        for (int i = 0; i < index; ++i)
            left += WidthOf(i);
        return RECT{left, 0, left + WidthOf(index), m_rowHeight};
    }

    // The region comes first because new text, tabs or sizes can move its edges. It is set without
    // a redraw, so the invalidation is what brings the new look to the screen.
    void Changed() const
    {
        UpdateShape();
        InvalidateRect(Window(), nullptr, TRUE);
    }

    // The control is its tabs and the frame around its display area; the
    // display area itself is open, so the page placed there (a sibling
    // beneath it, as pages are) shows and takes the mouse.
    void UpdateShape() const
    {
        RECT client;
        GetClientRect(Window(), &client);
        // Starts with everything below the row; the display area is then cut out and each tab
        // added. The part of the row to the right of the last tab therefore stays outside the
        // window.
        const HRGN shape = CreateRectRgn(client.left, client.top + m_rowHeight, client.right, client.bottom);
        RECT display = client;
        display.left += kBorder;
        display.top += m_rowHeight + kBorder;
        display.right -= kBorder;
        display.bottom -= kBorder;
        // In a window too small for the borders this rectangle is empty or inverted, and nothing
        // is cut out.
        if (display.right > display.left && display.bottom > display.top)
        {
            const HRGN open = CreateRectRgn(display.left, display.top, display.right, display.bottom);
            CombineRgn(shape, shape, open, RGN_DIFF);
            DeleteObject(open);
        }
        for (int i = 0; i < Count(); ++i)
        {
            const RECT rect = ItemRect(i);
            const HRGN tab = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
            CombineRgn(shape, shape, tab, RGN_OR);
            DeleteObject(tab);
        }
        // On success the system owns the region and it must not be deleted; only a failed call
        // leaves it with us.
        if (!SetWindowRgn(Window(), shape, FALSE))
            DeleteObject(shape);
    }

    void Paint() const
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window(), &paint);
        if (!dc)
            return;
        RECT client;
        GetClientRect(Window(), &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        const RECT frame{client.left, client.top + m_rowHeight, client.right, client.bottom};
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
        const HGDIOBJ old = m_font ? SelectObject(dc, m_font) : HGDIOBJ();
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        for (int i = 0; i < Count(); ++i)
        {
            RECT rect = ItemRect(i);
            // Filled before the frame and the text, which would otherwise be covered.
            if (i == m_current)
                FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
            const std::string& text = m_items[static_cast<std::size_t>(i)].text;
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        // The control's font must not stay selected in the context when painting ends.
        if (old)
            SelectObject(dc, old);
        EndPaint(Window(), &paint);
    }

    std::vector<RItem> m_items;
    int m_current = -1;
    // Zero means that each tab is measured from its text.
    int m_fixedWidth = 0;
    int m_rowHeight = kDefaultRowHeight;
};
} // namespace

void RegisterTabClass()
{
    RegisterControlClass("SysTabControl32", &ControlProc<RTab>, 0);
}
