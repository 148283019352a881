/*
 * Draws one image list cell over the button face that the base class paints, with the item state
 * choosing its offset and drawing flags.
 */
#include "controls/buttons/RImageBtn.h"

#include "controls/imagelist/RWindowsImageList.h"
#include "platform/controls/ControlDefs.h"

void RImageBtn::SetImage(RWindowsImageList* images, int index)
{
    m_pImages = images;
    m_nImage = index;
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void RImageBtn::DrawItem(DRAWITEMSTRUCT* item)
{
    // The face comes first, since it fills the whole rectangle and would cover the image.
    ROwnerDrawBtn::DrawItem(item);
    if (m_pImages == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    const SIZE cell = m_pImages->GetCellSize();
    // With a client width of 40 and a cell of 16 this gives 20 - 8 - 1 = 11, or 12 while pressed
    // or checked.
    int x = client.right / 2 - cell.cx / 2 - 1;
    int y = client.bottom / 2 - cell.cy / 2 - 1;
    if (item->itemState & (ODS_SELECTED | ODS_CHECKED))
    {
        ++x;
        ++y;
    }
    UINT flags = RWindowsImageList::kDrawMasked;
    if (item->itemState & ODS_FOCUS)
        flags |= RWindowsImageList::kDrawFocus;
    if (!IsWindowEnabled())
        flags |= RWindowsImageList::kDrawDisabled;
    m_pImages->Draw(item->hDC, x, y, m_nImage, flags);
}
