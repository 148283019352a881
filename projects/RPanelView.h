// The pane view that holds, edits and renders the components of one panel:
// it places the panel in the editing window, fits the border and backdrop
// that join it, and decides when a panel prints through one offscreen
// bitmap of the whole panel area instead of component by component.
#pragma once

#include "app/RSheetLayout.h"
#include "framework/views/RPaneView.h"

#include <cstdint>
#include <memory>

class RPanel;
class RPopupMenu;
class RPrinterStatus;
class RProject;

// While one is open for a project, what its panels work out once is kept
// for all of them (a print run's full-panel bitmap decision, the stored
// preferences the views made for it read); scopes of one kind nest.
template <class Kept>
class RProjectScope
{
public:
    explicit RProjectScope(const RProject* project);
    ~RProjectScope();
    RProjectScope(const RProjectScope&) = delete;
    RProjectScope& operator=(const RProjectScope&) = delete;

private:
    const RProject* m_pProject;
};

struct RFullPanelBitmapDecision;
struct RViewPreferences;
using RFullPanelBitmapRun = RProjectScope<RFullPanelBitmapDecision>;
using RPanelPreferencesRead = RProjectScope<RViewPreferences>;

class RPanelView : public RPaneView
{
public:
    // Unique ids of the components the panel itself looks after.
    static constexpr std::uint32_t kBorderUniqueId = 1000;
    static constexpr std::uint32_t kBackdropUniqueId = 2000;
    static constexpr std::uint32_t kBannerHeadlineUniqueId = 3000;
    // The full-panel bitmap's resolution, per axis.
    static constexpr int kBitmapDpiCap = 200;
    static constexpr int kHiResBitmapDpiCap = 300;
    // Values of the full-panel bitmap preference; anything else is automatic.
    static constexpr std::uint32_t kAlwaysFullPanelBitmap = 1;
    static constexpr std::uint32_t kNeverFullPanelBitmap = 2;
    static constexpr std::uint32_t kContextMenuId = 18500;

    // document holds the panel's components; parentView is the editing view
    // (null before the document has one). Both preferences are read here.
    RPanelView(RPanel* panel, RDocument* document, RView* parentView);

    RPanel* GetPanel() const { return m_pPanel; }

    // A border or backdrop joining the panel is refitted at once; the
    // banner headline re-activates the panel.
    void AddComponentView(RComponentView* view) override;
    // The banner headline moved or changed size: the banner lays itself out
    // around it again.
    void OnFrameComponent(RComponentView* view) override;
    // On screen, the panel is placed in the editing window: centred along
    // an axis where it fits with a quarter inch to spare on both sides.
    void ApplyTransform(R2dTransform& transform, bool fApplyParent, bool fForPrinting) const override;
    // The pane's own colour, else the system's window colour.
    RColor GetBackgroundColor() const override;
    // The panel's rectangle.
    RRealSize GetSize() const override;
    RRealRect GetUseableArea(bool fFlag) const override;
    // The panel's rectangle grown by the pane bleed.
    RRealRect GetPanelArea() const;
    // The background colour over the panel area only.
    void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                          const RIntRect& clip) override;
    // The pane's record and the panel's components, as children of the
    // selected chunk. Reading changes nothing when either is damaged.
    void Write(RChunkStorage& storage) const override;
    void Read(RChunkStorage& storage) override;
    // What lies behind a component with soft effects: the editing view's
    // background, the page (not when printing), then this view's.
    void RenderSurfaceAdornments(RDrawingSurface& surface, const R2dTransform& transform,
                                 const RIntRect& rect) override;

    // The menu of the panel's editing commands, for every panel kind; the
    // caller owns it.
    std::unique_ptr<RPopupMenu> GetContextMenu() const override;

    // Before printing: pictures that hold only their file's preview load the
    // whole file, so they print at their own pixels; one whose file cannot be
    // read prints its preview.
    void PrepareImagesForPrinting();
    // Renders the panel, through the full-panel bitmap when it needs it.
    void RenderPanel(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                     RPrinterStatus* status);
    // True when the panel must print through the full-panel bitmap; never on
    // a surface that is not printing.
    bool NeedsFullPanelBitmap(RDrawingSurface& surface, const R2dTransform& transform);
    // True when the component, or one nested in it, needs the bitmap.
    bool ComponentNeedsFullPanelBitmap(RComponentView& view, RDrawingSurface& surface,
                                       const R2dTransform& transform);
    // Background, components, the frame (not inside the bitmap), the
    // tracker and the component being edited.
    void RenderDirect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                      RPrinterStatus* status);

    RComponentView* GetBackdropView() { return GetComponentViewWithUniqueId(kBackdropUniqueId); }
    RComponentView* GetBorderView() { return GetComponentViewWithUniqueId(kBorderUniqueId); }
    // Scales every component about (0, 0), then moves it, when restored
    // panel scales change the panel's size; special headlines keep their
    // own fit.
    void ScaleAndOffsetComponents(const YFloatPair& offset, const YFloatPair& scale, float unused);

    std::uint32_t GetCachedFullPanelBitmapPrinting() const { return m_FullPanelBitmapPrinting; }
    std::uint8_t GetHiResPhoto() const { return m_HiResPhoto; }
    // How many times the panel went through the full-panel bitmap, and the
    // last bitmap's size in pixels.
    int GetFullPanelBitmapCount() const { return m_FullPanelBitmapCount; }
    RIntSize GetLastBitmapSize() const { return m_LastBitmapSize; }

private:
    // Renders through one 24-bit bitmap of the panel area inside rect.
    void RenderThroughBitmap(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                             RPrinterStatus* status);

    RPanel* m_pPanel;
    std::uint32_t m_FullPanelBitmapPrinting = 0;
    std::uint8_t m_HiResPhoto = 0;
    int m_FullPanelBitmapCount = 0;
    RIntSize m_LastBitmapSize;
};
