/*
 * Draws a bitmap button in two layers: the base class paints the face, then DrawItem fills a solid
 * rectangle over the face's well in the held colour. SetColor stores the colour and asks for the
 * repaint that shows it. When a disabled bitmap was loaded, a disabled button takes a separate
 * path that skips the base and the well. That bitmap belongs to this class, which deletes it on
 * reload and on destruction.
 */
#include "framework/controls/RBitmapColorButton.h"

#include "framework/controls/BitmapFace.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"

RBitmapColorButton::~RBitmapColorButton()
{
    if (m_hDisabled)
        DeleteObject(m_hDisabled);
}

BOOL RBitmapColorButton::LoadBitmaps(UINT up, UINT down, UINT focus, UINT disabled)
{
    if (m_hDisabled)
        DeleteObject(m_hDisabled);
    m_hDisabled = LoadFaceBitmap(disabled);
    return RBitmapButton::LoadBitmaps(up, down, focus);
}

void RBitmapColorButton::SetColor(const RColor& color)
{
    m_Color = color;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void RBitmapColorButton::DrawItem(DRAWITEMSTRUCT* item)
{
    const UINT state = item->itemState;
    if ((state & ODS_DISABLED) && m_hDisabled)
    {
        if (!m_fTransparent || !DrawParentBackground(m_hWnd, item->hDC))
        {
            const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
            FillRect(item->hDC, &item->rcItem, brush);
            DeleteObject(brush);
        }
        DrawFaceBitmap(item->hDC, item->rcItem, m_hDisabled,
                       m_fTransparent ? EFaceLook::kTransparent : EFaceLook::kOpaque, false);
        return;
    }
    RBitmapButton::DrawItem(item);
    // A disabled button without a disabled bitmap gets here too, and keeps the face the base drew.
    if ((state & ODS_DISABLED) || m_Color.GetKind() == EColorKind::kNone)
        return;
    // The face is centred as the base draws it; pressed, its well is one
    // pixel down and right.
    const SIZE face = GetFaceSize();
    if (face.cx <= 0 || face.cy <= 0)
        return;
    const RECT& area = item->rcItem;
    // A 40 x 20 face in a 60 x 30 item at 0,0 puts the well at x = 10 + 6 = 16, y = 5 + 5 = 10,
    // ending at 44, 20.
    int x = area.left + ((area.right - area.left) - face.cx) / 2 + kWell.left;
    int y = area.top + ((area.bottom - area.top) - face.cy) / 2 + kWell.top;
    if (state & (ODS_SELECTED | ODS_CHECKED))
    {
        ++x;
        ++y;
    }
    const RECT well{x, y, x + (kWell.right - kWell.left), y + (kWell.bottom - kWell.top)};
    const HBRUSH brush = CreateSolidBrush(m_Color.GetSolidColor(0.0f).GetValue());
    FillRect(item->hDC, &well, brush);
    DeleteObject(brush);
}
