// The framework's bitmap button: an owner-drawn button (BS_OWNERDRAW in its
// template) that shows one of its bitmaps by state: up, down while pushed or
// checked (check and radio-like use through SetCheck), focus while focused,
// and the up bitmap greyed while disabled. Gaining the focus tells the parent
// with UM_PAGE_BUTTON_FOCUS, wParam the control id, lParam the button window.
#pragma once

#include "platform/controls/COwnerDrawWnd.h"

inline constexpr UINT UM_PAGE_BUTTON_FOCUS = WM_USER + 1001;

class RBitmapButton : public COwnerDrawWnd
{
public:
    RBitmapButton() = default;
    ~RBitmapButton() override;

    // Bitmap ids of 0 or -1 mean none. x and y, when not -1, move the button
    // to that point of its parent's client area. Reloading replaces the
    // bitmaps. FALSE when the up bitmap is missing.
    BOOL LoadBitmaps(UINT up, UINT down, UINT focus, int x = -1, int y = -1);

    void SetCheck(int check);
    int GetCheck() const;

    void DrawItem(DRAWITEMSTRUCT* item) override;

    // Draw over the parent's background, leaving out the bitmaps' key colour
    // (their top-left pixel), instead of over the button face colour.
    BOOL m_fTransparent = FALSE;

protected:
    // The size of the up bitmap, (0, 0) without one.
    SIZE GetFaceSize() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FreeBitmaps();

    HBITMAP m_hUp;
    HBITMAP m_hDown;
    HBITMAP m_hFocus;
};
