/*
 * Sets a panel up from its project's record, keeps its printable items in step with that record,
 * fits its border and backdrop, and stores its body. Construction builds the component document,
 * then the view over it, and then copies the record's measures, turned from inches into logical
 * units. SetItemCount brings the item list and the origin list to the same length, which
 * GetItemRect depends on when it indexes the origins. Read gathers the stored body in locals, in
 * the order Write put it out, and changes the panel's own fields only once the checks and the
 * view's read have passed.
 */
#include "projects/RPanel.h"

#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "framework/documents/RPaneDocument.h"
#include "framework/merge/RMergeData.h"
#include "framework/storage/RChunkStorage.h"
#include "framework/views/RStandaloneView.h"
#include "projects/RPanelView.h"
#include "projects/RPostCardProject.h"
#include "projects/RProject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A panel's print scale is its sheet's size over its own: no sheet is a
// hundred times a panel. Past that (NaN, infinity, 1e30) the scaled panel
// leaves the integer range, so such a stored scale is damage.
constexpr float kMaxStoredScale = 100.0f;

// The test is phrased as "within the limit" because a NaN fails that comparison, while it would
// slip past a test for "over the limit". Only the magnitude is bounded, so 0 and -100 pass and
// 100.5 does not.
bool IsStoredScale(float scale)
{
    return std::abs(scale) <= kMaxStoredScale;
}
} // namespace

RPanel::RPanel(std::uint16_t index, RPrinter*, RProject* project, RCorvaneDocument* document, int)
    : m_pProject(project)
{
    // The component document has to exist before the view, which is handed a plain pointer to it.
    m_pComponents = std::make_unique<RPaneDocument>(document);
    // The parent is the document's own editing view; the document's override
    // answers panel views, which belong to the project this one may replace.
    m_pView = std::make_unique<RPanelView>(this, m_pComponents.get(),
                                           document != nullptr ? document->RDocument::GetViewByIndex(0) : nullptr);
    const RProjInfo& record = m_pProject->GetProjInfo();
    // The record's bleed is doubled on both axes: 0.125 inch becomes 0.25 inch, which is 360
    // logical units.
    if (record.HasBleed() != 0)
        m_pView->SetPaneBleed(RRealSize(static_cast<float>(InchesToLogicalUnits(2.0f * record.m_Bleed.x)),
                                        static_cast<float>(InchesToLogicalUnits(2.0f * record.m_Bleed.y))));
    // During construction this virtual call reaches RPanel's own version, never an override, so a
    // derived kind has to run its own set-up from its own constructor.
    InitializeFromProject(index);
}

RPanel::RPanel(RProject* project) : m_pProject(project)
{
}

// The item arrays call this from their member initialisers. It is static and takes the project as
// an argument, and it works there only because m_pProject is declared before those arrays and so
// is already set. A record count of 0 gives 1.
int RPanel::ItemStep(const RProject* project)
{
    return project != nullptr ? std::max(1, static_cast<int>(project->GetProjInfo().m_MaxItemCount)) : 1;
}

RPanel::~RPanel()
{
    // The view points into the component document, so it is destroyed while that document still
    // exists. Swapping the two resets would leave the view with a dangling pointer during its
    // destruction.
    m_pView.reset();
    m_pComponents.reset();
}

RIntRect RPanel::GetSize(bool scaled) const
{
    if (!scaled)
        return RIntRect(0, 0, m_Size.width, m_Size.height);
    // The product is cut toward zero, not rounded: a width of 1001 at a scale of 0.5 gives 500.
    return RIntRect(0, 0, static_cast<LONG>(static_cast<float>(m_Size.width) * m_Scale.x),
                    static_cast<LONG>(static_cast<float>(m_Size.height) * m_Scale.y));
}

// Takes over layout, size, angle and turn, but leaves the print scale, the items and their origins
// alone. A changed maximum item count reaches the lists only when SetItemCount runs.
void RPanel::InitializeFromProject(std::uint16_t index)
{
    const RProjInfo& record = m_pProject->GetProjInfo();
    // The angles come from the shared table, the other settings from the project's own record. The
    // entry is dereferenced at once, so the project's type must be in the table.
    const RProjInfo& table = *RProjInfoTable::TheProjInfoTable().GetProjInfo(m_pProject->GetProjectType());
    m_AlignCode = record.m_AlignCode;
    m_ItemMode = record.m_ItemMode;
    m_ScaleMode = record.m_ScaleMode;
    m_MaxItemCount = record.m_MaxItemCount;
    m_Pitch = RIntSize(InchesToLogicalUnits(record.m_Layout.m_Pitch.x),
                       InchesToLogicalUnits(record.m_Layout.m_Pitch.y));
    m_Margin = RIntSize(InchesToLogicalUnits(record.m_Layout.m_Margins.x),
                        InchesToLogicalUnits(record.m_Layout.m_Margins.y));
    m_TurnedA = m_TurnedB = 0;
    SetFlagB(true);
    m_FlagA = 0;

    const YFloatPair size = m_pProject->GetPanelSize(index, m_pProject->GetPaperSize());
    const bool turned = NeedsRotationOnSide(index);
    switch (index)
    {
    case 1:
        m_Angle = table.m_PanelAngles[1];
        if (turned)
            m_TurnedA = m_TurnedB = 1;
        break;
    case 2:
        m_Angle = table.m_PanelAngles[2];
        break;
    default:
        m_Angle = table.m_PanelAngles[0];
        break;
    }

    // A panel without a height (or width) has no shape: it keeps aspect 1.
    if (m_pProject->GetOrientation() == 0)
    {
        m_Size = RIntSize(InchesToLogicalUnits(size.x), InchesToLogicalUnits(size.y));
        m_Aspect = size.y != 0.0f ? size.x / size.y : 1.0f;
    }
    else
    {
        // Any orientation other than 0 swaps the sides: a 3 by 5 inch panel becomes 7200 by 4320
        // units with an aspect of 5/3. The aspect is taken from the inches, so it carries no
        // rounding from the unit conversion.
        m_Size = RIntSize(InchesToLogicalUnits(size.y), InchesToLogicalUnits(size.x));
        m_Aspect = size.x != 0.0f ? size.y / size.x : 1.0f;
    }
}

// Passing true is a request, not an order: the flag is set only in category 6 or 16 and only when
// the record's own-sheet flag is clear. Read later replaces the result by a different rule.
void RPanel::SetFlagB(bool on)
{
    const EProjCategory category = m_pProject->GetProjectCategory();
    m_FlagB = on && (category == 6 || category == 16) &&
                      (m_pProject->GetProjInfo().m_Flags & RProjInfo::kOwnSheetFlag) == 0
                  ? 1
                  : 0;
}

float RPanel::GetMinScale() const
{
    return std::min(m_Scale.x, m_Scale.y);
}

void RPanel::CreateDefaultComponents(int)
{
}

void RPanel::PreRead(RChunkStorage&, int, int)
{
}

void RPanel::Activate()
{
    if (m_pView == nullptr)
        return;
    m_pView->Invalidate(true);
    FitBackdrop();
    FitBorder();
    // The cast gives null when the parent view is absent or of another kind, and then there is
    // nothing to zoom. The border and backdrop are fitted before this point.
    if (auto* editing = dynamic_cast<RStandaloneView*>(m_pView->GetParentView()))
    {
        editing->ZoomToFitPanel();
        editing->UpdateScrollBars(kScrollUpdateLayout);
    }
}

void RPanel::FitBackdrop()
{
    RComponentView* backdrop = m_pView != nullptr ? m_pView->GetBackdropView() : nullptr;
    if (backdrop == nullptr)
        return;
    if (!backdrop->IsViewTiled() && m_pProject->GetProjectCategory() != 11)
        backdrop->FitOutsideParent();
    else
        backdrop->FitToParent();
}

void RPanel::OnDisplayChange()
{
    if (m_pView != nullptr)
        m_pView->OnXDisplayChange();
}

void RPanel::FitBorder()
{
    RComponentView* border = m_pView != nullptr ? m_pView->GetBorderView() : nullptr;
    if (border == nullptr)
        return;
    border->FitToParent();
    m_pView->XUpdateAllViews(kUpdateRedraw, 0);
}

// The index must lie within m_ItemOrigins; there is no check here. An origin of (100, 200) and a
// scaled size of 720 by 360 give (100, 200, 820, 560).
RIntRect RPanel::GetItemRect(int index) const
{
    const RIntPoint origin = m_ItemOrigins[index];
    const RIntRect panel = GetSize(true);
    return RIntRect(origin.x, origin.y, origin.x + panel.Width(), origin.y + panel.Height());
}

void RPanel::SetItemCount(int count)
{
    // The count can raise the number of items but not take it below the maximum: 3 asked for with
    // a maximum of 10 gives 10.
    const int n = std::max(count, static_cast<int>(GetMaxItemCount()));
    while (m_Items.Count() > n)
        m_Items.RemoveAt(m_Items.End() - 1);
    while (m_ItemOrigins.Count() > n)
        m_ItemOrigins.RemoveAt(m_ItemOrigins.End() - 1);
    while (m_Items.Count() < n)
        m_Items.Append(RIInfo(0, RIInfo::kSelected, 1));
    while (m_ItemOrigins.Count() < n)
        m_ItemOrigins.Append(RIntPoint(0, 0));

    // The record names its inactive cells by index; one past the items names none.
    for (const RIInfo& defaultItem : m_pProject->GetProjInfo().m_PanelSlots)
    {
        if (defaultItem.m_Index < 0 || defaultItem.m_Index >= n)
            continue;
        // The record's setting is laid over old items as well as new ones, so a caller with states
        // of its own must write them after this method. An inactive cell also loses its selection,
        // while an active one keeps the state it had.
        RIInfo& item = m_Items[defaultItem.m_Index];
        item.m_Active = defaultItem.m_Active;
        if (defaultItem.m_Active == 0)
            item.m_State = RIInfo::kNotSelected;
    }

    const int placed =
        std::min({static_cast<int>(GetMaxItemCount()), m_Items.Count(), m_ItemOrigins.Count()});
    // Only items below the maximum are placed; those beyond it keep the rectangle they already
    // had.
    for (int i = 0; i < placed; ++i)
        m_Items[i].m_Rect = GetItemRect(i);
}

void RPanel::DeactivateItems()
{
    for (int i = 0; i < m_Items.Count(); ++i)
    {
        m_Items[i].m_Active = 0;
        m_Items[i].m_State = RIInfo::kNotSelected;
    }
}

int RPanel::GetPrintItemCount() const
{
    // Each item prints its components and the page.
    const int perItem = 1 + (m_pView != nullptr && m_pComponents != nullptr
                                 ? static_cast<int>(m_pComponents->GetComponentCollection().Count())
                                 : 0);
    RCorvaneDocument* document = m_pProject->GetDocument();
    RMergeData* mergeData = document != nullptr ? document->GetMergeData(false) : nullptr;
    // With merge fields and selected entries, the entries set the total and the item selection is
    // ignored. For 4 components an item counts 5, so 3 entries give 15; without merging, 2
    // selected items give 10.
    if (mergeData != nullptr && m_pProject->HasMergeFields() && mergeData->CountSelected() > 0)
        return perItem * mergeData->CountSelected();
    int count = 0;
    for (int i = 0; i < m_Items.Count(); ++i)
    {
        if (m_Items[i].IsSelected())
            count += perItem;
    }
    return count;
}

// Only panel 1 can need the turn, and only if the record carries one of the turned-panel flags.
// Single post cards need it in orientation 0, two-panel ones in orientation 1.
bool RPanel::NeedsRotationOnSide(std::uint16_t index) const
{
    if (index != 1 || (m_pProject->GetProjInfo().m_Flags & RProjInfo::kTurnedPanelFlags) == 0)
        return false;
    const EProjType type = m_pProject->GetProjectType();
    const std::int32_t orientation = m_pProject->GetOrientation();
    if (RPostCardProject::IsSinglePostCardType(type) && orientation == 0)
        return true;
    return RPostCardProject::IsTwoPanelPostCardType(type) && orientation == 1;
}

RRealPoint RPanel::ScalePoint(const RRealPoint& point, float scale) const
{
    return RRealPoint(point.x * scale, point.y * scale);
}

void RPanel::BalanceContentMargins()
{
    // Margins are measured from the content edge to the frame edge. With 300 on the left and 200
    // on the right, the content's left edge moves in by 100 and both become 200; equal margins
    // move nothing.
    const LONG left = m_FrameRect.left - m_ContentRect.left;
    const LONG right = m_ContentRect.right - m_FrameRect.right;
    if (left > right)
        m_ContentRect.left += left - right;
    else
        m_ContentRect.right -= right - left;
    const LONG top = m_FrameRect.top - m_ContentRect.top;
    const LONG bottom = m_ContentRect.bottom - m_FrameRect.bottom;
    if (top > bottom)
        m_ContentRect.top += top - bottom;
    else
        m_ContentRect.bottom -= bottom - top;
}

bool RPanel::HasMergeFields() const
{
    return m_pView != nullptr && m_pView->HasMergeFields();
}

bool RPanel::Associate(RMergeEntry* entry)
{
    // A panel without a view has nothing to associate, and that counts as success.
    return m_pView == nullptr || m_pView->Associate(entry);
}

void RPanel::ScaleContents(const YFloatPair& translation, const YFloatPair& ratio, float unused)
{
    if (m_pView != nullptr)
        m_pView->ScaleAndOffsetComponents(translation, ratio, unused);
    Activate();
}

std::uint32_t RPanel::GetBackdropShape() const
{
    const RIntRect panel = GetPanelRect();
    const RProjInfo& record = m_pProject->GetProjInfo();
    // A square panel takes the wide shape.
    return panel.Height() > panel.Width() ? record.m_TallBackdropShape : record.m_WideBackdropShape;
}

void RPanel::Write(RChunkStorage& storage) const
{
    storage.SetCurrentChunkCurrentDataVersion(RProject::kPanelDataVersion);
    if (m_pView != nullptr)
        m_pView->Write(storage);
    storage << static_cast<std::uint32_t>(m_Items.Count());
    for (int i = 0; i < m_Items.Count(); ++i)
        m_Items[i].Write(storage);
    // Read skips these constants by position, as it does the byte and the two zeros below. They
    // must keep their number, type and place, or the scale and flags after them would be read from
    // the wrong bytes.
    storage << 1.0f << 1.0f;
    storage << m_Scale.x << m_Scale.y;
    storage << static_cast<std::uint8_t>(1);
    storage << 0.0f << 0.0f;
    storage << m_FlagB << m_FlagA;
}

void RPanel::Read(RChunkStorage& storage, int, int readMode)
{
    if (storage.GetCurrentChunkCurrentDataVersion() < RProject::kPanelDataVersion)
        ThrowException(kOldPanelChunk);
    std::uint32_t count = 0;
    storage >> count;
    // A stored count is trusted only as far as a panel can hold items.
    if (count > std::max<std::uint32_t>(kMaxStoredItems, GetMaxItemCount()))
        ThrowException(kDataFormatInvalid);
    // The count has been bounded by now, so a damaged one cannot ask for a huge allocation.
    std::vector<RIInfo> stored(count);
    for (RIInfo& item : stored)
    {
        item.Read(storage);
        if (item.m_State < 0 || item.m_State > RIInfo::kExcluded || item.m_Active < 0 || item.m_Active > 1)
            ThrowException(kDataFormatInvalid);
        item.m_Index = 0;
    }
    float reserved = 0.0f;
    YFloatPair scale;
    std::uint8_t reservedByte = 0;
    std::uint8_t flagB = 0;
    std::uint8_t flagA = 0;
    storage >> reserved >> reserved >> scale.x >> scale.y >> reservedByte >> reserved >> reserved >> flagB >>
        flagA;
    if (!IsStoredScale(scale.x) || !IsStoredScale(scale.y))
        ThrowException(kDataFormatInvalid);
    // The view's data last, so a damaged body leaves the components alone
    // and a damaged view leaves the body's fields alone.
    if (m_pView != nullptr)
        m_pView->Read(storage);

    // The resize comes before the stored states are copied, because it lays the record's defaults
    // over the items and would overwrite them. It yields at least count items, so the loop stays
    // in range, and items past count keep what the resize gave them.
    SetItemCount(static_cast<int>(count));
    for (std::uint32_t i = 0; i < count; ++i)
    {
        RIInfo& item = m_Items[static_cast<int>(i)];
        item.m_State = stored[i].m_State;
        item.m_Active = stored[i].m_Active;
        item.m_Index = 0;
    }
    m_Scale = scale;
    m_FlagA = flagA;
    // Recomputed whatever the file stored, and whatever the kind: a file read
    // for a record that asks for item selection gets it.
    m_FlagB = (readMode == 1 || readMode == 2) && m_pProject->GetRecordWord() == 1 ? 1 : 0;
}
