// The class library's bitmap button: an owner-drawn push button showing one
// of four bitmaps by its state (normal, selected while pushed or checked,
// focused, disabled); a missing one falls back to the normal bitmap.
#pragma once

#include "platform/gdi/GdiClasses.h"
#include "platform/controls/COwnerDrawWnd.h"

class CBitmapButton : public COwnerDrawWnd
{
public:
    // A window of the standard "Button" class; style should hold BS_OWNERDRAW.
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The four bitmaps from the resource module; 0 leaves one out. FALSE
    // when one that was asked for does not load (the normal one always is).
    BOOL LoadBitmaps(UINT normal, UINT selected = 0, UINT focused = 0, UINT disabled = 0);
    // The window takes the normal bitmap's size.
    void SizeToContent();
    void SetCheck(int check);
    int GetCheck() const;

    void DrawItem(DRAWITEMSTRUCT* item) override;

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
