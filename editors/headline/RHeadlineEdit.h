// The headline editor's text box: logical lines of at most 100 characters,
// and at most the editor's line limit (3 horizontal, 1 vertical). Refused
// typing or pasting beeps and changes nothing.
#pragma once

#include "platform/window/CWnd.h"

class RHeadlineEdit : public CWnd
{
public:
    static constexpr int kMaxLineLength = 100;

    void SetMaxLines(int lines) { m_nMaxLines = lines; }
    int GetMaxLines() const { return m_nMaxLines; }

protected:
    LRESULT OnChar(const MSG& message);
    LRESULT OnPaste(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    int m_nMaxLines = 3;
};
