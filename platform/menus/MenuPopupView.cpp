/*
 * Measures, lays out, paints and navigates the items of one popup. Measure copies the menu's items
 * and computes one rectangle per item; painting, hit testing and key stepping work from these two
 * parallel lists, so it has to run first. Owner-drawn items go to the owner by message, with the
 * attached CMenu as the fallback. Paint draws the whole popup, while Select redraws just the items
 * whose highlight changes.
 */
#include "platform/menus/MenuPopupView.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/menus/CMenu.h"
#include "platform/window/MessageQueue.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int kCheckColumn = 18; // room for a check mark left of the text
constexpr int kArrowColumn = 16; // room for a submenu arrow right of the text
constexpr int kAcceleratorGap = 16;
constexpr int kSeparatorHeight = 8;
constexpr int kMinTextHeight = 17;

// The text before and after the tab (the accelerator, right-aligned).
std::pair<std::string, std::string> SplitText(const std::string& text)
{
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, {}};
    // "Copy\tCtrl+C" gives "Copy" and "Ctrl+C". Only the first tab splits; a later one stays in
    // the accelerator.
    return {text.substr(0, tab), text.substr(tab + 1)};
}

SIZE Extent(HDC dc, const std::string& text)
{
    RECT rect{0, 0, 0, 0};
    // DT_CALCRECT makes DrawText size the rectangle to the text instead of drawing it.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_CALCRECT);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// A context with the menu's colours and font, as the owner's drawing expects.
void PrepareMenuContext(HDC dc)
{
    // The previous font and colours are not kept here: DrawItem wraps this call in SaveDC and
    // RestoreDC, and Measure deletes its context afterwards.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    SetBkColor(dc, GetSysColor(COLOR_MENU));
    SetBkMode(dc, TRANSPARENT);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, int colourIndex)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colourIndex));
    const HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    // The pen has to leave the context before it is deleted, as GDI does not delete a selected
    // object.
    SelectObject(dc, previous);
    DeleteObject(pen);
}
} // namespace

RMenuPopupView::RMenuPopupView(HMENU menu, HWND owner) : m_menu(menu), m_owner(owner)
{
}

void RMenuPopupView::Measure()
{
    // A menu that no longer exists counts as empty; its layout is just the borders, 6x6.
    m_items = GetMenuItems(m_menu).value_or(std::vector<RMenuItemInfo>{});
    // The items may have moved since the last reading, so an old index could highlight the wrong
    // one.
    m_selected = -1;
    const HDC dc = CreateCompatibleDC(HDC());
    PrepareMenuContext(dc);
    std::vector<RMenuCell> cells;
    for (const RMenuItemInfo& item : m_items)
    {
        RMenuCell cell;
        cell.breakFlags = item.flags & (MF_MENUBREAK | MF_MENUBARBREAK);
        if (item.flags & MF_OWNERDRAW)
        {
            MEASUREITEMSTRUCT measure;
            measure.CtlType = ODT_MENU;
            measure.itemID = item.id;
            measure.itemData = item.data;
            if (!SendMessage(m_owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)))
                if (CMenu* object = CMenu::FromHandlePermanent(m_menu))
                    object->MeasureItem(&measure);
            cell.size = SIZE{static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)};
        }
        else if (item.IsSeparator())
            cell.size = SIZE{0, kSeparatorHeight};
        else
        {
            const auto [label, accelerator] = SplitText(item.text);
            const SIZE text = Extent(dc, label);
            // A label 40 wide with an accelerator 30 wide needs 18 + 40 + 16 + 16 + 30 = 120. The
            // check and arrow columns are reserved even when the item has neither, so labels line
            // up within a column.
            int width = kCheckColumn + text.cx + kArrowColumn;
            if (!accelerator.empty())
                width += kAcceleratorGap + Extent(dc, accelerator).cx;
            // Text 12 high gives 17, the minimum; text 15 high gives 19.
            cell.size = SIZE{width, std::max<LONG>(text.cy + 4, kMinTextHeight)};
        }
        cells.push_back(cell);
    }
    DeleteDC(dc);
    m_layout = LayOutMenuColumns(cells);
}

// Separators are reported like other items; Select and the popup window's Activate turn them away.
int RMenuPopupView::HitTest(POINT point) const
{
    for (std::size_t i = 0; i < m_layout.items.size(); ++i)
    {
        const RECT& rect = m_layout.items[i];
        // The right and bottom edges are outside, so a point on the border of two items belongs to
        // one of them.
        if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

void RMenuPopupView::Paint(QImage& image)
{
    const HDC dc = CreateImageDC(&image);
    if (!dc)
        return;
    const RECT all{0, 0, m_layout.size.cx, m_layout.size.cy};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    {
        CDC frame;
        frame.Attach(dc);
        frame.Draw3dRect(&all, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        const RECT inner{1, 1, all.right - 1, all.bottom - 1};
        frame.Draw3dRect(&inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        // The context is only lent to the CDC, which would delete it on leaving this block; the
        // drawing below still needs it.
        frame.Detach();
    }
    for (const int x : m_layout.barBreaks)
    {
        // The dark and the light line, one pixel each, fill the two pixels of kMenuBarBreakGap.
        Line(dc, x, kMenuBorder, x, all.bottom - kMenuBorder, COLOR_BTNSHADOW);
        Line(dc, x + 1, kMenuBorder, x + 1, all.bottom - kMenuBorder, COLOR_BTNHIGHLIGHT);
    }
    for (std::size_t i = 0; i < m_items.size(); ++i)
        DrawItem(dc, static_cast<int>(i), ODA_DRAWENTIRE);
    DeleteDC(dc);
}

void RMenuPopupView::Select(QImage& image, int index)
{
    // An index past the end or on a separator becomes -1, so moving onto a separator clears the
    // highlight.
    if (index >= 0 &&
        (index >= static_cast<int>(m_items.size()) || m_items[std::size_t(index)].IsSeparator()))
        index = -1;
    if (index == m_selected)
        return;
    const int previous = m_selected;
    // This has to change before the redraw: DrawItem compares its index with m_selected, and so
    // draws the previous item plain and the new one highlighted.
    m_selected = index;
    const HDC dc = CreateImageDC(&image);
    if (!dc)
        return;
    if (previous >= 0)
        DrawItem(dc, previous, ODA_SELECT);
    if (index >= 0)
        DrawItem(dc, index, ODA_SELECT);
    DeleteDC(dc);
}

// Wraps at both ends: with 5 items, stepping -1 from 0 gives (0 - 1 + 5) % 5 = 4. A negative start
// enters at the first item going down and at the last going up. Trying at most count items ends
// the search when there are only separators, and the answer is then -1.
int RMenuPopupView::Step(int from, int step) const
{
    const int count = static_cast<int>(m_items.size());
    int index = from;
    for (int tries = 0; tries < count; ++tries)
    {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (!m_items[std::size_t(index)].IsSeparator())
            return index;
    }
    return -1;
}

int RMenuPopupView::StepColumn(int from, int step) const
{
    // Without a highlighted item there is no column to leave, so the keys act like up and down.
    if (from < 0 || from >= static_cast<int>(m_items.size()))
        return Step(from, step);
    const RECT& current = m_layout.items[std::size_t(from)];
    // Columns are told apart by their left edges.
    std::vector<LONG> lefts;
    for (const RECT& rect : m_layout.items)
        if (std::find(lefts.begin(), lefts.end(), rect.left) == lefts.end())
            lefts.push_back(rect.left);
    std::sort(lefts.begin(), lefts.end());
    const auto column = std::find(lefts.begin(), lefts.end(), current.left) - lefts.begin();
    // Columns wrap as well: of three, stepping left from column 0 gives (0 - 1 + 3) % 3 = 2. With
    // a single column the target is the current one, and the item itself is nearest.
    const LONG target = lefts[std::size_t((column + step + std::ssize(lefts)) % std::ssize(lefts))];
    int best = -1;
    LONG bestDistance = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        const RECT& rect = m_layout.items[i];
        if (rect.left != target || m_items[i].IsSeparator())
            continue;
        const LONG distance = std::abs(rect.top - current.top);
        // The strict comparison keeps the earlier item when two are equally near.
        if (best < 0 || distance < bestDistance)
            best = static_cast<int>(i), bestDistance = distance;
    }
    // A column with nothing but separators leaves the highlight where it was.
    return best < 0 ? from : best;
}

void RMenuPopupView::DrawItem(HDC dc, int index, UINT action)
{
    // This is the view's own copy, so an owner that edits the menu while drawing does not change
    // the item in use here.
    const RMenuItemInfo& item = m_items[std::size_t(index)];
    const RECT& rect = m_layout.items[std::size_t(index)];
    const bool selected = index == m_selected;
    // Whatever the owner selects or sets in the context while drawing is undone by the RestoreDC
    // below, before the next item is drawn.
    const int saved = SaveDC(dc);
    PrepareMenuContext(dc);
    if (item.flags & MF_OWNERDRAW)
    {
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemID = item.id;
        draw.itemAction = action;
        draw.itemState = (selected ? ODS_SELECTED : 0) | ((item.flags & MF_GRAYED) ? ODS_GRAYED : 0) |
                         ((item.flags & MF_DISABLED) ? ODS_DISABLED : 0) |
                         ((item.flags & MF_CHECKED) ? ODS_CHECKED : 0);
        draw.hwndItem = HWND(m_menu.id);
        draw.hDC = dc;
        draw.rcItem = rect;
        draw.itemData = item.data;
        if (!SendMessage(m_owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)))
            if (CMenu* object = CMenu::FromHandlePermanent(m_menu))
                object->DrawItem(&draw);
    }
    else
        DrawPlainItem(dc, item, rect, selected);
    RestoreDC(dc, saved);
}

void RMenuPopupView::DrawPlainItem(HDC dc, const RMenuItemInfo& item, const RECT& rect, bool selected)
{
    if (item.IsSeparator())
    {
        // A separator from 20 to 28 gets its dark line at 23 and its light line at 24.
        const int y = (rect.top + rect.bottom) / 2 - 1;
        Line(dc, rect.left + 1, y, rect.right - 1, y, COLOR_BTNSHADOW);
        Line(dc, rect.left + 1, y + 1, rect.right - 1, y + 1, COLOR_BTNHIGHLIGHT);
        return;
    }
    FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    // Disabled is tested before selected, so a highlighted disabled item keeps its grey text on
    // the highlight colour.
    const int textColour = !item.IsEnabled() ? COLOR_GRAYTEXT
                           : selected        ? COLOR_HIGHLIGHTTEXT
                                             : COLOR_MENUTEXT;
    SetTextColor(dc, GetSysColor(textColour));
    if (item.flags & MF_CHECKED)
    {
        const int x = rect.left + 5;
        const int y = (rect.top + rect.bottom) / 2;
        // The tick runs from 5 to 12 pixels right of the item's edge, inside the 18 kept by
        // kCheckColumn.
        const POINT tick[] = {{x, y}, {x + 2, y + 2}, {x + 7, y - 3}};
        const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(textColour));
        const HGDIOBJ previous = SelectObject(dc, pen);
        Polyline(dc, tick, 3);
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
    const auto [label, accelerator] = SplitText(item.text);
    // Label and accelerator share this rectangle, one aligned left and the other right. As it
    // spans the column's full width, accelerators line up, and the gap added in Measure keeps the
    // two apart.
    RECT textRect{rect.left + kCheckColumn, rect.top, rect.right - kArrowColumn, rect.bottom};
    DrawText(dc, label.c_str(), static_cast<int>(label.size()), &textRect,
             DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!accelerator.empty())
        DrawText(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &textRect,
                 DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    if (item.IsPopup())
    {
        // The arrow reaches from 10 to 7 pixels left of the edge, inside kArrowColumn.
        const int x = rect.right - 10;
        const int y = (rect.top + rect.bottom) / 2;
        const POINT arrow[] = {{x, y - 3}, {x + 3, y}, {x, y + 3}};
        const HBRUSH brush = CreateSolidBrush(GetSysColor(textColour));
        const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(textColour));
        const HGDIOBJ previousBrush = SelectObject(dc, brush);
        const HGDIOBJ previousPen = SelectObject(dc, pen);
        Polygon(dc, arrow, 3);
        SelectObject(dc, previousBrush);
        SelectObject(dc, previousPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }
}
