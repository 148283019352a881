/*
 * Loads one bitmap resource for each of four button states into the bitmaps of CBitmapButton and
 * sizes the window to them. Create makes the window before it loads, so the window exists even
 * when a picture fails and Create returns FALSE. ReloadPictures repeats the load on an existing
 * button.
 */
#include "controls/picture/CPictureButton.h"

#include "platform/controls/ControlDefs.h"
#include "platform/resources/Resources.h"

#include <array>
#include <utility>

CPictureButton::CPictureButton(UINT normal, UINT selected, UINT focused, UINT disabled, UINT controlId)
    : m_uNormalId(normal), m_uSelectedId(selected), m_uFocusedId(focused), m_uDisabledId(disabled),
      m_uControlId(controlId)
{
}

CPictureButton::CPictureButton(UINT picture, UINT controlId)
    : CPictureButton(picture, picture, picture, picture, controlId)
{
}

BOOL CPictureButton::Create(CWnd* parent)
{
    if (!CBitmapButton::Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                               RECT{0, 0, kPictureSize, kPictureSize}, parent, m_uControlId))
        return FALSE;
    const BOOL loaded = LoadPictures();
    if (loaded)
        SizeToContent();
    return loaded;
}

BOOL CPictureButton::LoadPictures()
{
    const std::array<std::pair<CBitmap*, UINT>, 4> pictures{{{&m_bitmap, m_uNormalId},
                                                             {&m_bitmapSel, m_uSelectedId},
                                                             {&m_bitmapFocus, m_uFocusedId},
                                                             {&m_bitmapDisabled, m_uDisabledId}}};
    for (const auto& [bitmap, id] : pictures)
    {
        // MAKEINTRESOURCE holds 16 bits, so 0x10005 would be cut to 5 and name another resource.
        if (id == 0 || id > 0xFFFF)
            return FALSE;
        const LPCSTR name = MAKEINTRESOURCE(static_cast<WORD>(id));
        // LR_LOADMAP3DCOLORS swaps the greys for system colours during the load, which is why a
        // colour change needs a new load.
        const HBITMAP loaded = HBITMAP(LoadImage(AfxFindResourceHandle(name, RT_BITMAP), name, IMAGE_BITMAP,
                                                 kPictureSize, kPictureSize, LR_LOADMAP3DCOLORS));
        if (!loaded.id)
            return FALSE;
        // Attach needs an empty CBitmap. When a later picture fails, the ones before it have
        // already been replaced.
        bitmap->DeleteObject();
        bitmap->Attach(loaded);
    }
    return TRUE;
}

void CPictureButton::FreePictures()
{
    for (CBitmap* bitmap : {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled})
        bitmap->DeleteObject();
}

BOOL CPictureButton::ReloadPictures()
{
    if (m_bitmap.m_hObject)
        FreePictures();
    const BOOL loaded = LoadPictures();
    // Done after a failed load too, since the old pictures may already be gone.
    if (m_hWnd)
        Invalidate(FALSE);
    return loaded;
}

SIZE CPictureButton::GetPictureSize() const
{
    BITMAP info{};
    if (!m_bitmap.m_hObject || !m_bitmap.GetBitmap(&info))
        return {0, 0};
    return {info.bmWidth, info.bmHeight};
}
