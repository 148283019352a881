// The framework's skinned dialog: a dialog on a template whose background is
// a bitmap resource repeated across the client area. Its controls draw over
// that bitmap (RBitmapButton, RBitmapStatic); its font comes from two
// resource strings shared by every skinned dialog.
#pragma once

#include "platform/dialogs/CDialog.h"
#include "platform/gdi/GdiClasses.h"

inline constexpr UINT kDefaultDialogBackground = 10004;
inline constexpr UINT kDialogFontFaceString = 10271;
inline constexpr UINT kDialogFontSizeString = 10273; // tenths of a point, decimal

class RBitmapBackDlg : public CDialog
{
public:
    explicit RBitmapBackDlg(UINT templateId, UINT backgroundId = kDefaultDialogBackground,
                            CWnd* parent = nullptr);
    ~RBitmapBackDlg() override;

    // The point font of strings 10271 (face) and 10273 (size); FALSE when it
    // cannot be made.
    static BOOL CreateDialogFont(CFont& font);

    UINT GetBackgroundId() const { return m_uBackgroundId; }
    HBITMAP GetBackgroundBitmap() const { return m_hBackground; }

    BOOL OnInitDialog() override;

    // Paints the background bitmap, from the client's top-left corner and
    // repeated in both directions; the button face colour without a bitmap.
    void PaintBackground(HDC dc) const;

protected:
    LRESULT OnEraseBkgnd(const MSG& message);
    // The skinned answer (AnswerSkinnedCtlColor): the background bitmap shows
    // behind every control but edits, lists and scroll bars. A derived map
    // may put its own handler first.
    LRESULT OnCtlColor(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    UINT m_uBackgroundId;
    HBITMAP m_hBackground;
};
