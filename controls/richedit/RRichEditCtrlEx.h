// The platform's rich edit with two options: take the parent dialog's
// background colour, and a passive mode that gives the focus to the parent,
// shows the arrow and ignores double clicks.
#pragma once

#include "platform/window/CWnd.h"

class RRichEditCtrlEx : public CWnd
{
public:
    static constexpr DWORD kParentBackground = 0x1;
    static constexpr DWORD kPassive = 0x2;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    DWORD GetOptions() const { return m_dwOptions; }
    void SetOptions(DWORD options) { m_dwOptions = options; }

protected:
    LRESULT OnEraseBkgnd(const MSG& message);
    LRESULT OnSetFocus(const MSG& message);
    LRESULT OnSetCursor(const MSG& message);
    LRESULT OnLButtonDblClk(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void TakeParentBackground();

    DWORD m_dwOptions = 0;
};
