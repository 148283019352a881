#include "projects/RGreetingCardProject.h"

#include "framework/printing/RPrinter.h"
#include "framework_templates/Rounding.h"
#include "printing/RPrintJob.h"
#include "projects/GreetingCardPlacement.h"
#include "projects/RGreetingCardPanel.h"
#include "projects/RPanel.h"

#include <algorithm>
#include <utility>

namespace
{

bool IsCardStockPaperType(EProjType type)
{
    static constexpr EProjType kTypes[] = {109, 110, 111, 112, 115, 116, 136, 137};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

RPrinter::EOrientation ToPrinterOrientation(std::int32_t orientation)
{
    return orientation == 1 ? RPrinter::kLandscape : RPrinter::kPortrait;
}

RIntRect Joined(const RIntRect& first, const RIntRect& second)
{
    RIntRect joined;
    joined.Union(first, second);
    return joined;
}

// Sheets holds the paper's quarters TL, TR, BL, BR.
RIntRect SheetPart(ESheetPart part, const RIntRectList& quarters, const RIntRect& paper)
{
    switch (part)
    {
    case ESheetPart::kTopLeft: return quarters[0];
    case ESheetPart::kTopRight: return quarters[1];
    case ESheetPart::kBottomLeft: return quarters[2];
    case ESheetPart::kBottomRight: return quarters[3];
    case ESheetPart::kLeftHalf: return Joined(quarters[0], quarters[2]);
    case ESheetPart::kRightHalf: return Joined(quarters[1], quarters[3]);
    case ESheetPart::kTopHalf: return Joined(quarters[0], quarters[1]);
    case ESheetPart::kBottomHalf: return Joined(quarters[2], quarters[3]);
    case ESheetPart::kPaper: break;
    }
    return paper;
}

} // namespace

RPrintJob* RGreetingCardProject::CreatePrintJob()
{
    return new RNonPosterizablePrintJob;
}

RPanel* RGreetingCardProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    return new RGreetingCardPanel(index, printer, this, m_pDocument, flag);
}

void RGreetingCardProject::CalcCardPaperRect(RPrinter*)
{
    m_PaperRect = RPrinter::CalcPaperRect(static_cast<RPrinter::EPaperSize>(m_PaperSize),
                                          ToPrinterOrientation(m_Orientation));
    if (!IsCardStockPaperType(m_ProjectType))
        return;
    YFloatPair scale = GetPaperScale(m_PaperSize);
    if (m_Orientation == 1)
        std::swap(scale.x, scale.y);
    m_PaperRect = RIntRect(RoundToLong(double(m_PaperRect.left) * scale.x),
                           RoundToLong(double(m_PaperRect.top) * scale.y),
                           RoundToLong(double(m_PaperRect.right) * scale.x),
                           RoundToLong(double(m_PaperRect.bottom) * scale.y));
}

RCardMargins RGreetingCardProject::MeasureUnprintableMargins(RPrinter* printer) const
{
    RIntRect printable = printer->GetPrintableArea(static_cast<RPrinter::EPaperSize>(m_PaperSize),
                                                   ToPrinterOrientation(m_Orientation));
    RIntRect paper = m_PaperRect;
    auto* front = dynamic_cast<RGreetingCardPanel*>(GetPanel(0));
    if (front != nullptr && front->UsesCardStock())
        paper = front->GetPrintableArea(printer);
    RIntRect clipped;
    clipped.Intersect(printable, paper);
    return RCardMargins::FromUnprintable(clipped.left, clipped.top, paper.right - clipped.right,
                                         paper.bottom - clipped.bottom);
}

void RGreetingCardProject::AssignPanelRects(RPrinter*, int, RCardMargins& margins, RIntRectList& sheets)
{
    const RCardPlacement& placement = GetCardPlacement(m_ProjectType, m_Orientation);
    const RIntRectList quarters = sheets;
    for (std::size_t panel = 0; panel < 3; ++panel)
    {
        sheets[int(panel)] = SheetPart(placement.m_Parts[panel], quarters, m_PaperRect);
        const std::uint8_t chosen = placement.m_Margins[panel];
        margins.m_Values[panel] = chosen == 0 ? 0 : margins.m_Values[chosen];
    }
}

void RGreetingCardProject::LayoutPanels(RPrinter* printer, int reason)
{
    CalcCardPaperRect(printer);
    RIntRectList sheets;
    SplitSheet(m_PaperRect, 4, m_Orientation == 0, sheets);
    RCardMargins margins = MeasureUnprintableMargins(printer);
    AssignPanelRects(printer, reason, margins, sheets);
    // The full parts of the sheet are the panels' pages; the inset parts
    // are where they print.
    RIntRectList full;
    for (int index = 0; index < 3; ++index)
        full.Append(sheets[index]);
    for (int index : {0, 2, 1})
    {
        if (auto* panel = dynamic_cast<RGreetingCardPanel*>(GetPanel(index)))
            panel->ApplyMargins(sheets[index], margins);
    }
    for (int index = 0; index < GetPanelCount(); ++index)
    {
        RPanel* panel = GetPanel(index);
        // No greeting record has a fourth panel: shown, never printed.
        const bool placed = index < 3;
        panel->Layout(printer, placed ? sheets[index] : RIntRect(), m_PaperRect);
        panel->SetThirdRect(placed ? full[index] : RIntRect());
        panel->BalanceContentMargins();
        panel->FitBackdrop();
        panel->FitBorder();
    }
    m_PaperSupported = printer->IsPaperSupported(static_cast<RPrinter::EPaperSize>(m_PaperSize)) ? 1 : 0;
    // The panels were activated on their parts of the sheet: fit the view to the page.
    if (RPanel* current = GetCurrentPanel())
        current->Activate();
}
