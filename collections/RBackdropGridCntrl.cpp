/*
 * Draws search results as owner-drawn cells in one of several layouts: thumbnails, one large item,
 * a list of names, or a single fixed item set from outside. A full paint looks up a component by
 * result index in a small cache, which creates it on a miss; components without an image interface
 * are drawn once into a bitmap that later paints copy. New results or a new subtype empty the
 * cache, a new tint marks the bitmaps stale, and a new layout drops them. In the fixed layout the
 * only cell stands for m_FixedItem, so code must not use the cell's own index there.
 */
#include "collections/RBackdropGridCntrl.h"

#include "framework/components/interfaces/RColorInterface.h"
#include "framework/surfaces/ElidedText.h"
#include "framework/surfaces/RDcDrawingSurface.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework/text/Cp1252.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ScrollBars.h"
#include "platform/gdi/Gdi.h"
#include "platform/paint/Paint.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

BEGIN_MESSAGE_MAP(RBackdropGridCntrl, RCollectionGridBase)
ON_MESSAGE(WM_VSCROLL, &RBackdropGridCntrl::OnVScroll)
ON_MESSAGE(WM_DESTROY, &RBackdropGridCntrl::OnGridDestroy)
END_MESSAGE_MAP()

namespace
{
const char kLabelFace[] = "Fallowmere 2";
constexpr int kLabelPoints = 11;
// The scroll arrows' height; the tip runs between them.
constexpr int kScrollArrowHeight = 16;
constexpr unsigned kLabelPlacement = kPlaceCenterHorizontally | kPlaceCenterVertically;
constexpr unsigned kThumbnailLabelPlacement =
    kPlaceCenterHorizontally | kPlaceCenterVertically | kPlaceSingleLine | kPlaceClipToRect;

// Rounds to the nearest pixel with halves going up: 2.5 gives 3 and -2.5 gives -2.
int ToPixel(float value)
{
    return static_cast<int>(value >= 0 ? value + 0.5001f : value - 0.4999f);
}

RRealRect ToReal(const RIntRect& rect)
{
    return RRealRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.bottom));
}

bool OffersImage(RComponentDocument& component)
{
    return component.GetInterface(kImageInterfaceId) != nullptr;
}
} // namespace

// Components of these two types are laid out at three times their size, and RenderEntry divides
// its scale by the same factor, so the drawn size stays the same.
float GetThumbnailRenderFactor(const RMBCString& componentType)
{
    return componentType == RMBCString("Border") || componentType == RMBCString("MiniBorder") ? 3.0f : 1.0f;
}

RBackdropGridCntrl::RBackdropGridCntrl(IComponentInfo* info, UINT gridStyle)
    : RCollectionGridBase(gridStyle | kGridFixedCells), m_pInfo(info)
{
    // The info may be null; m_ReferenceSize then keeps its initial value.
    if (m_pInfo != nullptr)
    {
        m_ReferenceSize = m_pInfo->GetDefaultObjectSize(RMBCString("Backdrop"));
    }
}

RBackdropGridCntrl::~RBackdropGridCntrl()
{
    ClearCache();
    if (m_TipFont)
    {
        DeleteObject(m_TipFont);
    }
}

void RBackdropGridCntrl::PreSubclassWindow()
{
    RCollectionGridBase::PreSubclassWindow();
    const HDC screen = ::GetDC(m_hWnd);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    m_LabelFont = YFontInfo();
    // Converts points to pixels; the added 36 is half the divisor and makes the division round. At
    // 96 dpi, -(11 * 96 + 36) / 72 gives -15, and DrawItem uses the absolute value, 15, as its
    // unit of spacing.
    m_LabelFont.height = -(kLabelPoints * dpi + 36) / 72;
    m_LabelFont.weight = 0;
    m_LabelFont.faceName = RMBCString(kLabelFace);
    ::ReleaseDC(m_hWnd, screen);
    m_ScrollTip = CreateNameTip(kScrollTipId, 60, 0, m_TipFont);
}

LRESULT RBackdropGridCntrl::OnGridDestroy(const MSG& message)
{
    // Clearing the handle makes OnVScroll skip the tip from here on.
    m_ScrollTip = HWND();
    return RCollectionGridBase::OnDestroy(message);
}

void RBackdropGridCntrl::SetResults(RArray<SearchResult>* results)
{
    // Redraw stays off until the storage matches the new results. The cache has to be emptied as
    // well, because its entries are keyed by result index and would show the old items under the
    // new indexes.
    SetRedraw(FALSE);
    SetTopIndex(0);
    SetCurSel(-1);
    RCollectionGridBase::SetResults(results);
    ClearCache();
    if (results != nullptr && m_DisplayMode == kGridFixedItem && results->Count() > 0)
    {
        InitStorage(1);
        // No item is fixed until SetFixedItem is called, and CreateSelectedComponent returns null
        // until then.
        m_FixedItem = -1;
    }
    else
    {
        InitStorage(results != nullptr ? results->Count() : 0);
    }
    SetRedraw(TRUE);
    if (m_hWnd)
    {
        Invalidate(TRUE);
    }
}

void RBackdropGridCntrl::SetFixedItem(int index)
{
    // The number of cells does not change; in the fixed layout the repaint makes DrawItem look up
    // the new index. Entering that layout through SetDisplayMode replaces this value with the
    // current selection.
    m_FixedItem = index;
    if (m_hWnd)
    {
        Invalidate(TRUE);
    }
}

void RBackdropGridCntrl::SetTint(YTint tint)
{
    m_Tint = tint;
    // Cached components are tinted in place instead of being created again, and their bitmaps are
    // kept but marked stale. Items not in the cache get the tint in CreateComponent. An entry has
    // no component when its item could not be created.
    for (const std::unique_ptr<RCachedItem>& entry : m_Cache)
    {
        if (entry->component)
        {
            entry->component->SetTint(tint);
            entry->fSnapshotValid = false;
        }
    }
    if (m_hWnd)
    {
        Invalidate(FALSE);
    }
}

void RBackdropGridCntrl::SetSubtype(std::uint32_t subtype)
{
    m_Subtype = subtype;
    // The subtype is used when a component is created, so cached ones have to be created again.
    ClearCache();
}

void RBackdropGridCntrl::ClearCache()
{
    while (!m_Cache.empty())
    {
        m_Cache.pop_back();
    }
}

void RBackdropGridCntrl::DropSnapshots()
{
    // The components stay, as a new layout changes only the cell size; the bitmaps are made again
    // at the next full paint that needs them.
    for (const std::unique_ptr<RCachedItem>& entry : m_Cache)
    {
        entry->snapshot.reset();
        entry->fSnapshotValid = false;
    }
}

void RBackdropGridCntrl::SetDisplayMode(std::uint16_t mode)
{
    const int count = GetResults() != nullptr ? GetResults()->Count() : 0;
    // Leaving the fixed layout grows the storage from one cell back to all results and turns the
    // fixed index into the selection. This has to come before the GetCurSel below, which carries
    // the selection into the new layout.
    if (m_DisplayMode == kGridFixedItem && mode != kGridFixedItem)
    {
        ModifyStyle(0, WS_TABSTOP);
        InitStorage(count);
        SetCurSel(m_FixedItem);
    }
    // DrawItem and MeasureItem branch on the mode, so it is set before the cells are laid out
    // again.
    m_DisplayMode = mode;
    if (mode != kGridNames)
    {
        SetGridStyle(GetGridStyle() | kGridFixedCells | kGridWholeCells);
    }
    const int selection = GetCurSel();
    switch (mode)
    {
    case kGridSingleItem:
        // One cell fills the window, so the top index decides which item is seen.
        SizeCellsToClient(1, 1);
        if (selection != -1)
        {
            SetTopIndex(selection);
        }
        break;
    case kGridNames:
        SetNumCols(1);
        // Rows of names take their height from the font, so the fixed-cell styles go before the
        // metrics are updated.
        SetGridStyle(GetGridStyle() & ~(kGridFixedCells | kGridWholeCells));
        UpdateMetrics();
        SetTopIndex(0);
        if (selection != -1)
        {
            SetCurSel(selection);
        }
        break;
    case kGridFixedItem:
        // The selection was read before InitStorage cuts the grid to one cell, so it still refers
        // to a result. The window also leaves the tab order, as a single fixed cell offers no
        // choice.
        m_FixedItem = selection;
        InitStorage(1);
        SizeCellsToClient(1, 1);
        SetTopIndex(0);
        ModifyStyle(WS_TABSTOP, 0);
        break;
    default:
        if (GetCount() > 0)
        {
            InitStorage(1);
            SetCurSel(0);
        }
        SizeCellsToClient(2, 2);
        UpdateScrollBars();
        // The storage ends at the number of results, or at 0 without results, and the selection
        // saved above is then set again.
        InitStorage(0);
        if (GetResults() != nullptr)
        {
            InitStorage(count);
        }
        if (selection != -1)
        {
            SetCurSel(selection);
        }
        break;
    }
    DropSnapshots();
    if (m_hWnd)
    {
        Invalidate(TRUE);
    }
}

// Returns null without results, for an index out of range, or when the result yields no component.
// The cache passes 1 for fThumbnail and CreateSelectedComponent passes 0. The colour goes only to
// components that offer the colour interface, while the tint is set on each component created.
std::unique_ptr<RComponentDocument> RBackdropGridCntrl::CreateComponent(int index, std::uint8_t fThumbnail)
{
    if (GetResults() == nullptr || index < 0 || index >= GetResults()->Count())
    {
        return nullptr;
    }
    std::unique_ptr<RComponentDocument> component = (*GetResults())[index].CreateComponent(
        m_pInfo, fThumbnail, static_cast<std::uint8_t>(m_Subtype), m_ReferenceSize);
    if (!component)
    {
        return nullptr;
    }
    if (m_Color)
    {
        if (std::unique_ptr<RInterface> color = component->GetInterface(kColorInterfaceId))
        {
            static_cast<RColorInterface&>(*color).SetColor(*m_Color);
        }
    }
    component->SetTint(m_Tint);
    return component;
}

std::unique_ptr<RComponentDocument> RBackdropGridCntrl::CreateSelectedComponent()
{
    // In the fixed layout the grid's own selection can only refer to its single cell, so the
    // result index comes from m_FixedItem.
    const int index = m_DisplayMode == kGridFixedItem ? m_FixedItem : GetCurSel();
    return index == -1 ? nullptr : CreateComponent(index, 0);
}

// Unlike GetCachedItem, this neither creates an entry nor counts as a use, so a selection repaint
// cannot push another item out of the cache.
const RBackdropGridCntrl::RCachedItem* RBackdropGridCntrl::FindCachedItem(int index) const
{
    for (const std::unique_ptr<RCachedItem>& entry : m_Cache)
    {
        if (entry->index == index)
        {
            return entry.get();
        }
    }
    return nullptr;
}

// Returns the entry for an index, made on a miss; its component may be null. The pointer holds
// only until a later miss reuses the entry or the cache is cleared. m_LookUps serves as a clock:
// if a full cache has lastUse values 7, 3 and 9 and the counter stands at 9, a miss takes over the
// entry with 3 and stamps it 10.
RBackdropGridCntrl::RCachedItem* RBackdropGridCntrl::GetCachedItem(int index)
{
    const std::uint64_t now = ++m_LookUps;
    for (const std::unique_ptr<RCachedItem>& entry : m_Cache)
    {
        if (entry->index == index)
        {
            entry->lastUse = now;
            return entry.get();
        }
    }
    RCachedItem* pEntry = nullptr;
    if (static_cast<int>(m_Cache.size()) >= kMaxCachedItems)
    {
        // The entry looked up longest ago.
        for (const std::unique_ptr<RCachedItem>& entry : m_Cache)
        {
            if (pEntry == nullptr || entry->lastUse < pEntry->lastUse)
            {
                pEntry = entry.get();
            }
        }
        // The snapshot bitmap stays: every cell has the same size.
        pEntry->renderedArea = RRealRect();
        pEntry->fSnapshotValid = false;
        pEntry->index = index;
        // Dropped before the new component is created: if creation throws, the entry would
        // otherwise show the evicted item under the new index.
        pEntry->component.reset();
    }
    else
    {
        m_Cache.push_back(std::make_unique<RCachedItem>());
        pEntry = m_Cache.back().get();
        pEntry->index = index;
    }
    try
    {
        // A failed creation is not tried again while the entry stays cached, because the next
        // look-up finds it by its index.
        pEntry->component = CreateComponent(index, 1);
    }
    catch (YException)
    {
        // A damaged item keeps its entry: its cell shows the name only.
    }
    pEntry->lastUse = now;
    return pEntry;
}

// Fits the component into the area, centred and with its proportions kept, and needs
// entry.component to be set. A 200 by 100 component in a 100 by 100 area at the origin gets scale
// min(0.5, 1) = 0.5 and is drawn 100 by 50, from y 25 to 75. A component or area without size
// gives an empty rectangle and leaves renderedArea as it was.
RIntRect RBackdropGridCntrl::RenderEntry(RDrawingSurface& surface, RCachedItem& entry,
                                         const RIntRect& imageArea)
{
    RComponentDocument& component = *entry.component;
    const RRealSize size = component.GetSize();
    const int areaWidth = imageArea.right - imageArea.left;
    const int areaHeight = imageArea.bottom - imageArea.top;
    if (size.width <= 0 || size.height <= 0 || areaWidth <= 0 || areaHeight <= 0)
    {
        return RIntRect();
    }
    const float scale = std::min(areaWidth / size.width, areaHeight / size.height);
    const int drawnWidth = static_cast<int>(size.width * scale);
    const int drawnHeight = static_cast<int>(size.height * scale);
    const int centreX = (imageArea.left + imageArea.right) / 2;
    const int centreY = (imageArea.top + imageArea.bottom) / 2;
    const RIntRect drawn(centreX - drawnWidth / 2, centreY - drawnHeight / 2,
                         centreX - drawnWidth / 2 + drawnWidth, centreY - drawnHeight / 2 + drawnHeight);
    // With a factor of 3 the 200 by 100 component is rendered as 600 by 300 at scale 0.5 / 3,
    // which covers the same 100 by 50 pixels.
    const float factor = GetThumbnailRenderFactor(component.GetComponentType());
    const RRealSize renderSize(size.width * factor, size.height * factor);
    const float renderScale = scale / factor;
    surface.Save();
    surface.IntersectClipRect(drawn);
    component.Render(surface,
                     R2dTransform(renderScale, 0, 0, renderScale, static_cast<float>(drawn.left),
                                  static_cast<float>(drawn.top)),
                     drawn, renderSize);
    surface.Restore();
    // Kept relative to the image area, so it comes out the same for the screen and for a bitmap
    // that starts at 0; DrawItem adds the offset back for the frame.
    entry.renderedArea = RRealRect(
        static_cast<float>(drawn.left - imageArea.left), static_cast<float>(drawn.top - imageArea.top),
        static_cast<float>(drawn.right - imageArea.left), static_cast<float>(drawn.bottom - imageArea.top));
    return drawn;
}

void RBackdropGridCntrl::DrawItem(DRAWITEMSTRUCT* item)
{
    const int index = m_DisplayMode == kGridFixedItem ? m_FixedItem : static_cast<int>(item->itemID);
    const char* name = GetResultName(index);
    if (name == nullptr)
    {
        return;
    }
    RDcDrawingSurface surface(item->hDC);
    const RColor savedFill = surface.GetFillColor();
    surface.SetFont(m_LabelFont);
    const int h = std::abs(m_LabelFont.height);
    unsigned placement = kLabelPlacement;

    const bool fSelected = (item->itemState & ODS_SELECTED) != 0 && m_DisplayMode != kGridFixedItem;
    const RSolidColor background(GetSysColor(fSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const RSolidColor text(GetSysColor(fSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));

    const RIntRect cell(item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
    // A name longer than its cell is shortened, so it never runs into the
    // next cell's name.
    const int labelRoom = cell.right - cell.left - (m_DisplayMode == kGridNames ? 2 : 4);
    const RMBCString label = ElideToWidth(surface, RMBCString::FromCp1252(name), labelRoom);
    RIntRect labelArea = cell;
    RIntRect imageArea = cell;
    if (m_DisplayMode == kGridNames)
    {
        labelArea.right += 1;
        labelArea.bottom += 1;
    }
    else if (m_DisplayMode != kGridFixedItem)
    {
        const RIntSize measured = surface.GetActualTextSize(label);
        const int x = (cell.right - cell.left) / 2 - measured.width / 2 + cell.left;
        // With h at 15 and the cell's bottom at 100, the text starts at 77.5 and the label area at
        // 76, while the image area ends at 100 - 15 - 15 - 1 = 69. Repainting the label therefore
        // leaves the image alone.
        const float y = static_cast<float>(cell.bottom) - 1.5f * static_cast<float>(h);
        labelArea = RIntRect(ToPixel(x - 2.0f), ToPixel(y - 2.0f), ToPixel(x + measured.width + 2.0f),
                             ToPixel(y + measured.height + 2.0f));
        placement = kThumbnailLabelPlacement;
        if (item->itemAction != ODA_FOCUS)
        {
            imageArea = RIntRect(cell.left + h, cell.top + h, cell.right - h, cell.bottom - h - h - 1);
        }
    }

    RCachedItem* pEntry = nullptr;
    // Only a full draw touches the image. Selection and focus changes work over the picture
    // already on screen and need no rendering.
    if (item->itemAction == ODA_DRAWENTIRE && m_DisplayMode != kGridNames)
    {
        pEntry = GetCachedItem(index);
        if (pEntry->component)
        {
            // A component that offers an image is rendered straight to the surface at each full
            // draw and gets no bitmap here.
            const bool fLive = OffersImage(*pEntry->component);
            if (!fLive && pEntry->fSnapshotValid && pEntry->snapshot)
            {
                pEntry->snapshot->Render(surface, imageArea);
            }
            else if (fLive)
            {
                RenderEntry(surface, *pEntry, imageArea);
            }
            else
            {
                // Rendered once into the snapshot; later paints copy it.
                const int width = std::max(1, imageArea.right - imageArea.left);
                const int height = std::max(1, imageArea.bottom - imageArea.top);
                // The bitmap is made anew only when its size differs, so after a tint change or
                // the reuse of an entry the old one is drawn over.
                if (!pEntry->snapshot || pEntry->snapshot->GetWidthInPixels() != std::uint32_t(width) ||
                    pEntry->snapshot->GetHeightInPixels() != std::uint32_t(height))
                {
                    pEntry->snapshot = std::make_unique<RScratchBitmapImage>();
                    pEntry->snapshot->Initialize(width, height, 32);
                }
                {
                    ROffscreenDrawingSurface offscreen;
                    offscreen.SetImage(pEntry->snapshot.get());
                    // The bitmap covers the whole image area, margins included, and may still hold
                    // an earlier picture, so it is filled before the component is drawn.
                    offscreen.SetFillColor(RSolidColor(GetGridBackgroundColor()));
                    offscreen.FillRectangle(RIntRect(0, 0, width, height));
                    RenderEntry(offscreen, *pEntry, RIntRect(0, 0, width, height));
                    // The image is released before the surface goes out of scope and before the
                    // bitmap is copied to the screen.
                    offscreen.ReleaseImage();
                }
                pEntry->snapshot->Render(surface, imageArea);
                pEntry->fSnapshotValid = true;
            }
        }
    }

    // ODA_SELECT also arrives when an item loses the selection. The background is then the window
    // colour, so drawing the same frame again erases it.
    const bool fFrame =
        (item->itemAction == ODA_SELECT || (item->itemAction == ODA_DRAWENTIRE && fSelected)) &&
        m_DisplayMode != kGridNames && m_DisplayMode != kGridFixedItem && !m_Cache.empty();
    if (fFrame)
    {
        // Only a full draw sets pEntry; a selection change finds the entry in the cache, and
        // without one no frame is drawn.
        const RCachedItem* pFramed = pEntry != nullptr ? pEntry : FindCachedItem(index);
        if (pFramed != nullptr && pFramed->component)
        {
            const RRealRect& area = pFramed->renderedArea;
            // The frame lies 2 pixels outside the picture at the left and top and 3 at the right
            // and bottom. A rendered area of 0, 25, 100, 75 in an image area starting at 10, 10
            // gives 8, 33, 113, 88.
            const RIntRect frame(
                ToPixel(area.left - 2 + imageArea.left), ToPixel(area.top - 2 + imageArea.top),
                ToPixel(area.right + 3 + imageArea.left), ToPixel(area.bottom + 3 + imageArea.top));
            const RColor savedPen = surface.GetPenColor();
            surface.SetPenColor(background);
            surface.SetPenWidth(2);
            surface.FrameRectangle(frame);
            surface.SetPenColor(savedPen);
        }
    }

    if (item->itemAction != ODA_FOCUS && m_DisplayMode != kGridFixedItem)
    {
        surface.SetFillColor(background);
        surface.FillRectangle(labelArea);
        surface.SetTextColor(text);
        RRealRect place = ToReal(labelArea);
        if (m_DisplayMode == kGridNames)
        {
            place.left += 2;
        }
        surface.PlaceTextInRect(place, label, R2dTransform(), placement, nullptr);
    }
    // DrawFocusRect inverts pixels, so on ODA_FOCUS a second call in the same place removes the
    // rectangle. The other actions have just painted over the label, so they draw it again while
    // the item has the focus.
    if (m_DisplayMode != kGridFixedItem &&
        (item->itemAction == ODA_FOCUS || (item->itemState & ODS_FOCUS) != 0))
    {
        const RECT focus{labelArea.left, labelArea.top, labelArea.right, labelArea.bottom};
        DrawFocusRect(item->hDC, &focus);
    }
    surface.SetFillColor(savedFill);
    surface.DetachDCs();
}

// The other layouts get their cell size from SizeCellsToClient, so only rows of names are
// measured: the full client width, and the font's ascent and descent plus 2 pixels.
void RBackdropGridCntrl::MeasureItem(MEASUREITEMSTRUCT* item)
{
    if (m_DisplayMode != kGridNames)
    {
        return;
    }
    RECT client{};
    GetClientRect(&client);
    item->itemWidth = static_cast<UINT>(client.right - client.left);
    const HDC dc = ::GetDC(m_hWnd);
    RDcDrawingSurface surface(dc);
    surface.SetFont(m_LabelFont);
    const YFontDimensions dimensions = surface.GetActualFontDimensions();
    // The surface has to let go of the DC before ReleaseDC gives it back.
    surface.DetachDCs();
    ::ReleaseDC(m_hWnd, dc);
    item->itemHeight = static_cast<UINT>(dimensions.ascent + dimensions.descent + 2);
}

LRESULT RBackdropGridCntrl::OnVScroll(const MSG& message)
{
    if (m_DisplayMode == kGridNames)
    {
        return HandleVScroll(message);
    }
    const UINT code = LOWORD(message.wParam);
    // The position arrives as a signed 16-bit value; the uses below for the tip clamp a negative
    // one to 0.
    const int position = static_cast<SHORT>(HIWORD(message.wParam));
    if (code == SB_THUMBTRACK && m_ScrollTip)
    {
        const int count = GetResults() != nullptr ? GetResults()->Count() : 0;
        if (count > 0)
        {
            RECT client{};
            GetClientRect(&client);
            RECT tip{};
            ::GetWindowRect(m_ScrollTip, &tip);
            int minimum = 0;
            int maximum = 0;
            GetScrollRange(SB_VERT, &minimum, &maximum);
            // The tip sits 5 pixels from the right edge and follows the thumb's height. In a
            // client area 232 pixels high starting at 0, position 3 of 12 gives (232 - 32) * 3 /
            // 12 + 16 - 5 = 61.
            const int x = client.right - (tip.right - tip.left) - 5;
            // A range without rows puts the tip at the top.
            const int y =
                maximum > 0
                    ? static_cast<int>(
                          static_cast<unsigned>(client.bottom - 2 * kScrollArrowHeight - client.top) *
                          static_cast<unsigned>(std::max(position, 0)) / static_cast<unsigned>(maximum)) +
                          kScrollArrowHeight - 5
                    : client.top;
            // Called before the move, while the tip still covers its old place, so that the cells
            // there are repainted.
            InvalidateUnderNameTip(m_ScrollTip);
            ::SetWindowPos(m_ScrollTip, HWND(), x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
            // The position counts rows, so with 2 columns position 3 names item 6; the limit of
            // count - 1 keeps the index inside the results.
            const int first = std::min(GetNumCols() * std::max(position, 0), count - 1);
            ::SetWindowText(m_ScrollTip, Cp1252ToUtf8(GetResultName(first)).c_str());
        }
        // The bar's thumb only: the cells stay until the thumb is released.
        ::SetScrollPos(m_hWnd, SB_VERT, position, TRUE);
        return 0;
    }
    if (code == SB_THUMBPOSITION && m_ScrollTip)
    {
        // Releasing the thumb hides the tip, and control goes on to the base class, which now
        // scrolls the cells.
        InvalidateUnderNameTip(m_ScrollTip);
        ::ShowWindow(m_ScrollTip, SW_HIDE);
    }
    const int top = GetTopIndex();
    RGridCtrlBase::OnVScroll(code, position);
    // With one item in view, scrolling also selects it. The parent is told only if the top item
    // really changed and the grid has LBS_NOTIFY.
    if (m_DisplayMode == kGridSingleItem && GetTopIndex() != top)
    {
        SetCurSel(GetTopIndex());
        if ((GetStyle() & LBS_NOTIFY) != 0)
        {
            NotifySelectionChange();
        }
    }
    return 0;
}
