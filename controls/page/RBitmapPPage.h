// The base of every project picker page: a child dialog on its own template
// with a bitmap background, a page font and the page's chosen option or
// format (-1 none).
#pragma once

#include "platform/dialogs/CDialog.h"
#include "platform/gdi/GdiClasses.h"

#include <cstdint>

class CDC;

class RBitmapPPage : public CDialog
{
public:
    // The second id is not used.
    RBitmapPPage(UINT templateId, UINT unused);
    ~RBitmapPPage() override;

    // Creates the page's window as a child of parent, on its template.
    BOOL CreatePage(CWnd* parent);
    UINT GetTemplateId() const { return m_nTemplateId; }

    BOOL OnInitDialog() override;
    // Loads from the current resource module; a missing bitmap leaves no
    // background.
    void SetBackgroundBitmap(UINT bitmapId);
    UINT GetBackgroundId() const { return m_nBackgroundId; }
    HBITMAP GetBackgroundBitmap() const { return m_hBackground; }
    CFont& GetPageFont() { return m_PageFont; }

    std::int32_t GetSelection() const { return m_nSelection; }
    void SetSelection(std::int32_t selection) { m_nSelection = selection; }

protected:
    // A picture drawn over the background at (x, y), loaded when the dialog
    // initialises; set before then. 0 is none.
    void SetOverlay(UINT bitmapId, int x, int y);
    HBITMAP GetOverlayBitmap() const { return m_hOverlay; }
    // Drawn after the background on every paint whose background was drawn.
    virtual void PaintPage(CDC& dc);
    LRESULT OnPaint(const MSG& message);
    // Another palette or the page's activation may have spoilt its colours.
    LRESULT OnPaletteChanged(const MSG& message);
    LRESULT OnActivate(const MSG& message);
    LRESULT OnEraseBkgnd(const MSG& message);
    // The page's captions and check boxes show its background, as on every
    // skinned dialog.
    LRESULT OnCtlColor(const MSG& message);
    DECLARE_MESSAGE_MAP()

    std::int32_t m_nSelection = -1;

private:
    void FreeBackground();
    // The background and its second copy, the rest in the face colour; false
    // when it could not be drawn.
    bool DrawBackground(HDC dc) const;
    // The background with the overlay on it, composed off-screen and shown in
    // one copy so the page does not flicker; false when it could not be drawn.
    bool DrawBackgroundWithOverlay(HDC dc) const;
    // The face colour right of and below what the pictures covered.
    void FillUncovered(HDC dc, SIZE covered) const;

    UINT m_nTemplateId;
    UINT m_nBackgroundId = 0;
    HBITMAP m_hBackground;
    UINT m_nOverlayId = 0;
    POINT m_OverlayPosition{0, 0};
    HBITMAP m_hOverlay;
    CFont m_PageFont;
};
