// The framework's owner-drawn grid: a window that lays its items out in
// cells, row by row in a number of columns, scrolls by rows, keeps one
// selected item and asks its subclass to draw and measure items. It tells
// its parent WM_COMMAND with code 1 (LBN_SELCHANGE) when the user selects a
// new item and 2 (LBN_DBLCLK) on a double click of an item. Dialog
// templates name its window class "RGridCtrl".
//
// The grid's own style bits:
//   kGridFixedCells: cells keep the size given by SetCellDimensions or
//     SizeCellsToClient; without it each row is as high as MeasureItem says
//     and as wide as the client area divided by the columns.
//   kGridWholeCells: only whole rows are shown; without it a partly visible
//     last row is drawn as well.
// The window's vertical scroll bar follows the grid: range 0 .. rows - 1,
// page = whole visible rows, position = the top row.
#pragma once

#include "platform/window/CWnd.h"

inline constexpr UINT kGridWholeCells = 0x0004;
inline constexpr UINT kGridFixedCells = 0x0008;
inline constexpr const char* kGridWindowClass = "RGridCtrl";

class RGridCtrlBase : public CWnd
{
public:
    explicit RGridCtrlBase(UINT gridStyle);
    ~RGridCtrlBase() override;

    // Registers the "RGridCtrl" window class (once).
    static BOOL RegisterWindowClass();

    // A grid of count items; the selection and the top go back to the start.
    virtual int InitStorage(int count);
    virtual int GetCount() const;
    virtual int GetTopIndex() const;
    // Scrolls so that the row of index is the top row, as far as rows remain.
    virtual int SetTopIndex(int index);
    // The item's cell in client coordinates; FALSE for an index out of range.
    virtual BOOL GetItemRect(int index, RECT* rect) const;
    virtual int GetCellHeight() const;
    virtual int GetCellWidth() const;
    virtual int GetNumRows() const;
    virtual int GetNumCols() const;
    virtual int GetNumVisibleCols() const;
    virtual int GetNumVisibleRows() const;
    virtual int GetTopCellRow() const;
    virtual int GetTopCellCol() const;
    // The item under a client point, or -1.
    virtual int ItemFromPoint(POINT point) const;
    virtual int GetCurSel() const;
    // -1 selects nothing; answers the selection, -1 for an index out of
    // range. The selected item is scrolled into view. Tells no one.
    virtual int SetCurSel(int index);
    virtual void SetCellDimensions(int width, int height);
    virtual void SetNumCols(int columns);
    // columns x rows cells exactly fill the client area, and keep filling it
    // when it changes size.
    virtual void SizeCellsToClient(int columns, int rows);
    virtual COLORREF GetGridBackgroundColor() const;
    virtual void DrawItem(DRAWITEMSTRUCT* item) = 0;
    virtual void MeasureItem(MEASUREITEMSTRUCT* item) = 0;
    // A typed character or key for the item current: the index to select,
    // -1 for the grid's own handling, -2 when handled.
    virtual int CharToItem(UINT character, int current);
    virtual int VKeyToItem(UINT key, int current);

    // Tells the grid that an item was inserted at index.
    void OnItemAdded(int index);
    UINT GetGridStyle() const { return m_uGridStyle; }
    void SetGridStyle(UINT style);
    // Redrawing off: no painting until it is on again (the caller repaints).
    void SetRedraw(BOOL redraw);
    BOOL GetRedraw() const { return m_bRedraw; }
    // Takes the cell size from MeasureItem when the style asks for it.
    void UpdateMetrics();
    void UpdateScrollBars();

    // The vertical bar's values (SB_VERT only).
    BOOL GetScrollRange(int bar, int* minimum, int* maximum) const;
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int position);
    UINT GetScrollPage() const { return m_uScrollPage; }

    LRESULT OnPaint(const MSG& message);
    // Scrolls as a scroll bar's code (SB_) asks.
    virtual void OnVScroll(UINT code, int position);

protected:
    void PreSubclassWindow() override;
    // The least height that cells fitted to the client keep, for items that
    // must show whole; 0 lets the rows share the client alone.
    virtual int GetLeastCellHeight() const;
    // Cells fitted to the client fit it again, as it is now.
    void FitCellsToClient();

    LRESULT HandleVScroll(const MSG& message);
    LRESULT OnSize(const MSG& message);
    LRESULT OnKeyDown(const MSG& message);
    LRESULT OnChar(const MSG& message);
    LRESULT OnLButtonDown(const MSG& message);
    LRESULT OnLButtonDblClk(const MSG& message);
    LRESULT OnSetFocus(const MSG& message);
    LRESULT OnKillFocus(const MSG& message);
    LRESULT OnGetDlgCode(const MSG& message);
    LRESULT OnEraseBkgnd(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    int MaxTopRow() const;
    void PushScrollInfo() const;
    int FullVisibleRows() const;
    void DrawCell(HDC dc, int index, UINT action);
    void RedrawItem(int index, UINT action);
    // Selects index as the user did, telling the parent when it changed.
    void SelectByUser(int index);
    void Notify(WORD code);

    UINT m_uGridStyle;
    int m_nItemCount = 0;
    int m_nTopRow = 0;
    int m_nCurSel = -1;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nNumCols = 1;
    // The rows SizeCellsToClient fitted the cells to; 0 once they were given
    // a size of their own.
    int m_nFitRows = 0;
    BOOL m_bRedraw = TRUE;
    int m_nScrollMax = 0;
    UINT m_uScrollPage = 0;
};
