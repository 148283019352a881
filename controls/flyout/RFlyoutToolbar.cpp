/*
 * Sizes the bar from its button and row counts and strips its borders when it is created.
 */
#include "controls/flyout/RFlyoutToolbar.h"

BEGIN_MESSAGE_MAP(RFlyoutToolbar, CToolBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

SIZE RFlyoutToolbar::GetButtonsSize() const
{
    const LONG count = GetCount();
    const LONG rows = LONG(m_nRows);
    // Rounded up: 7 buttons in 2 rows take (7 + 2 - 1) / 2 = 4 columns.
    const LONG columns = (count + rows - 1) / rows;
    return SIZE{columns * m_sizeButton.cx, rows * m_sizeButton.cy + 2};
}

LRESULT RFlyoutToolbar::OnCreate(const MSG&)
{
    SetBorders(0, 0, 0, 0);
    return Default() == -1 ? -1 : 0;
}
