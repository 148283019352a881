/*
 * Loads up to four state bitmaps and draws one of them when the "Button" class asks its owner to
 * draw. The check is kept by the button window itself, and it comes back to DrawItem as
 * ODS_CHECKED in the item state.
 */
#include "platform/controls/CBitmapButton.h"

#include "platform/controls/ControlDefs.h"
#include "platform/dialogs/DialogWindow.h"

#include <utility>

BOOL CBitmapButton::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The standard classes come with the dialog class.
    RegisterDialogClass();
    return CWnd::Create("Button", text, style, rect, parent, id);
}

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT selected, UINT focused, UINT disabled)
{
    BOOL loaded = TRUE;
    for (const auto& [bitmap, id] :
         {std::pair{&m_bitmap, normal}, std::pair{&m_bitmapSel, selected}, std::pair{&m_bitmapFocus, focused},
          std::pair{&m_bitmapDisabled, disabled}})
    {
        // Frees the old bitmap first, so LoadBitmaps may be called again. A failure does not end
        // the loop: the remaining bitmaps still load.
        bitmap->DeleteObject();
        if ((id != 0 || bitmap == &m_bitmap) && !bitmap->LoadBitmap(id))
            loaded = FALSE;
    }
    return loaded;
}

void CBitmapButton::SizeToContent()
{
    BITMAP info{};
    if (!m_bitmap.m_hObject || !m_bitmap.GetBitmap(&info))
        return;
    SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::SetCheck(int check)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    // An owner-drawn button does not redraw itself on BM_SETCHECK.
    Invalidate(FALSE);
}

int CBitmapButton::GetCheck() const
{
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CBitmapButton::DrawItem(DRAWITEMSTRUCT* item)
{
    const UINT state = item->itemState;
    CBitmap* face = &m_bitmap;
    // The first state that has a bitmap wins. A button both focused and disabled shows the focus
    // bitmap, or the disabled one if no focus bitmap was loaded.
    if ((state & (ODS_SELECTED | ODS_CHECKED)) && m_bitmapSel.m_hObject)
        face = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject)
        face = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject)
        face = &m_bitmapDisabled;
    BITMAP info{};
    if (!face->m_hObject || !face->GetBitmap(&info))
        return;
    const HDC memory = CreateCompatibleDC(item->hDC);
    const HGDIOBJ previous = SelectObject(memory, face->m_hObject);
    BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, info.bmWidth, info.bmHeight, memory, 0, 0,
           SRCCOPY);
    // Deselects the bitmap so that it can be deleted or selected elsewhere later.
    SelectObject(memory, previous);
    DeleteDC(memory);
}
