/*
 * Lays out and marks post card sheets, either single cards or two-panel cards whose picture and
 * address sides share one sheet. The project picks the type by paper, turns the address side where
 * its record asks for it and draws the cut marks. The panel's Layout wraps the base layout: it
 * exchanges axes for a turned panel, sets the second item one pitch from the first and leaves each
 * side only its own item. The A4 single card also gets its own printable area and a cell
 * arrangement mirrored about the sheet's centre.
 */
#include "projects/RPostCardProject.h"

#include "framework/printing/RPrinter.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "projects/ProjectOrientation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

constexpr EProjType kPostCardType = 20;
constexpr EProjType kTwoPanelPostCardType = 76;
constexpr EProjType kA4PostCardType = 81;
constexpr EProjType kTwoPanelA4PostCardType = 82;
// Two-panel kinds whose address side lies one pitch from the picture side.
constexpr std::array<EProjType, 3> kPitchedSecondItemTypes{76, 82, 161};
constexpr LONG kCentreCutMarkHalfLength = 90;
constexpr float kAddressSideAngle = 90.0f;

bool Contains(const auto& types, EProjType type)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

RIntPoint Centre(const RIntRect& rect)
{
    return RIntPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// Exchanged margins serve a landscape area, where the record's x margin applies down the page and
// its y margin across it.
RIntSize MarginOf(const RProjInfo& record, bool exchanged)
{
    const RIntSize margin(InchesToLogicalUnits(record.m_Layout.m_Margins.x),
                          InchesToLogicalUnits(record.m_Layout.m_Margins.y));
    return exchanged ? RIntSize(margin.height, margin.width) : margin;
}

void MoveBy(RIntRect& rect, LONG dx, LONG dy)
{
    rect.Offset(RIntSize(dx, dy));
}

} // namespace

RPostCardProject::RPostCardProject(RCorvaneDocument* document, const RProjectParams& params,
                                   bool keepOrientation)
    : RProject(document, WithOrientationKeptOrInverted(
                             params, keepOrientation || IsSinglePostCardType(params.GetProjectType())))
{
    // Runs after the base constructor because it changes the project record held by the base.
    TurnAddressSide();
}

bool RPostCardProject::IsSinglePostCardType(EProjType type)
{
    static constexpr std::array<EProjType, 4> kSingleTypes{20, 81, 106, 132};
    return Contains(kSingleTypes, type);
}

// Type 161 is not counted here although it is in the pitched list: Layout moves its second item by
// the pitch but neither replaces its sheet rectangle nor restricts its items.
bool RPostCardProject::IsTwoPanelPostCardType(EProjType type)
{
    return type == kTwoPanelPostCardType || type == kTwoPanelA4PostCardType;
}

void RPostCardProject::ApplyProjectInfo(const RProjInfo& record)
{
    RProject::ApplyProjectInfo(record);
    // Repeated after the base has applied the record, as a new record can bring its own panel
    // angles; setting the same angle twice does no harm.
    TurnAddressSide();
}

void RPostCardProject::TurnAddressSide()
{
    // Three conditions must hold together: a two-panel type, landscape orientation and a
    // turned-panel flag in the record. Otherwise the record's angle stands, and the first panel's
    // angle is not touched in either case.
    if (IsTwoPanelPostCardType(m_ProjInfo.m_ProjectType) && m_Orientation == 1 &&
        (m_ProjInfo.m_Flags & RProjInfo::kTurnedPanelFlags) != 0)
        m_ProjInfo.m_PanelAngles[1] = kAddressSideAngle;
}

// The Letter types would take the card to Letter paper: an A4 card stays on A4.
void RPostCardProject::ChangeToTwoPanelPostCard()
{
    ChangeProjectType(m_PaperSize == RProjectParams::kA4 ? kTwoPanelA4PostCardType : kTwoPanelPostCardType);
}

void RPostCardProject::ChangeToPostCard()
{
    ChangeProjectType(m_PaperSize == RProjectParams::kA4 ? kA4PostCardType : kPostCardType);
}

RPanel* RPostCardProject::CreatePanel(std::uint16_t index, RPrinter* printer, int flag)
{
    return new RPostCardPanel(index, printer, this, GetDocument(), flag);
}

void RPostCardProject::RenderCutMarks(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                      int)
{
    if (!WantsCutMarks())
        return;
    if (IsTwoPanelPostCardType(m_ProjectType))
    {
        // The 1 by 2 and 2 by 1 grids match Layout, which stacks the two halves in portrait and
        // sets them side by side in landscape.
        DrawCutMarks(surface, transform, printer, m_Orientation == 0 ? RIntSize(1, 2) : RIntSize(2, 1));
        return;
    }
    // The single card's marks are centred on the printer's printable area, so without a printer
    // there is nothing to place them by.
    if (!IsSinglePostCardType(m_ProjectType) || printer == nullptr)
        return;
    const RIntPoint c = Centre(printer->GetPrintableArea(
        static_cast<RPrinter::EPaperSize>(m_PaperSize), m_Orientation == 1 ? RPrinter::kLandscape
                                                                           : RPrinter::kPortrait));
    surface.SetPenColor(RColor(kColorBlack));
    surface.SetPenWidth(1);
    surface.SetPenStyle(kInsideFramePen);
    auto line = [&](const RIntPoint& from, const RIntPoint& to)
    {
        // Each end point goes through the transform separately, so the marks follow any scaling or
        // turning in it.
        surface.MoveTo(RIntPoint(RRealPoint(static_cast<float>(from.x), static_cast<float>(from.y)) * transform));
        surface.LineTo(RIntPoint(RRealPoint(static_cast<float>(to.x), static_cast<float>(to.y)) * transform));
    };
    line(RIntPoint(c.x - kCentreCutMarkHalfLength, c.y), RIntPoint(c.x + kCentreCutMarkHalfLength, c.y));
    line(RIntPoint(c.x, c.y - kCentreCutMarkHalfLength), RIntPoint(c.x, c.y + kCentreCutMarkHalfLength));
}

RIntRect RPostCardPanel::GetPrintableArea(RPrinter* printer) const
{
    RIntRect area = RPanel::GetPrintableArea(printer);
    if (m_pProject->GetProjectType() != kA4PostCardType)
        return area;
    const RIntRect& paper = m_pProject->GetPaperRect();
    // A square area counts as wide here, as it does in GetSheetLayout, so both take the record's
    // margins the same way round.
    const bool wide = area.Width() > area.Height() ||
                      std::abs(static_cast<float>(area.Width() - area.Height())) < 0.01f;
    const RIntSize margin = MarginOf(m_pProject->GetProjInfo(), wide);
    const RIntRect inset(paper.left + margin.width, paper.top + margin.height, paper.right - margin.width,
                         paper.bottom - margin.height);
    area.Intersect(area, inset);

    // Both edges of one axis move in until the widest margin across equals the widest one down.
    // With margins of 50 left, 60 right, 80 top and 100 bottom, h is 60, v and m are 100: left and
    // right grow by 40 to 90 and 100, while top and bottom stay.
    const LONG h = std::max(area.left - paper.left, paper.right - area.right);
    const LONG v = std::max(area.top - paper.top, paper.bottom - area.bottom);
    const LONG m = std::max(h, v);
    return RIntRect(area.left + (m - h), area.top + (m - v), area.right - (m - h), area.bottom - (m - v));
}

std::uint16_t RPostCardPanel::GetSheetLayout(const RIntRect& area, RIntRectList& out, RIntRect& contentRect)
{
    if (m_pProject->GetProjectType() != kA4PostCardType)
        return RPanel::GetSheetLayout(area, out, contentRect);
    const RIntPoint centre = Centre(m_SheetRect);
    const bool wide = area.Width() >= area.Height();
    // The list may already hold rectangles, so this call's cells are counted and addressed from
    // here.
    const int first = out.Count();
    RProject::SplitSheet(area, m_MaxItemCount, wide, out);
    // Fewer cells than four: the split's cells stand.
    if (out.Count() - first != 4)
    {
        if (out.Count() > first)
            contentRect = out[first];
        return m_MaxItemCount;
    }
    // Taken before the moves below, so the content rectangle is the first cell where the split put
    // it.
    contentRect = out[first];
    const RIntSize margin = MarginOf(m_pProject->GetProjInfo(), wide);
    // What the first cell's position leaves beyond the margin becomes its distance from the centre
    // lines. Both values must be read before the first move, which changes that cell. With the
    // centre at 500, the cell's left at 60 and a margin of 50, e is 10: the first cell ends at 490
    // and the second starts at 510.
    const LONG e = out[first].left - margin.width;
    const LONG f = out[first].top - margin.height;
    MoveBy(out[first], centre.x - e - out[first].right, centre.y - f - out[first].bottom);
    MoveBy(out[first + 1], centre.x + e - out[first + 1].left, centre.y - f - out[first + 1].bottom);
    MoveBy(out[first + 2], centre.x - e - out[first + 2].right, centre.y + f - out[first + 2].top);
    MoveBy(out[first + 3], centre.x + e - out[first + 3].left, centre.y + f - out[first + 3].top);
    return m_MaxItemCount;
}

// Calling it twice restores the panel, apart from float rounding in the aspect; Layout relies on
// this to turn the panel for the base layout and back again.
void RPostCardPanel::ExchangeAxes()
{
    m_Size = RIntSize(m_Size.height, m_Size.width);
    TransposeRect(m_ContentRect);
    TransposeRect(m_FrameRect);
    m_Scale = YFloatPair{m_Scale.y, m_Scale.x};
    m_Aspect = 1.0f / m_Aspect;
}

void RPostCardPanel::Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect)
{
    const RProjInfo& record = m_pProject->GetProjInfo();
    const EProjType type = m_pProject->GetProjectType();
    const bool wide = m_pProject->GetOrientation() == 1;
    const bool twoPanel = RPostCardProject::IsTwoPanelPostCardType(type);
    RIntRect place = sheetRect;
    if (twoPanel)
    {
        const RIntSize margin = MarginOf(record, false);
        const RIntSize card(InchesToLogicalUnits(record.m_Layout.m_CardSize.x),
                            InchesToLogicalUnits(record.m_Layout.m_CardSize.y));
        // The place covers both halves. A card of 400 by 600 takes 400 by 1200 in portrait and
        // 1200 by 400 in landscape, where the margins change places too.
        place = wide ? RIntRect(RIntPoint(margin.height, margin.width), RIntSize(2 * card.height, card.width))
                     : RIntRect(RIntPoint(margin.width, margin.height), RIntSize(card.width, 2 * card.height));
    }
    // m_TurnedB records that the axes are exchanged now. It prevents a second exchange here and
    // tells the end of the method to undo the first.
    if (m_TurnedA != 0 && m_TurnedB == 0)
    {
        ExchangeAxes();
        m_TurnedB = 1;
    }

    // A single card prints every item again, whatever side a two-panel card kept it for.
    ActivateEveryItem();
    RPanel::Layout(printer, place, paperRect);
    BalanceContentMargins();

    if (twoPanel)
    {
        // The base was given both halves, but the content belongs to one: of a landscape place
        // 1200 wide the left 600 remain, of a portrait place the top half.
        m_ContentRect = place;
        if (wide)
            m_ContentRect.right -= place.Width() / 2;
        else
            m_ContentRect.bottom -= place.Height() / 2;
        const LONG dw = m_ContentRect.Width() - m_FrameRect.Width();
        const LONG dh = (m_ContentRect.Height() - m_FrameRect.Height()) / 2;
        m_ContentRect = RIntRect(m_FrameRect.left - dw, m_FrameRect.top - dh, m_FrameRect.right + dw,
                                 m_FrameRect.bottom + dh);
    }
    if (Contains(kPitchedSecondItemTypes, type) && m_ItemOrigins.Count() >= 2)
    {
        const RIntSize pitch(InchesToLogicalUnits(record.m_Layout.m_Pitch.x),
                             InchesToLogicalUnits(record.m_Layout.m_Pitch.y));
        const RIntSize step = wide ? RIntSize(pitch.height, pitch.width) : pitch;
        // With a pitch of 0 by 600 and the first item at (50, 80), the second lands at (50, 680)
        // in portrait and at (650, 80) in landscape.
        m_ItemOrigins[1] = RIntPoint(m_ItemOrigins[0].x + step.width, m_ItemOrigins[0].y + step.height);
        // The item keeps its own copy of the rectangle, which would otherwise still show the old
        // origin.
        if (m_Items.Count() >= 2)
            m_Items[1].m_Rect = GetItemRect(1);
    }
    // Has to come after ActivateEveryItem, which would switch the other side's item on again.
    if (twoPanel)
        KeepToOwnHalf();

    if (m_TurnedB != 0)
    {
        ExchangeAxes();
        m_TurnedB = 0;
    }
}

void RPostCardPanel::ActivateEveryItem()
{
    for (int i = 0; i < m_Items.Count(); ++i)
    {
        RIInfo& item = m_Items[i];
        // Items already active are passed over so that their state survives; only those switched
        // off earlier come back as selected.
        if (item.m_Active != 0)
            continue;
        item.m_Active = 1;
        item.m_State = RIInfo::kSelected;
    }
}

// Both sides share the sheet's two halves: the picture side prints in the
// first, the address side in the one a pitch on, so neither covers the other.
void RPostCardPanel::KeepToOwnHalf()
{
    // The panel's index in the project is also the number of the item it keeps: panel 0 leaves
    // item 0 alone and switches item 1 off, panel 1 the reverse.
    const int own = m_pProject->GetPanelIndex(this);
    for (int i = 0; i < m_Items.Count(); ++i)
    {
        if (i == own)
            continue;
        m_Items[i].m_Active = 0;
        m_Items[i].m_State = RIInfo::kNotSelected;
    }
}
