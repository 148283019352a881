/*
 * Keeps a report-style list in memory and answers list view messages against it: columns in one
 * vector, rows in another, each row holding its texts, state, image and parameter. Messages that
 * edit columns or rows finish by invalidating the window, and WM_PAINT later redraws everything
 * from the two vectors. Selection and focus changes go through one method that stores the new
 * state and tells the parent, whether they come from a message, a click or an arrow key. The
 * header height, row height and first visible row are shared by hit testing, scrolling and
 * drawing, so these must agree.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Pixel sizes shared by the click handler, the scrolling in Choose and Paint. A change here moves
// what is drawn and what a click hits together, as long as all three keep using the constants.
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 16;
constexpr int kCellPadding = 4;

// The report form of a list view: columns with a title and a width over rows
// of texts, sub-item n shown in column n (sub-item 0 is the item's own
// text). Each change of an item's state tells the parent with
// LVN_ITEMCHANGED.
class RListView : public RControl
{
public:
    using RControl::RControl;

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        // Asks the dialog manager to leave the arrow keys to this control; otherwise a dialog
        // would use them to move between controls and WM_KEYDOWN would not see them.
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case LVM_INSERTCOLUMN:
        {
            const auto* info = reinterpret_cast<const LVCOLUMN*>(lParam);
            // The cast to INT brings back the sign of an index passed through the unsigned wParam,
            // so -1 is refused instead of becoming a huge position.
            if (!info || static_cast<INT>(wParam) < 0)
                return -1;
            // A position past the end appends: asking for 10 with two columns present inserts at
            // 2, and 2 is the index returned.
            const int index = std::min(static_cast<int>(wParam), ColumnCount());
            RColumn column;
            // Only fields named in the mask are read from the caller's structure. The others keep
            // the defaults of RColumn, such as a width of 60.
            if (info->mask & LVCF_TEXT)
                column.text = info->pszText ? info->pszText : "";
            if (info->mask & LVCF_WIDTH)
                column.width = std::max(0, info->cx);
            if (info->mask & LVCF_FMT)
                column.format = info->fmt;
            m_columns.insert(m_columns.begin() + index, column);
            Changed();
            return index;
        }
        case LVM_DELETECOLUMN:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (index < 0 || index >= ColumnCount())
                return FALSE;
            m_columns.erase(m_columns.begin() + index);
            Changed();
            return TRUE;
        }
        case LVM_GETCOLUMN:
        {
            auto* info = reinterpret_cast<LVCOLUMN*>(lParam);
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!info || index < 0 || index >= ColumnCount())
                return FALSE;
            const RColumn& column = m_columns[static_cast<std::size_t>(index)];
            // Text is copied only when the caller supplied both a buffer and a positive size; the
            // remaining fields are still filled in without them.
            if ((info->mask & LVCF_TEXT) && info->pszText && info->cchTextMax > 0)
                CopyTextOut(column.text, info->pszText, static_cast<std::size_t>(info->cchTextMax));
            if (info->mask & LVCF_WIDTH)
                info->cx = column.width;
            if (info->mask & LVCF_FMT)
                info->fmt = column.format;
            if (info->mask & LVCF_SUBITEM)
                info->iSubItem = index;
            return TRUE;
        }
        case LVM_GETCOLUMNWIDTH:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            return index >= 0 && index < ColumnCount() ? m_columns[static_cast<std::size_t>(index)].width : 0;
        }
        case LVM_SETCOLUMNWIDTH:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (index < 0 || index >= ColumnCount())
                return FALSE;
            // The width is the signed low word of lParam, so special negative values survive:
            // 0xFFFE becomes -2, which is LVSCW_AUTOSIZE_USEHEADER.
            const int width = static_cast<int>(static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))));
            m_columns[static_cast<std::size_t>(index)].width =
                width == LVSCW_AUTOSIZE_USEHEADER ? HeaderFitWidth(index) : std::max(0, width);
            Changed();
            return TRUE;
        }
        case LVM_GETITEMCOUNT:
            return ItemCount();
        case LVM_INSERTITEM:
        {
            const auto* info = reinterpret_cast<const LVITEM*>(lParam);
            // An insert creates a whole row, so it must address sub-item 0. Other columns get
            // their texts afterwards through LVM_SETITEM or LVM_SETITEMTEXT.
            if (!info || info->iItem < 0 || info->iSubItem != 0)
                return -1;
            // As with columns, an index past the end appends, and the caller learns the real
            // position from the return value.
            const int index = std::min(info->iItem, ItemCount());
            RItem item;
            if (info->mask & LVIF_TEXT)
                item.texts.push_back(info->pszText ? info->pszText : "");
            if (info->mask & LVIF_PARAM)
                item.param = info->lParam;
            if (info->mask & LVIF_IMAGE)
                item.image = info->iImage;
            m_items.insert(m_items.begin() + index, item);
            // State is applied only after the row is in the vector, because SetState works by
            // index. It may have to clear other rows and it notifies the parent; writing the state
            // into the new item directly would skip both.
            if (info->mask & LVIF_STATE)
                SetState(index, info->state, info->stateMask);
            Changed();
            return index;
        }
        case LVM_DELETEITEM:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!Valid(index))
                return FALSE;
            m_items.erase(m_items.begin() + index);
            Changed();
            return TRUE;
        }
        case LVM_DELETEALLITEMS:
            m_items.clear();
            Changed();
            return TRUE;
        case LVM_SETITEM:
        {
            const auto* info = reinterpret_cast<const LVITEM*>(lParam);
            // The maximum with 1 lets sub-item 0 be written while the list has no columns yet.
            // With three columns the accepted sub-items are 0 to 2.
            if (!info || !Valid(info->iItem) || info->iSubItem < 0 ||
                info->iSubItem >= std::max(1, ColumnCount()))
                return FALSE;
            RItem& item = m_items[static_cast<std::size_t>(info->iItem)];
            if (info->mask & LVIF_TEXT)
                SetText(item, info->iSubItem, info->pszText);
            // Parameter, image and state belong to the whole row and are taken only with sub-item
            // 0. For a higher sub-item just the text is used.
            if (info->iSubItem == 0)
            {
                if (info->mask & LVIF_PARAM)
                    item.param = info->lParam;
                if (info->mask & LVIF_IMAGE)
                    item.image = info->iImage;
                if (info->mask & LVIF_STATE)
                    SetState(info->iItem, info->state, info->stateMask);
            }
            Changed();
            return TRUE;
        }
        case LVM_GETITEM:
        {
            auto* info = reinterpret_cast<LVITEM*>(lParam);
            if (!info || !Valid(info->iItem) || info->iSubItem < 0)
                return FALSE;
            const RItem& item = m_items[static_cast<std::size_t>(info->iItem)];
            // A sub-item beyond the stored texts is not an error here: TextOf supplies an empty
            // string for it.
            if (info->mask & LVIF_TEXT)
                CopyText(item, info->iSubItem, info->pszText, info->cchTextMax);
            if (info->mask & LVIF_PARAM)
                info->lParam = item.param;
            if (info->mask & LVIF_IMAGE)
                info->iImage = item.image;
            // Only the state bits the caller asked for in stateMask are reported; the rest read as
            // 0.
            if (info->mask & LVIF_STATE)
                info->state = item.state & info->stateMask;
            return TRUE;
        }
        case LVM_SETITEMTEXT:
        {
            const auto* info = reinterpret_cast<const LVITEM*>(lParam);
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!info || !Valid(index) || info->iSubItem < 0 || info->iSubItem >= std::max(1, ColumnCount()))
                return FALSE;
            SetText(m_items[static_cast<std::size_t>(index)], info->iSubItem, info->pszText);
            Changed();
            return TRUE;
        }
        case LVM_GETITEMTEXT:
        {
            auto* info = reinterpret_cast<LVITEM*>(lParam);
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!info || !Valid(index) || info->iSubItem < 0)
                return 0;
            return CopyText(m_items[static_cast<std::size_t>(index)], info->iSubItem, info->pszText,
                            info->cchTextMax);
        }
        case LVM_SETITEMSTATE:
        {
            const auto* info = reinterpret_cast<const LVITEM*>(lParam);
            const int index = static_cast<int>(static_cast<INT>(wParam));
            // Index -1 addresses every row, so it is let past the validity check that other
            // indexes must meet.
            if (!info || (index != -1 && !Valid(index)))
                return FALSE;
            if (index == -1)
                for (int i = 0; i < ItemCount(); ++i)
                    SetState(i, info->state, info->stateMask);
            else
                SetState(index, info->state, info->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            return Valid(index) ? static_cast<LRESULT>(m_items[static_cast<std::size_t>(index)].state &
                                                       static_cast<UINT>(lParam))
                                : 0;
        }
        case LVM_GETNEXTITEM:
        {
            // Just the selected and focused flags in the low word are considered. With neither
            // set, wanted is 0 and the next row matches whatever its state.
            const UINT flags = static_cast<UINT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
            const UINT wanted =
                ((flags & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((flags & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
            // The search begins after the given row: -1 starts at row 0, and passing back each
            // result walks through all matches until -1 ends the loop.
            for (int i = std::max(0, static_cast<int>(static_cast<INT>(wParam)) + 1); i < ItemCount(); ++i)
                if ((m_items[static_cast<std::size_t>(i)].state & wanted) == wanted)
                    return i;
            return -1;
        }
        case WM_LBUTTONDOWN:
        {
            SetFocus(Window());
            const int y = GET_Y_LPARAM(lParam) - kHeaderHeight;
            // The sign is tested before dividing because integer division rounds toward zero: a
            // header click at y = -5 would give -5 / 16 = 0 and pick the top row. With m_top 2, a
            // click at client y 60 gives 40 / 16 = 2, so row 4.
            const int index = y < 0 ? -1 : m_top + y / kRowHeight;
            // A click on the header or below the last row leaves the selection as it was.
            if (Valid(index))
                Choose(index);
            return 0;
        }
        case WM_KEYDOWN:
        {
            // With no focused row this is -1: Up then does nothing, while Down computes row 0 and
            // picks the first row if there is one.
            const int focused = FirstWith(LVIS_FOCUSED);
            if (wParam == static_cast<WPARAM>(VK_UP) && focused > 0)
                Choose(focused - 1);
            else if (wParam == static_cast<WPARAM>(VK_DOWN) && focused + 1 < ItemCount())
                Choose(focused + 1);
            return 0;
        }
        // The highlight colors depend on whether the control has the focus, so gaining or losing
        // it needs a repaint although no data changed.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Changed();
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    // The defaults apply to whatever an insert leaves out of its mask. Width is in pixels and is
    // kept at 0 or above by the insert handler.
    struct RColumn
    {
        std::string text;
        int width = 60;
        int format = LVCFMT_LEFT;
    };
    // The texts vector may be shorter than the number of columns, as it grows only when a sub-item
    // is written. Read it through TextOf rather than by direct index.
    struct RItem
    {
        std::vector<std::string> texts;
        UINT state = 0;
        LPARAM param = 0;
        int image = 0;
    };

    int ColumnCount() const { return static_cast<int>(m_columns.size()); }
    int ItemCount() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < ItemCount(); }

    // Grows the row's texts up to the sub-item, leaving any gap empty: writing sub-item 3 of a row
    // with one text makes four entries, of which 1 and 2 are blank. Callers must have checked that
    // subItem is neither negative nor past the columns. A null text stores an empty string.
    static void SetText(RItem& item, int subItem, const char* text)
    {
        if (static_cast<int>(item.texts.size()) <= subItem)
            item.texts.resize(static_cast<std::size_t>(subItem) + 1);
        item.texts[static_cast<std::size_t>(subItem)] = text ? text : "";
    }
    static const std::string& TextOf(const RItem& item, int subItem)
    {
        // Static, so that the returned reference stays valid after the call for rows that have no
        // text at this sub-item.
        static const std::string kEmpty;
        return subItem < static_cast<int>(item.texts.size()) ? item.texts[static_cast<std::size_t>(subItem)]
                                                             : kEmpty;
    }
    static LRESULT CopyText(const RItem& item, int subItem, char* buffer, int size)
    {
        // The size is checked while still signed; a negative one would turn into a huge buffer
        // length in the cast.
        return size > 0 ? CopyTextOut(TextOf(item, subItem), buffer, static_cast<std::size_t>(size)) : 0;
    }

    // Returns the lowest row that has the bit, or -1 when none has it or the list is empty.
    int FirstWith(UINT bit) const
    {
        for (int i = 0; i < ItemCount(); ++i)
            if (m_items[static_cast<std::size_t>(i)].state & bit)
                return i;
        return -1;
    }

    // Selecting one item of a single-selection list, or focusing one of any
    // list, takes that state from every other item first.
    void SetState(int index, UINT state, UINT mask)
    {
        // Only selection and focus are stored; other state bits a caller passes are dropped here.
        mask &= LVIS_SELECTED | LVIS_FOCUSED;
        // Holds the bits being turned on that only one row may have. Clearing a bit leaves this at
        // 0, so the other rows are not touched.
        UINT exclusive = mask & state & LVIS_FOCUSED;
        if (Style() & LVS_SINGLESEL)
            exclusive |= mask & state & LVIS_SELECTED;
        if (exclusive)
            for (int i = 0; i < ItemCount(); ++i)
                if (i != index)
                    Change(i, 0, exclusive);
        Change(index, state, mask);
    }

    // The one place where a row's state is written. Bits outside mask keep their old value: a row
    // both selected and focused, given state 0 with mask LVIS_SELECTED, stays focused. An invalid
    // index is ignored.
    void Change(int index, UINT state, UINT mask)
    {
        if (!Valid(index))
            return;
        RItem& item = m_items[static_cast<std::size_t>(index)];
        const UINT old = item.state;
        const UINT now = (old & ~mask) | (state & mask);
        // No real change means no repaint and no notice, so the loops that clear other rows report
        // only the rows that actually lose a bit.
        if (now == old)
            return;
        // Stored before the parent is told, so a parent that asks for the item's state while
        // handling the notice gets the new value.
        item.state = now;
        Changed();
        NMLISTVIEW notice;
        notice.iItem = index;
        notice.uNewState = now;
        notice.uOldState = old;
        notice.uChanged = LVIF_STATE;
        notice.lParam = item.param;
        NotifyParent(notice.hdr, LVN_ITEMCHANGED);
    }

    // A click or an arrow key: the item alone is selected and focused.
    void Choose(int index)
    {
        // The other rows are cleared before the chosen one is set, so the parent hears of the loss
        // first. This goes to Change directly, which makes the choice exclusive in
        // multiple-selection lists too.
        for (int i = 0; i < ItemCount(); ++i)
            if (i != index)
                Change(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        Change(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        RECT client;
        GetClientRect(Window(), &client);
        // Counts only whole rows below the header, and at least one so that scrolling works in a
        // very small window. A client height of 100 gives (100 - 20) / 16 = 5.
        const int visible = std::max(1, static_cast<int>(client.bottom - kHeaderHeight) / kRowHeight);
        // Scrolls by the least amount that shows the row in full. With 5 visible rows and m_top 0,
        // choosing row 7 sets m_top to 7 - 5 + 1 = 3, so rows 3 to 7 show.
        if (index < m_top)
            m_top = index;
        else if (index >= m_top + visible)
            m_top = index - visible + 1;
    }

    // Only marks the window for repainting; the drawing happens later in WM_PAINT, so several
    // changes in a row can share one paint.
    void Changed() const { InvalidateRect(Window(), nullptr, TRUE); }

    // The column's title with its padding; the last column also takes what
    // the others leave of the list's width.
    int HeaderFitWidth(int index) const
    {
        const std::string& title = m_columns[static_cast<std::size_t>(index)].text;
        SIZE extent{};
        if (const HDC dc = GetDC(Window()))
        {
            // The title is measured in the font Paint uses, or the width would not fit what is
            // drawn. The old font goes back before the device context is released.
            const HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : HGDIOBJ();
            GetTextExtentPoint32(dc, title.c_str(), static_cast<int>(title.size()), &extent);
            if (oldFont)
                SelectObject(dc, oldFont);
            ReleaseDC(Window(), dc);
        }
        int width = static_cast<int>(extent.cx) + 2 * kCellPadding;
        // For the last column, a client width of 300 with 180 taken by the others leaves 120; a
        // title needing 48 with padding then gets 120. If the others already fill the list, the
        // title width stands.
        if (index == ColumnCount() - 1)
        {
            RECT client;
            GetClientRect(Window(), &client);
            int others = 0;
            for (int c = 0; c < index; ++c)
                others += m_columns[static_cast<std::size_t>(c)].width;
            width = std::max(width, static_cast<int>(client.right) - others);
        }
        return width;
    }

    static UINT Alignment(int format)
    {
        return format == LVCFMT_RIGHT ? DT_RIGHT : format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    }

    void Paint() const
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window(), &paint);
        if (!dc)
            return;
        RECT client;
        GetClientRect(Window(), &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        const HGDIOBJ oldFont = m_font ? SelectObject(dc, m_font) : HGDIOBJ();
        SetBkMode(dc, TRANSPARENT);
        const RECT header{0, 0, client.right, kHeaderHeight};
        FillRect(dc, &header, GetSysColorBrush(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        int left = 0;
        // Draws the header cells and, on the way, adds up the column widths; left ends as their
        // total and later sets how far a selected row's highlight reaches.
        for (const RColumn& column : m_columns)
        {
            RECT cell{left, 0, left + column.width, kHeaderHeight};
            FrameRect(dc, &cell, GetSysColorBrush(COLOR_BTNSHADOW));
            cell.left += kCellPadding;
            cell.right -= kCellPadding;
            DrawText(dc, column.text.c_str(), static_cast<int>(column.text.size()), &cell,
                     Alignment(column.format) | DT_VCENTER | DT_SINGLELINE);
            left += column.width;
        }
        // Rows are drawn while their top edge is inside the client area, so a partly visible row
        // at the bottom is painted as well.
        for (int i = m_top, y = kHeaderHeight; i < ItemCount() && y < client.bottom; ++i, y += kRowHeight)
        {
            const RItem& item = m_items[static_cast<std::size_t>(i)];
            const bool selected = (item.state & LVIS_SELECTED) != 0;
            if (selected)
            {
                const RECT row{0, y, left, y + kRowHeight};
                // A selected row keeps a gray bar while the control lacks the focus; the text
                // color below follows the same test so that it stays readable on either bar.
                FillRect(dc, &row, GetSysColorBrush(Focused() ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
            }
            SetTextColor(dc, GetSysColor(selected && Focused() ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            int x = 0;
            for (int c = 0; c < ColumnCount(); ++c)
            {
                const RColumn& column = m_columns[static_cast<std::size_t>(c)];
                RECT cell{x + kCellPadding, y, x + column.width - kCellPadding, y + kRowHeight};
                const std::string& text = TextOf(item, c);
                DrawText(dc, text.c_str(), static_cast<int>(text.size()), &cell,
                         Alignment(column.format) | DT_VCENTER | DT_SINGLELINE);
                x += column.width;
            }
        }
        // The original font must be back in the device context before EndPaint gives it up.
        if (oldFont)
            SelectObject(dc, oldFont);
        EndPaint(Window(), &paint);
    }

    std::vector<RColumn> m_columns;
    std::vector<RItem> m_items;
    // Index of the row drawn directly under the header. Choose moves it; clicks and Paint count
    // from it.
    int m_top = 0;
};
} // namespace

void RegisterListViewClass()
{
    // CS_DBLCLKS makes the second press of a quick pair arrive as WM_LBUTTONDBLCLK, which the
    // switch in Proc leaves to RControl.
    RegisterControlClass("SysListView32", &ControlProc<RListView>, CS_DBLCLKS);
}
