/*
 * Lays out a counted set of items in equal cells and turns scrolling, mouse and keyboard input
 * into a top row and one selected index. Layout changes pass through UpdateScrollBars, which
 * clamps the top row and pushes the values to the window's scroll bar. User input goes through
 * SelectByUser, which calls SetCurSel and then notifies the parent, whereas SetCurSel called
 * directly stays silent. Painting goes through DrawCell, which prepares the state and clipping for
 * the subclass's DrawItem. Sizes and counts are read through virtual methods, so a subclass can
 * supply its own.
 */
#include "framework/controls/RGridCtrlBase.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/ScrollBars.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/Paint.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(RGridCtrlBase, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_VSCROLL, &RGridCtrlBase::HandleVScroll)
ON_MESSAGE(WM_GETDLGCODE, &RGridCtrlBase::OnGetDlgCode)
END_MESSAGE_MAP()

RGridCtrlBase::RGridCtrlBase(UINT gridStyle) : m_uGridStyle(gridStyle)
{
    RegisterWindowClass();
}

RGridCtrlBase::~RGridCtrlBase() = default;

BOOL RGridCtrlBase::RegisterWindowClass()
{
    // The lambda runs on the first call only; later calls return the stored result, including a
    // failure.
    static const BOOL registered = []
    {
        WNDCLASS windowClass;
        // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and OnLButtonDblClk would
        // not run.
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &::DefWindowProc;
        windowClass.lpszClassName = kGridWindowClass;
        return RegisterClass(&windowClass) != 0 ? TRUE : FALSE;
    }();
    return registered;
}

// A negative count gives an empty grid, while the return value is the argument as passed.
int RGridCtrlBase::InitStorage(int count)
{
    m_nItemCount = std::max(0, count);
    m_nCurSel = -1;
    m_nTopRow = 0;
    if (GetCount() > 0)
        UpdateMetrics();
    UpdateScrollBars();
    if (m_hWnd && m_bRedraw)
        Invalidate();
    return count;
}

int RGridCtrlBase::GetCount() const
{
    return m_nItemCount;
}

int RGridCtrlBase::GetTopIndex() const
{
    return m_nTopRow * GetNumCols();
}

int RGridCtrlBase::SetTopIndex(int index)
{
    // With 4 columns, index 14 asks for row 3; if MaxTopRow is 2, the grid stops at row 2 and the
    // method answers 8, the first item really on top.
    const int row = std::clamp(std::max(index, 0) / GetNumCols(), 0, MaxTopRow());
    if (row != m_nTopRow)
    {
        m_nTopRow = row;
        PushScrollInfo();
        if (m_hWnd && m_bRedraw)
            Invalidate();
    }
    return GetTopIndex();
}

BOOL RGridCtrlBase::GetItemRect(int index, RECT* rect) const
{
    if (index < 0 || index >= GetCount() || !rect)
        return FALSE;
    // Rows are relative to the top row, so an item scrolled off above gets a negative top. With 4
    // columns, top row 1 and 50 x 20 cells, item 9 lies at 50, 20 to 100, 40.
    const int row = index / GetNumCols() - m_nTopRow;
    const int column = index % GetNumCols();
    rect->left = column * m_nCellWidth;
    rect->top = row * m_nCellHeight;
    rect->right = rect->left + m_nCellWidth;
    rect->bottom = rect->top + m_nCellHeight;
    return TRUE;
}

int RGridCtrlBase::GetCellHeight() const
{
    return m_nCellHeight;
}

int RGridCtrlBase::GetCellWidth() const
{
    return m_nCellWidth;
}

int RGridCtrlBase::GetNumRows() const
{
    // Rounds up so that a part-filled last row counts: 10 items in 4 columns give 13 / 4 = 3 rows.
    return (GetCount() + GetNumCols() - 1) / GetNumCols();
}

int RGridCtrlBase::GetNumCols() const
{
    return m_nNumCols;
}

int RGridCtrlBase::GetNumVisibleCols() const
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    if (m_nCellWidth <= 0)
        return 0;
    return std::min(GetNumCols(), client.right / m_nCellWidth);
}

int RGridCtrlBase::FullVisibleRows() const
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    return m_nCellHeight > 0 ? client.bottom / m_nCellHeight : 0;
}

int RGridCtrlBase::GetNumVisibleRows() const
{
    const int whole = FullVisibleRows();
    if (m_uGridStyle & kGridWholeCells || m_nCellHeight <= 0)
        return whole;
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    // A client 105 pixels high with 20-pixel cells has 5 whole rows and shows 6.
    return client.bottom % m_nCellHeight ? whole + 1 : whole;
}

int RGridCtrlBase::GetTopCellRow() const
{
    return m_nTopRow;
}

int RGridCtrlBase::GetTopCellCol() const
{
    return 0; // the grid scrolls by rows only
}

int RGridCtrlBase::ItemFromPoint(POINT point) const
{
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0 || point.x < 0 || point.y < 0)
        return -1;
    const int column = point.x / m_nCellWidth;
    const int row = point.y / m_nCellHeight;
    // A point right of the last column must be refused here, or the index sum below would name an
    // item in the next row.
    if (column >= GetNumCols() || row >= GetNumVisibleRows())
        return -1;
    const int index = (m_nTopRow + row) * GetNumCols() + column;
    return index < GetCount() ? index : -1;
}

int RGridCtrlBase::GetCurSel() const
{
    return m_nCurSel;
}

int RGridCtrlBase::SetCurSel(int index)
{
    if (index < -1 || index >= GetCount())
        return -1;
    const int previous = m_nCurSel;
    if (index == previous)
        return m_nCurSel;
    m_nCurSel = index;
    if (index >= 0)
    {
        // Into view: the top row moves just far enough.
        const int row = index / GetNumCols();
        // Counting at least one row keeps the scrolling sound when the client is lower than a
        // cell. With 5 whole rows and top row 2, selecting row 9 makes row 5 the top, so row 9 is
        // the last whole row.
        const int rows = std::max(1, FullVisibleRows());
        if (row < m_nTopRow)
            SetTopIndex(row * GetNumCols());
        else if (row >= m_nTopRow + rows)
            SetTopIndex((row - rows + 1) * GetNumCols());
        UpdateScrollBars();
    }
    // Both cells are drawn after m_nCurSel has changed, because DrawCell derives the selected
    // state from it. RedrawItem ignores an index of -1.
    RedrawItem(previous, ODA_SELECT);
    RedrawItem(index, ODA_SELECT);
    return m_nCurSel;
}

void RGridCtrlBase::SetCellDimensions(int width, int height)
{
    // A size given directly ends the fitting to the client, so later size changes leave the height
    // alone.
    m_nFitRows = 0;
    m_nCellWidth = std::max(0, width);
    m_nCellHeight = std::max(0, height);
    UpdateScrollBars();
    if (m_hWnd && m_bRedraw)
        Invalidate();
}

void RGridCtrlBase::SetNumCols(int columns)
{
    // The top is remembered as an item, since its row changes with the columns: item 12 is row 3
    // of 4 columns but row 2 of 6.
    const int top = GetTopIndex();
    m_nNumCols = std::max(1, columns);
    m_nTopRow = 0;
    UpdateScrollBars();
    SetTopIndex(top);
    if (m_hWnd && m_bRedraw)
        Invalidate();
}

void RGridCtrlBase::SizeCellsToClient(int columns, int rows)
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    m_nNumCols = std::max(1, columns);
    // A 200 x 100 client with 4 columns and 3 rows gives cells 50 wide and 33 high, or higher if
    // GetLeastCellHeight asks for more.
    SetCellDimensions(client.right / m_nNumCols, std::max(client.bottom / std::max(1, rows), GetLeastCellHeight()));
    // This must follow SetCellDimensions, which resets m_nFitRows to 0.
    m_nFitRows = std::max(1, rows);
    SetTopIndex(GetTopIndex());
}

int RGridCtrlBase::GetLeastCellHeight() const
{
    return 0;
}

COLORREF RGridCtrlBase::GetGridBackgroundColor() const
{
    return GetSysColor(COLOR_WINDOW);
}

int RGridCtrlBase::CharToItem(UINT, int)
{
    return -1;
}

int RGridCtrlBase::VKeyToItem(UINT, int)
{
    return -1;
}

// GetCount must already include the new item, as this method does not raise the count and
// recognises the first item by a count of 1. An insertion at or before the selection moves it up
// by one, so the same item stays selected.
void RGridCtrlBase::OnItemAdded(int index)
{
    if (m_nCurSel >= 0 && index <= m_nCurSel)
        ++m_nCurSel;
    if (GetCount() == 1)
        UpdateMetrics();
    UpdateScrollBars();
    if (m_hWnd && m_bRedraw)
        Invalidate();
}

void RGridCtrlBase::SetGridStyle(UINT style)
{
    m_uGridStyle = style;
    UpdateScrollBars();
}

void RGridCtrlBase::SetRedraw(BOOL redraw)
{
    m_bRedraw = redraw ? TRUE : FALSE;
}

void RGridCtrlBase::UpdateMetrics()
{
    // Fixed cells are measured only while no size was given.
    if ((m_uGridStyle & kGridFixedCells) && m_nCellWidth > 0 && m_nCellHeight > 0)
        return;
    m_nFitRows = 0;
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = m_hWnd ? static_cast<UINT>(GetDlgCtrlID()) : 0;
    // Item 0 is measured on behalf of all items, since the grid has a single cell size.
    measure.itemID = GetCount() > 0 ? 0 : static_cast<UINT>(-1);
    measure.itemWidth = static_cast<UINT>(m_nCellWidth > 0 ? m_nCellWidth : client.right / GetNumCols());
    measure.itemHeight = static_cast<UINT>(m_nCellHeight);
    MeasureItem(&measure);
    // Without kGridFixedCells the width is the client's share per column, whatever width
    // MeasureItem wrote.
    if (m_uGridStyle & kGridFixedCells)
        m_nCellWidth = static_cast<int>(measure.itemWidth);
    else
        m_nCellWidth = client.right / GetNumCols();
    m_nCellHeight = static_cast<int>(measure.itemHeight);
    UpdateScrollBars();
}

int RGridCtrlBase::MaxTopRow() const
{
    // With 10 rows and 4 whole visible rows the top row can reach 6; when everything fits, the
    // result is 0.
    return std::max(0, GetNumRows() - std::max(1, FullVisibleRows()));
}

void RGridCtrlBase::UpdateScrollBars()
{
    // The range ends at rows - 1 because a scroll bar with a page stops at maximum - page + 1: for
    // 10 rows and a page of 4 that is 9 - 4 + 1 = 6, the same as MaxTopRow.
    m_nScrollMax = std::max(0, GetNumRows() - 1);
    m_uScrollPage = static_cast<UINT>(std::max(1, FullVisibleRows()));
    // Fewer items or a taller client can leave the old top row past the end, so it is clamped
    // before being pushed.
    m_nTopRow = std::clamp(m_nTopRow, 0, MaxTopRow());
    PushScrollInfo();
}

void RGridCtrlBase::PushScrollInfo() const
{
    if (!m_hWnd)
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = m_nScrollMax;
    info.nPage = m_uScrollPage;
    info.nPos = m_nTopRow;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, FALSE);
}

BOOL RGridCtrlBase::GetScrollRange(int bar, int* minimum, int* maximum) const
{
    if (bar != SB_VERT)
        return FALSE;
    if (minimum)
        *minimum = 0;
    if (maximum)
        *maximum = m_nScrollMax;
    return TRUE;
}

int RGridCtrlBase::GetScrollPos(int bar) const
{
    return bar == SB_VERT ? m_nTopRow : 0;
}

int RGridCtrlBase::SetScrollPos(int bar, int position)
{
    if (bar != SB_VERT)
        return 0;
    const int previous = m_nTopRow;
    // Scroll positions are rows while SetTopIndex takes an item, hence the multiplication.
    SetTopIndex(position * GetNumCols());
    return previous;
}

void RGridCtrlBase::OnVScroll(UINT code, int position)
{
    const int page = std::max(1, FullVisibleRows());
    int row = m_nTopRow;
    switch (code)
    {
    case SB_LINEUP:
        --row;
        break;
    case SB_LINEDOWN:
        ++row;
        break;
    case SB_PAGEUP:
        row -= page;
        break;
    case SB_PAGEDOWN:
        row += page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb position is already a row, because the bar's range counts rows.
        row = position;
        break;
    case SB_TOP:
        row = 0;
        break;
    case SB_BOTTOM:
        row = MaxTopRow();
        break;
    default:
        return;
    }
    // Only the lower end is clamped here; SetTopIndex limits the upper end.
    SetTopIndex(std::max(0, row) * GetNumCols());
}

void RGridCtrlBase::PreSubclassWindow()
{
    // Items may have been set before there was a window, when the client width read as 0, so the
    // cells are measured again now.
    if (GetCount() > 0)
        UpdateMetrics();
    UpdateScrollBars();
}

LRESULT RGridCtrlBase::HandleVScroll(const MSG& message)
{
    OnVScroll(LOWORD(message.wParam), static_cast<SHORT>(HIWORD(message.wParam)));
    return 0;
}

LRESULT RGridCtrlBase::OnSize(const MSG&)
{
    // Cells fitted to the client keep fitting it, so a scroll bar that comes
    // or goes never hides part of a column.
    FitCellsToClient();
    return 0;
}

void RGridCtrlBase::FitCellsToClient()
{
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    // The width follows the client unless the cells are fixed and unfitted. The height follows it
    // only for fitted rows, because a measured or given height does not depend on the client.
    const int width =
        m_nFitRows > 0 || !(m_uGridStyle & kGridFixedCells) ? client.right / GetNumCols() : m_nCellWidth;
    const int height = m_nFitRows > 0 ? std::max(client.bottom / m_nFitRows, GetLeastCellHeight()) : m_nCellHeight;
    // Cells that have no width yet are not given one here.
    const bool changed = m_nCellWidth > 0 && (width != m_nCellWidth || height != m_nCellHeight);
    if (changed)
    {
        m_nCellWidth = width;
        m_nCellHeight = height;
    }
    UpdateScrollBars();
    if (changed && m_bRedraw)
        Invalidate();
}

void RGridCtrlBase::DrawCell(HDC dc, int index, UINT action)
{
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.itemID = static_cast<UINT>(index);
    item.itemAction = action;
    if (index == m_nCurSel)
        item.itemState |= ODS_SELECTED;
    // Focus is shown on the selected cell alone, and only while the grid holds the focus.
    if (index == m_nCurSel && ::GetFocus() == m_hWnd)
        item.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled())
        item.itemState |= ODS_DISABLED;
    item.hwndItem = m_hWnd;
    item.hDC = dc;
    GetItemRect(index, &item.rcItem);
    // Saving and restoring the context keeps the clip, and whatever DrawItem selects into it, from
    // affecting the next cell.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
    DrawItem(&item);
    RestoreDC(dc, saved);
}

void RGridCtrlBase::RedrawItem(int index, UINT action)
{
    if (!m_hWnd || !m_bRedraw || index < 0 || index >= GetCount())
        return;
    const int first = GetTopIndex();
    if (index < first || index >= first + GetNumVisibleRows() * GetNumCols())
        return;
    if (const HDC dc = GetDC(m_hWnd))
    {
        DrawCell(dc, index, action);
        ReleaseDC(m_hWnd, dc);
    }
}

LRESULT RGridCtrlBase::OnPaint(const MSG&)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    if (!dc)
        return 0;
    // With redrawing off, BeginPaint and EndPaint still run: they validate the update region,
    // without which WM_PAINT would keep arriving.
    if (m_bRedraw)
    {
        RECT client;
        GetClientRect(&client);
        const HBRUSH background = CreateSolidBrush(GetGridBackgroundColor());
        FillRect(dc, &client, background);
        DeleteObject(background);
        if (m_nCellWidth > 0 && m_nCellHeight > 0)
        {
            const int first = GetTopIndex();
            // The last page may be short: with 10 items, first item 8 and 3 visible rows of 4, the
            // loop ends at 10 and not at 20.
            const int last = std::min(GetCount(), first + GetNumVisibleRows() * GetNumCols());
            for (int index = first; index < last; ++index)
                DrawCell(dc, index, ODA_DRAWENTIRE);
        }
    }
    EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT RGridCtrlBase::OnEraseBkgnd(const MSG&)
{
    return TRUE; // the paint fills the client area
}

void RGridCtrlBase::Notify(WORD code)
{
    const HWND self = m_hWnd;
    if (const HWND parent = ::GetParent(self))
        ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), code),
                      static_cast<LPARAM>(self.id));
}

void RGridCtrlBase::SelectByUser(int index)
{
    // The -1 that ItemFromPoint gives for empty space ends here, so such a click keeps the
    // selection. Choosing the selected item again sends nothing.
    if (index < 0 || index >= GetCount() || index == m_nCurSel)
        return;
    // The selection changes before the parent is told, so a handler that calls GetCurSel reads the
    // new item.
    SetCurSel(index);
    Notify(LBN_SELCHANGE);
}

LRESULT RGridCtrlBase::OnKeyDown(const MSG& message)
{
    const UINT key = static_cast<UINT>(message.wParam);
    // The subclass is asked before the count is checked, so it sees keys even in an empty grid.
    const int answer = VKeyToItem(key, m_nCurSel);
    if (answer == -2)
        return 0;
    if (answer >= 0)
    {
        SelectByUser(answer);
        return 0;
    }
    const int count = GetCount();
    if (count == 0)
        return 0;
    const int columns = GetNumCols();
    // A page is counted in items: 5 whole rows of 4 columns move the selection by 20, which keeps
    // its column.
    const int page = std::max(1, FullVisibleRows()) * columns;
    const int current = m_nCurSel;
    int target;
    switch (static_cast<int>(key))
    {
    case VK_LEFT:
        target = current - 1;
        break;
    case VK_RIGHT:
        target = current + 1;
        break;
    case VK_UP:
        target = current - columns;
        break;
    case VK_DOWN:
        target = current + columns;
        break;
    case VK_PRIOR:
        target = current - page;
        break;
    case VK_NEXT:
        target = current + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    default:
        return 0;
    }
    // Without a selection any move starts at the top item.
    if (current < 0)
        target = GetTopIndex();
    // Moves past either end stop at the first or last item: with 10 items in 4 columns, Down from
    // 8 aims at 12 and lands on 9.
    SelectByUser(std::clamp(target, 0, count - 1));
    return 0;
}

LRESULT RGridCtrlBase::OnChar(const MSG& message)
{
    const int answer = CharToItem(static_cast<UINT>(message.wParam), m_nCurSel);
    // Both negative answers, -1 and -2, leave the selection as it is, since the grid has no
    // character handling of its own.
    if (answer >= 0)
        SelectByUser(answer);
    return 0;
}

LRESULT RGridCtrlBase::OnLButtonDown(const MSG& message)
{
    // Focus is taken before selecting, so the newly selected cell is drawn with its focus state.
    if (::GetFocus() != m_hWnd)
        SetFocus();
    SelectByUser(ItemFromPoint(POINT{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)}));
    return 0;
}

LRESULT RGridCtrlBase::OnLButtonDblClk(const MSG& message)
{
    const int index = ItemFromPoint(POINT{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)});
    if (index < 0)
        return 0;
    // The first click has normally selected the item already, in which case this sends no second
    // LBN_SELCHANGE before the LBN_DBLCLK.
    SelectByUser(index);
    Notify(LBN_DBLCLK);
    return 0;
}

LRESULT RGridCtrlBase::OnSetFocus(const MSG&)
{
    // DrawCell reads the focus afresh, so redrawing the selected cell is enough to update its
    // focus mark.
    RedrawItem(m_nCurSel, ODA_FOCUS);
    return 0;
}

LRESULT RGridCtrlBase::OnKillFocus(const MSG&)
{
    RedrawItem(m_nCurSel, ODA_FOCUS);
    return 0;
}

LRESULT RGridCtrlBase::OnGetDlgCode(const MSG&)
{
    // In a dialog, the arrow keys and typed characters would otherwise go to dialog navigation and
    // not reach OnKeyDown and OnChar.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}
