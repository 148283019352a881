// The print preview control: shows a preview bitmap that its dialog makes,
// fitted into the control and centred, over the button face colour. Drawing
// is turned off while the dialog makes a new bitmap and on again when it
// hands the bitmap over. The control does not own the bitmap.
#pragma once

#include "framework_templates/RRect.h"
#include "platform/window/CWnd.h"

class RBitmapImage;
class RDrawingSurface;

class RPreviewCtrl : public CWnd
{
public:
    void SetPreviewBitmap(RBitmapImage* bitmap, int flag);
    RBitmapImage* GetPreviewBitmap() const { return m_pBitmap; }

    void EnableDrawing() { m_bDrawingEnabled = true; }
    void DisableDrawing() { m_bDrawingEnabled = false; }
    bool IsDrawingEnabled() const { return m_bDrawingEnabled; }

    // Where the bitmap goes in the client area: its size, shrunk to fit
    // keeping its proportions, centred. Empty without a bitmap.
    RIntRect GetPreviewImageRect() const;

    // The whole control: the button face, then the preview.
    virtual void DrawCtrl(RDrawingSurface& surface);
    // The bitmap at its place, while drawing is on.
    virtual void Render(RDrawingSurface& surface);

protected:
    // Painting goes through DrawCtrl on the window's device context.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    RBitmapImage* m_pBitmap = nullptr;
    bool m_bDrawingEnabled = true;
};
