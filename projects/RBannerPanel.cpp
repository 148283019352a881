/*
 * Lays out a banner around one headline, which is found by its unique id and stretched along the
 * length. The panel's size is measured from that headline plus the margins, and tiles count the
 * sheets it covers. Lengths are worked out in banner space, where width runs along the banner;
 * ToBannerSize converts both into and out of it, so it must be its own inverse. Activation,
 * reading and a new configuration all go through LayoutBanner, which sizes the headline first,
 * then the frame, then moves the other pieces if asked.
 */
#include "projects/RBannerPanel.h"

#include "app/RCorvaneDocument.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RHeadlineInterface.h"
#include "framework/documents/RPaneDocument.h"
#include "framework/printing/RPrinter.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework/views/RComponentView.h"
#include "framework_templates/Rounding.h"
#include "printing/RBannerLengthDialog.h"
#include "projects/RProject.h"
#include "projects/RSetBannerConfigurationAction.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
// No print run or item list grows past this many tiles.
constexpr std::int64_t kMaxTiles = 0xFFFF;
// A headline squeezed by margins wider than its sheets keeps the framework's smallest size.
constexpr float kSmallestHeadline = 101.0f;

// Rounds up: a length of 2500 on sheets of 1000 gives (2500 + 999) / 1000 = 3, and 2000 gives 2.
// The sum is 64-bit so that it cannot overflow LONG. The result is at least 1, and callers divide
// by it.
LONG TilesAlong(LONG length, LONG sheet)
{
    if (sheet <= 0 || length <= 0)
        return 1;
    const std::int64_t tiles = (std::int64_t(length) + sheet - 1) / sheet;
    return LONG(std::min(tiles, kMaxTiles));
}

RIntPoint ToDevice(float x, float y, const R2dTransform& transform)
{
    const RRealPoint point = RRealPoint(x, y) * transform;
    return RIntPoint(RoundToLong(point.x), RoundToLong(point.y));
}
} // namespace

const RBannerPanel::YCommandMap RBannerPanel::m_CommandMap{
    YCommandMap::HandleCommand(kBannerLengthCommand, &RBannerPanel::OnBannerLength),
};

RBannerPanel::RBannerPanel(std::uint16_t index, RProject* project, RCorvaneDocument* document)
    : RPanel(project)
{
    // The view takes a pointer to the pane document, so this has to be created first.
    m_pComponents = std::make_unique<RPaneDocument>(document);
    m_pView = std::make_unique<RBannerPanelView>(this, m_pComponents.get(),
                                                 document != nullptr ? document->RDocument::GetViewByIndex(0)
                                                                     : nullptr);
    InitializeFromProject(index);
}

RHorizontalBannerPanel::RHorizontalBannerPanel(std::uint16_t index, RPrinter*, RProject* project,
                                               RCorvaneDocument* document, int flag)
    : RBannerPanel(index, project, document)
{
    // Done here because, during the RBannerPanel constructor, virtual calls would not yet reach
    // the derived class's overrides. A nonzero flag leaves the panel without a headline for now.
    if (flag == 0)
        CreateDefaultHeadline();
}

RVerticalBannerPanel::RVerticalBannerPanel(std::uint16_t index, RPrinter*, RProject* project,
                                           RCorvaneDocument* document, int flag)
    : RBannerPanel(index, project, document)
{
    if (flag == 0)
        CreateDefaultHeadline();
}

RIntRect RBannerPanel::GetBannerPrintableArea() const
{
    return m_pProject->GetPrintableArea();
}

// Measures the headline as it stands, so a changed configuration shows its full effect only after
// LayoutBanner has resized it. Without a headline the size is one printable area.
RIntRect RBannerPanel::GetSize(bool) const
{
    const RIntRect area = GetBannerPrintableArea();
    const RComponentView* headline = GetHeadlineView();
    if (headline == nullptr)
        return RIntRect(0, 0, area.Width(), area.Height());
    const RRealSize sheet = ToBannerSize(RRealSize(float(area.Width()), float(area.Height())));
    const RRealSize edges = ToBannerSize(headline->GetComponentDocument()->GetBoundingRect().WidthHeight());
    // For a headline 10000 long, margins of 720 each and a height of 2 sheets of 12000, the extent
    // is 11440 by 24000, turned back into panel directions.
    const RRealSize extent =
        ToBannerSize(RRealSize(edges.width + m_Configuration.headMargin + m_Configuration.tailMargin,
                               float(m_Configuration.height) * sheet.height));
    return RIntRect(0, 0, RoundToLong(extent.width), RoundToLong(extent.height));
}

// Null when there is no view or no component with the id; callers have to test for it.
RComponentView* RBannerPanel::GetHeadlineView() const
{
    return m_pView != nullptr ? m_pView->GetComponentViewWithUniqueId(kHeadlineUniqueId) : nullptr;
}

RComponentDocument* RBannerPanel::GetHeadlineDocument() const
{
    return m_pComponents != nullptr ? m_pComponents->GetComponentWithUniqueId(kHeadlineUniqueId) : nullptr;
}

void RBannerPanel::CreateDefaultHeadline()
{
    const RIntRect area = GetBannerPrintableArea();
    const RRealSize sheet = ToBannerSize(RRealSize(float(area.Width()), float(area.Height())));
    // The headline fills the minimum number of sheets less both margins: 3 sheets of 11000 with
    // margins of 500 leave 32000.
    const float length = float(m_Configuration.minimumLength) * sheet.width - m_Configuration.headMargin -
                         m_Configuration.tailMargin;
    const RRealSize size = ToBannerSize(RRealSize(std::max(length, kSmallestHeadline), m_Configuration.objectHeight));
    CreateHeadline(RRealRect(0, 0, size.width, size.height));
}

void RBannerPanel::CreateHeadline(const RRealRect& rect)
{
    RComponentManager* manager = RComponentManager::GetComponentManager();
    if (manager == nullptr || m_pView == nullptr)
        return;
    const RMBCString type(GetHeadlineType());
    RComponentAttributes attributes = RComponentAttributes::GetDefaultComponentAttributes(type);
    // GetHeadlineView and GetHeadlineDocument find the headline by this id; without it the panel
    // would behave as if it had none.
    attributes.SetUniqueId(kHeadlineUniqueId);
    attributes.SetLocked(true);
    attributes.SetCanChangeLockState(false);
    std::unique_ptr<RComponentDocument> headline =
        manager->CreateNewComponent(type, m_pComponents.get(), m_pView.get(), attributes, RRealVectorRect(rect), 0);
    if (headline == nullptr)
        return;
    // A headline without this interface is still added, just without the direction and the
    // stretching. The data is read, changed in one field and written back, which keeps its other
    // settings.
    if (std::unique_ptr<RInterface> found = headline->GetInterface(kHeadlineInterfaceId))
        if (auto* access = dynamic_cast<RHeadlineInterface*>(found.get()))
        {
            std::unique_ptr<RHeadlineData> data = access->GetHeadlineData();
            data->textDirection = GetHeadlineDirection();
            access->SetHeadlineData(*data);
            access->SetStretchToFrame(1);
            access->ApplyChanges();
        }
    // Has to come before the move below, which leaves headline empty.
    ApplyHeadlineSelectability(*headline);
    m_pComponents->AddComponent(std::move(headline));
}

// oldExtent is the panel's size before the change and matters only with rescale. The steps depend
// on each other: the frame is measured from the resized headline, and the other pieces are spread
// over the new frame.
void RBannerPanel::LayoutBanner(const RIntRect& oldExtent, bool rescale)
{
    RComponentView* headline = GetHeadlineView();
    if (headline == nullptr)
        return;
    RWaitCursor wait;
    // A panel laid out for the first time has nothing to keep in place.
    rescale = rescale && m_ContentRect.left < m_ContentRect.right && m_ContentRect.top < m_ContentRect.bottom;
    const RIntRect area = GetBannerPrintableArea();
    const RRealSize sheet = ToBannerSize(RRealSize(float(area.Width()), float(area.Height())));
    const BannerConfiguration& c = m_Configuration;

    RComponentDocument* document = headline->GetComponentDocument();
    // The natural size supplies the proportions: 4000 by 1000 at an objectHeight of 2000 asks for
    // a length of 8000.
    const RRealSize natural = ToBannerSize(document->GetDataSize());
    const bool fixed = c.fixedLength != 0;
    const float count = float(fixed ? c.fixedLengthSheets : c.minimumLength);
    // Without a cross size the headline has no proportions: the sheets govern.
    float length = !fixed && natural.height > 0.0f ? natural.width * c.objectHeight / natural.height : 0.0f;
    // The sheet count sets the least length: with 3 sheets of 11000 and margins of 500, the 8000
    // above becomes 32000. In fixed mode the length starts at 0, so the sheets alone decide it.
    length = std::max(length, count * sheet.width - c.headMargin - c.tailMargin);
    length = std::clamp(length, kSmallestHeadline,
                        BannerConfiguration::kLongestBannerInches * float(kLogicalUnitsPerInch));
    headline->Resize(ToBannerSize(RRealSize(length, c.objectHeight)));

    // Read after Resize, so that the offset starts from the headline's new bounds.
    const RRealRect bounds = document->GetBoundingRect();
    const RRealPoint p = ToBannerPoint(RRealPoint(bounds.left, bounds.top));
    const float cross = float(c.height) * sheet.height;
    // Offset moves by a distance, hence the subtraction of the present corner. Across the banner
    // the headline is centred: 12000 and an objectHeight of 8000 put its top at 2000, so from 500
    // it moves by 1500.
    headline->Offset(ToBannerSize(RRealSize(c.headMargin - p.x, cross / 2.0f - c.objectHeight / 2.0f - p.y)),
                     true);

    PlaceFrameAndContent();
    SetItemCount(1);
    if (rescale)
    {
        // Measured only now that the headline has its final length.
        const RIntRect newExtent = GetSize(true);
        RedistributeComponents(ToBannerSize(RRealSize(float(oldExtent.Width()), float(oldExtent.Height()))),
                               ToBannerSize(RRealSize(float(newExtent.Width()), float(newExtent.Height()))));
    }
}

void RBannerPanel::PlaceFrameAndContent()
{
    const RIntRect area = GetBannerPrintableArea();
    m_FrameRect = GetSize(true);
    m_FrameRect.Offset(RIntSize(area.left, area.top));
    // The content is the frame plus the printable area's offset on both sides: with area.left at
    // 360, a frame 24000 wide gives 24720.
    m_ContentRect = RIntRect(0, 0, m_FrameRect.Width() + 2 * area.left, m_FrameRect.Height() + 2 * area.top);
}

// Keeps the ratio between the space before a piece and the space after it, and leaves widths
// alone. On a banner growing from 10000 to 18000, a piece 2000 wide at 2000 has a gap of 6000; it
// moves to 16000 * 2000 / 8000 = 4000, which leaves 12000 after it.
void RBannerPanel::RedistributeComponents(const RRealSize& oldBannerSize, const RRealSize& newBannerSize)
{
    if (m_pView == nullptr)
        return;
    for (RComponentView* view : m_pView->GetZOrderState())
    {
        if (!view->GetComponentDocument()->GetComponentAttributes().IsMovable())
            continue;
        const RRealRect r = ToBannerRect(view->GetComponentDocument()->GetBoundingRect());
        const float w = r.Width();
        const float gap = oldBannerSize.width - r.right;
        float newLeft = r.left;
        // A piece that touches the tail stays at the tail. The second test guards the division:
        // left + gap is 0 when a piece is as wide as the old banner, and such a piece then keeps
        // its place.
        if (AreFloatsEqual(gap, 0.0f, 0.01f))
            newLeft = newBannerSize.width - w;
        else if (!AreFloatsEqual(r.left + gap, 0.0f, 0.01f))
            newLeft = (newBannerSize.width - w) * r.left / (r.left + gap);
        view->Offset(ToBannerSize(RRealSize(newLeft - r.left, 0.0f)), true);
    }
}

void RBannerPanel::Activate()
{
    if (RComponentDocument* headline = GetHeadlineDocument())
        ApplyHeadlineSelectability(*headline);
    // Taken before the layout, which may change the headline's length. If the length stays the
    // same, the other pieces come out where they were, apart from rounding.
    const RIntRect extent = GetSize(true);
    LayoutBanner(RIntRect(0, 0, extent.Width(), extent.Height()), true);
    RPanel::Activate();
    SetItemCount(1);
}

RIntSize RBannerPanel::GetTileGrid() const
{
    const RIntRect panel = GetPanelRect();
    const RIntRect area = GetBannerPrintableArea();
    const LONG across = TilesAlong(panel.Width(), area.Width());
    const LONG down = TilesAlong(panel.Height(), area.Height());
    // Limits the rows so that the whole grid stays within kMaxTiles: 300 tiles across allow 65535
    // / 300 = 218 down.
    return RIntSize(across, std::max<LONG>(1, std::min<LONG>(down, LONG(kMaxTiles / across))));
}

RIntPoint RBannerPanel::GetTilePosition(int index) const
{
    const LONG across = GetTileGrid().width;
    // Tiles are numbered row by row: with 4 across, index 6 is column 2 of row 1, both counted
    // from 0.
    return RIntPoint(index % across, index / across);
}

std::uint16_t RBannerPanel::GetMaxItemCount() const
{
    const RIntSize grid = GetTileGrid();
    // 64-bit because the fixed sheet count can raise one side beyond what GetTileGrid allows. The
    // product is capped before it is narrowed: 300 by 300 would otherwise wrap from 90000 to
    // 24464.
    std::int64_t across = grid.width;
    std::int64_t down = grid.height;
    if (m_Configuration.fixedLength != 0)
    {
        // Orientation 0 runs the fixed sheets down the grid, others across it. The count only
        // raises that side and never lowers it.
        if (m_pProject->GetOrientation() == 0)
            down = std::max<std::int64_t>(down, m_Configuration.fixedLengthSheets);
        else
            across = std::max<std::int64_t>(across, m_Configuration.fixedLengthSheets);
    }
    return std::uint16_t(std::min(across * down, kMaxTiles));
}

RIntRect RBannerPanel::GetItemRect(int index) const
{
    const RIntRect area = GetBannerPrintableArea();
    const RIntSize grid = GetTileGrid();
    // Shares one printable area among all tiles, so these are parts of a single sheet and not full
    // sheets. Whole-number division drops the remainder: 10000 over 3 tiles gives 3333 each and
    // leaves 1 unit unused.
    const LONG width = area.Width() / grid.width;
    const LONG height = area.Height() / grid.height;
    const RIntPoint tile = GetTilePosition(index);
    const LONG left = area.left + tile.x * width;
    const LONG top = area.top + tile.y * height;
    return RIntRect(left, top, left + width, top + height);
}

void RBannerPanel::ComputePrintScale(float, const RIntRect&, const RIntRect&, const RIntRectList&)
{
    // A banner keeps its full size and spreads over more sheets, so the scale stays 1 whatever
    // rectangles are passed.
    m_Scale = YFloatPair{1.0f, 1.0f};
}

void RBannerPanel::Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect)
{
    RPanel::Layout(printer, sheetRect, paperRect);
    // Comes after RPanel::Layout so that the banner's own frame and item origins are the ones that
    // remain.
    PlaceFrameAndContent();
    const RIntRect area = GetBannerPrintableArea();
    for (int i = 0; i < m_ItemOrigins.Count(); ++i)
        m_ItemOrigins[i] = RIntPoint(area.left, area.top);
}

void RBannerPanel::RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect)
{
    RPanel::RenderFrame(surface, transform, rect);
    // The sheet boundaries drawn below are a guide on screen and must not be printed.
    if (surface.IsPrinting())
        return;
    SetupFramePen(surface);
    const RIntRect area = GetBannerPrintableArea();
    const RIntSize grid = GetTileGrid();
    const auto width = float(m_FrameRect.Width());
    const auto height = float(m_FrameRect.Height());
    // Starts at 1 because the outer edges belong to the frame: 4 tiles across need 3 lines.
    for (LONG i = 1; i < grid.width; ++i)
    {
        const auto x = float(i * area.Width());
        surface.MoveTo(ToDevice(x, 0.0f, transform));
        surface.LineTo(ToDevice(x, height, transform));
    }
    for (LONG j = 1; j < grid.height; ++j)
    {
        const auto y = float(j * area.Height());
        surface.MoveTo(ToDevice(0.0f, y, transform));
        surface.LineTo(ToDevice(width, y, transform));
    }
}

void RBannerPanel::ToggleHeadlineSelectable()
{
    RComponentDocument* headline = GetHeadlineDocument();
    if (headline == nullptr || GetHeadlineView() == nullptr)
        return;
    m_HeadlineSelectable = m_HeadlineSelectable != 0 ? 0 : 1;
    // A headline that can no longer be selected must not stay in the selection.
    if (m_HeadlineSelectable == 0 && m_pView != nullptr)
        m_pView->GetSelection()->Unselect(headline);
    // Activate passes the new flag on to the headline and lays the banner out again.
    Activate();
}

void RBannerPanel::ApplyHeadlineSelectability(RComponentDocument& headline) const
{
    // Works on a copy of the present attributes, so those not set here are kept. The lock is set
    // again each time, which also covers a headline that was read from storage.
    RComponentAttributes attributes = headline.GetComponentAttributes();
    attributes.SetUniqueId(kHeadlineUniqueId);
    attributes.SetLocked(true);
    attributes.SetCanChangeLockState(false);
    attributes.SetSelectable(m_HeadlineSelectable != 0);
    headline.SetComponentAttributes(attributes);
    std::unique_ptr<RInterface> found = headline.GetInterface(kHeadlineInterfaceId);
    // A null interface gives a null access, and the frame colour is then left alone. access points
    // into found, which must live until ApplyChanges is done.
    if (auto* access = dynamic_cast<RHeadlineInterface*>(found.get()))
    {
        access->SetFrameColor(m_HeadlineSelectable != 0 ? RColor(RSolidColor(kColorBlack)) : RColor());
        access->ApplyChanges();
    }
}

void RBannerPanel::SetBannerConfiguration(const BannerConfiguration& configuration, bool rescale)
{
    // Must come before the assignment: GetSize would otherwise combine the new margins and height
    // with the old headline.
    const RIntRect extent = GetSize(true);
    m_Configuration = configuration;
    LayoutBanner(RIntRect(0, 0, extent.Width(), extent.Height()), rescale);
    RPanel::Activate();
    SetItemCount(1);
}

int RBannerPanel::GetSheetLengthInches() const
{
    const RCorvaneDocument* document = m_pProject->GetDocument();
    const RPrinter* printer = document != nullptr ? document->GetPrinterA() : nullptr;
    // 0 stands for an unknown length, also when the printer reports neither of the two
    // orientations below.
    if (printer == nullptr)
        return 0;
    const RSize<LONG> paper = printer->GetPaperArea();
    LONG length = 0;
    if (printer->GetOrientation() == RPrinter::kPortrait)
        length = paper.height;
    else if (printer->GetOrientation() == RPrinter::kLandscape)
        length = paper.width;
    // Drops the fraction: a sheet of 11.69 inches counts as 11.
    return int(length / kLogicalUnitsPerInch);
}

void RBannerPanel::ReadBannerConfiguration(RChunkStorage& storage)
{
    // Position and selected chunk are put back after the configuration is read, so that the
    // panel's own reading goes on from where it stood.
    const std::uint32_t position = storage.GetPosition();
    const YChunkId selected = storage.GetSelectedChunk();
    RChunkStorage::RChunkSearcher found = storage.Start(BannerConfiguration::kChunkTag, 1);
    // Storage without this chunk leaves the present configuration in force.
    if (found.End())
        return;
    m_Configuration.Read(storage);
    storage.SetSelectedChunk(selected);
    storage.SeekAbsolute(position);
}

void RBannerPanel::PreRead(RChunkStorage& storage, int reason, int readMode)
{
    RPanel::PreRead(storage, reason, readMode);
    ReadBannerConfiguration(storage);
}

void RBannerPanel::Read(RChunkStorage& storage, int reason, int readMode)
{
    ReadBannerConfiguration(storage);
    RPanel::Read(storage, reason, readMode);
    // Needs both the configuration and the components, so it comes last. It does not rescale,
    // because the pieces were stored at their final places.
    LayoutBanner(GetSize(true), false);
}

void RBannerPanel::Write(RChunkStorage& storage) const
{
    RPanel::Write(storage);
    storage.AddChunk(BannerConfiguration::kChunkTag);
    m_Configuration.Write(storage);
    // Leaves the banner's chunk, so that whatever is written next does not land inside it.
    storage.SelectParentChunk();
}

void RBannerPanel::OnBannerLength()
{
    RBannerLengthDialog dialog(this);
    if (dialog.DoModal() == 0)
        return;
    // The change travels as an action through the document instead of being set here directly;
    // without a document the dialog's result is dropped.
    if (RCorvaneDocument* document = m_pProject->GetDocument())
        document->SendAction(std::make_unique<RSetBannerConfigurationAction>(this, dialog.GetConfiguration()));
}
