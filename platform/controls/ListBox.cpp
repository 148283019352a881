/*
 * Implements the list box on top of RItemList in two modes: a plain list is shown by a mirrored
 * QListWidget, while an owner-drawn one has its rows measured and drawn through SendMeasureItem
 * and SendDrawItem. Proc turns messages into changes of m_items, m_current and m_top, and a
 * mirror, if there is one, is updated after the items and the selection. Select and SetSelected
 * redraw without notifying, so the mouse and key handlers send LBN_SELCHANGE themselves and
 * changes made by message stay silent.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/controls/ItemList.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <QListWidget>

#include <algorithm>

namespace
{
constexpr UINT kDefaultItemHeight = 16;

class RListBox : public RControl
{
public:
    // A list that is not owner-drawn has strings in any case; an owner-drawn one has them with
    // LBS_HASSTRINGS. Style can be asked here because the base is built before the members.
    explicit RListBox(HWND window)
        : RControl(window), m_items(!OwnerDrawn(Style()) || (Style() & LBS_HASSTRINGS))
    {
    }

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_CREATE:
            if (OwnerDrawn(Style()))
            {
                // Fixed rows share one height, asked for once; variable rows are measured one by
                // one in Add. No mirror is made for either kind.
                if (Style() & LBS_OWNERDRAWFIXED)
                    m_itemHeight = Measure(0, 0);
            }
            else if (auto* list = MakeMirror<QListWidget>())
            {
                list->setSelectionMode(Multiple() ? QAbstractItemView::MultiSelection
                                                  : QAbstractItemView::SingleSelection);
                // A row wider than the list is cut off unless the list asks
                // for a horizontal bar.
                if (!(Style() & WS_HSCROLL))
                    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            }
            return Default(message, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
            return Add(message == LB_ADDSTRING, static_cast<int>(static_cast<INT>(wParam)), lParam);
        case LB_DELETESTRING:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!m_items.Delete(index))
                return LB_ERR;
            // The current index follows its item: with 5 current, deleting 2 makes it 4, and
            // deleting 5 leaves none.
            if (m_current == index)
                m_current = -1;
            else if (m_current > index)
                --m_current;
            // takeItem hands the row over to the caller, who must delete it.
            if (auto* list = dynamic_cast<QListWidget*>(Mirror()))
                delete list->takeItem(index);
            Changed();
            return m_items.Count();
        }
        case LB_RESETCONTENT:
            m_items.Reset();
            m_current = -1;
            m_top = 0;
            if (auto* list = dynamic_cast<QListWidget*>(Mirror()))
                list->clear();
            Changed();
            return 0;
        case LB_GETCOUNT:
            return m_items.Count();
        case LB_INITSTORAGE:
            return m_items.Reserve(wParam);
        case LB_SETCURSEL:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (Multiple())
                return LB_ERR;
            // An index that is not valid, -1 among them, clears the selection and still answers
            // LB_ERR.
            Select(m_items.Valid(index) ? index : -1);
            return m_items.Valid(index) ? index : LB_ERR;
        }
        case LB_GETCURSEL:
            return m_current;
        case LB_SETSEL:
        {
            if (!Multiple())
                return LB_ERR;
            const int index = static_cast<int>(static_cast<INT>(lParam));
            if (index == -1)
            {
                for (int i = 0; i < m_items.Count(); ++i)
                    SetSelected(i, wParam != 0);
                return 0;
            }
            if (!m_items.Valid(index))
                return LB_ERR;
            SetSelected(index, wParam != 0);
            return 0;
        }
        case LB_GETSEL:
            if (!m_items.Valid(static_cast<INT>(wParam)))
                return LB_ERR;
            return Selected(static_cast<int>(wParam)) ? 1 : 0;
        case LB_GETSELCOUNT:
        {
            if (!Multiple())
                return LB_ERR;
            int count = 0;
            for (int i = 0; i < m_items.Count(); ++i)
                count += m_items.At(i).selected ? 1 : 0;
            return count;
        }
        case LB_GETSELITEMS:
        {
            if (!Multiple())
                return LB_ERR;
            // Writes the selected indices in ascending order and stops at wParam entries, the size
            // of the caller's array.
            int* out = reinterpret_cast<int*>(lParam);
            int written = 0;
            for (int i = 0; i < m_items.Count() && written < static_cast<int>(wParam); ++i)
                if (m_items.At(i).selected)
                    out[written++] = i;
            return written;
        }
        case LB_GETTEXT:
            return m_items.CopyText(static_cast<int>(static_cast<INT>(wParam)),
                                    reinterpret_cast<char*>(lParam));
        case LB_GETTEXTLEN:
            return m_items.TextLength(static_cast<int>(static_cast<INT>(wParam)));
        case LB_GETITEMDATA:
            return m_items.Valid(static_cast<INT>(wParam))
                       ? static_cast<LRESULT>(m_items.At(static_cast<int>(wParam)).data)
                       : LB_ERR;
        case LB_SETITEMDATA:
            if (!m_items.Valid(static_cast<INT>(wParam)))
                return LB_ERR;
            m_items.At(static_cast<int>(wParam)).data = static_cast<std::uintptr_t>(lParam);
            return 0;
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return m_items.FindParam(static_cast<INT>(wParam), lParam, message == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING:
        {
            // Text is matched by its beginning; a multiple-selection list answers the index
            // without selecting the item.
            const int found = m_items.FindParam(static_cast<INT>(wParam), lParam, false);
            if (found != LB_ERR && !Multiple())
                Select(found);
            return found;
        }
        case LB_GETTOPINDEX:
            return m_top;
        case LB_SETTOPINDEX:
            if (!m_items.Valid(static_cast<INT>(wParam)))
                return LB_ERR;
            m_top = static_cast<int>(wParam);
            InvalidateRect(Window(), nullptr, TRUE);
            return 0;
        case LB_SETITEMHEIGHT:
        {
            // Zero is refused because ItemAt and Key divide by m_itemHeight.
            const UINT height = std::min<UINT>(LOWORD(static_cast<std::uintptr_t>(lParam)), 255);
            if (height == 0)
                return LB_ERR;
            if (Style() & LBS_OWNERDRAWVARIABLE)
            {
                if (!m_items.Valid(static_cast<INT>(wParam)))
                    return LB_ERR;
                m_items.At(static_cast<int>(wParam)).height = height;
            }
            else
                m_itemHeight = height;
            InvalidateRect(Window(), nullptr, TRUE);
            return 0;
        }
        case LB_GETITEMHEIGHT:
            if (Style() & LBS_OWNERDRAWVARIABLE)
                return m_items.Valid(static_cast<INT>(wParam))
                           ? static_cast<LRESULT>(m_items.At(static_cast<int>(wParam)).height)
                           : LB_ERR;
            return m_itemHeight;
        case LB_GETITEMRECT:
        {
            const int index = static_cast<int>(static_cast<INT>(wParam));
            if (!m_items.Valid(index) || !lParam)
                return LB_ERR;
            *reinterpret_cast<RECT*>(lParam) = ItemRect(index);
            return 0;
        }
        case LB_ITEMFROMPOINT:
        {
            // The casts to SHORT keep points left of or above the client negative. When no row is
            // hit, the answer carries the last index with 1 in its high word; an empty list gives
            // 0 and 1.
            const int x = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
            const int y = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)));
            const int index = ItemAt(x, y);
            if (index >= 0)
                return MAKELONG(static_cast<WORD>(index), 0);
            return MAKELONG(static_cast<WORD>(std::max(0, m_items.Count() - 1)), 1);
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        {
            SetFocus(Window());
            const int index = ItemAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            if (index < 0)
                return 0;
            // Multiple selection toggles the clicked row; single selection reports a change only
            // when another row is hit. A double click sends LBN_DBLCLK after that.
            if (Multiple())
            {
                SetSelected(index, !m_items.At(index).selected);
                Notify(LBN_SELCHANGE);
            }
            else if (index != m_current)
            {
                Select(index);
                Notify(LBN_SELCHANGE);
            }
            if (message == WM_LBUTTONDBLCLK)
                Notify(LBN_DBLCLK);
            return 0;
        }
        case WM_KEYDOWN:
            Key(static_cast<int>(wParam));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            DrawNow(Caret(), ODA_FOCUS);
            Notify(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
            return 0;
        case WM_PAINT:
            if (OwnerDrawn(Style()))
            {
                Paint();
                return 0;
            }
            return Default(message, wParam, lParam);
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    static bool OwnerDrawn(DWORD style)
    {
        return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    }
    bool Multiple() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool Selected(int index) const { return Multiple() ? m_items.At(index).selected : index == m_current; }
    int Caret() const { return m_current; }

    // A list without LBS_NOTIFY sends its parent none of these codes.
    void Notify(WORD code) const
    {
        if (Style() & LBS_NOTIFY)
            NotifyCommand(code);
    }

    UINT Measure(int index, std::uintptr_t data) const
    {
        RECT client;
        GetClientRect(Window(), &client);
        return SendMeasureItem(ODT_LISTBOX, index, static_cast<UINT>(client.right), kDefaultItemHeight, data);
    }

    // LB_INSERTSTRING keeps the given place even with LBS_SORT; LB_ADDSTRING ignores index and
    // goes to the sorted place or, without LBS_SORT, to the end. Insert's error codes are returned
    // unchanged.
    LRESULT Add(bool sorted, int index, LPARAM lParam)
    {
        const RItemList::RItem item = m_items.FromParam(lParam);
        if (sorted && (Style() & LBS_SORT))
            index = m_items.SortedPlace(item, [this](const RItemList::RItem& a, const RItemList::RItem& b)
                                        { return CompareItems(a, b); });
        else if (sorted)
            index = -1;
        const int placed = m_items.Insert(index, item);
        if (placed < 0)
            return placed;
        // Measured after the insertion, when the final index is known and the item has a slot for
        // its height; a failed insertion asks nothing of the owner.
        if (Style() & LBS_OWNERDRAWVARIABLE)
            m_items.At(placed).height = Measure(placed, m_items.At(placed).data);
        // Keeps the same item current: with 2 current, an insertion at 1 makes it 3. With no
        // current item, -1 is below any place and stays.
        if (m_current >= placed)
            ++m_current;
        if (auto* list = dynamic_cast<QListWidget*>(Mirror()))
            list->insertItem(placed, QString::fromStdString(item.text));
        Changed();
        return placed;
    }

    // The data is enough to compare by, as SortedPlace calls this for lists without strings alone.
    int CompareItems(const RItemList::RItem& a, const RItemList::RItem& b) const
    {
        return SendCompareItem(ODT_LISTBOX, a.data, b.data);
    }

    void Changed() { InvalidateRect(Window(), nullptr, TRUE); }

    UINT HeightOf(int index) const
    {
        return (Style() & LBS_OWNERDRAWVARIABLE) ? m_items.At(index).height : m_itemHeight;
    }

    // Rows are placed relative to m_top, which sits at 0, so rows above it get negative
    // coordinates: with height 16 and m_top 3, item 5 spans 32 to 48 and item 1 starts at -32.
    // Variable heights are summed row by row to the same effect.
    RECT ItemRect(int index) const
    {
        RECT client;
        GetClientRect(Window(), &client);
        int top = 0;
        if (Style() & LBS_OWNERDRAWVARIABLE)
        {
            if (index >= m_top)
                for (int i = m_top; i < index; ++i)
                    top += static_cast<int>(HeightOf(i));
            else
                for (int i = index; i < m_top; ++i)
                    top -= static_cast<int>(HeightOf(i));
        }
        else
            top = (index - m_top) * static_cast<int>(m_itemHeight);
        return RECT{0, top, client.right, top + static_cast<int>(HeightOf(index))};
    }

    // Only the rows from the top index down to the client's bottom are
    // looked at, whatever the list holds.
    int ItemAt(int x, int y) const
    {
        if (y < 0)
            return -1;
        // On screen Qt lays out and scrolls a plain list's rows itself, in
        // the font's height: the row under the point is the one it shows.
        if (const auto* list = dynamic_cast<const QListWidget*>(Mirror()); list && list->isVisible())
        {
            // indexAt expects viewport coordinates; a point on no row gives an invalid index,
            // whose row is -1.
            const int row = list->indexAt(list->viewport()->mapFrom(list, QPoint(x, y))).row();
            return m_items.Valid(row) ? row : -1;
        }
        if (!(Style() & LBS_OWNERDRAWVARIABLE))
        {
            // With m_top 3 and height 16, y 40 gives 3 + 2 = 5.
            const int index = m_top + y / static_cast<int>(m_itemHeight);
            return m_items.Valid(index) ? index : -1;
        }
        // With heights 20 and 30 from the top, y 25 passes the first row's end and falls into the
        // second, whose end is 50.
        int top = 0;
        for (int i = m_top; i < m_items.Count(); ++i)
        {
            top += static_cast<int>(HeightOf(i));
            if (y < top)
                return i;
        }
        return -1;
    }

    UINT StateOf(int index) const
    {
        UINT state = 0;
        // Without the test of index, -1 would equal an m_current of -1 and count as selected.
        if (index >= 0 && Selected(index))
            state |= ODS_SELECTED;
        if (index == Caret() && Focused())
            state |= ODS_FOCUS;
        if (!IsWindowEnabled(Window()))
            state |= ODS_DISABLED;
        return state;
    }

    void DrawItem(HDC dc, int index, UINT action) const
    {
        if (index < 0)
        {
            // An empty list (or one without a caret) still shows its focus.
            RECT client;
            GetClientRect(Window(), &client);
            // The item id of -1 tells the owner that there is no row to draw, just the focus.
            SendDrawItem(ODT_LISTBOX, static_cast<UINT>(-1), ODA_FOCUS, Focused() ? ODS_FOCUS : 0, dc,
                         RECT{0, 0, client.right, static_cast<LONG>(m_itemHeight)}, 0);
            return;
        }
        SendDrawItem(ODT_LISTBOX, static_cast<UINT>(index), action, StateOf(index), dc, ItemRect(index),
                     m_items.At(index).data);
    }

    void DrawNow(int index, UINT action) const
    {
        if (!OwnerDrawn(Style()) || (index >= 0 && !m_items.Valid(index)))
            return;
        // Select passes -1 when there was no previous item or there is no new one; in a filled
        // list that needs no drawing.
        if (index < 0 && m_items.Count() > 0)
            return;
        if (const HDC dc = GetDC(Window()))
        {
            DrawItem(dc, index, action);
            ReleaseDC(Window(), dc);
        }
    }

    void Paint()
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(Window(), &paint);
        if (!dc)
            return;
        FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_WINDOW));
        if (m_items.Count() == 0)
        {
            if (Focused())
                DrawItem(dc, -1, ODA_FOCUS);
        }
        else
        {
            int top = 0;
            // Rows above the update rectangle are passed over and the loop ends below it. With
            // height 16, m_top 0 and an update from 20 to 40, row 0 is skipped, rows 1 and 2 are
            // drawn, and the loop stops at 48.
            for (int i = m_top; i < m_items.Count() && top < paint.rcPaint.bottom; ++i)
            {
                const int bottom = top + static_cast<int>(HeightOf(i));
                if (bottom > paint.rcPaint.top)
                    DrawItem(dc, i, ODA_DRAWENTIRE);
                top = bottom;
            }
        }
        EndPaint(Window(), &paint);
    }

    // A change of selection redraws the old and the new item at once.
    void Select(int index)
    {
        const int previous = m_current;
        if (previous == index)
            return;
        // Set before the drawing, as StateOf reads m_current: the previous item is then drawn
        // unselected and the new one selected.
        m_current = index;
        DrawNow(previous, ODA_SELECT);
        DrawNow(index, ODA_SELECT);
        if (auto* list = dynamic_cast<QListWidget*>(Mirror()))
            list->setCurrentRow(index);
    }

    // The index must be valid. The early return spares redrawing items whose state stays the same,
    // as when LB_SETSEL with -1 goes through the whole list.
    void SetSelected(int index, bool selected)
    {
        if (m_items.At(index).selected == selected)
            return;
        m_items.At(index).selected = selected;
        DrawNow(index, ODA_SELECT);
        if (auto* list = dynamic_cast<QListWidget*>(Mirror()))
            list->item(index)->setSelected(selected);
    }

    void Key(int key)
    {
        // An empty list must leave here, since the clamp below would get an upper bound of -1,
        // under its lower bound.
        if (m_items.Count() == 0 || Multiple())
            return;
        RECT client;
        GetClientRect(Window(), &client);
        // A client 100 high with rows of 16 pages by 6; a client lower than one row still pages by
        // 1.
        const int page = std::max(1, static_cast<int>(client.bottom / static_cast<LONG>(m_itemHeight)));
        int index = m_current < 0 ? 0 : m_current;
        switch (key)
        {
        // With no current item, Up and Down both choose the first.
        case VK_UP:
            index = m_current < 0 ? 0 : index - 1;
            break;
        case VK_DOWN:
            index = m_current < 0 ? 0 : index + 1;
            break;
        case VK_PRIOR:
            index -= page;
            break;
        case VK_NEXT:
            index += page;
            break;
        case VK_HOME:
            index = 0;
            break;
        case VK_END:
            index = m_items.Count() - 1;
            break;
        default:
            return;
        }
        // Arrow and page moves may overshoot: from 2, a page of 6 up gives -4 and becomes 0.
        index = std::clamp(index, 0, m_items.Count() - 1);
        if (index == m_current)
            return;
        Select(index);
        Notify(LBN_SELCHANGE);
    }

    RItemList m_items;
    // -1 while no item is current. A multiple-selection list keeps its choice in each item's
    // selected flag instead.
    int m_current = -1;
    // Index of the row that ItemRect and Paint place at the client's top.
    int m_top = 0;
    // Shared by all rows unless LBS_OWNERDRAWVARIABLE gives each item its own.
    UINT m_itemHeight = kDefaultItemHeight;
};
} // namespace

void RegisterListBoxClass()
{
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and LBN_DBLCLK would not be
    // sent.
    RegisterControlClass("ListBox", &ControlProc<RListBox>, CS_DBLCLKS);
}
