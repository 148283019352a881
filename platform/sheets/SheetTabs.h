// The strip of tabs above a property sheet's pages: one tab per page, the
// current one raised; a click on a tab asks the sheet to show its page.
#pragma once

#include "platform/window/CWnd.h"

#include <functional>
#include <string>
#include <vector>

class RSheetTabs : public CWnd
{
public:
    using RSelect = std::function<void(int index)>;

    BOOL Create(CWnd* parent, const RECT& rect, UINT id, RSelect select);
    void SetTabs(std::vector<std::string> texts, int current);
    int Current() const { return m_current; }
    // The tab's rectangle in client coordinates; empty for a bad index.
    RECT TabRect(int index) const;
    // The strip's height for the bars' font.
    static int Height();

protected:
    LRESULT OnPaint(const MSG& message);
    LRESULT OnLButtonDown(const MSG& message);
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::string> m_texts;
    std::vector<int> m_widths;
    int m_current = -1;
    RSelect m_select;
};
