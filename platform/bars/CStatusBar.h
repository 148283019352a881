// The class library's status bar: a row of panes along the bottom of its
// frame. The message pane (id 0) shows the window text, which is how the
// frame's prompts arrive; other panes show indicator strings. Lock-key
// indicators stay blank (their states are not portable). Child windows may
// sit over panes; the bar never moves them.
#pragma once

#include "platform/bars/CControlBar.h"
#include "platform/shell/CFrameWnd.h"

#include <vector>

class CStatusBar : public CControlBar
{
public:
    CStatusBar();

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id: id 0 is the stretching message pane; any other id's
    // string gives the pane its text and width.
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    // The pane's rectangle in client coordinates; empty for a bad index.
    void GetItemRect(int index, RECT* rect) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    BOOL SetPaneText(int index, const char* text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    int GetDefaultGap() const { return m_cxDefaultGap; }

    SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;

protected:
    void DoPaint(HDC dc) override;
    LRESULT OnSetText(const MSG& message);
    LRESULT OnGetText(const MSG& message);
    LRESULT OnGetTextLength(const MSG& message);
    LRESULT OnSize(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    struct RPane
    {
        UINT id = 0;
        UINT style = 0;
        int width = 0; // of the text, without the pane's edges
        CString text;
    };

    bool IsValid(int index) const { return index >= 0 && index < GetCount(); }
    void InvalidatePane(int index);

    std::vector<RPane> m_panes;
    int m_height = 0;
};
