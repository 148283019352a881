// The toolbar of a flyout: no borders, its buttons laid out in a fixed
// number of rows.
#pragma once

#include "platform/bars/CToolBar.h"

class RFlyoutToolbar : public CToolBar
{
public:
    explicit RFlyoutToolbar(UINT rows) : m_nRows(rows < 1 ? 1 : rows) {}

    // Wide enough for every button in the rows (a last row may be short),
    // and 2 pixels higher than the rows.
    SIZE GetButtonsSize() const;

protected:
    LRESULT OnCreate(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    UINT m_nRows;
};
