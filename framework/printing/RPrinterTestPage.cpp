/*
 * Prints two single pages for calibrating a printer: one with scales to read off, one to check the
 * result. Both go through PrintOnePage, which runs the document and hands a drawing function the
 * transform from sheet coordinates to device pixels. The test page is mapped by plain scaling, so
 * it shows the printer's own shift; the verification page is mapped with the printer's base
 * transform. RSheetPen applies the transform, while the frame and inch ticks of the test page are
 * drawn straight in device pixels.
 */
#include "framework/printing/RPrinterTestPage.h"

#include "framework/printing/RPrinter.h"
#include "framework/printing/RPrinterDrawingSurface.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace
{

constexpr const char* kTestPageTitle = "Printer test";
constexpr const char* kVerificationPageTitle = "Printer verification";
constexpr const char* kVerificationText = "Every side of the frame must show, and each centre line lie on its fold.";
constexpr LONG kTwipsPerInch = 1440;
// The scales' lines are a quarter inch long; their labels sit clear of them.
constexpr LONG kLineLength = 360; // half of the gap between two ticks
constexpr LONG kLabelGap = 120;
// The fold scales' values run from -7 to 7.
constexpr int kFoldReach = 7;

// Draws in sheet coordinates (1/1440 inch) on a page whose origin is the printable area's corner.
class RSheetPen
{
public:
    RSheetPen(RPrinterDrawingSurface& surface, const R2dTransform& sheetToDevice)
        : m_Surface(surface), m_ToDevice(sheetToDevice)
    {
    }

    // Each point is rounded to the nearest pixel by itself, so lines that share a sheet coordinate
    // also share the pixel.
    RIntPoint Device(LONG x, LONG y) const
    {
        const RRealPoint point = RRealPoint(static_cast<float>(x), static_cast<float>(y)) * m_ToDevice;
        return RIntPoint(std::lround(point.x), std::lround(point.y));
    }
    void Line(LONG x1, LONG y1, LONG x2, LONG y2)
    {
        m_Surface.MoveTo(Device(x1, y1));
        m_Surface.LineTo(Device(x2, y2));
    }
    void Text(LONG x, LONG y, const RMBCString& text) { m_Surface.DrawString(Device(x, y), text); }

private:
    RPrinterDrawingSurface& m_Surface;
    R2dTransform m_ToDevice;
};

// The label of fold value v: a to g below 0, h and i on it, j to p above;
// the scale across the sheet doubles its letters.
RMBCString FoldLabel(int v, bool doubled)
{
    // For v = -3 the letter is 'a' + 4, an e, and for v = 2 it is 'i' + 2, a k. The doubled form
    // gives "ee" and "kk", and zero gives "hh/ii".
    const auto letters = [doubled](char letter) { return std::string(doubled ? 2 : 1, letter); };
    if (v == 0)
        return RMBCString(letters('h') + "/" + letters('i'));
    return RMBCString(letters(static_cast<char>(v < 0 ? 'a' + (v + kFoldReach) : 'i' + v)));
}

// Draws a numbered scale across each of the four edges of the printable area P. The lines run
// parallel to their edge, one calibration step apart, so the numbers that come out on paper tell
// where printing really begins.
void DrawEdgeScales(RSheetPen& pen, const RIntRect& P, const RSize<LONG>& sheet)
{
    const LONG s = kCalibrationStep;
    // Below and right of the centre, between two of the inch scale's half-inch ticks.
    const LONG halfInch = kTwipsPerInch / 2;
    // Ticks count from the printable corner, so the position does too. With a sheet 15840 high and
    // P.top 360, (7920 + 720 - 360) / 720 gives 11, and 360 + 11 * 720 + 180 = 8460. The ticks
    // around it are at 8280 and 9000, so a line from 8460 to 8820 keeps 180 clear on both sides.
    const LONG sideY = P.top + (sheet.height / 2 + halfInch - P.top) / halfInch * halfInch + halfInch / 4;
    const LONG endX = P.left + (sheet.width / 2 + halfInch - P.left) / halfInch * halfInch + halfInch / 4;
    for (LONG k = 1; k <= kEdgeLineCount; ++k)
    {
        // Zero for the line numbered kEdgeLineOnEdge, which lies on the edge itself. Higher
        // numbers go one step further into the page each, lower ones out towards the sheet's edge.
        // Right and bottom subtract the value so that inwards means the same on all sides.
        const LONG inside = (k - kEdgeLineOnEdge) * s;
        pen.Line(P.left + inside, sideY, P.left + inside, sideY + kLineLength);
        pen.Line(P.right - inside, sideY, P.right - inside, sideY + kLineLength);
        pen.Line(endX, P.top + inside, endX + kLineLength, P.top + inside);
        pen.Line(endX, P.bottom - inside, endX + kLineLength, P.bottom - inside);
        // Labelling every fourth line (1, 5, 9 and so on) leaves room for the digits; the line on
        // the edge and the last one get a number as well.
        if (k % 4 != 1 && k != kEdgeLineOnEdge && k != kEdgeLineCount)
            continue;
        const RMBCString number(std::to_string(k));
        const LONG row = (k / 4 % 2) * kLabelGap;
        pen.Text(P.left + inside, sideY + kLineLength + kLabelGap + row, number);
        pen.Text(P.right - inside, sideY + kLineLength + kLabelGap + row, number);
        pen.Text(endX + kLineLength + kLabelGap + row * 2, P.top + inside, number);
        pen.Text(endX + kLineLength + kLabelGap + row * 2, P.bottom - inside, number);
    }
}

// Draws two scales around the sheet's centre lines, so that folding the sheet in half shows by how
// much the print is off. The vertical lines sit a quarter down the sheet, the horizontal ones a
// quarter across.
void DrawFoldScales(RSheetPen& pen, const RSize<LONG>& sheet)
{
    const LONG s = kCalibrationStep;
    const LONG centreX = sheet.width / 2;
    const LONG centreY = sheet.height / 2;
    const LONG acrossY = sheet.height / 4;
    const LONG downX = sheet.width / 4;
    for (int v = -kFoldReach; v <= kFoldReach; ++v)
    {
        // The minus sign puts positive values left of the centre and above it, so the letters run
        // backwards along x and y.
        const LONG x = centreX - v * s;
        const LONG y = centreY - v * s;
        pen.Line(x, acrossY, x, acrossY + kLineLength);
        pen.Line(downX, y, downX + kLineLength, y);
        // Neighbouring labels are staggered: the lines are closer than a letter is wide.
        const LONG stagger = (v + kFoldReach) % 3 * kLabelGap * 2;
        pen.Text(x, acrossY - 3 * kLabelGap - stagger, FoldLabel(v, true));
        pen.Text(downX - 6 * kLabelGap - stagger, y, FoldLabel(v, false));
    }
}

void DrawTestPage(RPrinterDrawingSurface& surface, RPrinter& printer, const R2dTransform& sheetToDevice)
{
    const RIntSize page = surface.GetPageSize();
    const RIntSize dpi = surface.GetDPI();
    surface.ResetPen();
    // With no fill colour the frame below is an outline and leaves the page free for the scales.
    surface.SetFillColor(RColor());
    surface.FrameRectangle(RIntRect(0, 0, page.width, page.height));

    // Inch ticks from the printable corner: long at whole inches, short at halves.
    const LONG longTick = dpi.height / 4;
    const LONG shortTick = dpi.height / 8;
    // Starts at 1 because the tick at 0 would fall on the frame. Multiplying before halving keeps
    // an odd resolution from adding up errors: at 203 dots the third tick is at 609 / 2 = 304, not
    // 3 * 101 = 303.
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

    RSheetPen pen(surface, sheetToDevice);
    DrawEdgeScales(pen, printer.GetPrintableArea(), printer.GetPaperArea());
    DrawFoldScales(pen, printer.GetPaperArea());
}

void DrawVerificationPage(RPrinterDrawingSurface& surface, RPrinter& printer, const R2dTransform& sheetToDevice,
                          const RIntRect& area)
{
    surface.ResetPen();
    surface.SetFillColor(RColor());
    surface.SetTextColor(RSolidColor(kColorBlack));
    RSheetPen pen(surface, sheetToDevice);
    const LONG s = kCalibrationStep;
    // The frame lies one calibration step inside the area being checked, so a side that fails to
    // print means the area reaches too far there.
    const RIntRect frame(area.left + s, area.top + s, area.right - s, area.bottom - s);
    pen.Line(frame.left, frame.top, frame.right, frame.top);
    pen.Line(frame.right, frame.top, frame.right, frame.bottom);
    pen.Line(frame.right, frame.bottom, frame.left, frame.bottom);
    pen.Line(frame.left, frame.bottom, frame.left, frame.top);
    const RSize<LONG> sheet = printer.GetPaperArea();
    // The centre lines use the middle of the whole sheet, not of the area, because that is where
    // the paper folds; unequal margins would put the two apart.
    pen.Line(sheet.width / 2, frame.top, sheet.width / 2, frame.bottom);
    pen.Line(frame.left, sheet.height / 2, frame.right, sheet.height / 2);
    pen.Text(frame.left + kTwipsPerInch / 4, frame.top + kTwipsPerInch / 4, kVerificationText);
}

// Opens a one-page document, draws it with the sheet's coordinates mapped
// to the page's (calibrated or not), and closes it.
bool PrintOnePage(RPrinter& printer, const char* title, bool calibrated,
                  const std::function<void(RPrinterDrawingSurface&, const R2dTransform&)>& draw)
{
    // Created without a cancel signal, so this page cannot be cancelled.
    const std::unique_ptr<RPrinterDrawingSurface> surface(printer.CreateDrawingSurface(nullptr));
    surface->SetDocumentInfo(title, printer.GetPortName());
    if (!surface->OpenDocument())
        return false;
    if (!surface->OpenPage())
    {
        surface->AbortDocument();
        return false;
    }
    // The resolution is asked for after OpenPage, which gives the surface the page's DC.
    const int dots = surface->GetDPI().width;
    R2dTransform sheetToDevice;
    if (calibrated)
        printer.GetBaseTransform(sheetToDevice, dots);
    else
        sheetToDevice.PreScale(static_cast<float>(dots) / kTwipsPerInch, static_cast<float>(dots) / kTwipsPerInch);
    const RIntRect P = printer.GetPrintableArea();
    // The offset is in sheet units, so it has to act before the scaling. At 600 dots with P.left
    // 360, x = 1080 becomes (1080 - 360) * 600 / 1440 = 300 pixels.
    sheetToDevice.PreTranslate(static_cast<float>(-P.left), static_cast<float>(-P.top));
    draw(*surface, sheetToDevice);
    // A failed ClosePage has already aborted the document, so skipping CloseDocument then leaves
    // nothing open.
    return surface->ClosePage() && surface->CloseDocument();
}

} // namespace

bool PrintPrinterTestPage(RPrinter& printer)
{
    return PrintOnePage(printer, kTestPageTitle, false,
                        [&](RPrinterDrawingSurface& surface, const R2dTransform& sheetToDevice)
                        { DrawTestPage(surface, printer, sheetToDevice); });
}

bool PrintPrinterVerificationPage(RPrinter& printer, const RIntRect& area)
{
    // The area comes from the caller and sets the frame alone; the mapping to the page still uses
    // the printer's own printable area.
    return PrintOnePage(printer, kVerificationPageTitle, true,
                        [&](RPrinterDrawingSurface& surface, const R2dTransform& sheetToDevice)
                        { DrawVerificationPage(surface, printer, sheetToDevice, area); });
}
