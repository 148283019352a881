/*
 * Paints a button with a raised or pressed edge and a well showing the stored colour. SetColor
 * replaces the colour and invalidates; DrawItem samples it one pixel column at a time, so the same
 * loop serves a solid colour and a gradient.
 */
#include "framework/controls/RWinColorBtn.h"

#include "platform/controls/ControlDefs.h"
#include "platform/gdi/GdiClasses.h"
#include "platform/gdi/SysColors.h"

#include <algorithm>

void RWinColorBtn::SetColor(const RColor& color)
{
    m_Color = color;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void RWinColorBtn::DrawItem(DRAWITEMSTRUCT* item)
{
    CDC dc;
    dc.Attach(item->hDC);
    const RECT& box = item->rcItem;
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    dc.FillSolidRect(&box, GetSysColor(COLOR_BTNFACE));
    dc.Draw3dRect(&box, GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                  GetSysColor(pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    const int shift = pressed ? 1 : 0;
    RECT well{box.left + 4 + shift, box.top + 4 + shift, box.right - 4 + shift, box.bottom - 4 + shift};
    // A disabled button shows the bare well, just as a button without a colour does.
    if (!(item->itemState & ODS_DISABLED) && m_Color.GetKind() != EColorKind::kNone && well.right > well.left)
    {
        const int width = well.right - well.left;
        for (int x = 0; x < width; ++x)
        {
            // Runs from 0 at the first column to 1 at the last: a width of 5 gives 0, 0.25, 0.5,
            // 0.75 and 1. A single column takes 0, which avoids dividing by zero.
            const float position = width > 1 ? float(x) / float(width - 1) : 0.0f;
            dc.FillSolidRect(well.left + x, well.top, 1, well.bottom - well.top,
                             m_Color.GetSolidColor(position).GetValue());
        }
    }
    dc.Draw3dRect(&well, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    if (item->itemState & ODS_FOCUS)
    {
        const RECT focus{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
        dc.DrawFocusRect(&focus);
    }
    dc.Detach();
}
