#include "controls/picture/RImagePreviewCtrl.h"

#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/images/RImage.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "platform/gdi/SysColors.h"
#include "platform/paint/PaintDC.h"

#include <cmath>

BEGIN_MESSAGE_MAP(RImagePreviewCtrl, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

RIntRect FitPreviewRect(const RIntRect& area, const RRealSize& pictureSize)
{
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || !(pictureSize.width > 0) || !(pictureSize.height > 0))
        return RIntRect();
    const double scale = std::min(double(width) / pictureSize.width, double(height) / pictureSize.height);
    const LONG w = std::max<LONG>(1, LONG(std::lround(pictureSize.width * scale)));
    const LONG h = std::max<LONG>(1, LONG(std::lround(pictureSize.height * scale)));
    const LONG left = area.left + (width - w) / 2;
    const LONG top = area.top + (height - h) / 2;
    return RIntRect(left, top, left + w, top + h);
}

void RImagePreviewCtrl::SetImage(RImage* image, bool repaint)
{
    m_pImage = image;
    m_pComponent = nullptr;
    if (repaint && GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void RImagePreviewCtrl::SetImageComponent(RComponentDocument* component, bool repaint)
{
    m_pComponent = component;
    m_pImage = nullptr;
    if (repaint && GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

RImage* RImagePreviewCtrl::GetShownImage() const
{
    if (m_pComponent == nullptr)
        return m_pImage;
    std::unique_ptr<RInterface> object = m_pComponent->GetInterface(kImageInterfaceId);
    auto* access = dynamic_cast<RImageInterface*>(object.get());
    return access != nullptr ? access->GetImage() : nullptr; // the component's own
}

LRESULT RImagePreviewCtrl::OnPaint(const MSG&)
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    const RIntRect area(client.left, client.top, client.right, client.bottom);
    RDcDrawingSurface surface(dc.GetSafeHdc());
    surface.SetFillColor(RColor(RSolidColor(GetSysColor(COLOR_BTNFACE))));
    surface.FillRectangle(area);
    if (RImage* image = GetShownImage())
    {
        const RIntRect fitted = FitPreviewRect(area, image->GetSizeInLogicalUnits());
        if (fitted.right > fitted.left)
            image->Render(surface, fitted);
    }
    surface.DetachDCs();
    return 0;
}
