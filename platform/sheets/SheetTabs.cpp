/*
 * Draws a row of tabs in the GUI font and turns mouse clicks into calls to a callback. SetTabs
 * stores the texts and measures each width once; TabRect adds those widths up, and both painting
 * and hit testing go through it, so they agree on where a tab lies. A click leaves m_current
 * alone: the highlight moves when the owner calls SetTabs again. The strip deletes itself in
 * PostNcDestroy, so it must be made with new.
 */
#include "platform/sheets/SheetTabs.h"

#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <cstring>

namespace
{
constexpr int kPadding = 6;

const char* TabClass()
{
    // The static's initialiser runs once, so the class is registered on the first call and later
    // calls just return the name.
    static const char* const name = []
    {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = &DefWindowProc;
        windowClass.lpszClassName = "AfxSheetTabs";
        RegisterClass(&windowClass);
        return "AfxSheetTabs";
    }();
    return name;
}

SIZE Measure(const std::string& text)
{
    SIZE size{0, 0};
    const HDC dc = CreateCompatibleDC(HDC());
    if (!dc)
        return size;
    const HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    if (!text.empty())
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    // The font's height replaces the text's, so an empty text still measures one line high; Height
    // relies on this.
    size.cy = metrics.tmHeight;
    SelectObject(dc, previous);
    DeleteDC(dc);
    return size;
}
} // namespace

BEGIN_MESSAGE_MAP(RSheetTabs, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL RSheetTabs::Create(CWnd* parent, const RECT& rect, UINT id, RSelect select)
{
    m_select = std::move(select);
    return CreateEx(0, TabClass(), "", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent->GetSafeHwnd(), HMENU(id));
}

int RSheetTabs::Height()
{
    // A font 13 high gives 13 + 2 * 6 = 25.
    return Measure("").cy + 2 * kPadding;
}

void RSheetTabs::SetTabs(std::vector<std::string> texts, int current)
{
    m_texts = std::move(texts);
    m_current = current;
    m_widths.clear();
    for (const std::string& text : m_texts)
        m_widths.push_back(Measure(text).cx + 2 * kPadding);
    Invalidate();
}

RECT RSheetTabs::TabRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_widths.size()))
        return RECT{};
    RECT client;
    GetClientRect(&client);
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += m_widths[static_cast<std::size_t>(i)];
    // Widths 40 and 52 put tab 1 at x 40 to 92; right is exclusive, so x 92 belongs to the next
    // tab.
    return RECT{x, 0, x + m_widths[static_cast<std::size_t>(index)], client.bottom};
}

LRESULT RSheetTabs::OnLButtonDown(const MSG& message)
{
    const POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    for (int index = 0; index < static_cast<int>(m_texts.size()); ++index)
    {
        const RECT tab = TabRect(index);
        if (point.x >= tab.left && point.x < tab.right && point.y >= tab.top && point.y < tab.bottom)
        {
            // Clicking the current tab does nothing. No member is read after the callback, so it
            // may call SetTabs.
            if (index != m_current && m_select)
                m_select(index);
            break;
        }
    }
    return 0;
}

LRESULT RSheetTabs::OnPaint(const MSG&)
{
    PAINTSTRUCT paint;
    if (!BeginPaint(m_hWnd, &paint))
        return 0;
    RECT client;
    GetClientRect(&client);
    FillRect(paint.hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ font = SelectObject(paint.hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(paint.hdc, TRANSPARENT);
    for (int index = 0; index < static_cast<int>(m_texts.size()); ++index)
    {
        RECT tab = TabRect(index);
        if (index != m_current)
            tab.top += 2;
        FrameRect(paint.hdc, &tab, GetSysColorBrush(index == m_current ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
        const std::string& text = m_texts[static_cast<std::size_t>(index)];
        DrawText(paint.hdc, text.c_str(), static_cast<int>(text.size()), &tab,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(paint.hdc, font);
    EndPaint(m_hWnd, &paint);
    return 0;
}
