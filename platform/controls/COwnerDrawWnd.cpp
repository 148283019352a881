/*
 * Turns a reflected WM_DRAWITEM into a DrawItem call and reports it handled; other messages go to
 * CWnd.
 */
#include "platform/controls/COwnerDrawWnd.h"

BOOL COwnerDrawWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    if (result)
        *result = TRUE;
    return TRUE;
}
