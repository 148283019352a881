/*
 * Works out where the panels of a greeting card lie on the sheet, how large they print and how
 * further copies reach the same sheet. Layout takes the bleed off the sheet and hands over to the
 * base class, while the overrides here supply the printable area, margins, scale and sheet layout.
 * GetDeviceTransform sets up an item through the base and then calls PrintExtraCopies, which
 * repeats the base call with a shifted transform and which the mini-fold panel replaces with its
 * own pattern. Many choices depend on the project's type number, its orientation and the panel's
 * index in the project.
 */
#include "projects/RGreetingCardPanel.h"

#include "framework/graphics/RColor.h"
#include "framework/printing/RPrinter.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework_templates/Rounding.h"
#include "projects/RGreetingCardProject.h"
#include "projects/RProject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

constexpr int kInsidePanel = 2;

// The part of the printable area on the stock; a wide (or square) area
// holds the stock turned.
RIntRect PrintableOnStock(const RIntRect& area, RIntRect stock)
{
    // Compared in inches so that the tolerance is a hundredth of an inch. An area of 11 by 8.5
    // turns the stock, one of 8.5 by 11 does not, and one of 8 by 8.005 counts as square and turns
    // it.
    const float widthInches = float(area.Width()) / float(kLogicalUnitsPerInch);
    const float heightInches = float(area.Height()) / float(kLogicalUnitsPerInch);
    if (widthInches > heightInches || std::fabs(widthInches - heightInches) < 0.01f)
        TransposeRect(stock);
    RIntRect result;
    result.Intersect(area, stock);
    return result;
}

// Gives a member a value for the length of a call; every way out puts the
// old one back.
template <class T>
class RTemporaryValue
{
public:
    // The old value is copied in the initialiser list, before the body overwrites the member. The
    // object keeps a reference, so the member has to outlive it.
    RTemporaryValue(T& member, T value) : m_Member(member), m_Old(member) { m_Member = value; }
    ~RTemporaryValue() { m_Member = m_Old; }
    // Not copyable, since a second object would write the old value back a second time, at another
    // moment.
    RTemporaryValue(const RTemporaryValue&) = delete;
    RTemporaryValue& operator=(const RTemporaryValue&) = delete;

private:
    T& m_Member;
    T m_Old;
};

RIntRect Inset(const RIntRect& rect, LONG by)
{
    return RIntRect(rect.left + by, rect.top + by, rect.right - by, rect.bottom - by);
}

bool IsCardStockType(EProjType type)
{
    static constexpr EProjType kTypes[] = {102, 103, 104, 105, 107, 108, 109, 110, 111,
                                           112, 115, 116, 128, 129, 130, 131, 136, 137};
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

} // namespace

bool RGreetingCardPanel::UsesCardStock() const
{
    return IsCardStockType(m_pProject->GetProjectType());
}

RIntRect RGreetingCardPanel::GetPrintableArea(RPrinter* printer) const
{
    const RIntRect area = RPanel::GetPrintableArea(printer);
    if (!UsesCardStock())
        return area;
    const RSheetLayout& layout = m_pProject->GetProjInfo().m_Layout;
    const LONG left = InchesToLogicalUnits(layout.m_Margins.x);
    const LONG top = InchesToLogicalUnits(layout.m_Margins.y);
    // The record gives the stock in upright position: margins of 0.5 inch and a panel size of 4 by
    // 5 reach from 0.5 to 4.5 across and from 0.5 to 5.5 down. PrintableOnStock turns it where
    // needed.
    const RIntRect stock(left, top, left + InchesToLogicalUnits(layout.m_PanelSize.x),
                         top + InchesToLogicalUnits(layout.m_PanelSize.y));
    return PrintableOnStock(area, stock);
}

void RGreetingCardPanel::ApplyMargins(RIntRect& rect, const RCardMargins& margins) const
{
    const int index = GetIndexInProject();
    // Slots 0 to 2 belong to the panels of the same index; from slot 3 on the array holds printer
    // maxima, so later panels get the extra margin alone.
    const LONG inset = (index < 3 ? margins.m_Values[std::size_t(index)] : 0) + kExtraMargin;
    rect = Inset(rect, inset);
}

int RGreetingCardPanel::GetIndexInProject() const
{
    return m_pProject->GetPanelIndex(this);
}

bool RGreetingCardPanel::ShowsFoldLine() const
{
    static constexpr EProjType kFoldLineTypes[] = {8, 10, 12, 14, 16, 18, 78, 80, 103, 105};
    const EProjType type = m_pProject->GetProjectType();
    return GetIndexInProject() == kInsidePanel &&
           std::find(std::begin(kFoldLineTypes), std::end(kFoldLineTypes), type) != std::end(kFoldLineTypes);
}

void RGreetingCardPanel::DrawFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    RPanel::DrawFrame(surface, transform, rect);
    // The fold line is a guide for the screen and is left out of the print.
    if (surface.IsPrinting() || !ShowsFoldLine())
        return;
    const LONG w = m_FrameRect.Width();
    const LONG h = m_FrameRect.Height();
    // A wide frame is divided at half its width, any other at half its height: 6000 by 4000 gets a
    // line from (3000, 0) to (3000, 4000), a square one a horizontal line.
    const bool across = w > h;
    RArray<EPathOperator> operators;
    for (EPathOperator op : {kPathMoveTo, kPathLine})
        operators.Append(op);
    operators.Append(static_cast<EPathOperator>(1));
    operators.Append(kPathEnd);
    RArray<RIntPoint> points;
    points.Append(across ? RIntPoint(w / 2, 0) : RIntPoint(0, h / 2));
    points.Append(across ? RIntPoint(w / 2, h) : RIntPoint(w, h / 2));
    RPath fold;
    fold.Define(operators, points);
    SetupFramePen(surface);
    surface.FramePath(fold, transform);
}

// Draws nothing for ordinary cards; RPictureGreetingCardPanel overrides it with the photo corners.
void RGreetingCardPanel::FrameRect(RDrawingSurface&, const R2dTransform&, const RIntRect&)
{
}

RPath RPictureGreetingCardPanel::MakePhotoCorners(const RIntRect& rect)
{
    constexpr LONG kStep = 240;
    RArray<EPathOperator> operators;
    RArray<RIntPoint> points;
    // Each corner runs in from one edge, steps inwards and out along the other;
    // (sx, sy) point from the corner into the rectangle.
    const struct
    {
        LONG x, y, sx, sy;
    } corners[] = {{rect.left, rect.top, 1, 1},
                   {rect.right, rect.top, -1, 1},
                   {rect.left, rect.bottom, 1, -1},
                   {rect.right, rect.bottom, -1, -1}};
    for (const auto& c : corners)
    {
        operators.Append(kPathMoveTo);
        operators.Append(kPathQuadratic);
        // The 3 is a count stored in the operator list: a start point and three quadratic curves
        // of two points each use up the seven points below. Changing the steps means changing this
        // number too.
        operators.Append(static_cast<EPathOperator>(3));
        // Multiples of kStep away from the corner. At the top left this runs from (0, 720) through
        // (240, 480) and (480, 240) to (720, 0), with the points in between as curve controls;
        // negative signs mirror it for the other corners.
        const LONG steps[7][2] = {{0, 3}, {1, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 0}};
        for (const auto& step : steps)
            points.Append(RIntPoint(c.x + c.sx * step[0] * kStep, c.y + c.sy * step[1] * kStep));
    }
    // One end closes the whole list, after the four corners have been appended as separate
    // figures.
    operators.Append(kPathEnd);
    RPath path;
    path.Define(operators, points);
    return path;
}

void RPictureGreetingCardPanel::FrameRect(RDrawingSurface& surface, const R2dTransform& transform,
                                          const RIntRect& rect)
{
    if (GetIndexInProject() != 0)
        return;
    // The guide is centred on the panel's useable area.
    const RIntRect panel = GetPanelRect();
    // The difference of the two centres, so the size is kept: a panel from 0 to 1000 and a
    // rectangle from 100 to 500 give 500 - 300 = 200, and the guide runs from 300 to 700.
    const LONG dx = (panel.left + panel.right) / 2 - (rect.left + rect.right) / 2;
    const LONG dy = (panel.top + panel.bottom) / 2 - (rect.top + rect.bottom) / 2;
    RIntRect centred = rect;
    centred.Offset(RIntSize(dx, dy));
    surface.SetForegroundMode(kCopyMode);
    surface.ResetPen();
    surface.SetPenColor(RColor(kColorBlack));
    surface.SetPenWidth(1);
    surface.FramePath(MakePhotoCorners(centred), transform);
}

namespace
{
bool IsAnyOf(EProjType type, std::initializer_list<EProjType> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The four-panel note cards and the embossed quarter-page cards.
bool IsTwoCopyType(EProjType type)
{
    return IsAnyOf(type, {77, 78, 79, 80, 102, 103, 104, 105, 109, 110});
}

// Their second copy lies at the record's pitch, not below the first.
bool IsPitchedCopyType(EProjType type)
{
    return IsAnyOf(type, {102, 103, 104, 105, 109, 110});
}

constexpr std::int32_t kTwoNoteCardPaper = 3;
} // namespace

// Types 15 to 18 depend on the paper as well as the type: they get a second copy on the one paper
// size named here.
bool RGreetingCardPanel::PrintsTwoPerSheet() const
{
    const EProjType type = m_pProject->GetProjectType();
    return IsTwoCopyType(type) ||
           (IsAnyOf(type, {15, 16, 17, 18}) && m_pProject->GetPaperSize() == kTwoNoteCardPaper);
}

int RGreetingCardPanel::GetPrintItemCount() const
{
    const int count = RPanel::GetPrintItemCount();
    return IsTwoCopyType(m_pProject->GetProjectType()) ? 2 * count : count;
}

void RGreetingCardPanel::GetDeviceTransform(RDrawingSurface& surface, const R2dTransform& transform,
                                            RPrinter* printer, const RIntRect& printableRect, int itemIndex,
                                            int extra, bool unclipped)
{
    RPanel::GetDeviceTransform(surface, transform, printer, printableRect, itemIndex, extra, unclipped);
    PrintExtraCopies(surface, transform, printer, printableRect, itemIndex, extra, unclipped);
}

void RGreetingCardPanel::PrintExtraCopies(RDrawingSurface& surface, const R2dTransform& transform,
                                          RPrinter* printer, const RIntRect& printableRect, int itemIndex,
                                          int extra, bool unclipped)
{
    // The index is used on m_ItemOrigins below, so one outside the list gets no copy.
    if (!PrintsTwoPerSheet() || itemIndex < 0 || itemIndex >= m_ItemOrigins.Count())
        return;
    const bool wide = m_pProject->GetOrientation() == 1;
    const RIntPoint origin = m_ItemOrigins[itemIndex];
    const RIntRect size = GetSize(true);
    // Twice the leading gap plus the card: an origin of 500 and a height of 4000 give 5000. The
    // first card covers 500 to 4500 and the copy 5500 to 9500, each in the middle of its half.
    LONG offset = wide ? 2 * origin.x + size.Width() : 2 * origin.y + size.Height();
    // The pitch replaces the computed offset. Its y value serves both orientations; on a wide
    // sheet it becomes a shift to the right.
    if (IsPitchedCopyType(m_pProject->GetProjectType()))
        offset = InchesToLogicalUnits(m_pProject->GetProjInfo().m_Layout.m_Pitch.y);
    R2dTransform copy = transform;
    if (wide)
        copy.PreTranslate(static_cast<float>(offset), 0.0f);
    else
        copy.PreTranslate(0.0f, static_cast<float>(offset));
    // Calls the base version by name. The virtual function would come back to PrintExtraCopies and
    // never end.
    RPanel::GetDeviceTransform(surface, copy, printer, printableRect, itemIndex, extra, unclipped);
}

// Ordinary cards keep the sheet rectangle they are given; the mini-fold panel puts its own cell in
// its place.
void RGreetingCardPanel::AdjustSheetRect(RIntRect&, const RCardMargins&) const
{
}

void RMiniFoldGreetingCardPanel::GetMiniFoldRect(RIntRect& rect) const
{
    const RSheetLayout& layout = m_pProject->GetProjInfo().m_Layout;
    LONG x = InchesToLogicalUnits(layout.m_Margins.x);
    LONG y = InchesToLogicalUnits(layout.m_Margins.y);
    LONG w = InchesToLogicalUnits(layout.m_CardSize.x);
    LONG h = InchesToLogicalUnits(layout.m_CardSize.y);
    const bool wide = m_pProject->GetOrientation() == 1;
    // The record describes the upright sheet, so for a wide one both the position and the size
    // change axes.
    if (wide)
    {
        std::swap(x, y);
        std::swap(w, h);
    }
    const RIntRect back(x, y, x + w, y + h);
    RIntRect front = back;
    // The front lies next to the back, to the right on a wide sheet and below on an upright one.
    // With y 200 and h 800 the back covers 200 to 1000, the front 1000 to 1800, and an upright
    // spread both, 200 to 1800.
    front.Offset(wide ? RIntSize(w, 0) : RIntSize(0, h));
    // Null for a project of another class; the inside panel then takes the front's cell, as it
    // does without the spread format.
    const auto* card = dynamic_cast<const RGreetingCardProject*>(m_pProject);
    switch (GetIndexInProject())
    {
    case 0:
        rect = front;
        break;
    case 1:
        rect = back;
        break;
    case kInsidePanel:
        if (card != nullptr && card->IsSpreadFormat())
            rect = wide ? RIntRect(x, y, x + 2 * w, y + h) : RIntRect(x, y, x + w, y + 2 * h);
        else
            rect = front;
        break;
    // Another index leaves the caller's rectangle as it came: a default one in GetPrintableArea,
    // the incoming sheet in AdjustSheetRect.
    default:
        break;
    }
}

RIntRect RMiniFoldGreetingCardPanel::GetPrintableArea(RPrinter* printer) const
{
    RIntRect cell;
    GetMiniFoldRect(cell);
    const RIntRect printable =
        printer->GetPrintableArea(static_cast<RPrinter::EPaperSize>(m_pProject->GetPaperSize()),
                                  m_pProject->GetOrientation() == 1 ? RPrinter::kLandscape : RPrinter::kPortrait);
    RIntRect result;
    result.Intersect(cell, printable);
    return result;
}

int RMiniFoldGreetingCardPanel::GetPrintItemCount() const
{
    // Has to agree with PrintExtraCopies: the item itself and three shifted copies.
    return 4 * RPanel::GetPrintItemCount();
}

void RMiniFoldGreetingCardPanel::PrintExtraCopies(RDrawingSurface& surface, const R2dTransform& transform,
                                                  RPrinter* printer, const RIntRect& printableRect, int itemIndex,
                                                  int extra, bool unclipped)
{
    const YFloatPair& pitch = m_pProject->GetProjInfo().m_Layout.m_Pitch;
    LONG dx = InchesToLogicalUnits(pitch.x);
    LONG dy = InchesToLogicalUnits(pitch.y);
    if (m_pProject->GetOrientation() == 1)
        std::swap(dx, dy);
    // Beside, below and diagonal; together with the item itself they fill a grid of two by two.
    for (const RIntSize shift : {RIntSize(dx, 0), RIntSize(0, dy), RIntSize(dx, dy)})
    {
        R2dTransform copy = transform;
        copy.PreTranslate(static_cast<float>(shift.width), static_cast<float>(shift.height));
        RPanel::GetDeviceTransform(surface, copy, printer, printableRect, itemIndex, extra, unclipped);
    }
}

void RMiniFoldGreetingCardPanel::ApplyMargins(RIntRect& rect, const RCardMargins&) const
{
    // The printer maxima are not used here; the cell gets the fixed extra margin alone.
    rect = Inset(rect, kExtraMargin);
}

void RMiniFoldGreetingCardPanel::AdjustSheetRect(RIntRect& rect, const RCardMargins&) const
{
    GetMiniFoldRect(rect);
}

RIntRect RStockBorderedGreetingCardPanel::GetPrintableArea(RPrinter* printer) const
{
    const RIntRect area = RPanel::GetPrintableArea(printer);
    if (!UsesCardStock())
        return area;
    const YFloatPair& border = m_pProject->GetProjInfo().m_Layout.m_Margins;
    const LONG x = InchesToLogicalUnits(border.x);
    const LONG y = InchesToLogicalUnits(border.y);
    // Asked for in portrait whatever the project's orientation, because PrintableOnStock turns the
    // stock for a wide area. Paper that was already turned would be turned twice.
    const RIntRect paper =
        RPrinter::CalcPaperRect(static_cast<RPrinter::EPaperSize>(m_pProject->GetPaperSize()), RPrinter::kPortrait);
    return PrintableOnStock(area, RIntRect(paper.left + x, paper.top + y, paper.right - x, paper.bottom - y));
}

void RExteriorStockBorderedGreetingCardPanel::ApplyMargins(RIntRect& rect, const RCardMargins& margins) const
{
    const LONG a = margins.m_Values[3]; // the larger of bottom and top
    const LONG b = margins.m_Values[4]; // the larger of left and right
    const bool back = GetIndexInProject() == 1;
    // Three sides get a printer margin, and the fourth depends on the panel. Upright, with a = 300
    // and b = 200, a back of 4000 by 3000 at (0, 0) becomes 200, 300, 3800, 3000, its bottom edge
    // untouched; other panels keep the top edge instead. A wide sheet spares the right edge of the
    // back and the left edge of the others.
    if (m_pProject->GetOrientation() == 0)
    {
        rect.left += b;
        rect.right -= b;
        if (back)
            rect.top += a;
        else
            rect.bottom -= a;
    }
    else
    {
        rect.top += a;
        rect.bottom -= a;
        if (back)
            rect.left += b;
        else
            rect.right -= b;
    }
    // Comes on top of the margins above and applies to all four sides, the spared one included.
    rect = Inset(rect, kExtraMargin);
}

void RGreetingCardPanel::Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect)
{
    const RProjInfo& record = m_pProject->GetProjInfo();
    // Panels past the first side are laid out as a single item: with two panels per side, from
    // index 2 on. The named object must last until the base layout has returned, when the old mode
    // comes back.
    const RTemporaryValue<std::int32_t> itemMode(
        m_ItemMode, GetIndexInProject() >= record.m_PanelsPerSide ? std::int32_t(kOneItem) : m_ItemMode);
    LONG bx = InchesToLogicalUnits(record.m_Bleed.x);
    LONG by = InchesToLogicalUnits(record.m_Bleed.y);
    // The bleed is recorded for the upright sheet and changes axes with it.
    if (m_pProject->GetOrientation() == 1)
        std::swap(bx, by);
    const RIntRect inside(sheetRect.left + bx, sheetRect.top + by, sheetRect.right - bx, sheetRect.bottom - by);
    RPanel::Layout(printer, inside, paperRect);
}

void RGreetingCardPanel::ComputePrintScale(float aspect, const RIntRect& paperRect, const RIntRect& area,
                                           const RIntRectList& rects)
{
    RIntRect common = paperRect;
    for (int i = 0; i < rects.Count(); ++i)
    {
        RIntRect reachable;
        reachable.Intersect(rects[i], area);
        // Moved to the origin so that the intersection compares sizes, not positions. Within a
        // large enough paper, parts of 4000 by 2400 and 3600 by 3000 leave 3600 by 2400, which
        // fits them all.
        reachable.Offset(RIntSize(-reachable.left, -reachable.top));
        common.Intersect(common, reachable);
    }
    const float panelWidth = static_cast<float>(m_Size.width);
    const float panelHeight = static_cast<float>(m_Size.height);
    // Leaves m_Scale as it was, since the divisions below need all three values to be other than
    // zero.
    if (aspect == 0.0f || panelWidth == 0.0f || panelHeight == 0.0f)
        return;
    const LONG heightForWidth = RoundToLong(double(common.Width()) / aspect);
    const LONG widthForHeight = RoundToLong(double(common.Height()) * aspect);
    // Shortens the side that is too long for the aspect. With 3600 by 2400, aspect 2 asks for a
    // height of 1800 and lowers the bottom; aspect 1 asks for 3600, too much, so the width becomes
    // 2400. Assigning sizes to right and bottom relies on the rectangle starting at (0, 0).
    if (heightForWidth > common.Height())
        common.right = widthForHeight;
    else
        common.bottom = heightForWidth;
    m_Scale = YFloatPair{float(common.Width()) / panelWidth, float(common.Height()) / panelHeight};
}

std::uint16_t RGreetingCardPanel::GetSheetLayout(const RIntRect& area, RIntRectList& out, RIntRect& contentRect)
{
    if (!IsAnyOf(m_pProject->GetProjectType(), {102, 103, 104, 105}))
        return RPanel::GetSheetLayout(area, out, contentRect);
    // The base call sees the given area as the sheet, and the real sheet returns at the end of the
    // function.
    const RTemporaryValue<RIntRect> sheet(m_SheetRect, area);
    RPanel::GetSheetLayout(area, out, contentRect);
    // Replaces the base's count, and is evaluated while the temporary sheet is still in place.
    return GetMaxItemCount();
}
