/*
 * Shows and edits one document window. Input, drawing, selection and drops are handed to the panel
 * view of the panel the project currently has, looked up afresh on each call, with a fallback to
 * the framework's base view or to nothing when there is none. Editing a component looks its type
 * up in a table of routines that run a browser or dialog and return a replacement component, or
 * null when nothing is to be replaced. Changes made by commands mostly go to the document as
 * actions, grouped into one undo step where several are sent. Updaters repeat the handlers' main
 * tests, so menu items match what a command would do.
 */
#include "app/RCorvaneView.h"

#include "app/RCorvaneDocument.h"
#include "app/RCorvaneMainframe.h"
#include "app/ViewCommandTables.h"
#include "collections/GraphicTypeCodes.h"
#include "collections/RBackdropBrowserDlg.h"
#include "collections/RBordersBrowser.h"
#include "collections/RFrameBrowserDlg.h"
#include "collections/RGrcBrowser.h"
#include "collections/RLinesBrowser.h"
#include "editors/REdgeEffectsDlg.h"
#include "editors/REditDayDialogs.h"
#include "editors/RHeadlineDlg.h"
#include "editors/RHeadlineTabbedDlg.h"
#include "editors/RImportImageDialog.h"
#include "editors/RShadowGlowDlg.h"
#include "editors/RTabbedEditImage.h"
#include "framework/actions/ActionStringIds.h"
#include "framework/actions/RComponentActions.h"
#include "framework/actions/REffectActions.h"
#include "framework/actions/RFontSettingsAction.h"
#include "framework/application/RCursor.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RCalendarCellInterface.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/config/ProgramConfigurations.h"
#include "framework/core/ReportException.h"
#include "framework/images/RBitmapImage.h"
#include "framework/images/RDeviceDependentBitmapImage.h"
#include "framework/resources/RResourceManager.h"
#include "framework/selection/RMouseTracker.h"
#include "framework/surfaces/ROffscreenDrawingSurface.h"
#include "framework_templates/Rounding.h"
#include "platform/gdi/SysColors.h"
#include "platform/menus/MenuDefs.h"
#include "platform/menus/Menus.h"
#include "platform/menus/WindowMenus.h"
#include "platform/ole/DropTarget.h"
#include "platform/shell/CWinApp.h"
#include "platform/window/Window.h"
#include "projects/RBannerPanel.h"
#include "projects/RPanel.h"
#include "projects/RPanelScrolling.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <algorithm>
#include <cmath>

namespace
{
// Passed to AreFloatsEqual through Differs, so that rounding noise in zooms and edges is not taken
// for a real difference.
constexpr float kFitTolerance = 0.01f;
// The mask id stored with a mask taken from an imported picture, where ApplyEdgeEffect stores the
// id chosen in its dialog.
constexpr std::uint32_t kMaskFromPictureId = 1;
// Marks a calendar that is already the active component; EditCalendarDay opens a day's dialog in
// this state and no other.
constexpr int kCalendarActivationEditing = 1;

// The zoom button's caption follows the zoom: the program's main frame lays
// its status bar out again. Without it (no main window yet) there is nothing to show.
void UpdateStatusBarLayout()
{
    // The cast gives null both for a missing main window and for one of another class, so one test
    // covers the two cases.
    if (auto* frame = dynamic_cast<RCorvaneMainframe*>(AfxGetMainWnd()))
        frame->UpdateStatusBarLayout();
}

// The desk tile, built once per run from its bitmap at the first drawing.
RScratchBitmapImage& DesktopTile()
{
    // A function-local static is constructed at the first call, not at program start. Until
    // BuildDesktopTile has run it holds no tile picture.
    static RScratchBitmapImage tile;
    return tile;
}
// Guards the tile: RenderDesktopTiles builds it while this is false. It is set as the last step of
// the build, so a build that throws halfway is tried again at the next drawing.
bool g_fDesktopTileBuilt = false;

// Throws kNotFound when the bitmap resource cannot be loaded or is empty. RenderBackground catches
// that and paints the plain background, so a missing tile does not stop the page from being drawn.
void BuildDesktopTile()
{
    RBitmapImage bitmap;
    if (!bitmap.Initialize(RCorvaneView::kDesktopTileBitmapId) || bitmap.IsEmpty())
        ThrowException(kNotFound);
    const std::uint32_t width = bitmap.GetWidthInPixels();
    const std::uint32_t height = bitmap.GetHeightInPixels();
    RScratchBitmapImage& tile = DesktopTile();
    // The tile takes the bitmap's own size at 32 bits per pixel, so the bitmap is drawn into it
    // unscaled.
    tile.Initialize(width, height, 32);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&tile);
    bitmap.Render(surface, RIntRect(0, 0, LONG(width), LONG(height)));
    // The tile outlives this local surface, so the surface gives it up before the tile is declared
    // ready.
    surface.ReleaseImage();
    g_fDesktopTileBuilt = true;
}

// The first grid line at or before position on a grid of step through origin.
float AlignDown(float origin, float position, float step)
{
    // Floor, not truncation, keeps the result at or before position when position lies left of the
    // origin. With origin 10, position -5 and step 8, -15 / 8 is -1.875, floored to -2, which
    // gives -6; truncating would give 2, past the position. The step must not be zero.
    return origin + std::floor((position - origin) / step) * step;
}

// The bounds of a document's components, panel units; empty without any.
RRealRect ComponentBounds(const RDocument* document)
{
    RRealRect bounds;
    // Lets the first component's rectangle replace the default one instead of being merged with
    // it, so the result covers the components and nothing else.
    bool any = false;
    if (document != nullptr)
        for (const auto& component : document->GetComponentCollection())
        {
            {
                const RRealRect next = component->GetBoundingRect();
                bounds =
                    any ? RRealRect(std::min(bounds.left, next.left), std::min(bounds.top, next.top),
                                    std::max(bounds.right, next.right), std::max(bounds.bottom, next.bottom))
                        : next;
            }
            any = true;
        }
    return bounds;
}

// Used beside a plain < or > so that a branch is taken only for a difference that exceeds the
// tolerance.
bool Differs(float first, float second)
{
    return !AreFloatsEqual(first, second, kFitTolerance);
}

// What the panel's scroll bars need of the editing view.
class RViewScrolling : public RScrollingView
{
public:
    // Holds references to both views, so it must not outlive them. UpdateScrollBars makes it as a
    // temporary that lasts for a single call.
    RViewScrolling(const RView& view, const RPanelView& panelView) : m_View(view), m_PanelView(panelView) {}
    RIntSize GetViewableSize() const override
    {
        const RRealSize area = m_View.GetViewableSize();
        return RIntSize(RoundToLong(area.width), RoundToLong(area.height));
    }
    RRealSize GetDPI() const override
    {
        const RIntSize dpi = m_View.GetDPI();
        // Scales the resolution by the zoom, so lengths convert to pixels as they are shown: 96
        // dots per inch at zoom 1.5 become 144.
        const float zoom = m_View.GetZoomLevel();
        return RRealSize(float(dpi.width) * zoom, float(dpi.height) * zoom);
    }
    RIntRect GetBoundingRectOfEmbeddedComponents() const override
    {
        // The bounds come from the panel view's own document and change as components are moved,
        // which is why the bars are updated again after a drag.
        const RRealRect bounds = ComponentBounds(m_PanelView.GetRDocument());
        return RIntRect(RoundToLong(bounds.left), RoundToLong(bounds.top), RoundToLong(bounds.right),
                        RoundToLong(bounds.bottom));
    }

private:
    const RView& m_View;
    const RPanelView& m_PanelView;
};

// Asks a component for an interface and hands it over with its real type. A null component, an
// interface the component lacks and an object of another class all give null, so callers need a
// single test.
template <class TInterface>
std::unique_ptr<TInterface> QueryInterface(RComponentDocument* component, YInterfaceId id)
{
    std::unique_ptr<RInterface> object = component != nullptr ? component->GetInterface(id) : nullptr;
    if (auto* typed = dynamic_cast<TInterface*>(object.get()))
    {
        // Ownership leaves the untyped pointer only after the cast has succeeded, so exactly one
        // pointer deletes the object. When the cast fails, the untyped pointer still owns the
        // object and deletes it on return.
        object.release();
        return std::unique_ptr<TInterface>(typed);
    }
    return nullptr;
}

// Without a component manager every type counts as unavailable, which leaves the insert commands
// disabled.
bool IsComponentAvailable(const RMBCString& type)
{
    RComponentManager* manager = RComponentManager::GetComponentManager();
    return manager != nullptr && manager->IsComponentAvailable(type);
}

// Reads a setting straight from the tick on the main window's menu item; the headline commands use
// that tick as their stored choice. No window or no menu reads as not ticked.
bool IsMenuItemChecked(UINT commandId)
{
    CWnd* main = AfxGetMainWnd();
    const HMENU menu = main != nullptr ? ::GetMenu(main->GetSafeHwnd()) : HMENU();
    if (!menu)
        return false;
    const UINT state = ::GetMenuState(menu, commandId, MF_BYCOMMAND);
    // GetMenuState answers -1 for an item the menu does not have. All bits are set in that value,
    // so without the first test a missing item would look ticked.
    return state != UINT(-1) && (state & MF_CHECKED) != 0;
}
} // namespace

// Links a component type to the routine that edits it; a type without a row goes to the
// framework's editor. The array's size is written out, so a new row needs a larger number here and
// in the declaration. Several types share a routine, which then tells them apart by the
// component's type.
const std::array<RCorvaneView::REditRoutineEntry, 17> RCorvaneView::kComponentEditRoutines{{
    {RMBCString("SquareGraphic"), &RCorvaneView::EditGraphic},
    {RMBCString("RowGraphic"), &RCorvaneView::EditGraphic},
    {RMBCString("ColumnGraphic"), &RCorvaneView::EditGraphic},
    {RMBCString("IKD Photo"), &RCorvaneView::EditGraphic},
    {RMBCString("Border"), &RCorvaneView::EditBorderComponent},
    {RMBCString("MiniBorder"), &RCorvaneView::EditBorderComponent},
    {RMBCString("HorizontalLine"), &RCorvaneView::EditLineComponent},
    {RMBCString("VerticalLine"), &RCorvaneView::EditLineComponent},
    {RMBCString("Headline"), &RCorvaneView::EditHeadline},
    {RMBCString("SpecialHeadline"), &RCorvaneView::EditHeadline},
    {RMBCString("VerticalHeadline"), &RCorvaneView::EditHeadline},
    {RMBCString("VerticalSpecialHeadline"), &RCorvaneView::EditHeadline},
    {RMBCString("Image"), &RCorvaneView::EditGraphic},
    {RMBCString("Daily Calendar"), &RCorvaneView::EditDailyCalendarDay},
    {RMBCString("Weekly Calendar"), &RCorvaneView::EditWeeklyCalendarDay},
    {RMBCString("Monthly Calendar"), &RCorvaneView::EditMonthlyCalendarDay},
    {RMBCString("Photo Frame"), &RCorvaneView::EditFrameComponent},
}};

// The first matching row wins. Null is a normal answer and tells EditComponent to use the
// framework's editor.
RCorvaneView::YEditRoutine RCorvaneView::FindEditRoutine(const RMBCString& componentType)
{
    for (const REditRoutineEntry& row : kComponentEditRoutines)
        if (row.componentType == componentType)
            return row.routine;
    return nullptr;
}

RCorvaneView::RCorvaneView()
{
    // Pairs each command id with a zoom factor, where 1.0 is full size: 8250 stands for a quarter
    // and 8255 for four times.
    AddZoomLevel(8250, 0.25f);
    AddZoomLevel(8251, 0.5f);
    AddZoomLevel(8252, 1.0f);
    AddZoomLevel(8253, 1.5f);
    AddZoomLevel(8254, 2.0f);
    AddZoomLevel(8255, 4.0f);
}

RCorvaneView::~RCorvaneView() = default;

// Null when the view has no document or one of another class, so callers test the result before
// using it.
RCorvaneDocument* RCorvaneView::GetDocument() const
{
    return dynamic_cast<RCorvaneDocument*>(GetRDocument());
}

// Follows document, project and current panel, stopping with null at the first missing link.
// Nothing is cached, so after a switch to another panel the next call already sees the new one.
RPanel* RCorvaneView::GetCurrentPanel() const
{
    RCorvaneDocument* document = GetDocument();
    RProject* project = document != nullptr ? document->GetProject() : nullptr;
    return project != nullptr ? project->GetCurrentPanel() : nullptr;
}

// Nearly all forwarding below starts here. Null means there is no panel to act on; event handlers
// then drop the event and drawing falls back to the base class.
RPanelView* RCorvaneView::GetActivePanelView() const
{
    RPanel* panel = GetCurrentPanel();
    return panel != nullptr ? panel->GetPanelView() : nullptr;
}

// The command map calls this to find the next target for commands, so menu commands reach
// whichever panel is current at that moment.
RCommandTarget* RCorvaneView::RoutedPanelView()
{
    return GetActivePanelView();
}

// --- Events.

void RCorvaneView::OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags)
{
    RPanelView* panelView = GetActivePanelView();
    if (panelView == nullptr)
        return;
    // Sampled before the message is passed on, because the button release may end the tracking;
    // asked afterwards, a finished drag could no longer be recognised.
    const bool wasTracking =
        panelView->GetActiveTracker() != nullptr && panelView->GetActiveTracker()->IsTracking();
    panelView->OnXMouseMessage(message, point, flags);
    // The bars reach what was dragged off the page once it is let go.
    if (wasTracking && message == kLeftButtonUp)
        UpdateScrollBars(kScrollUpdateContent);
    // A tracker follows the mouse outside the window too.
    CWnd* window = GetCWnd();
    // Capture needs a real window handle, so a view without a window stops here, after the panel
    // view has had the message.
    const HWND handle = window != nullptr ? window->GetSafeHwnd() : HWND();
    if (!handle)
        return;
    // The tracker is asked again after forwarding, since the press itself may have started it. On
    // release, capture is given up only if this window holds it, so a capture taken by another
    // window is left alone.
    if (message == kLeftButtonDown && panelView->GetActiveTracker() != nullptr &&
        panelView->GetActiveTracker()->IsTracking())
        ::SetCapture(handle);
    else if (message == kLeftButtonUp && ::GetCapture() == handle)
        ::ReleaseCapture();
}

// Like the key handlers below, passes the event on unchanged and drops it when there is no panel
// view.
void RCorvaneView::OnXCharacter(RCharacter character, unsigned flags)
{
    if (RPanelView* panelView = GetActivePanelView())
        panelView->OnXCharacter(character, flags);
}

void RCorvaneView::OnXKeyDown(int virtualKey, unsigned flags)
{
    if (RPanelView* panelView = GetActivePanelView())
        panelView->OnXKeyDown(virtualKey, flags);
}

void RCorvaneView::OnXKeyUp(int virtualKey, unsigned flags)
{
    if (RPanelView* panelView = GetActivePanelView())
        panelView->OnXKeyUp(virtualKey, flags);
}

void RCorvaneView::OnXSetCursor(const RRealPoint& point, unsigned flags)
{
    if (RPanelView* panelView = GetActivePanelView())
        panelView->OnXSetCursor(point, flags);
}

// The base class handles the activation first, so its state is up to date before the panel view is
// told.
void RCorvaneView::OnXActivate(bool fActive)
{
    RStandaloneView::OnXActivate(fActive);
    if (RPanelView* panelView = GetActivePanelView())
        panelView->OnXActivate(fActive);
}

void RCorvaneView::OnXActivateApp(bool fActive)
{
    RView::OnXActivateApp(fActive);
    if (RPanelView* panelView = GetActivePanelView())
        panelView->OnXActivateApp(fActive);
}

void RCorvaneView::OnXSetKeyFocus()
{
    if (RPanelView* panelView = GetActivePanelView())
        panelView->OnXSetKeyFocus();
}

void RCorvaneView::OnXKillKeyFocus()
{
    if (RPanelView* panelView = GetActivePanelView())
        panelView->OnXKillKeyFocus();
}

// Component views are kept by the panel view, not by this window view. Without a panel the call
// does nothing.
void RCorvaneView::AddComponentView(RComponentView* view)
{
    if (RPanelView* panelView = GetActivePanelView())
        panelView->AddComponentView(view);
}

void RCorvaneView::RemoveComponentView(RComponentView* view)
{
    if (RPanelView* panelView = GetActivePanelView())
        panelView->RemoveComponentView(view);
}

// The panel view is asked first; a null answer means it does not know the name, and the base class
// gets its turn. The panel view can therefore take over a name the base class also handles.
std::unique_ptr<RAction> RCorvaneView::CreateScriptAction(const RMBCString& actionName, RScript& script)
{
    if (RPanelView* panelView = GetActivePanelView())
        if (std::unique_ptr<RAction> action = panelView->CreateScriptAction(actionName, script))
            return action;
    return RStandaloneView::CreateScriptAction(actionName, script);
}

RComponentView* RCorvaneView::GetHitComponentView(const RRealPoint& point, bool fSelectableOnly)
{
    RPanelView* panelView = GetActivePanelView();
    return panelView != nullptr ? panelView->GetHitComponentView(point, fSelectableOnly) : nullptr;
}

void RCorvaneView::RenderSelection(RDrawingSurface& surface, const R2dTransform& transform,
                                   const RIntRect& clip)
{
    // The panel view's selection replaces the base class's drawing; the two are not combined.
    if (RPanelView* panelView = GetActivePanelView())
        return panelView->RenderSelection(surface, transform, clip);
    RStandaloneView::RenderSelection(surface, transform, clip);
}

// Hands out the panel view's transform, so the desk tiles and the page are placed by the same
// mapping. The base transform counts only while there is no panel.
void RCorvaneView::GetViewTransform(R2dTransform& transform, bool fForPrinting) const
{
    if (RPanelView* panelView = GetActivePanelView())
        return panelView->GetViewTransform(transform, fForPrinting);
    RStandaloneView::GetViewTransform(transform, fForPrinting);
}

void RCorvaneView::GetViewTransform(R2dTransform& transform, const RDrawingSurface& surface,
                                    bool fForPrinting) const
{
    if (RPanelView* panelView = GetActivePanelView())
        return panelView->GetViewTransform(transform, surface, fForPrinting);
    RStandaloneView::GetViewTransform(transform, surface, fForPrinting);
}

// Chooses the view that takes a drop and, through local, the point in that view's coordinates.
// Without a panel it returns null and leaves local unset, so callers must look at the result
// first.
RView* RCorvaneView::GetLowestViewSupportingData(const COleDataObject& data, const RRealPoint& point,
                                                 RRealPoint& local)
{
    RPanelView* panelView = GetActivePanelView();
    if (panelView == nullptr)
        return nullptr;
    // Converted once, before the choice: both the panel view's answer and the deeper search work
    // from the panel's own coordinates.
    const RRealPoint converted = panelView->ConvertPointToLocalCoordinateSystem(point);
    // The program's own component data lands on the panel, never inside a
    // component of it; for any other data the panel view decides.
    if (data.IsDataAvailable(kComponentClipboardFormat))
    {
        local = converted;
        return panelView;
    }
    return panelView->GetLowestViewSupportingData(data, converted, local);
}

// Passes the point on as received, without the conversion GetLowestViewSupportingData does. False
// means no panel view was there or it refused the data.
bool RCorvaneView::DropComponentData(const std::vector<std::uint8_t>& data, const RRealPoint& point)
{
    RPanelView* panelView = GetActivePanelView();
    return panelView != nullptr && panelView->DropComponentData(data, point);
}

// The base class goes first, then the whole project is told rather than just the current panel's
// view.
void RCorvaneView::OnXDisplayChange()
{
    RStandaloneView::OnXDisplayChange();
    RCorvaneDocument* document = GetDocument();
    RProject* project = document != nullptr ? document->GetProject() : nullptr;
    if (project != nullptr)
        project->OnDisplayChange();
}

// The insertion point is where OnNewComponent puts the next component, so it is reset once the
// window's size has changed.
void RCorvaneView::OnXResize(const RRealSize& size)
{
    RStandaloneView::OnXResize(size);
    if (RPanelView* panelView = GetActivePanelView())
        panelView->ResetInsertionPoint();
}

// The panel works out the ranges, since it knows its own extent, while this view supplies the two
// bars and, through RViewScrolling, the window's size, resolution and component bounds. Without a
// panel view the bars stay as they are.
void RCorvaneView::UpdateScrollBars(EScrollUpdateReason reason)
{
    RPanel* panel = GetCurrentPanel();
    RPanelView* panelView = panel != nullptr ? panel->GetPanelView() : nullptr;
    if (panelView == nullptr)
        return;
    panel->UpdateScrollBars(GetHorizontalScrollBar(), GetVerticalScrollBar(),
                            RViewScrolling(*this, *panelView), reason);
    // Comes after the panel has set both bars, so whatever follows the scroll position sees the
    // final values.
    OnScrollBarsChanged();
}

RColor RCorvaneView::GetBackgroundColor() const
{
    // Taken from the system's workspace colour at each call, so a change of the user's colours
    // shows at the next drawing.
    return RColor(RSolidColor(GetSysColor(COLOR_APPWORKSPACE)));
}

// Paints from back to front: the desk, then the page with its components, then the selection. In
// another order the page would cover the selection marks or the desk would cover the page.
void RCorvaneView::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip)
{
    RPanel* panel = GetCurrentPanel();
    RPanelView* panelView = panel != nullptr ? panel->GetPanelView() : nullptr;
    if (panelView == nullptr)
        return RStandaloneView::Render(surface, transform, clip);
    // The transform is the panel view's (GetViewTransform answers it).
    RenderBackground(surface, transform, clip);
    // Printing ends here, so the selection drawn further down does not reach the paper.
    if (surface.IsPrinting())
        return panelView->RenderPanel(surface, transform, clip, nullptr);
    // The page, its components and the kind's guide frames, as the panel draws itself.
    panel->Render(surface, transform, clip);
    panelView->RenderSelection(surface, transform, clip);
}

// Gives RenderBackground a direct way to the base class's background; calling RenderBackground
// itself for this would recurse.
void RCorvaneView::RenderPlainBackground(RDrawingSurface& surface, const R2dTransform& transform,
                                         const RIntRect& clip)
{
    RStandaloneView::RenderBackground(surface, transform, clip);
}

void RCorvaneView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                                    const RIntRect& clip)
{
    // Paper gets no desk tiles, whatever the preference says.
    if (surface.IsPrinting())
        return RenderPlainBackground(surface, transform, clip);
    std::uint32_t tiled = 1; // a missing preference tiles
    RCorvaneUserPreferences().GetLongValue(RCorvaneUserPreferences::kDesktopImageTile, tiled);
    // Only the low byte of the stored value counts as the switch: 1 turns tiling on, while 256 has
    // a zero low byte and reads as off.
    if ((tiled & 0xFF) == 0)
        return RenderPlainBackground(surface, transform, clip);
    // Stays false on a refusal as well as on an exception, so both end in the plain background
    // below. That also paints over tiles drawn before a failure.
    bool drawn = false;
    try
    {
        drawn = RenderDesktopTiles(surface, transform, clip);
    }
    catch (...)
    {
        drawn = false; // the plain background stands in; the next drawing tries again
    }
    if (!drawn)
        RenderPlainBackground(surface, transform, clip);
}

// Covers the clip area with desk tiles lined up with the panel's corner. False tells the caller
// that nothing was drawn and a plain background is needed; a tile that cannot be built throws
// instead.
bool RCorvaneView::RenderDesktopTiles(RDrawingSurface& surface, const R2dTransform& transform,
                                      const RIntRect& clip)
{
    RPanel* panel = GetCurrentPanel();
    if (panel == nullptr)
        return false;
    if (!g_fDesktopTileBuilt)
        BuildDesktopTile();
    RScratchBitmapImage& tile = DesktopTile();
    const float w = float(tile.GetWidthInPixels());
    const float h = float(tile.GetHeightInPixels());
    // Written as a negated comparison so that a NaN is refused too. A zero size would divide by
    // zero in AlignDown and keep the loops below from advancing.
    if (!(w > 0) || !(h > 0))
        return false;
    const RRealRect third(panel->GetThirdRect());
    // The corner is taken through the transform into device pixels, so the tile pattern moves
    // along with the page when the view scrolls.
    const RRealPoint origin = RRealPoint(third.left, third.top) * transform;
    // A damaged transform can give infinities or NaN, which have no valid LONG value and would
    // leave the loops without usable bounds.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y))
        return false;
    // The grid through the panel's corner, from the last line at or before
    // the area's top-left: as far as the panel lies, only the tiles the area
    // touches are visited.
    const float x0 = AlignDown(origin.x, float(clip.left), w);
    // With the corner at 100, the clip top at 30 and tiles 64 high, -70 / 64 is floored to -2 and
    // the first row starts at -28. It reaches down to 36 and so covers the clip's top edge.
    const float y0 = AlignDown(origin.y, float(clip.top), h);
    const LONG tileWidth = LONG(w);
    const LONG tileHeight = LONG(h);
    // Steps in whole pixels from the rounded start, so each tile begins exactly where its
    // neighbour ends and no seams open up. Rounding cannot move the start past clip.top, because
    // that is itself a whole number.
    for (LONG top = RoundToLong(y0); top <= clip.bottom; top += tileHeight)
        for (LONG left = RoundToLong(x0); left <= clip.right; left += tileWidth)
        {
            const RIntRect place(left, top, left + tileWidth, top + tileHeight);
            // Skips tiles that fall outside the area, such as one starting exactly at its lower or
            // right limit, which the loops still visit because they run up to and including that
            // limit.
            if (place.IsIntersecting(clip))
                tile.Render(surface, place);
        }
    return true;
}

void RCorvaneView::InitialUpdate()
{
    RStandaloneView::InitialUpdate();
    // Set after the base class's own update, so a view starts at the top-left whatever positions
    // that update left behind.
    GetHorizontalScrollBar().SetPosition(0);
    GetVerticalScrollBar().SetPosition(0);
}

// Changes the zoom while keeping the panel point at the window's centre in place, or, when zooming
// in with something selected, bringing the selection to the centre. It notes the old centre, lets
// the base class zoom, then moves the scroll bars by the distance still missing. With
// fUpdateScrollBars false it neither scrolls nor repaints here.
void RCorvaneView::SetZoomLevel(float zoom, bool fUpdateScrollBars)
{
    RPanelView* panelView = GetActivePanelView();
    if (panelView == nullptr)
    {
        // Without a panel there is no point to hold still, so the base class's zoom and a new
        // button caption are enough.
        RStandaloneView::SetZoomLevel(zoom, fUpdateScrollBars);
        UpdateStatusBarLayout();
        return;
    }
    // Read once before the zoom and used for both centres, so the two are measured against the
    // same window size.
    const RIntSize viewport = GetViewportSize();
    // Maps the window's corners back to panel coordinates and returns the point midway between
    // them. It reads the transform anew at each call, so the same lambda gives the old centre
    // before the zoom and the new one after it. A transform that cannot be inverted gives a
    // default point.
    const auto visibleCentre = [&]
    {
        R2dTransform inverse = panelView->GetViewTransform();
        if (!inverse.Invert())
            return RRealPoint();
        const RRealPoint topLeft = RRealPoint(0, 0) * inverse;
        const RRealPoint bottomRight = RRealPoint(float(viewport.width), float(viewport.height)) * inverse;
        return RRealPoint((topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2);
    };
    // Must come before the base class call below, which changes the transform this point is
    // computed from.
    const RRealPoint oldCentre = visibleCentre();
    // Must also be worked out before the zoom changes. A change within the tolerance does not
    // count as zooming in, so it does not make the view jump to the selection.
    const bool fZoomIn = GetZoomLevel() < zoom && Differs(GetZoomLevel(), zoom);

    RStandaloneView::SetZoomLevel(zoom, fUpdateScrollBars);

    if (fUpdateScrollBars)
    {
        RScrollBar& horizontal = GetHorizontalScrollBar();
        RScrollBar& vertical = GetVerticalScrollBar();
        long hMin = 0, hMax = 0, hPage = 0, vMin = 0, vMax = 0, vPage = 0;
        // Read after the zoom, so these are the ranges for the new scale. Equal minimum and
        // maximum mean the bar has nothing to scroll.
        horizontal.GetValues(hMin, hMax, hPage);
        vertical.GetValues(vMin, vMax, vPage);
        // Each bar is read on its own: one without a range stays where it is.
        if (hMin != hMax || vMin != vMax)
        {
            RRealPoint centre = oldCentre;
            RCompositeSelection* selection = panelView->GetSelection();
            // Zooming in shows less of the page, so the selection takes the centre to stay in
            // sight. Zooming out keeps the old centre.
            if (fZoomIn && !selection->IsEmpty())
                centre = selection->GetBoundingRect().GetCenterPoint();
            // The panel point that should now be the visible centre, in
            // device pixels as the view shows it now.
            const RRealPoint now = visibleCentre();
            const R2dTransform transform = panelView->GetViewTransform();
            const RRealPoint to = centre * transform;
            const RRealPoint from = now * transform;
            // Both points are in device pixels, the unit the bar positions are moved by. If the
            // wanted centre now lies at x = 700 and the window's centre at 400, the shift is 300
            // and a bar at 50 goes to 350.
            const RRealPoint shift(to.x - from.x, to.y - from.y);
            if (hMin != hMax)
                horizontal.SetPosition(long(std::trunc(float(horizontal.GetPosition()) + shift.x)));
            if (vMin != vMax)
                vertical.SetPosition(long(std::trunc(float(vertical.GetPosition()) + shift.y)));
            // One call for both bars, made after the second has moved, so the view never follows a
            // half-finished scroll.
            OnScrollBarsChanged();
        }
        Invalidate(true);
    }
    // Comes last, so the status bar reads the zoom that is finally in force.
    UpdateStatusBarLayout();
}

// Finds how much page the window shows at zoom 1.0, the base for computing a fitting zoom. It sets
// the bare zoom value instead of calling SetZoomLevel, which would scroll and repaint, and puts
// the old value back before returning.
RRealRect RCorvaneView::MeasureViewableArea()
{
    const float saved = GetZoomLevel();
    SetZoomValue(1.0f);
    const RRealRect area = GetViewableArea();
    SetZoomValue(saved);
    return area;
}

// Zooms so that the whole rectangle, given in panel units, fits the window. The smaller of the two
// ratios decides; an empty rectangle or window leaves the zoom as it is.
void RCorvaneView::FitRect(const RRealRect& rect)
{
    const RRealRect viewable = MeasureViewableArea();
    // An area without width or height has no zoom that fits.
    if (!(viewable.Width() > 0) || !(viewable.Height() > 0) || !(rect.Width() > 0) || !(rect.Height() > 0))
        return;
    // Width is tried first, and height takes over if the result is too tall. For a viewable area
    // of 800 by 600 and a rectangle of 400 by 600, the width gives zoom 2; the height would then
    // be 1200, so the zoom becomes 600 / 600 = 1.
    float zoom = viewable.Width() / rect.Width();
    // The tolerance keeps the zoom from width when the height is over by mere rounding.
    if (rect.Height() * zoom > viewable.Height() && Differs(rect.Height() * zoom, viewable.Height()))
        zoom = viewable.Height() / rect.Height();
    SetZoomLevel(zoom, true);
}

void RCorvaneView::ZoomToFitPanel()
{
    RPanel* panel = GetCurrentPanel();
    // Measuring needs a view that is ready, so a call that comes too early changes nothing.
    if (!IsReady() || panel == nullptr)
        return;
    RRealRect rect(panel->GetThirdRect());
    // Widens the rectangle by a quarter inch on each side, so the page's edge does not touch the
    // window's border.
    rect = RRealRect(rect.left - kLogicalQuarterInch, rect.top - kLogicalQuarterInch,
                     rect.right + kLogicalQuarterInch, rect.bottom + kLogicalQuarterInch);
    FitRect(rect);
}

// Fits the page together with components that hang over its edges. Both sides of an axis grow by
// the same amount, so the page stays in the middle of the fitted area, and components lying inside
// the page do not shrink it.
void RCorvaneView::ZoomToFitComponents()
{
    RPanel* panel = GetCurrentPanel();
    RPanelView* panelView = panel != nullptr ? panel->GetPanelView() : nullptr;
    if (panelView == nullptr)
        return;
    const RRealRect p(panel->GetThirdRect());
    RRealRect b = ComponentBounds(panelView->GetRDocument());
    // Without components the bounds are empty and say nothing about the page. Using the page's own
    // rectangle makes every overhang zero, so just the margin is added.
    if (panelView->GetRDocument() == nullptr ||
        panelView->GetRDocument()->GetComponentCollection().Count() == 0)
        b = p;
    RRealRect r = p;
    // Each axis grows on both sides by its larger overhang.
    const float dL = p.left - b.left, dR = b.right - p.right;
    if (dL > dR && Differs(dL, dR))
    {
        // Needed because dL can be the larger one without any overhang. Components from 20 to 50
        // on a page from 0 to 100 give -20 and -50, and the page's own edges must stay.
        if (b.left < p.left && Differs(b.left, p.left))
        {
            r.left = b.left;
            r.right = p.right + dL;
        }
    }
    else if (b.right > p.right && Differs(b.right, p.right))
    {
        // The right side decides here: on a page from 0 to 100, components from 10 to 150 give dR
        // = 50 and a result from -50 to 150.
        r.right = b.right;
        r.left = p.left - dR;
    }
    // The same rule for the vertical axis, worked out on its own, so an overhang to the left does
    // not add height.
    const float dT = p.top - b.top, dB = b.bottom - p.bottom;
    if (dT > dB && Differs(dT, dB))
    {
        if (b.top < p.top && Differs(b.top, p.top))
        {
            r.top = b.top;
            r.bottom = p.bottom + dT;
        }
    }
    else if (b.bottom > p.bottom && Differs(b.bottom, p.bottom))
    {
        r.bottom = b.bottom;
        r.top = p.top - dB;
    }
    r = RRealRect(r.left - kLogicalQuarterInch, r.top - kLogicalQuarterInch, r.right + kLogicalQuarterInch,
                  r.bottom + kLogicalQuarterInch);
    FitRect(r);
}

// --- Fonts.

void RCorvaneView::SetFontName(const RMBCString& face)
{
    // The flag selects which argument ApplyFontSetting uses; the size of 0 is ignored.
    ApplyFontSetting(true, face, 0);
}

void RCorvaneView::SetFontSize(int size)
{
    ApplyFontSetting(false, RMBCString(), size);
}

// Lists the components a font change would reach. While a component is being edited it alone
// counts, and if it has no font settings the list stays empty instead of falling back to the
// selection.
std::vector<RComponentDocument*> RCorvaneView::GetFontSettingTargets() const
{
    std::vector<RComponentDocument*> targets;
    RPanelView* panelView = GetActivePanelView();
    if (panelView == nullptr)
        return targets;
    // A component qualifies by answering for the face setting, even when it is the size that is
    // about to change. The interface object made for the question is dropped at once.
    const auto supports = [](RComponentDocument* component)
    { return QueryInterface<RFontSettingsInterface>(component, GetInterfaceId(kFontFaceSettingId)) != nullptr; };
    if (RComponentDocument* active = panelView->GetActiveComponent())
    {
        if (supports(active))
            targets.push_back(active);
    }
    else
        for (RComponentDocument* component : panelView->GetSelection()->GetSelectedComponents())
            if (supports(component))
                targets.push_back(component);
    return targets;
}

namespace
{
std::optional<RFontSettings> MergeFontSettingsOf(const std::vector<RComponentDocument*>& targets)
{
    // An empty list has no first element to start the merge from, so no value is returned, which
    // callers read as nothing to set.
    if (targets.empty())
        return std::nullopt;
    RFontSettings merged =
        QueryInterface<RFontSettingsInterface>(targets.front(), kFontSettingsInterfaceId)->GetFontSettings();
    // Starts at 1 because the first target already seeded the result.
    for (std::size_t index = 1; index < targets.size(); ++index)
        merged.Merge(QueryInterface<RFontSettingsInterface>(targets[index], kFontSettingsInterfaceId)
                         ->GetFontSettings());
    return merged;
}
} // namespace

// Gathers targets exactly as ApplyFontSetting does, so the settings reported here belong to the
// components a change would reach.
std::optional<RFontSettings> RCorvaneView::GetMergedFontSettings() const
{
    return MergeFontSettingsOf(GetFontSettingTargets());
}

// Applies a face or a size to all targets as one undo step. It does nothing when there are no
// targets or when they all have the wanted value already.
void RCorvaneView::ApplyFontSetting(bool fFace, const RMBCString& face, int size)
{
    // Typing goes on in the text once the font box is left.
    if (RPanelView* panelView = GetActivePanelView())
        panelView->SetKeyFocus();
    // Collected once and used for both the comparison and the actions, so what was compared is
    // exactly what gets changed.
    const std::vector<RComponentDocument*> targets = GetFontSettingTargets();
    const std::optional<RFontSettings> found = MergeFontSettingsOf(targets);
    if (!found)
        return;
    const RFontSettings& merged = *found;
    // Skips an undo step that would change nothing. If the targets do not share one size,
    // sizeCommon is false and the size is applied even when merged.size happens to equal it.
    if (fFace ? merged.faceCommon && merged.face == face : merged.sizeCommon && merged.size == size)
        return;
    try
    {
        // Opens one group for all targets, so a single undo takes the change back everywhere. From
        // here on, each way out must end or cancel it.
        BeginMultiUndo();
        for (RComponentDocument* component : targets)
            SendAction(fFace ? std::make_unique<RFontSettingsAction>(component, face)
                             : std::make_unique<RFontSettingsAction>(component, size));
        // Closes the group with the undo and redo texts that fit the setting changed.
        fFace ? EndMultiUndo(15004, 15005) : EndMultiUndo(5546, 5547);
    }
    catch (YException code)
    {
        // Called from the font boxes: the user hears of it, nothing else does.
        CancelMultiUndo();
        // Reported after the group has been cancelled, so the document is out of the undo step
        // before the user sees a message.
        ReportException(code);
    }
    catch (...)
    {
        // Other exceptions are not reported here: the group is cancelled and the exception goes on
        // to the caller.
        CancelMultiUndo();
        throw;
    }
}

// --- Undo steps through the document.

void RCorvaneView::BeginMultiUndo()
{
    // Each begin must be matched by EndMultiUndo or CancelMultiUndo. Without a document all three
    // do nothing, so callers need no check of their own.
    if (RDocument* document = GetRDocument())
        document->BeginMultiUndo();
}

void RCorvaneView::EndMultiUndo(std::uint16_t undoStringId, std::uint16_t redoStringId)
{
    if (RDocument* document = GetRDocument())
        document->EndMultiUndo(undoStringId, redoStringId);
}

void RCorvaneView::CancelMultiUndo()
{
    if (RDocument* document = GetRDocument())
        document->CancelMultiUndo();
}

// Takes ownership of the action. Without a document the action is destroyed unused and the result
// is false.
bool RCorvaneView::SendAction(std::unique_ptr<RAction> action)
{
    RDocument* document = GetRDocument();
    return document != nullptr && document->SendAction(std::move(action));
}

// --- Components made by commands and browsers.

IComponentInfo* RCorvaneView::GetComponentInfo() const
{
    // The document itself serves as the component information that browsers and dialogs ask for;
    // null without a document of this program's class.
    return GetDocument();
}

// Null stands for no panel view. That nothing is selected is a separate case, which callers test
// with IsEmpty or Count.
RCompositeSelection* RCorvaneView::GetPanelSelection() const
{
    RPanelView* panelView = GetActivePanelView();
    return panelView != nullptr ? panelView->GetSelection() : nullptr;
}

// Null unless exactly one component is selected, so commands for one component cannot act on the
// first of several.
RComponentDocument* RCorvaneView::GetSingleSelection() const
{
    RCompositeSelection* selection = GetPanelSelection();
    return selection != nullptr && selection->Count() == 1 ? selection->GetSelectedComponents().front()
                                                           : nullptr;
}

RComponentDocument* RCorvaneView::GetSingleMaskableSelection() const
{
    RComponentDocument* component = GetSingleSelection();
    if (component == nullptr)
        return nullptr;
    // Either interface is enough: pictures answer the first, graphics the second. The objects
    // returned just prove support and are dropped at once.
    if (component->GetInterface(kImageInterfaceId) || component->GetInterface(kGraphicInterfaceId))
        return component;
    return nullptr;
}

// True when the single selected component has a picture that may be changed. An empty or multiple
// selection gives a null component, which QueryInterface turns into null and so into false.
bool RCorvaneView::CanEditImage() const
{
    RComponentDocument* component = GetSingleSelection();
    const std::unique_ptr<RImageInterface> image =
        QueryInterface<RImageInterface>(component, kImageInterfaceId);
    RImage* picture = image != nullptr ? image->GetImage() : nullptr;
    const auto* bitmap = dynamic_cast<const RBitmapImage*>(picture);
    // The restriction exists on bitmaps alone, so any other kind of picture passes and a bitmap
    // passes unless it is marked restricted.
    return picture != nullptr && (bitmap == nullptr || !bitmap->IsRestricted());
}

bool RCorvaneView::CanApplySoftEffect() const
{
    RCompositeSelection* selection = GetPanelSelection();
    // One suitable component is enough to allow the command, even if others in the selection
    // cannot take the effect.
    if (selection != nullptr)
        for (RComponentDocument* component : selection->GetSelectedComponents())
            if (component->GetComponentAttributes().IsShadowable(true)) // one flag for shadows and glows
                return true;
    return false;
}

bool RCorvaneView::CanApplyEdgeEffect() const
{
    RComponentDocument* component = GetSingleSelection();
    // Stricter than the test for shadows and glows: a single component, one that allows vignettes
    // and is not locked.
    return component != nullptr && component->GetComponentAttributes().IsVignetteable(true) &&
           !component->GetComponentAttributes().IsLocked();
}

// Accepts null so that a browser's result can be passed in directly; a cancelled browser then adds
// nothing. Takes ownership of the component, which is destroyed if there is no document to receive
// it.
void RCorvaneView::AddNewComponent(std::unique_ptr<RComponentDocument> component)
{
    if (component == nullptr)
        return;
    if (RCorvaneDocument* document = GetDocument())
        document->AddComponentAction(std::move(component), true);
}

void RCorvaneView::NewGraphicFromBrowser(int mode, int graphicType)
{
    // No component is passed, which makes the browser create a new graphic instead of editing one.
    AddNewComponent(RunGraphicsBrowser(nullptr, mode, graphicType, false));
}

// --- Edit dispatch.

std::unique_ptr<RComponentDocument> RCorvaneView::EditComponent(RComponentDocument* component,
                                                                EActivationMethod method,
                                                                const RRealPoint& point,
                                                                std::uint16_t& undoStringId)
{
    // Returns the component that should replace the edited one, or null for no replacement, which
    // covers a cancelled dialog as well as edits made in place.
    if (component == nullptr)
        return nullptr;
    const RMBCString& type = component->GetComponentType();
    // Two conditions lead to this program's editors: the type has a row in the table, and the
    // framework's editors have not been switched on by OnToggleFrameworkEditors.
    if (const YEditRoutine routine = FindEditRoutine(type); routine != nullptr && !m_fUseFrameworkEditors)
    {
        // Set before the routine runs and whatever it returns; the framework's path receives the
        // same variable to fill in itself.
        undoStringId = GetEditUndoStringId(type);
        return (this->*routine)(component, method, point, 0);
    }
    return RStandaloneView::EditComponent(component, method, point, undoStringId);
}

// Calls the base class by name, past the routine table. Going through EditComponent would find
// EditHeadline again and never end. The undo text id is not passed on to the caller.
std::unique_ptr<RComponentDocument>
RCorvaneView::EditInPlace(RComponentDocument* component, EActivationMethod method, const RRealPoint& point)
{
    std::uint16_t undoStringId = 0;
    return RStandaloneView::EditComponent(component, method, point, undoStringId);
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditGraphic(RComponentDocument* component,
                                                              EActivationMethod, const RRealPoint&,
                                                              std::uint32_t flags)
{
    // Type code 0 stands for no component; otherwise the code comes from the component's type.
    // Calls through EditComponent pass flags of 0, so the browser's flag is false there.
    const int type = component != nullptr ? GetGraphicTypeCode(component->GetComponentType()) : 0;
    return RunGraphicsBrowser(component, 0, type, (flags & 0xFF) != 0);
}

// Shared by new and edited graphics; a null component means a new one. Null comes back when the
// browser is cancelled or makes nothing.
std::unique_ptr<RComponentDocument> RCorvaneView::RunGraphicsBrowser(RComponentDocument* component, int mode,
                                                                     int graphicType, bool flag)
{
    RGrcBrowser browser(GetComponentInfo(), component, graphicType, flag, mode);
    if (browser.DoModal() != IDOK)
        return nullptr;
    // Shown after the dialog has closed, while the component is being made, and taken back when
    // the function returns.
    RWaitCursor wait;
    std::unique_ptr<RComponentDocument> made = browser.CreateComponent();
    // The new component belongs to the panel's document; the view's own document is used when no
    // panel is active.
    if (made != nullptr)
        made->SetParentDocument(GetActivePanelView() != nullptr ? GetActivePanelView()->GetRDocument()
                                                                : GetRDocument());
    return made;
}

std::unique_ptr<RComponentDocument>
RCorvaneView::EditBackdrop(RComponentDocument* component, EActivationMethod, const RRealPoint&, std::uint32_t)
{
    RPanel* panel = GetCurrentPanel();
    // Only these two types can be taken up by the backdrop browser as the thing being edited. For
    // any other type it starts as if for a new backdrop.
    RComponentDocument* edited =
        component != nullptr && (component->GetComponentType() == RMBCString("Backdrop") ||
                                 component->GetComponentType() == RMBCString("IKD Photo"))
            ? component
            : nullptr;
    // The panel's shape tells the browser which backdrops to deal with; 0 is passed when there is
    // no panel.
    RBackdropBrowserDlg browser(
        GetComponentInfo(), panel != nullptr ? std::uint16_t(panel->GetBackdropShape()) : std::uint16_t(0),
        edited);
    if (browser.DoModal() != IDOK)
        return nullptr;
    RWaitCursor wait;
    return browser.CreateComponent();
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditBorderComponent(RComponentDocument* component,
                                                                      EActivationMethod, const RRealPoint&,
                                                                      std::uint32_t)
{
    // Both border types share the routine, and the component's type selects the browser's mini
    // mode. A null component counts as a normal border.
    return EditBorder(component,
                      component != nullptr && component->GetComponentType() == RMBCString("MiniBorder"));
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditBorder(RComponentDocument* component, bool fMiniBorder)
{
    RBordersBrowser browser(GetComponentInfo(), component, fMiniBorder);
    if (browser.DoModal() != IDOK)
        return nullptr;
    RWaitCursor wait;
    return browser.CreateComponent();
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditLineComponent(RComponentDocument* component,
                                                                    EActivationMethod, const RRealPoint&,
                                                                    std::uint32_t)
{
    // As with borders, the component's type decides, and a null component counts as a horizontal
    // line.
    return EditLine(component,
                    component != nullptr && component->GetComponentType() == RMBCString("VerticalLine"));
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditLine(RComponentDocument* component, bool fVertical)
{
    RLinesBrowser browser(GetComponentInfo(), component, fVertical);
    if (browser.DoModal() != IDOK)
        return nullptr;
    RWaitCursor wait;
    return browser.CreateComponent();
}

std::unique_ptr<RComponentDocument>
RCorvaneView::EditHeadline(RComponentDocument* component, EActivationMethod, const RRealPoint&, std::uint32_t)
{
    // In-place editing needs an existing headline and the ticked menu item. Without either, the
    // dialog editor opens.
    if (component != nullptr && IsMenuItemChecked(kEditHeadlinesInPlaceCommand))
        return EditInPlace(component, kActivateByCreation, RRealPoint(0, 0));
    return RunHeadlineEditor(component);
}

// Opens the tabbed or the plain editor, depending on a menu tick read at each call, so a changed
// choice applies from the next headline on.
std::unique_ptr<RComponentDocument> RCorvaneView::RunHeadlineEditor(RComponentDocument* component)
{
    std::unique_ptr<RComponentDocument> headline;
    if (IsMenuItemChecked(kEditHeadlinesOnTabsCommand))
        headline = RunHeadlineEditor<RHeadlineTabbedDlg>(component);
    else
        headline = RunHeadlineEditor<RHeadlineDlg>(component);
    if (headline == nullptr)
        return nullptr;
    // The editor makes a fresh component, so an edited headline must be given its old attributes
    // again or it would lose them. A new one gets the defaults for the type the editor actually
    // made.
    headline->SetComponentAttributes(
        component != nullptr ? component->GetComponentAttributes()
                             : RCorvaneDocument::GetDefaultComponentAttributes(headline->GetComponentType()));
    return headline;
}

// The steps common to both editors. An editor class needs a constructor taking the component,
// DoModal and CreateComponent taking the document.
template <class TEditor>
std::unique_ptr<RComponentDocument> RCorvaneView::RunHeadlineEditor(RComponentDocument* component)
{
    TEditor editor(component);
    if (editor.DoModal() != IDOK)
        return nullptr;
    RWaitCursor wait;
    return editor.CreateComponent(GetRDocument());
}

std::unique_ptr<RComponentDocument>
RCorvaneView::ImportImage(RComponentDocument* component, EActivationMethod, const RRealPoint&, std::uint32_t)
{
    // Any failure while importing counts as a cancelled dialog: the caller gets null and changes
    // nothing.
    try
    {
        RImportImageDialog dialog(GetDocument(), component);
        return dialog.DoModal(AfxGetMainWnd());
    }
    catch (...)
    {
        return nullptr;
    }
}

// Edits the day under the point in a dialog. The first activation merely makes the calendar
// active; later ones open the dialog. It returns null in every case, because the result is written
// into the calendar itself and there is no replacement component.
template <class TDialog>
std::unique_ptr<RComponentDocument> RCorvaneView::EditCalendarDay(RComponentDocument* component,
                                                                  EActivationMethod,
                                                                  const RRealPoint& point, bool fMonthly)
{
    RPanelView* panelView = GetActivePanelView();
    // The first activation edits the calendar in place; a day's dialog
    // opens once the calendar is the component being edited.
    const int activation =
        panelView != nullptr && panelView->GetActiveComponent() == component ? kCalendarActivationEditing : 0;
    if (activation != kCalendarActivationEditing)
    {
        // In-place editing of a calendar is its days answering clicks: the
        // framework's own editing makes nothing of a calendar, so the view
        // makes it the active component itself.
        if (panelView != nullptr)
            panelView->ActivateComponent(component);
        return nullptr;
    }
    std::unique_ptr<RCalendarCellInterface> calendar =
        QueryInterface<RCalendarCellInterface>(component, kCalendarCellInterfaceId);
    if (calendar == nullptr)
        return nullptr;
    // The frame's transform leads from component to panel, so it is inverted to bring the point
    // into the calendar's own coordinates. If it cannot be inverted, the point is used as it came.
    R2dTransform toComponent = component->GetFrame().m_Transform;
    const RRealPoint local = toComponent.Invert() ? point * toComponent : point;
    int day = 0;
    // HitTest also fills in day. A hit on anything but a day cell ends here without a dialog, so
    // day is used below only for a real cell.
    if (calendar->HitTest(local, day) != kCalendarHitDayCell)
        return nullptr;

    TDialog dialog(nullptr);
    // The dialog works on this copy, so cancelling leaves the stored day untouched. A day without
    // stored contents starts from an empty one.
    auto contents = std::make_unique<RCellContents>();
    if (const RCellContents* stored = calendar->GetCellContents(day))
        *contents = *stored;
    // Set after the copy above, which would overwrite it, and needed for a day that had nothing
    // stored.
    contents->dayIndex = day;
    const std::unique_ptr<RCalendarQuery> query = calendar->CreateQuery();
    const RRealSize size = component->GetSize();
    // The dialog gets plain pointers while this function keeps ownership of contents and query;
    // both are read again after the dialog closes.
    dialog.SetCellContents(contents.get());
    dialog.SetQuery(query.get());
    // The calendar's size in whole units, so the dialog can relate what it shows to the real
    // component.
    dialog.SetReferenceSize(RIntSize(RoundToLong(size.width), RoundToLong(size.height)));
    dialog.SetComponentInfo(GetComponentInfo());
    if (RCorvaneDocument* document = GetDocument())
        dialog.SetFontSizeInfo(document->GetFontSizeInfo());
    if (dialog.DoModal() != IDOK)
        return nullptr;
    // In the monthly dialog the mark is kept in the query, not in the contents, so it is carried
    // over here before storing. The else branch matters: a mark the user removed would otherwise
    // survive from the copied contents.
    if (fMonthly)
    {
        if (query != nullptr && query->IsFlagSet(day, kCellMarkedFlag))
            contents->flags |= kCellMarkedFlag;
        else
            contents->flags &= ~kCellMarkedFlag;
    }
    // Ownership passes to the calendar, so contents must not be used after this line.
    calendar->SetCellContents(day, std::move(contents));
    // The day changed in place, outside the undo history: the document must
    // still know it has changes to save.
    if (RCorvaneDocument* document = GetDocument())
        document->SetModifiedFlag(TRUE);
    // The component has no views of its own: the panel shows it.
    panelView->Invalidate(false);
    return nullptr;
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditDailyCalendarDay(RComponentDocument* component,
                                                                       EActivationMethod method,
                                                                       const RRealPoint& point, std::uint32_t)
{
    // The last argument switches the carrying over of the day's mark, which only the monthly
    // calendar uses.
    return EditCalendarDay<REditDailyDayDialog>(component, method, point, false);
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditWeeklyCalendarDay(RComponentDocument* component,
                                                                        EActivationMethod method,
                                                                        const RRealPoint& point,
                                                                        std::uint32_t)
{
    return EditCalendarDay<REditWeeklyDayDialog>(component, method, point, false);
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditMonthlyCalendarDay(RComponentDocument* component,
                                                                         EActivationMethod method,
                                                                         const RRealPoint& point,
                                                                         std::uint32_t)
{
    return EditCalendarDay<REditMonthlyDayDialog>(component, method, point, true);
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditFrameComponent(RComponentDocument* component,
                                                                     EActivationMethod, const RRealPoint&,
                                                                     std::uint32_t)
{
    // The activation and point play no part, as the browser always works on the whole component.
    return EditFrame(component);
}

std::unique_ptr<RComponentDocument> RCorvaneView::EditFrame(RComponentDocument* component)
{
    RFrameBrowserDlg browser(GetComponentInfo(), component);
    if (browser.DoModal() != IDOK)
        return nullptr;
    RWaitCursor wait;
    return browser.CreateComponent();
}

// --- Effects.

void RCorvaneView::ApplyEdgeEffect(int kind, const RSoftVignetteSettings& vignette,
                                   const REdgeOutlineSettings& outline,
                                   std::shared_ptr<const RBitmapImage> mask, std::uint32_t maskId)
{
    // Choosing no effect means removing whatever is there, so it is sent on before the range check
    // below, which would refuse it.
    if (kind == kEdgeEffectNone)
        return RemoveEdgeEffect();
    // Acts on the whole selection. A kind outside the range from vignette to full mask is ignored,
    // because the last branch below would otherwise store it as a mask kind.
    RCompositeSelection* selection = GetPanelSelection();
    if (selection == nullptr || selection->IsEmpty() || kind < kEdgeEffectVignette ||
        kind > kEdgeEffectFullMask)
        return;
    // A mask that could not be read from its collection leaves the old
    // effects as they are, rather than trading them for an empty mask.
    if ((kind == kEdgeEffectEdgeMask || kind == kEdgeEffectFullMask) && (mask == nullptr || mask->IsEmpty()))
        return;
    // The old effects go in the same undo step as the new one, so one undo
    // brings every component's old effects back.
    try
    {
        // Clears the effects of the other kinds first, then sets the new one. An outline, for
        // example, sends an empty vignette, an empty special edge and then the outline; every kind
        // comes to three actions.
        BeginMultiUndo();
        if (kind != kEdgeEffectVignette)
            SendAction(
                std::make_unique<RComponentVignetteSelectionAction>(selection, RSoftVignetteSettings()));
        if (kind != kEdgeEffectOutline)
            SendAction(
                std::make_unique<RComponentEdgeOutlineSelectionAction>(selection, REdgeOutlineSettings()));
        // Only for the kinds without a mask. A mask kind sets the special edge itself below, which
        // replaces the old one.
        if (kind == kEdgeEffectVignette || kind == kEdgeEffectOutline)
            SendAction(std::make_unique<RComponentSpecialEdgeAction>(selection, RSpecialEdgeSettings()));
        if (kind == kEdgeEffectVignette)
            SendAction(std::make_unique<RComponentVignetteSelectionAction>(selection, vignette));
        else if (kind == kEdgeEffectOutline)
            SendAction(std::make_unique<RComponentEdgeOutlineSelectionAction>(selection, outline));
        else
            SendAction(std::make_unique<RComponentSpecialEdgeAction>(
                selection, RSpecialEdgeSettings{std::move(mask), maskId, std::uint32_t(kind), 0}));
        EndMultiUndo(kUndoEffectStringId, kRedoEffectStringId);
    }
    catch (...)
    {
        // Closes the open undo group before the exception goes on, so later actions do not end up
        // in it.
        CancelMultiUndo();
        throw;
    }
    Invalidate(true);
}

// Default-constructed settings stand for no effect. All three kinds are cleared without asking
// which one is present, in one undo step.
void RCorvaneView::RemoveEdgeEffect()
{
    RCompositeSelection* selection = GetPanelSelection();
    if (selection == nullptr || selection->IsEmpty())
        return;
    try
    {
        BeginMultiUndo();
        SendAction(std::make_unique<RComponentVignetteSelectionAction>(selection, RSoftVignetteSettings()));
        SendAction(std::make_unique<RComponentEdgeOutlineSelectionAction>(selection, REdgeOutlineSettings()));
        SendAction(std::make_unique<RComponentSpecialEdgeAction>(selection, RSpecialEdgeSettings()));
        EndMultiUndo(kUndoEffectStringId, kRedoEffectStringId);
    }
    catch (...)
    {
        CancelMultiUndo();
        throw;
    }
    Invalidate(true);
}

// Uses the pixels of an imported picture as the mask of the one selected component. It sets only
// the special edge; a vignette or outline already there stays.
void RCorvaneView::ApplyImageMask(RComponentDocument* picture)
{
    RCompositeSelection* selection = GetPanelSelection();
    if (picture == nullptr || selection == nullptr || GetSingleMaskableSelection() == nullptr)
        return;
    const std::unique_ptr<RImageInterface> image =
        QueryInterface<RImageInterface>(picture, kImageInterfaceId);
    auto* bitmap = image != nullptr ? dynamic_cast<RBitmapImage*>(image->GetImage()) : nullptr;
    if (bitmap == nullptr || bitmap->IsEmpty())
        return; // only a bitmap's pixels can mask
    // The mask is a copy of its own, because the imported picture is deleted as soon as
    // OnApplyImageMask returns.
    auto mask = std::make_shared<RBitmapImage>(*bitmap);
    // A single action is an undo step by itself, so no group is opened here.
    SendAction(std::make_unique<RComponentSpecialEdgeAction>(
        selection, RSpecialEdgeSettings{std::move(mask), kMaskFromPictureId, kSpecialEdgeFromPicture, 0}));
    Invalidate(true);
}

// --- Command handlers.

void RCorvaneView::OnFitToWindowCommand()
{
    RStandaloneView::OnFitToWindow();
    // Fitting changes the zoom, and with it the scroll positions, so the view is moved to the
    // origin afterwards.
    ScrollTo(0, 0);
}

void RCorvaneView::OnNewComponent(YCommandId id)
{
    RCorvaneDocument* document = GetDocument();
    RPanelView* panelView = GetActivePanelView();
    RComponentManager* manager = RComponentManager::GetComponentManager();
    // The command id alone names the type, which is how a whole range of commands can share this
    // handler.
    const RMBCString& type = CommandToComponentType(id);
    // The command runs only while its item is enabled; a stray one changes
    // nothing.
    if (document == nullptr || panelView == nullptr || manager == nullptr ||
        !document->CanInsertComponent(type) || !manager->IsComponentAvailable(type))
        return;
    const RRealSize size = document->GetDefaultObjectSize(type);
    // Depends on the size of the component about to be placed, so the default size is fetched
    // first.
    const RRealPoint at = panelView->GetInsertionPoint(size);
    RRealVectorRect frame(RRealRect(at.x, at.y, at.x + size.width, at.y + size.height));
    // Moves the frame back by half its size, so the insertion point becomes its centre instead of
    // its corner. A component of 200 by 100 is shifted by -100 and -50. The bounding rectangle
    // must then be updated, or it would still describe the place before the move.
    frame.m_Transform.PostTranslate(-size.width / 2, -size.height / 2);
    frame.UpdateBoundingRect();
    std::unique_ptr<RComponentDocument> component =
        manager->CreateNewComponent(type, panelView->GetRDocument(), panelView,
                                    RCorvaneDocument::GetDefaultComponentAttributes(type), frame, 0);
    if (component == nullptr)
        return;
    // Adding goes through an action, so it can be undone, with a text chosen for the type. The
    // action takes over the component.
    SendAction(std::make_unique<RNewComponentAction>(std::move(component), panelView->GetRDocument(),
                                                     panelView->GetSelection(),
                                                     GetNewComponentUndoStringId(type)));
}

void RCorvaneView::OnNewGraphic()
{
    NewGraphicFromBrowser(0, 0);
}

// Differs from OnNewGraphic in the browser's mode alone: 2 instead of 0.
void RCorvaneView::OnImportGraphic()
{
    NewGraphicFromBrowser(2, 0);
}

void RCorvaneView::OnNewGraphicType3()
{
    NewGraphicFromBrowser(0, 3);
}

void RCorvaneView::OnNewGraphicOfType(YCommandId id)
{
    // Turns the command into a component type and that into the type code the browser expects, so
    // one handler serves the whole range.
    NewGraphicFromBrowser(0, GetGraphicTypeCode(CommandToComponentType(id)));
}

void RCorvaneView::OnNewLine()
{
    // Asks for a horizontal line; a null result from a cancelled browser is dropped by
    // AddNewComponent.
    AddNewComponent(EditLine(nullptr, false));
}

void RCorvaneView::OnNewPhotoFrame()
{
    AddNewComponent(EditFrame(nullptr));
}

void RCorvaneView::OnNewHeadline()
{
    // A new headline always opens the editor, whatever the in-place item says.
    AddNewComponent(RunHeadlineEditor(nullptr));
}

void RCorvaneView::OnNewHeadlineFromDialog()
{
    OnNewHeadline();
}

// Takes effect in EditComponent from the next edit on; editors that are already open are not
// affected.
void RCorvaneView::OnToggleFrameworkEditors()
{
    m_fUseFrameworkEditors = !m_fUseFrameworkEditors;
}

// Opens the same editor as the page commands, on its first page.
void RCorvaneView::OnReplaceImage()
{
    OnEditImagePage(0);
}

void RCorvaneView::OnEditImagePage(int page)
{
    RComponentDocument* component = GetSingleSelection();
    // Repeats the updater's test, so a command that arrives while its item is disabled does
    // nothing.
    if (component == nullptr || !CanEditImage())
        return;
    std::unique_ptr<RComponentDocument> edited;
    {
        // The inner block ends the editor's life before the action is sent. The edited component
        // is detached first, so it outlives the dialog.
        RTabbedEditImage editor(component, page, nullptr);
        if (editor.DoModal() != IDOK)
            return;
        RWaitCursor wait;
        edited = editor.DetachComponent();
    }
    if (edited == nullptr)
        return;
    // The wait cursor above ended with its block, so another covers the replacement itself.
    RWaitCursor wait;
    // Replaces the component through an action that is given both the old and the edited one, so
    // the exchange is a single undo step.
    SendAction(std::make_unique<RReplaceImageAction>(GetPanelSelection(), component, std::move(edited),
                                                     kUndoImageStringId));
}

void RCorvaneView::OnShadow()
{
    RCompositeSelection* selection = GetPanelSelection();
    if (selection == nullptr || !CanApplySoftEffect())
        return;
    // The same dialog serves shadows and glows; true selects shadows, false in OnGlow selects
    // glows.
    RShadowGlowDlg dialog(selection, true, nullptr);
    RSoftShadowSettings settings;
    // Two conditions must hold: the dialog was accepted and it has settings to give. Otherwise no
    // action is sent and the undo history stays unchanged.
    if (dialog.DoModal() == IDOK && dialog.GetShadowSettings(settings))
        SendAction(std::make_unique<RComponentShadowSelectionAction>(selection, settings));
}

void RCorvaneView::OnGlow()
{
    RCompositeSelection* selection = GetPanelSelection();
    if (selection == nullptr || !CanApplySoftEffect())
        return;
    RShadowGlowDlg dialog(selection, false, nullptr);
    RSoftGlowSettings settings;
    if (dialog.DoModal() == IDOK && dialog.GetGlowSettings(settings))
        SendAction(std::make_unique<RComponentGlowSelectionAction>(selection, settings));
}

void RCorvaneView::OnEdgeEffects()
{
    RCompositeSelection* selection = GetPanelSelection();
    if (selection == nullptr || !CanApplyEdgeEffect())
        return;
    REdgeEffectsDlg dialog(selection, GetComponentInfo(), nullptr);
    int kind = kEdgeEffectNone;
    // Accepting the dialog is not enough; an effect must also have been chosen, so OK without a
    // choice leaves the component alone.
    if (dialog.DoModal() != IDOK || !dialog.GetChosenEffect(kind))
        return;
    std::shared_ptr<const RBitmapImage> mask;
    // The mask picture is made for the two mask kinds alone. If that fails, ApplyEdgeEffect sees
    // the empty mask and keeps the old effects.
    if (kind == kEdgeEffectEdgeMask || kind == kEdgeEffectFullMask)
        mask = dialog.CreateMaskImage();
    ApplyEdgeEffect(kind, dialog.GetVignetteSettings(), dialog.GetEdgeOutlineSettings(), std::move(mask),
                    dialog.GetSelectedMaskId());
}

void RCorvaneView::OnApplyImageMask()
{
    // Tested before the import dialog opens, so the user is not asked for a picture that could not
    // be used.
    if (GetSingleMaskableSelection() == nullptr)
        return;
    // The import serves just to get a picture: the component is never added to the document and is
    // deleted when this function ends. A cancelled import gives null, which ApplyImageMask
    // ignores.
    const std::unique_ptr<RComponentDocument> picture =
        ImportImage(nullptr, kActivateByCreation, RRealPoint(), 0);
    ApplyImageMask(picture.get());
}

void RCorvaneView::OnRemoveImageMask()
{
    if (GetSingleMaskableSelection() == nullptr)
        return;
    // An empty special edge also removes an edge or full mask set through OnEdgeEffects, since
    // both are stored by the same action.
    SendAction(std::make_unique<RComponentSpecialEdgeAction>(GetPanelSelection(), RSpecialEdgeSettings()));
    Invalidate(true);
}

void RCorvaneView::OnToggleBannerHeadlineSelectable()
{
    // Only a banner panel has this setting; for every other panel, or none, the cast gives null
    // and the command does nothing.
    if (auto* banner = dynamic_cast<RBannerPanel*>(GetCurrentPanel()))
        banner->ToggleHeadlineSelectable();
}

void RCorvaneView::OnChangeProjectType(YCommandId id)
{
    RCorvaneDocument* document = GetDocument();
    if (RProject* project = document != nullptr ? document->GetProject() : nullptr)
        project->ChangeProjectType(EProjType(GetProjectTypeForCommand(id)));
}

void RCorvaneView::OnChangePaperSize(YCommandId id)
{
    RCorvaneDocument* document = GetDocument();
    // A negative result means the command has no paper size, and the project is then left as it
    // is.
    const std::int32_t paper = GetPaperSizeForCommand(id);
    if (RProject* project = document != nullptr ? document->GetProject() : nullptr;
        project != nullptr && paper >= 0)
        project->ChangePaperSize(paper);
}

// --- Updaters.

void RCorvaneView::OnUpdateAlwaysEnabled(RCommandUI& ui)
{
    ui.Enable();
}

void RCorvaneView::OnUpdateNewComponent(RCommandUI& ui)
{
    // Asks the same questions as OnNewComponent: the document accepts the type and the type is
    // available. The checks must stay in step, or an enabled item would do nothing.
    const RMBCString& type = CommandToComponentType(ui.GetCommandId());
    RCorvaneDocument* document = GetDocument();
    document != nullptr && document->CanInsertComponent(type) && IsComponentAvailable(type) ? ui.Enable()
                                                                                            : ui.Disable();
}

void RCorvaneView::OnUpdateNewGraphic(RCommandUI& ui)
{
    // The square graphic's availability stands for graphics of every kind, because the browser
    // opens without a fixed type.
    IsComponentAvailable(RMBCString("SquareGraphic")) ? ui.Enable() : ui.Disable();
}

void RCorvaneView::OnUpdateImportGraphic(RCommandUI& ui)
{
    IsComponentAvailable(RMBCString("Image")) ? ui.Enable() : ui.Disable();
}

void RCorvaneView::OnUpdateEditComponent(RCommandUI& ui)
{
    // Starts from the general label, which stays when nothing is selected, several components are,
    // or the one selected cannot be edited.
    RMBCString text = RResourceManager::GetResourceManager().GetResourceString(kEditComponentTextId);
    bool enabled = false;
    if (RComponentDocument* component = GetSingleSelection();
        component != nullptr && component->GetComponentAttributes().IsEditable())
        if (const RComponentCommandInfo* row = FindComponentCommandInfo(component->GetComponentType());
            row != nullptr && row->editCommandTextId != 0)
        {
            text = RResourceManager::GetResourceManager().GetResourceString(row->editCommandTextId);
            enabled = true;
        }
    enabled ? ui.Enable() : ui.Disable();
    // Set on every update, disabled or not, so the label of an earlier selection does not linger.
    ui.SetText(text);
}

void RCorvaneView::OnUpdateToggleFrameworkEditors(RCommandUI& ui)
{
    ui.SetCheck(m_fUseFrameworkEditors);
}

void RCorvaneView::OnUpdateImageCommand(RCommandUI& ui)
{
    // Shared by the replace command and all image page commands, which run through OnEditImagePage
    // and its same test.
    CanEditImage() ? ui.Enable() : ui.Disable();
}

void RCorvaneView::OnUpdateShadow(RCommandUI& ui)
{
    CanApplySoftEffect() ? ui.Enable() : ui.Disable();
}

void RCorvaneView::OnUpdateGlow(RCommandUI& ui)
{
    CanApplySoftEffect() ? ui.Enable() : ui.Disable();
}

void RCorvaneView::OnUpdateEdgeEffects(RCommandUI& ui)
{
    CanApplyEdgeEffect() ? ui.Enable() : ui.Disable();
}

void RCorvaneView::OnUpdateImageMask(RCommandUI& ui)
{
    // A mask command that would do nothing does not look enabled.
    GetSingleMaskableSelection() != nullptr ? ui.Enable() : ui.Disable();
}

void RCorvaneView::OnUpdateBannerHeadlineSelectable(RCommandUI& ui)
{
    const auto* banner = dynamic_cast<const RBannerPanel*>(GetCurrentPanel());
    // Without a banner panel there is no state to show, so the item is disabled and its tick is
    // not touched.
    if (banner == nullptr)
    {
        ui.Disable();
        return;
    }
    ui.SetCheck(banner->IsHeadlineSelectable());
    ui.Enable();
}

// The fit command and the edit command's label are the window's; they come
// before the route, since the panel view's map would take them otherwise.
const RCorvaneView::YCommandMap RCorvaneView::m_CommandMap{
    YCommandMap::HandleCommand(kFitCommand, &RCorvaneView::OnFitToWindowCommand),
    YCommandMap::UpdateCommand(kEditCommand, &RCorvaneView::OnUpdateEditComponent),
    YCommandMap::RouteFunction(&RCorvaneView::RoutedPanelView),
    YCommandMap::HandleAndUpdateCommandRange(8959, 8965, &RCorvaneView::OnNewComponent,
                                             &RCorvaneView::OnUpdateNewComponent),
    YCommandMap::HandleAndUpdateCommand(8700, &RCorvaneView::OnNewGraphic, &RCorvaneView::OnUpdateNewGraphic),
    YCommandMap::HandleAndUpdateCommand(8701, &RCorvaneView::OnImportGraphic,
                                        &RCorvaneView::OnUpdateImportGraphic),
    YCommandMap::HandleAndUpdateCommand(8702, &RCorvaneView::OnIgnoreCommand,
                                        &RCorvaneView::OnUpdateAlwaysEnabled),
    YCommandMap::HandleAndUpdateCommandRange(8371, 8374, &RCorvaneView::OnNewGraphicOfType,
                                             &RCorvaneView::OnUpdateNewComponent),
    YCommandMap::HandleAndUpdateCommand(8388, &RCorvaneView::OnImportGraphic,
                                        &RCorvaneView::OnUpdateNewComponent),
    YCommandMap::HandleAndUpdateCommand(8395, &RCorvaneView::OnNewGraphicType3,
                                        &RCorvaneView::OnUpdateNewComponent),
    YCommandMap::HandleAndUpdateCommand(8384, &RCorvaneView::OnNewLine, &RCorvaneView::OnUpdateNewComponent),
    YCommandMap::HandleAndUpdateCommand(8390, &RCorvaneView::OnNewPhotoFrame,
                                        &RCorvaneView::OnUpdateAlwaysEnabled),
    YCommandMap::HandleAndUpdateCommand(8967, &RCorvaneView::OnToggleFrameworkEditors,
                                        &RCorvaneView::OnUpdateToggleFrameworkEditors),
    YCommandMap::HandleAndUpdateCommand(8386, &RCorvaneView::OnImportGraphic,
                                        &RCorvaneView::OnUpdateImportGraphic),
    YCommandMap::HandleAndUpdateCommand(8450, &RCorvaneView::OnReplaceImage,
                                        &RCorvaneView::OnUpdateImageCommand),
    YCommandMap::HandleAndUpdateCommand(8454, &RCorvaneView::OnShadow, &RCorvaneView::OnUpdateShadow),
    YCommandMap::HandleAndUpdateCommand(8456, &RCorvaneView::OnGlow, &RCorvaneView::OnUpdateGlow),
    YCommandMap::HandleAndUpdateCommand(8458, &RCorvaneView::OnEdgeEffects,
                                        &RCorvaneView::OnUpdateEdgeEffects),
    YCommandMap::HandleAndUpdateCommand(8460, &RCorvaneView::OnEditImagePage0,
                                        &RCorvaneView::OnUpdateImageCommand),
    YCommandMap::HandleAndUpdateCommand(8462, &RCorvaneView::OnEditImagePage1,
                                        &RCorvaneView::OnUpdateImageCommand),
    YCommandMap::HandleAndUpdateCommand(8464, &RCorvaneView::OnEditImagePage2,
                                        &RCorvaneView::OnUpdateImageCommand),
    YCommandMap::HandleAndUpdateCommand(8466, &RCorvaneView::OnEditImagePage3,
                                        &RCorvaneView::OnUpdateImageCommand),
    YCommandMap::HandleAndUpdateCommand(8468, &RCorvaneView::OnEditImagePage4,
                                        &RCorvaneView::OnUpdateImageCommand),
    YCommandMap::HandleAndUpdateCommand(8351, &RCorvaneView::OnNewHeadline,
                                        &RCorvaneView::OnUpdateNewComponent),
    YCommandMap::HandleAndUpdateCommand(40288, &RCorvaneView::OnNewHeadlineFromDialog,
                                        &RCorvaneView::OnUpdateNewComponent),
    YCommandMap::HandleAndUpdateCommand(40289, &RCorvaneView::OnToggleBannerHeadlineSelectable,
                                        &RCorvaneView::OnUpdateBannerHeadlineSelectable),
    YCommandMap::HandleAndUpdateCommandRange(8350, 8369, &RCorvaneView::OnNewComponent,
                                             &RCorvaneView::OnUpdateNewComponent),
    YCommandMap::HandleAndUpdateCommandRange(kFirstProjectTypeCommand, kLastProjectTypeCommand,
                                             &RCorvaneView::OnChangeProjectType,
                                             &RCorvaneView::OnUpdateAlwaysEnabled),
    YCommandMap::HandleAndUpdateCommandRange(kFirstPaperSizeCommand, kLastPaperSizeCommand,
                                             &RCorvaneView::OnChangePaperSize,
                                             &RCorvaneView::OnUpdateAlwaysEnabled),
    YCommandMap::HandleAndUpdateCommand(8972, &RCorvaneView::OnApplyImageMask,
                                        &RCorvaneView::OnUpdateImageMask),
    YCommandMap::HandleAndUpdateCommand(8973, &RCorvaneView::OnRemoveImageMask,
                                        &RCorvaneView::OnUpdateImageMask),
};
