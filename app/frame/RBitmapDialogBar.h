// A dialog bar painted with a background bitmap through the screen palette:
// a bitmap shorter than the bar repeats downwards, a taller one is stretched
// to the bar. Paints with a background palette once after another window
// changed the palette while the bar's frame was inactive.
#pragma once

#include "app/frame/RDialogBar.h"

class CDC;

class RBitmapDialogBar : public RDialogBar
{
public:
    ~RBitmapDialogBar() override;

    // 0 leaves the bar without a bitmap; one that does not load too.
    void SetBackgroundBitmap(UINT bitmapId);
    UINT GetBackgroundBitmapId() const { return m_uBackgroundId; }
    bool HasBackgroundBitmap() const { return m_hBackground.id != 0; }

    BOOL IsForcingBackground() const { return m_fForceBackground; }
    BOOL IsActive() const { return m_fActive; }

protected:
    void PaintBackground(CDC& dc, HPALETTE palette);

    LRESULT OnEraseBkgnd(const MSG& message);
    LRESULT OnPaint(const MSG& message);
    LRESULT OnPaletteChanged(const MSG& message);
    LRESULT OnActivate(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    void FreeBackground();

    HBITMAP m_hBackground;
    UINT m_uBackgroundId = 0;
    BOOL m_fForceBackground = FALSE;
    BOOL m_fActive = TRUE;
};
