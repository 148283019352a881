// The class library's control bar: a strip docked along one edge of its
// frame. It takes its strip when the frame lays out (WM_SIZEPARENT), updates
// its commands in the idle pass, shows the prompt of the tool under the
// mouse in the frame's status bar (fly-by) and hands the tooltip its text.
// The string of a command id holds "prompt\ntooltip".
#pragma once

#include "platform/bars/BarDefs.h"
#include "platform/dialogs/CString.h"
#include "platform/window/CWnd.h"

class CFrameWnd;

// The tool whose prompt the status bar shows, or -1 (one per thread).
INT_PTR GetLastStatusHit();
void SetLastStatusHit(INT_PTR hit);

// The prompt (before the newline) and tooltip (after it) of a command id.
CString LoadPrompt(UINT id);
CString LoadToolTipText(UINT id);

class CControlBar : public CWnd
{
public:
    CControlBar() = default;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style & CBRS_ALL; }
    void SetBorders(int left, int top, int right, int bottom);
    RECT GetBorders() const { return {m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder}; }

    // The size the bar wants: stretched along its edge, its own depth across.
    virtual SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // Sets the state of each element from the update handlers of target.
    virtual void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) = 0;
    // The id of the tool at a client point, or -1; fills info when given.
    // The base finds the child control under the point.
    virtual INT_PTR OnToolHitTest(POINT point, TOOLINFO* info) const;
    // The frame whose status bar shows this bar's prompts.
    CFrameWnd* GetStatusFrame() const;
    // Shows hit's prompt (-1: the idle message) and remembers hit.
    void SetStatusText(INT_PTR hit);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    // Splits the CBRS_ bits off the style and creates the child window.
    BOOL CreateBar(const char* className, DWORD style, CWnd* parent, UINT id, const RECT& rect);
    // Client area less the borders.
    void CalcInsideRect(RECT& rect) const;
    // What the bar's own map does not take goes to the window it sits in.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Paints the contents after the face colour has been laid down.
    virtual void DoPaint(HDC dc);

    LRESULT OnSizeParent(const MSG& message);
    LRESULT OnIdleUpdateCmdUI(const MSG& message);
    LRESULT OnTimer(const MSG& message);
    LRESULT OnPaint(const MSG& message);
    LRESULT OnEraseBkgnd(const MSG& message);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwStyle = 0;
    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 2;
    int m_cyBottomBorder = 2;
    // The gap between neighbouring elements (status panes).
    int m_cxDefaultGap = 2;
    SIZE m_sizeDefault{0, 0};

private:
    // The tool under the cursor, -1 when the cursor is off this bar, its
    // children and the tooltip, or the bar's frame is not the active one.
    INT_PTR HitUnderCursor() const;
};

// Registers the window class of plain bars once.
const char* ControlBarClass();
