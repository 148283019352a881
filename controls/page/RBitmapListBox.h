// An owner-drawn list box whose items are string ids: each row shows the
// string of its id, 18 pixels high.
#pragma once

#include "platform/window/CWnd.h"

class RBitmapListBox : public CWnd
{
public:
    static constexpr int kItemHeight = 18;

    explicit RBitmapListBox(bool showBitmaps) : m_fShowBitmaps(showBitmaps) {}

    // Appends the item; answers its index (LB_ERR or LB_ERRSPACE on failure).
    int AddItem(UINT stringId);
    UINT GetItemStringId(int index) const;
    bool ShowsBitmaps() const { return m_fShowBitmaps; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PreSubclassWindow() override;

private:
    void DrawItem(const DRAWITEMSTRUCT& item);

    bool m_fShowBitmaps;
};
