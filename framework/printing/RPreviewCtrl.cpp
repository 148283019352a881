/*
 * Paints a preview bitmap scaled into the control's client area. A paint message reaches DrawCtrl,
 * which fills the background and then calls Render; Render asks GetPreviewImageRect for the place
 * and draws the bitmap there if drawing is enabled. The place is worked out anew at each paint, so
 * it follows the size of the window and the bitmap.
 */
#include "framework/printing/RPreviewCtrl.h"

#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/Paint.h"

#include <algorithm>

void RPreviewCtrl::SetPreviewBitmap(RBitmapImage* bitmap, int)
{
    // Only the pointer is stored and no repaint is requested; the bitmap must outlive its use here
    // or be replaced first.
    m_pBitmap = bitmap;
}

RIntRect RPreviewCtrl::GetPreviewImageRect() const
{
    // Also keeps the divisions below from dividing by zero.
    if (!m_pBitmap || m_pBitmap->GetWidthInPixels() == 0 || m_pBitmap->GetHeightInPixels() == 0)
        return RIntRect();
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    const double width = m_pBitmap->GetWidthInPixels();
    const double height = m_pBitmap->GetHeightInPixels();
    // The cap of 1.0 prevents enlarging. A 400 x 200 bitmap in a 200 x 200 client area gets scale
    // 0.5, so it is 200 x 100 with its top at 50.
    const double scale =
        std::min({1.0, (client.right - client.left) / width, (client.bottom - client.top) / height});
    const LONG fittedWidth = static_cast<LONG>(width * scale);
    const LONG fittedHeight = static_cast<LONG>(height * scale);
    const LONG left = client.left + (client.right - client.left - fittedWidth) / 2;
    const LONG top = client.top + (client.bottom - client.top - fittedHeight) / 2;
    return RIntRect(left, top, left + fittedWidth, top + fittedHeight);
}

void RPreviewCtrl::DrawCtrl(RDrawingSurface& surface)
{
    RECT client{};
    if (m_hWnd)
        GetClientRect(&client);
    // Save and Restore keep the background's colours from carrying over into Render.
    surface.Save();
    surface.SetPenColor(RColor());
    surface.SetFillColor(RColor(RSolidColor(GetSysColor(COLOR_BTNFACE))));
    surface.FillRectangle(RIntRect(client));
    surface.Restore();
    Render(surface);
}

void RPreviewCtrl::Render(RDrawingSurface& surface)
{
    const RIntRect destination = GetPreviewImageRect();
    if (!m_bDrawingEnabled || !m_pBitmap || destination.Width() <= 0 || destination.Height() <= 0)
        return;
    m_pBitmap->Render(surface, destination);
}

LRESULT RPreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(m_hWnd, &paint);
        if (dc)
        {
            RDcDrawingSurface surface(dc);
            DrawCtrl(surface);
            EndPaint(m_hWnd, &paint);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return TRUE; // the paint covers the client area
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}
