#include "framework/printing/RPrinterTestPage.h"

#include "framework/printing/RPrinter.h"
#include "framework/printing/RPrinterDrawingSurface.h"

#include <memory>

namespace
{

constexpr const char* kTestPageTitle = "Printer test";

void DrawTestPage(RPrinterDrawingSurface& surface, const RPrinter& printer)
{
    const RIntSize page = surface.GetPageSize();
    const RIntSize dpi = surface.GetDPI();
    surface.ResetPen();
    surface.SetFillColor(RColor());
    surface.FrameRectangle(RIntRect(0, 0, page.width, page.height));

    // Inch ticks from the printable corner: long at whole inches, short at halves.
    const LONG longTick = dpi.height / 4;
    const LONG shortTick = dpi.height / 8;
    for (LONG half = 1; half * dpi.width / 2 < page.width; ++half)
    {
        const LONG x = half * dpi.width / 2;
        surface.MoveTo(RIntPoint(x, 0));
        surface.LineTo(RIntPoint(x, half % 2 == 0 ? longTick : shortTick));
    }
    for (LONG half = 1; half * dpi.height / 2 < page.height; ++half)
    {
        const LONG y = half * dpi.height / 2;
        surface.MoveTo(RIntPoint(0, y));
        surface.LineTo(RIntPoint(half % 2 == 0 ? longTick : shortTick, y));
    }

    surface.SetTextColor(RSolidColor(kColorBlack));
    surface.DrawString(RIntPoint(dpi.width / 2, dpi.height / 2), printer.GetPrinterName());
}

} // namespace

bool PrintPrinterTestPage(RPrinter& printer)
{
    const std::unique_ptr<RPrinterDrawingSurface> surface(printer.CreateDrawingSurface(nullptr));
    surface->SetDocumentInfo(kTestPageTitle, printer.GetPortName());
    if (!surface->OpenDocument())
        return false;
    if (!surface->OpenPage())
    {
        surface->AbortDocument();
        return false;
    }
    DrawTestPage(*surface, printer);
    return surface->ClosePage() && surface->CloseDocument();
}
