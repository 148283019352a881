// The framework's fly-over button for dialog bars: an owner-drawn button
// (BS_OWNERDRAW) that lights up while the mouse is over it. It holds the
// mouse capture while the pointer is over it so that it hears the pointer
// leave, and tells its parent kFlyoverMessage with wParam the button window
// and lParam 1 on entering, 0 on leaving.
#pragma once

#include "platform/controls/COwnerDrawWnd.h"

inline constexpr UINT kFlyoverMessage = WM_USER + 1002;

class RFlyoverButton : public COwnerDrawWnd
{
public:
    enum EKind
    {
        kPlain = 0,
        kMenu = 1,   // opens a menu
        kToggle = 2, // status 1 shows the state bitmap
        kGroup = 3,  // member of a group; status 1 shows it pushed
    };

    RFlyoverButton() = default;
    ~RFlyoverButton() override;

    // Bitmap ids of 0 or -1 mean none: normal, pushed, lit (mouse over),
    // disabled (else the normal bitmap greyed), state (toggle kind). FALSE
    // when the normal bitmap is missing.
    BOOL LoadBitmaps(UINT normal, UINT pushed, UINT lit, UINT disabled, UINT state = 0);

    // Un-pushes, puts the light out and lets the mouse go.
    void ReleaseButton();
    // Status 1 (any non-zero value) shows the button as set, 0 as not.
    void SetButtonStatus(int status);
    int GetButtonStatus() const { return m_nStatus; }

    void DrawItem(DRAWITEMSTRUCT* item) override;

    // The two fly-over settings: draw over the parent's background without
    // the bitmaps' key colour (their top-left pixel), and light up on hover.
    BOOL m_fTransparent = FALSE;
    BOOL m_fFlyover = FALSE;
    // Lit now; a dialog bar clears it (and repaints) when the hover ends there.
    BOOL m_fHighlight = FALSE;
    int m_nKind = kPlain;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void TrackHover(LPARAM point, bool buttonDown);
    void SetHighlight(bool lit);
    bool Inside(LPARAM point) const;
    void Redraw() const;
    void FreeBitmaps();

    HBITMAP m_hNormal;
    HBITMAP m_hPushed;
    HBITMAP m_hLit;
    HBITMAP m_hDisabled;
    HBITMAP m_hState;
    int m_nStatus = 0;
};
