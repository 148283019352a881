/*
 * Paints a component centred in a framed window, scaled to fit with its proportions kept.
 * SetComponent stores the component and requests a repaint; the drawing itself happens in OnPaint,
 * which computes the layout anew from the current client size each time. Without a component, only
 * the background and frame appear.
 */
#include "collections/RSingleGraphicPreview.h"

#include "collections/RBackdropGridCntrl.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(RSingleGraphicPreview, CWnd)
ON_MESSAGE(WM_PAINT, &RSingleGraphicPreview::OnPaint)
END_MESSAGE_MAP()

RSingleGraphicPreview::~RSingleGraphicPreview() = default;

void RSingleGraphicPreview::SetComponent(std::unique_ptr<RComponentDocument> component)
{
    // The window owns the component, so this destroys the previous one and any pointer obtained
    // from GetComponent goes stale.
    m_Component = std::move(component);
    // Before the window exists there is nothing to invalidate; the stored component is drawn at
    // the first paint.
    if (m_hWnd)
    {
        Invalidate(TRUE);
    }
}

LRESULT RSingleGraphicPreview::OnPaint(const MSG&)
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_hWnd, &paint);
    RECT client{};
    GetClientRect(&client);
    RDcDrawingSurface surface(dc);
    surface.SetFillColor(RSolidColor(GetSysColor(COLOR_WINDOW)));
    surface.FillRectangle(RIntRect(client.left, client.top, client.right, client.bottom));
    surface.SetPenWidth(1);
    surface.SetPenColor(RSolidColor(GetSysColor(COLOR_3DDKSHADOW)));
    // One continuous path, dark along the left and top, then light along the right and bottom,
    // gives the sunken look. The client rectangle's right and bottom are exclusive, hence the -1.
    surface.MoveTo(RIntPoint(client.left, client.bottom - 1));
    surface.LineTo(RIntPoint(client.left, client.top));
    surface.LineTo(RIntPoint(client.right - 1, client.top));
    surface.SetPenColor(RSolidColor(GetSysColor(COLOR_3DHIGHLIGHT)));
    surface.LineTo(RIntPoint(client.right - 1, client.bottom - 1));
    surface.LineTo(RIntPoint(client.left, client.bottom - 1));
    const RIntRect area(client.left + 4, client.top + 4, client.right - 4, client.bottom - 4);
    if (m_Component && area.Width() > 0 && area.Height() > 0)
    {
        const RRealSize size = m_Component->GetSize();
        if (size.width > 0 && size.height > 0)
        {
            // The smaller ratio makes both sides fit: a 200 by 100 client leaves an area of 192 by
            // 92, so a 100 by 100 component gets scale 0.92 and is drawn 92 by 92 at 54, 4.
            const float scale = std::min(area.Width() / size.width, area.Height() / size.height);
            const int width = static_cast<int>(size.width * scale);
            const int height = static_cast<int>(size.height * scale);
            const int left = (area.left + area.right) / 2 - width / 2;
            const int top = (area.top + area.bottom) / 2 - height / 2;
            const RIntRect drawn(left, top, left + width, top + height);
            const float factor = GetThumbnailRenderFactor(m_Component->GetComponentType());
            surface.Save();
            surface.IntersectClipRect(drawn);
            // The factor enlarges the size handed to Render and shrinks the transform equally, so
            // the drawn size is unchanged: with scale 0.92 and factor 2, 200 units at 0.46 still
            // cover 92 pixels.
            m_Component->Render(surface,
                                R2dTransform(scale / factor, 0, 0, scale / factor, static_cast<float>(left),
                                             static_cast<float>(top)),
                                drawn, RRealSize(size.width * factor, size.height * factor));
            surface.Restore();
        }
    }
    // The surface must let go of the device context before EndPaint releases it.
    surface.DetachDCs();
    EndPaint(m_hWnd, &paint);
    return 0;
}
