// The framework's view of a document: it draws the document's components
// in render passes (background, components with their soft effects,
// selection, tracker), hit-tests them, keeps the selection, the component
// being edited in place and the insertion point for new components, runs
// the trackers from mouse events and takes the editing commands. Local
// units are 1/1440 inch; the view transform maps them to device pixels at
// the view's resolution times its zoom, less its scroll position.
#pragma once

#include "framework/actions/RViewActions.h"
#include "framework/core/StringSource.h"
#include "framework/graphics/RColor.h"
#include "framework/selection/RCompositeSelection.h"
#include "framework/views/EMouseMessages.h"
#include "framework/views/RComponentView.h"
#include "framework/views/RScrollBar.h"
#include "framework_templates/RCommandMap.h"
#include "framework_templates/RCommandTarget.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class COleDataObject;
class RAction;
class RScript;
class RDocument;
class RDrawingSurface;
class RMergeEntry;
class RMouseTracker;
class RPopupMenu;
class RUndoManager;

inline constexpr float kLocalUnitsPerInch = 1440.0f;
// How far from a handle a press still takes it, and where the rotate
// handle sits above the top side, in device pixels.
inline constexpr float kHandleTolerancePixels = 4.0f;
inline constexpr float kRotateHandlePixels = 20.0f;
inline constexpr int kHandleSizePixels = 6;

// A typed character as the window delivers it.
using RCharacter = char32_t;
inline constexpr RCharacter kBackspaceCharacter = 8;
inline constexpr RCharacter kEscapeCharacter = 27;

// Why the scroll ranges are set again.
enum EScrollUpdateReason : int
{
    // The view's size, its window's size or its document changed.
    kScrollUpdateLayout = 0,
    kScrollUpdateZoom = 1,
    // Components moved or changed size: the bars are drawn again at once.
    kScrollUpdateContent = 2,
    // Only a bar no longer needed goes; a bar in use keeps its range.
    kScrollUpdateDropOnly = 3,
};

// What a view is asked to do when its document's views are updated.
enum EUpdateTypes : int
{
    kUpdateRedraw = 1,
    // What the document shows changed its extent: the scroll ranges follow,
    // then a redraw.
    kUpdateLayout = 2,
};

class RView : public RCommandTarget, public IComponentActivation
{
public:
    RView(RDocument* document, RView* parentView);
    ~RView() override;
    RView(const RView&) = delete;
    RView& operator=(const RView&) = delete;

    RDocument* GetRDocument() const { return m_pDocument; }
    // Shows document from now on (a view made before its document, as a
    // window's view is); selection, editing and tracking start afresh.
    virtual void Associate(RDocument* document);
    RView* GetParentView() const { return m_pParentView; }

    // --- Component views, in the document's z order (back to front).
    RComponentView* GetComponentView(RComponentDocument* component);
    std::vector<RComponentView*> GetZOrderState();
    RComponentView* GetComponentViewWithUniqueId(std::uint32_t uniqueId);
    // Every interface of id that the view's components answer, back to
    // front; the asker owns them.
    std::vector<std::unique_ptr<RInterface>> CreateInterfaceCollection(YInterfaceId id);
    // The document tells each of its views of a component it took in; the
    // view made for it is given. A component that joins ends the editing in
    // place, as a press beside the edited one does.
    virtual void AddComponentView(RComponentView* view);
    // The document is about to let the component go: it leaves the
    // selection and in-place editing, and its view goes.
    virtual void RemoveComponentView(RComponentView* view);
    // The component's frame was moved, sized or turned; the framework's
    // view has nothing more to do than the redraw that follows.
    virtual void OnFrameComponent(RComponentView* /*view*/) {}
    // An id no component of the document has yet (1 + the largest).
    std::uint32_t GetUniqueId() const;
    // The front component under the point (local units); with
    // fSelectableOnly, unselectable ones are passed over.
    virtual RComponentView* GetHitComponentView(const RRealPoint& point, bool fSelectableOnly);

    RCompositeSelection* GetSelection() { return &m_Selection; }

    // --- Merge printing: whether any component holds merge fields, and
    // the entry they show from now on (null: their captions); false at the
    // first component that refuses the entry.
    virtual bool HasMergeFields() const;
    virtual bool Associate(RMergeEntry* entry);

    // --- Scripts. The action a replayed entry named actionName stands for,
    // made from the entry's data (the script's GetEntryData), or null. The
    // framework's view makes the actions registered for views by name.
    virtual std::unique_ptr<RAction> CreateScriptAction(const RMBCString& actionName, RScript& script);
    // A maker is given the view asked, so its action works on that view.
    using YScriptActionMaker = std::function<std::unique_ptr<RAction>(RView& view, RScript& script)>;
    // An empty maker takes the name out again.
    static void RegisterScriptAction(const RMBCString& actionName, YScriptActionMaker maker);

    // --- In-place editing.
    RComponentDocument* GetActiveComponent() const override { return m_pActiveComponent; }
    void ActivateComponent(RComponentDocument* component) override;
    void DeactivateComponent() override;

    // --- Where the next component of size goes: the centre of what is
    // visible, then each further one a quarter inch down and right.
    RRealPoint GetInsertionPoint(const RRealSize& size);
    void ResetInsertionPoint() { m_InsertionCount = 0; }

    // --- Geometry.
    virtual RRealSize GetSize() const { return m_Size; }
    // The area components are fitted into, local units.
    virtual RRealRect GetUseableArea(bool /*fFlag*/) const
    {
        return RRealRect(0, 0, GetSize().width, GetSize().height);
    }
    void SetSize(const RRealSize& size);
    virtual RIntSize GetDPI() const;
    float GetZoomLevel() const { return m_Zoom; }
    // Keeps the point at the centre of what is visible where it was.
    virtual void SetZoomLevel(float zoom, bool fUpdateScrollBars);
    // The zoom that shows the whole of GetSize in the viewport.
    void ZoomToFit();
    // The zoom that shows the rectangle (local units) with a quarter inch
    // of room around it, centred in the viewport.
    void ZoomToFitRect(const RRealRect& rect);
    // Device pixels per local unit at the present zoom.
    virtual float GetScale() const;
    // Local units to device pixels.
    virtual void ApplyTransform(R2dTransform& transform, bool fApplyParent, bool fForPrinting) const;
    // The transform the view's window is drawn and read through, from a
    // fresh one; fForPrinting leaves out the placement on screen. A view
    // that shows another view's content answers that view's transform, so
    // its points and visible area are in the content's units.
    virtual void GetViewTransform(R2dTransform& transform, bool fForPrinting) const;
    // The same for drawing on surface: a printing surface is drawn as printed.
    virtual void GetViewTransform(R2dTransform& transform, const RDrawingSurface& surface,
                                  bool fForPrinting) const;
    R2dTransform GetViewTransform() const;
    RRealPoint ConvertPointToLocalCoordinateSystem(const RRealPoint& devicePoint) const;
    // The size of the window area the view draws on, in pixels. A pane view
    // has no window of its own: it shows in its parent's viewport.
    void SetViewportSize(const RIntSize& pixels);
    const RIntSize& GetViewportSize() const
    {
        return m_pParentView != nullptr ? m_pParentView->GetViewportSize() : m_Viewport;
    }
    // What the viewport shows, in local units.
    RRealRect GetViewableArea() const;
    // Its size alone, at the view's own scale: what a view placed inside
    // this one measures itself against without asking for a transform.
    RRealSize GetViewableSize() const;

    // --- Scrolling: the ranges cover the document's size and every
    // component, the page is the viewport.
    RScrollBar& GetHorizontalScrollBar() { return m_HScroll; }
    RScrollBar& GetVerticalScrollBar() { return m_VScroll; }
    const RScrollBar& GetHorizontalScrollBar() const { return m_HScroll; }
    const RScrollBar& GetVerticalScrollBar() const { return m_VScroll; }
    virtual void UpdateScrollBars(EScrollUpdateReason reason);
    void ScrollTo(long x, long y);
    // The bounds of the size and every component, local units.
    RRealRect GetContentBounds() const;

    // --- Drawing: background, components, selection, active tracker.
    virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip);
    virtual void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                                  const RIntRect& clip);
    virtual void RenderComponents(RDrawingSurface& surface, const R2dTransform& transform,
                                  const RIntRect& clip);
    virtual void RenderSelection(RDrawingSurface& surface, const R2dTransform& transform,
                                 const RIntRect& clip);
    void RenderActiveTracker(RDrawingSurface& surface, const R2dTransform& transform);
    // The frame around the component being edited in place, unless its view
    // has it switched off; nothing on a printing surface.
    void RenderActiveComponent(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip);
    virtual RColor GetBackgroundColor() const { return RColor(kColorWhite); }
    // What soft effects blend with when the surface's own pixels cannot be
    // read back: the view's background.
    virtual void RenderSurfaceAdornments(RDrawingSurface& surface, const R2dTransform& transform,
                                         const RIntRect& clip)
    {
        RenderBackground(surface, transform, clip);
    }
    // Whether the component draws on the surface only through an offscreen
    // canvas: soft effects are composited onto the pixels below where those
    // can be read. A page that cannot be read takes them as pictures of their
    // own bounds with their own transparency instead, so nothing else of the
    // page has to become pixels.
    static bool NeedsOffscreenDrawingEnvironment(const RComponentView& view, RDrawingSurface& surface);
    // The bleed drawn around the size, local units.
    const RRealSize& GetBleed() const { return m_Bleed; }
    void SetBleed(const RRealSize& bleed) { m_Bleed = bleed; }

    // --- Events. Points are device pixels of the view's window.
    virtual void OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags);
    // The view's context menu (the framework's view has none); the caller
    // owns it.
    virtual std::unique_ptr<RPopupMenu> GetContextMenu() const;
    // A context menu asked for at point (the window's device pixels): a
    // component under it that is not selected becomes the selection, then
    // the menu shows there and its command goes to the main window.
    virtual void OnXContextMenu(const RRealPoint& point);
    // The pointer is over the client area at point: the view chooses the
    // application's cursor by what lies under it. A drag in progress keeps
    // its shape.
    virtual void OnXSetCursor(const RRealPoint& point, unsigned flags);
    // Over a handle of the selection, the way it sizes (a cross for the
    // turn); over a component that moves, the move shape; over the text
    // being edited, the text shape; else the arrow. The point is local.
    YResourceId GetCursorIdAt(const RRealPoint& local);
    // A character typed into the view: with a component in in-place
    // editing, printable characters are added to its text, Backspace takes
    // the last one away and Escape ends the editing. The whole edit is the
    // one undo step that began it.
    virtual void OnXCharacter(RCharacter character, unsigned flags);
    // Keys and the key focus; the framework's view takes nothing of them.
    virtual void OnXKeyDown(int /*virtualKey*/, unsigned /*flags*/) {}
    virtual void OnXKeyUp(int /*virtualKey*/, unsigned /*flags*/) {}
    virtual void OnXSetKeyFocus() {}
    // The view's window became the active one, or the program did, or they
    // stopped being it: a drag does not outlive the mouse going elsewhere.
    virtual void OnXActivate(bool fActive)
    {
        if (!fActive)
            CancelTracking();
    }
    virtual void OnXActivateApp(bool fActive)
    {
        if (!fActive)
            CancelTracking();
    }
    // Keys go to this view from now on: a view inside another asks the
    // outer one, which takes the window's focus.
    virtual void SetKeyFocus()
    {
        if (m_pParentView != nullptr)
            m_pParentView->SetKeyFocus();
    }
    // The screen's resolution or depth changed: everything is drawn again.
    virtual void OnXDisplayChange() { Invalidate(true); }
    virtual void OnXKillKeyFocus() {}
    RMouseTracker* GetActiveTracker() const { return m_pTracker.get(); }
    // Drops a track in progress without its change (a question is about to
    // take the mouse away).
    void CancelTracking();
    virtual std::unique_ptr<RMouseTracker> GetResizeTracker();
    virtual std::unique_ptr<RMouseTracker> GetRotateTracker();
    virtual std::unique_ptr<RMouseTracker> GetDragTracker();

    // A copy of the component to edit in place and the undo text of the
    // edit, for text and headline types; null (nothing to edit) for others.
    virtual std::unique_ptr<RComponentDocument> EditComponent(RComponentDocument* component,
                                                              EActivationMethod method,
                                                              const RRealPoint& point,
                                                              std::uint16_t& undoStringId);
    // Edits the component and puts the edited copy in its place in one
    // undo step, then activates it; false when there was nothing to edit.
    virtual bool CallEditComponent(RComponentDocument* component, EActivationMethod method,
                                   const RRealPoint& point);

    // Tells whoever shows the view to redraw it.
    virtual void Invalidate(bool fErase);
    // Every view of the document takes the update (this one alone without
    // a document).
    virtual void XUpdateAllViews(EUpdateTypes type, std::uint32_t value);
    // A view shown inside another passes the update on to it: the outer
    // view owns the window and its bars.
    virtual void OnXUpdateView(EUpdateTypes type, std::uint32_t value);
    int GetInvalidateCount() const { return m_InvalidateCount; }

    // --- Clipboard data of components: bytes of a chunk file of COMP chunks.
    std::vector<std::uint8_t> WriteSelectionData() const;
    // The components of data, or none when it is damaged.
    std::vector<std::unique_ptr<RComponentDocument>>
    ReadComponentData(const std::vector<std::uint8_t>& data) const;
    // A drop of component data at a device point, one undo step. A view
    // that shows its components through other views passes it on to one.
    virtual bool DropComponentData(const std::vector<std::uint8_t>& data, const RRealPoint& point);
    // The view that takes the data dropped at point, with the point in its
    // units in local: the framework's view takes component data itself, in
    // either of the program's formats, and nothing else.
    virtual RView* GetLowestViewSupportingData(const COleDataObject& data, const RRealPoint& point,
                                               RRealPoint& local);

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }
    // The undo history commands act on: the top-level document's.
    RUndoManager* GetUndoManager() const;

protected:
    // After the range, page or position of a scroll bar changed; a view in a
    // window shows them on the window's bars.
    virtual void OnScrollBarsChanged() {}
    // The zoom alone, for a measurement at another zoom: no scrolling, no
    // redraw.
    void SetZoomValue(float zoom) { m_Zoom = zoom; }
    void OnUndo();
    void OnRedo();
    void OnUpdateUndo(RCommandUI& ui);
    void OnUpdateRedo(RCommandUI& ui);
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnPasteInPlace();
    void OnUpdatePaste(RCommandUI& ui);
    void OnUpdateNeedsSelection(RCommandUI& ui);
    void OnUpdateDelete(RCommandUI& ui);
    void OnSelectAll();
    void OnSelectNone();
    void OnDelete();
    void OnEdit();
    void OnUpdateEdit(RCommandUI& ui);
    virtual void OnFitToWindow();
    void OnTextStyle(YCommandId id);
    void OnUpdateTextStyle(RCommandUI& ui);
    void OnJustification(YCommandId id);
    void OnUpdateJustification(RCommandUI& ui);
    // Appends a merge field, chosen from the document's merge list (made
    // first when there is none), to the text being edited or selected.
    void OnInsertMergeField();
    void OnUpdateInsertMergeField(RCommandUI& ui);
    // The text component that takes a merge field: the one edited in place,
    // else the one selected alone; null when there is none.
    RComponentDocument* GetMergeFieldTarget();
    void Paste(bool fInPlace);
    // Forgets an active component that an undo or redo took out of the
    // document, so nothing types into a component that is not shown.
    void ForgetActiveComponentOutsideDocument();

private:
    using YCommandMap = RCommandMap<RView, RCommandTarget>;
    static const YCommandMap m_CommandMap;

    RDocument* m_pDocument;
    RView* m_pParentView;
    int m_ListenerKey = 0;
    std::map<const RComponentDocument*, std::unique_ptr<RComponentView>> m_ComponentViews;
    RCompositeSelection m_Selection;
    RComponentDocument* m_pActiveComponent = nullptr;
    // The active component when CallEditComponent made it, so typing into
    // it belongs to that edit's undo step.
    RComponentDocument* m_pEditedComponent = nullptr;
    std::unique_ptr<RMouseTracker> m_pTracker;
    int m_InsertionCount = 0;
    RRealSize m_Size = RRealSize(8.5f * 1440, 11.0f * 1440);
    RRealSize m_Bleed;
    float m_Zoom = 1.0f;
    RIntSize m_Viewport = RIntSize(800, 600);
    RScrollBar m_HScroll;
    RScrollBar m_VScroll;
    int m_InvalidateCount = 0;
};

// The command ids the views and documents take at the end of the chain.
inline constexpr YCommandId kUndoCommand = 8100;
inline constexpr YCommandId kRedoCommand = 8101;
inline constexpr YCommandId kCutCommand = 8102;
inline constexpr YCommandId kCopyCommand = 8103;
inline constexpr YCommandId kPasteCommand = 8104;
inline constexpr YCommandId kSelectAllCommand = 8106;
inline constexpr YCommandId kEditCommand = 8108;
inline constexpr YCommandId kDeleteCommand = 8109;
inline constexpr YCommandId kSelectNoneCommand = 8111;
inline constexpr YCommandId kPasteInPlaceCommand = 8112;
inline constexpr YCommandId kFitCommand = 8202;
inline constexpr YCommandId kBoldCommand = 11052;
inline constexpr YCommandId kItalicCommand = 11053;
inline constexpr YCommandId kUnderlineCommand = 11054;
inline constexpr YCommandId kJustifyLeftCommand = 11056;
inline constexpr YCommandId kJustifyFullCommand = 11059;
inline constexpr YCommandId kInsertMergeFieldCommand = 11070;

inline constexpr const char kComponentClipboardFormat[] = "IKD 5.0 Component";
inline constexpr const char kComponentDragDropFormat[] = "IKD 5.0 Drag&Drop";
