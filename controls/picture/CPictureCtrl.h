// A static picture: a bitmap resource drawn at the control's top-left
// through the screen palette, optionally with its surroundings of the
// top-left pixel's colour left out, and through a checkerboard while the
// control is disabled. The control takes the picture's size.
#pragma once

#include "platform/controls/CStatic.h"

class CDC;

class CPictureCtrl : public CStatic
{
public:
    CPictureCtrl() = default;
    ~CPictureCtrl() override;

    // Always non-zero; a bitmap that does not load leaves no picture.
    BOOL SetBitmap(UINT bitmapId);
    // Takes effect at the next paint.
    void SetTransparent(BOOL transparent) { m_fTransparent = transparent; }

    HBITMAP GetPicture() const { return m_hPicture; }
    const RECT& GetPictureRect() const { return m_rcPicture; }

protected:
    LRESULT OnEraseBkgnd(const MSG& message);
    LRESULT OnPaint(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    void FreePicture();
    void DrawPicture(CDC& dc);
    void DrawTransparent(CDC& dc);
    void DrawDisabled(CDC& dc);

    HBITMAP m_hPicture;
    BOOL m_fTransparent = FALSE;
    BOOL m_fAutoSize = TRUE;
    RECT m_rcPicture{0, 0, 0, 0};
};
