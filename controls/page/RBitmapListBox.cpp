#include "controls/page/RBitmapListBox.h"

#include "framework/resources/RResourceManager.h"
#include "platform/controls/ControlDefs.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SysColors.h"

int RBitmapListBox::AddItem(UINT stringId)
{
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, static_cast<LPARAM>(stringId)));
}

UINT RBitmapListBox::GetItemStringId(int index) const
{
    return static_cast<UINT>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

void RBitmapListBox::PreSubclassWindow()
{
    SendMessage(LB_SETITEMHEIGHT, 0, kItemHeight);
}

BOOL RBitmapListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_MEASUREITEM)
    {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kItemHeight;
        if (result)
            *result = TRUE;
        return TRUE;
    }
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    if (result)
        *result = TRUE;
    return TRUE;
}

void RBitmapListBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const HBRUSH brush = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const RMBCString text =
        RResourceManager::GetResourceManager().GetResourceString(static_cast<YResourceId>(item.itemData));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT rect = item.rcItem;
    rect.left += 4;
    DrawText(item.hDC, text.c_str(), -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &item.rcItem);
}
