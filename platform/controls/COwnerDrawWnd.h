// A control window that draws itself: the parent's WM_DRAWITEM for it comes
// back reflected and reaches DrawItem.
#pragma once

#include "platform/controls/ControlDefs.h"
#include "platform/window/CWnd.h"

class COwnerDrawWnd : public CWnd
{
public:
    virtual void DrawItem(DRAWITEMSTRUCT* item) = 0;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
