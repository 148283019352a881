/*
 * Draws a chosen result's thumbnail straight onto the window's DC, outside WM_PAINT. ShowPreview
 * fills the background, loads the thumbnail, sizes it through ScaledSize, fits it and returns the
 * rectangle used. The list of results is borrowed and must stay alive as long as previews are
 * drawn from it.
 */
#include "projects/picker/RPPreviewCtrl.h"

#include "framework/images/RBitmapImage.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"
#include "projects/picker/RReadyGridCtrl.h"

#include <memory>

RIntSize RPPreviewCtrl::ScaledSize(RIntSize size, double scale)
{
    if (scale <= 0 || scale >= 1 || size.width == size.height)
        return size;
    LONG& longer = size.width > size.height ? size.width : size.height;
    longer = static_cast<LONG>(longer * scale);
    // The longer side was cut first, so dividing both restores it and stretches the shorter one:
    // 400 by 100 at 0.5 becomes 200 by 100, then 400 by 200.
    return RIntSize(static_cast<LONG>(size.width / scale), static_cast<LONG>(size.height / scale));
}

RIntRect RPPreviewCtrl::ShowPreview(int index, double scale)
{
    if (!GetSafeHwnd())
        return RIntRect();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    RIntRect area(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1);
    const HDC dc = ::GetDC(m_hWnd);
    RIntRect drawn;
    {
        // The block ends the surface's life before its DC is released below.
        RDcDrawingSurface surface(dc);
        surface.SetFillColor(RSolidColor(RGB(208, 240, 207)));
        surface.FillRectangle(area);
        area = RIntRect(area.left + 3, area.top + 3, area.right - 3, area.bottom - 3);
        // A missing list or an index out of range counts as no thumbnail; the green ground is
        // painted all the same.
        const std::unique_ptr<RBitmapImage> thumbnail =
            m_pResults != nullptr && index >= 0 && index < m_pResults->Count()
                ? RReadyGridCtrl::LoadThumbnail((*m_pResults)[index])
                : nullptr;
        if (thumbnail)
        {
            const RIntSize size = ScaledSize(RIntSize(static_cast<LONG>(thumbnail->GetWidthInPixels()),
                                                      static_cast<LONG>(thumbnail->GetHeightInPixels())),
                                             scale);
            drawn = RReadyGridCtrl::FitRect(area, RIntRect(0, 0, size.width, size.height));
            surface.SetPenColor(RSolidColor(RGB(0, 0, 0)));
            surface.SetPenWidth(1);
            surface.FrameRectangle(drawn);
            thumbnail->Render(surface, drawn);
        }
    }
    ::ReleaseDC(m_hWnd, dc);
    return drawn;
}

LRESULT RPPreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Left invalid, the window would be sent WM_PAINT again and again.
    if (message == WM_PAINT)
    {
        ::ValidateRect(m_hWnd, nullptr);
        return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
