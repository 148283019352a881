/*
 * Turns a card's project type and orientation into three rectangles on one sheet, and switches the
 * inside between one page and a spread. LayoutPanels drives the layout: paper rectangle, quarters,
 * unprintable margins, each panel's part and margin from the placement, then the panels' own
 * adjustments. Rectangles and margins are passed by reference, so each step works on what the
 * previous one left. Lists of type numbers decide the panel class, the stock scaling and the
 * spread format, so a new type has to be entered in each list that applies to it.
 */
#include "projects/RGreetingCardProject.h"

#include "framework/printing/RPrinter.h"
#include "framework_templates/Rounding.h"
#include "printing/RPrintJob.h"
#include "projects/GreetingCardPlacement.h"
#include "projects/RGreetingCardPanel.h"
#include "projects/RPanel.h"
#include "projects/RSpreadDialog.h"
#include "platform/dialogs/MessageBox.h"

#include <algorithm>
#include <utility>

namespace
{

// These are the embossed and mini-fold types of CreatePanel together; a type added to either list
// there needs its entry here for its paper to be scaled.
bool IsCardStockPaperType(EProjType type)
{
    static constexpr EProjType kTypes[] = {109, 110, 111, 112, 115, 116, 136, 137};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

RPrinter::EOrientation ToPrinterOrientation(std::int32_t orientation)
{
    return orientation == 1 ? RPrinter::kLandscape : RPrinter::kPortrait;
}

constexpr int kInsidePanel = 2;
constexpr EProjType kSideFoldHalfPageType = 7;
constexpr EProjType kTopFoldHalfPageType = 9;

struct RFormatCounterpart
{
    // The lookup runs one way only, so each pair is entered twice, once per direction. Both types
    // of a pair get the same panel class and the same stock scaling.
    EProjType from;
    EProjType to;
};

// The A4 four-panel spreads go back to their A4 single types, so that the
// card stays on its paper.
constexpr RFormatCounterpart kFormatCounterparts[] = {
    {7, 8},     {8, 7},     {9, 10},    {10, 9},    {11, 12},   {12, 11},   {13, 14},
    {14, 13},   {15, 16},   {16, 15},   {17, 18},   {18, 17},   {77, 78},   {78, 77},
    {79, 80},   {80, 79},   {102, 103}, {103, 102}, {104, 105}, {105, 104}, {115, 136},
    {136, 115}, {116, 137}, {137, 116}, {140, 141}, {141, 140}, {142, 143}, {143, 142},
};

RIntRect Joined(const RIntRect& first, const RIntRect& second)
{
    RIntRect joined;
    joined.Union(first, second);
    return joined;
}

// Sheets holds the paper's quarters TL, TR, BL, BR.
RIntRect SheetPart(ESheetPart part, const RIntRectList& quarters, const RIntRect& paper)
{
    // Halves are the union of two quarters, so kLeftHalf joins entries 0 and 2; kPaper falls
    // through to the whole paper.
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
    static constexpr EProjType kPhotoFrameTypes[] = {107, 108, 128, 129, 130, 131};
    static constexpr EProjType kMiniFoldTypes[] = {115, 116, 136, 137};
    if (std::find(std::begin(kPhotoFrameTypes), std::end(kPhotoFrameTypes), m_ProjectType) !=
        std::end(kPhotoFrameTypes))
        return new RPictureGreetingCardPanel(index, printer, this, m_pDocument, flag);
    static constexpr EProjType kEmbossedTypes[] = {109, 110, 111, 112};
    if (std::find(std::begin(kEmbossedTypes), std::end(kEmbossedTypes), m_ProjectType) != std::end(kEmbossedTypes))
        return new RStockBorderedGreetingCardPanel(index, printer, this, m_pDocument, flag);
    if (std::find(std::begin(kMiniFoldTypes), std::end(kMiniFoldTypes), m_ProjectType) != std::end(kMiniFoldTypes))
        return new RMiniFoldGreetingCardPanel(index, printer, this, m_pDocument, flag);
    return new RGreetingCardPanel(index, printer, this, m_pDocument, flag);
}

bool RGreetingCardProject::IsSpreadFormat() const
{
    static constexpr EProjType kSpreadTypes[] = {8, 10, 12, 14, 16, 18, 136, 137, 141, 143};
    return std::find(std::begin(kSpreadTypes), std::end(kSpreadTypes), m_ProjectType) != std::end(kSpreadTypes);
}

void RGreetingCardProject::ToggleSpreadFormat()
{
    // A type without a counterpart has no other format: it keeps its kind.
    for (const RFormatCounterpart& pair : kFormatCounterparts)
        if (pair.from == m_ProjectType)
        {
            // Returning at once matters: after 7 has become 8, the next entry, 8 to 7, would match
            // and undo the switch.
            ChangeProjectType(pair.to);
            return;
        }
}

bool RGreetingCardProject::SetCurrentPanel(int index)
{
    // Only the inside asks, and only until the record holds an answer; other calls go straight to
    // the base class.
    if (index != kInsidePanel || IsSpreadQuestionAnswered())
        return RProject::SetCurrentPanel(index);
    const bool isSpread = IsSpreadFormat();
    // Type 7 always shows the first picture set and type 9 never does; for other types orientation
    // 0 selects it.
    const bool firstPictureSet = m_ProjectType == kSideFoldHalfPageType ||
                                 (m_ProjectType != kTopFoldHalfPageType && m_Orientation == 0);
    RSpreadDialog dialog(isSpread, firstPictureSet);
    const int answer = dialog.DoModal();
    if (answer == IDCANCEL)
        return false;
    // A question that could not be asked is still open.
    if (answer < 0)
        return RProject::SetCurrentPanel(index);
    // A non-negative answer other than the spread button or cancel counts as one page.
    const bool wantsSpread = answer == RSpreadDialog::kSpreadButton;
    if (wantsSpread != isSpread)
        ToggleSpreadFormat();
    // Set after the switch, so the mark goes into the record as the type change left it.
    m_ProjInfo.m_SpreadQuestion = 1;
    return RProject::SetCurrentPanel(index);
}

void RGreetingCardProject::CalcCardPaperRect(RPrinter*)
{
    m_PaperRect = RPrinter::CalcPaperRect(static_cast<RPrinter::EPaperSize>(m_PaperSize),
                                          ToPrinterOrientation(m_Orientation));
    if (!IsCardStockPaperType(m_ProjectType))
        return;
    // The scale pair is given for upright paper, so landscape swaps it: with 0.9 by 0.8, a
    // landscape width of 15840 becomes 15840 * 0.8 = 12672.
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
    // On card stock the right and bottom margins are measured from the edges of the front panel's
    // printable area. Without a front panel of this kind, the paper rectangle serves.
    auto* front = dynamic_cast<RGreetingCardPanel*>(GetPanel(0));
    if (front != nullptr && front->UsesCardStock())
        paper = front->GetPrintableArea(printer);
    RIntRect clipped;
    clipped.Intersect(printable, paper);
    // Clipping to the paper first keeps the right and bottom margins from going negative when the
    // printer reaches past the edge. A right edge of 12240 clipped to 11880 gives 360, a quarter
    // inch.
    return RCardMargins::FromUnprintable(clipped.left, clipped.top, paper.right - clipped.right,
                                         paper.bottom - clipped.bottom);
}

void RGreetingCardProject::AssignPanelRects(RPrinter*, int, RCardMargins& margins, RIntRectList& sheets)
{
    const RCardPlacement& placement = GetCardPlacement(m_ProjectType, m_Orientation);
    // A copy, because the loop overwrites sheets while later panels still need the original
    // quarters.
    const RIntRectList quarters = sheets;
    for (std::size_t panel = 0; panel < 3; ++panel)
    {
        sheets[int(panel)] = SheetPart(placement.m_Parts[panel], quarters, m_PaperRect);
        const std::uint8_t chosen = placement.m_Margins[panel];
        // A choice of 0 means no margin, so slot 0 is never a source. Slots 0 to 2 are overwritten
        // as the loop runs: a panel choosing slot 1 after panel 1 was done gets panel 1's result,
        // not the measured value.
        margins.m_Values[panel] = chosen == 0 ? 0 : margins.m_Values[chosen];
    }
}

void RGreetingCardProject::LayoutPanels(RPrinter* printer, int reason)
{
    // Comes first, since both the split and the margin measurement read m_PaperRect.
    CalcCardPaperRect(printer);
    RIntRectList sheets;
    SplitSheet(m_PaperRect, 4, m_Orientation == 0, sheets);
    RCardMargins margins = MeasureUnprintableMargins(printer);
    AssignPanelRects(printer, reason, margins, sheets);
    for (int index : {0, 2, 1})
    {
        if (auto* panel = dynamic_cast<RGreetingCardPanel*>(GetPanel(index)))
            panel->AdjustSheetRect(sheets[index], margins);
    }
    // The full parts of the sheet are the panels' pages; the inset parts
    // are where they print.
    RIntRectList full;
    // Copied between the two passes: earlier it would miss the panels' moves, later it would
    // already be inset.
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
        // The panel lays out in its inset part, while SetThirdRect receives the full part.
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
