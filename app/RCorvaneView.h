// The editing view of a project window: a shell around the current panel's
// panel view, to which it hands mouse, keys, focus, hit tests and selection
// drawing. It adds the window's own parts: zooms that keep the user's
// place, the two fits, the tiled desk around the panel, the font face and
// size of the selection, the component commands and the edit dispatch that
// opens each component type's browser or editor.
#pragma once

#include "framework/components/REffectSettings.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/views/RStandaloneView.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class COleDataObject;
class IComponentInfo;
class RBitmapImage;
class RComponentDocument;
class RCorvaneDocument;
class RPanel;
class RPanelView;

class RCorvaneView : public RStandaloneView
{
public:
    // An edit routine: the component edited (null for a new one), how the
    // edit began, the point (panel units) and flags; answers the new or
    // reworked component, or null when nothing changes.
    using YEditRoutine = std::unique_ptr<RComponentDocument> (RCorvaneView::*)(RComponentDocument* component,
                                                                               EActivationMethod method,
                                                                               const RRealPoint& point,
                                                                               std::uint32_t flags);
    struct REditRoutineEntry
    {
        RMBCString componentType;
        YEditRoutine routine;
    };
    // Searched in order; a type without a row is the framework's to edit.
    static const std::array<REditRoutineEntry, 17> kComponentEditRoutines;
    static YEditRoutine FindEditRoutine(const RMBCString& componentType);

    // The desk tile's bitmap.
    static constexpr YResourceId kDesktopTileBitmapId = 17433;
    // Room kept around what a fit shows, 1/1440 inch.
    static constexpr float kLogicalQuarterInch = 360.0f;
    // Menu item of the application: edit existing headlines in place.
    static constexpr UINT kEditHeadlinesInPlaceCommand = 8957;
    static constexpr UINT kEditHeadlinesOnTabsCommand = 8958;

    RCorvaneView();
    ~RCorvaneView() override;

    // Null without a document.
    RCorvaneDocument* GetDocument() const;
    // The current panel's panel view; null without document, project or
    // current panel.
    RPanelView* GetActivePanelView() const;
    // The current panel, or null.
    RPanel* GetCurrentPanel() const;

    // --- Events, handed to the active panel view; dropped without one.
    void OnXMouseMessage(EMouseMessages message, const RRealPoint& point, unsigned flags) override;
    void OnXCharacter(RCharacter character, unsigned flags) override;
    void OnXKeyDown(int virtualKey, unsigned flags) override;
    void OnXKeyUp(int virtualKey, unsigned flags) override;
    void OnXSetCursor(const RRealPoint& point, unsigned flags) override;
    // The window's own handling first, then the panel view's.
    void OnXActivate(bool fActive) override;
    void OnXActivateApp(bool fActive) override;
    void OnXSetKeyFocus() override;
    void OnXKillKeyFocus() override;
    void AddComponentView(RComponentView* view) override;
    void RemoveComponentView(RComponentView* view) override;
    // The panel view's action, else the framework's answer for this view.
    std::unique_ptr<RAction> CreateScriptAction(const RMBCString& actionName, RScript& script) override;
    // The panel view's answer, else null. The point is in panel units.
    RComponentView* GetHitComponentView(const RRealPoint& point, bool fSelectableOnly) override;
    void RenderSelection(RDrawingSurface& surface, const R2dTransform& transform,
                         const RIntRect& clip) override;
    // The active panel view's transform, else the window's own: the
    // window is drawn, hit-tested and measured in panel units.
    using RStandaloneView::GetViewTransform;
    void GetViewTransform(R2dTransform& transform, bool fForPrinting) const override;
    void GetViewTransform(R2dTransform& transform, const RDrawingSurface& surface,
                          bool fForPrinting) const override;
    // The view a drop at the device point goes to, with the point in its
    // units: component data of the program always goes to the active panel
    // view itself. Null without one.
    RView* GetLowestViewSupportingData(const COleDataObject& data, const RRealPoint& point,
                                       RRealPoint& local) override;
    // Dropped components go onto the active panel; nothing without one.
    bool DropComponentData(const std::vector<std::uint8_t>& data, const RRealPoint& point) override;

    // --- The window's own.
    // Every panel's view redraws too.
    void OnXDisplayChange() override;
    // The next new component goes to the default insertion point again.
    void OnXResize(const RRealSize& size) override;
    // The current panel sets both ranges; nothing without one.
    void UpdateScrollBars(EScrollUpdateReason reason) override;
    // The application workspace colour.
    RColor GetBackgroundColor() const override;
    // The desk, the panel's page, the panel view's components and the
    // selection; the framework's plain drawing without a panel view.
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip) override;
    // The tiled desk, its tiles lined up with the panel's top-left corner;
    // the plain background when printing, when the preference says so, or
    // when the tile cannot be drawn.
    void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                          const RIntRect& clip) override;
    // Both scroll positions start at 0.
    void InitialUpdate() override;
    // Keeps the place: the old visible centre, or the selection's centre
    // when zooming in on a selection. The status bar is laid out again.
    void SetZoomLevel(float zoom, bool fUpdateScrollBars) override;
    void ZoomToFitPanel() override;
    // The panel and whatever sticks out of it, the panel kept centred.
    void ZoomToFitComponents() override;

    // The selection's (or the component in in-place editing) font face and
    // size (1/1440 inch), as one undo step; nothing when all have it already.
    virtual void SetFontName(const RMBCString& face);
    virtual void SetFontSize(int size);
    // The components those two act on: the one in in-place editing, else
    // each selected one with font settings; none without a panel view.
    std::vector<RComponentDocument*> GetFontSettingTargets() const;
    // Their font settings merged; nothing when there are none.
    std::optional<RFontSettings> GetMergedFontSettings() const;

    // The graphics browser for a new graphic (mode 0 collections, 2
    // import); its graphic is added as a new component.
    void NewGraphicFromBrowser(int mode, int graphicType);

    // --- Edit dispatch.
    std::unique_ptr<RComponentDocument> EditComponent(RComponentDocument* component, EActivationMethod method,
                                                      const RRealPoint& point,
                                                      std::uint16_t& undoStringId) override;
    bool UsesFrameworkEditors() const { return m_fUseFrameworkEditors; }

    std::unique_ptr<RComponentDocument> EditGraphic(RComponentDocument* component, EActivationMethod method,
                                                    const RRealPoint& point, std::uint32_t flags);
    std::unique_ptr<RComponentDocument> RunGraphicsBrowser(RComponentDocument* component, int mode,
                                                           int graphicType, bool flag);
    // The browsers of the panel's border and backdrop: null when nothing is chosen.
    virtual std::unique_ptr<RComponentDocument> EditBackdrop(RComponentDocument* component,
                                                             EActivationMethod method, const RRealPoint& point,
                                                             std::uint32_t flags);
    std::unique_ptr<RComponentDocument> EditBorderComponent(RComponentDocument* component,
                                                            EActivationMethod method, const RRealPoint& point,
                                                            std::uint32_t flags);
    virtual std::unique_ptr<RComponentDocument> EditBorder(RComponentDocument* component, bool fMiniBorder);
    std::unique_ptr<RComponentDocument> EditLineComponent(RComponentDocument* component,
                                                          EActivationMethod method, const RRealPoint& point,
                                                          std::uint32_t flags);
    std::unique_ptr<RComponentDocument> EditLine(RComponentDocument* component, bool fVertical);
    std::unique_ptr<RComponentDocument> EditHeadline(RComponentDocument* component, EActivationMethod method,
                                                     const RRealPoint& point, std::uint32_t flags);
    // The headline editor the Options menu names, on the headline or a new
    // one; the new headline after OK, with the edited one's attributes.
    std::unique_ptr<RComponentDocument> RunHeadlineEditor(RComponentDocument* component);
    template <class TEditor>
    std::unique_ptr<RComponentDocument> RunHeadlineEditor(RComponentDocument* component);
    std::unique_ptr<RComponentDocument> ImportImage(RComponentDocument* component, EActivationMethod method,
                                                    const RRealPoint& point, std::uint32_t flags);
    std::unique_ptr<RComponentDocument> EditDailyCalendarDay(RComponentDocument* component,
                                                             EActivationMethod method,
                                                             const RRealPoint& point, std::uint32_t flags);
    std::unique_ptr<RComponentDocument> EditWeeklyCalendarDay(RComponentDocument* component,
                                                              EActivationMethod method,
                                                              const RRealPoint& point, std::uint32_t flags);
    std::unique_ptr<RComponentDocument> EditMonthlyCalendarDay(RComponentDocument* component,
                                                               EActivationMethod method,
                                                               const RRealPoint& point, std::uint32_t flags);
    std::unique_ptr<RComponentDocument> EditFrameComponent(RComponentDocument* component,
                                                           EActivationMethod method, const RRealPoint& point,
                                                           std::uint32_t flags);
    std::unique_ptr<RComponentDocument> EditFrame(RComponentDocument* component);

    // --- What the effect commands do once their dialog was answered.
    // Kinds 0 vignette, 1 edge outline, 2 and 3 masks, 4 none. One undo step
    // replaces whatever edge effects the selection had.
    void ApplyEdgeEffect(int kind, const RSoftVignetteSettings& vignette, const REdgeOutlineSettings& outline,
                         std::shared_ptr<const RBitmapImage> mask, std::uint32_t maskId);
    // Every selected component loses its vignette, outline and mask, as one
    // undo step.
    void RemoveEdgeEffect();
    // The picture's image masks the one selected component (id 1, kind 0);
    // nothing when the picture holds no bitmap image.
    void ApplyImageMask(RComponentDocument* picture);

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

protected:
    void OnFitToWindowCommand();
    void OnNewComponent(YCommandId id);
    void OnNewGraphic();
    void OnImportGraphic();
    void OnNewGraphicType3();
    void OnNewGraphicOfType(YCommandId id);
    void OnIgnoreCommand() {}
    void OnNewLine();
    void OnNewPhotoFrame();
    void OnToggleFrameworkEditors();
    void OnReplaceImage();
    void OnShadow();
    void OnGlow();
    void OnEdgeEffects();
    void OnEditImagePage0() { OnEditImagePage(0); }
    void OnEditImagePage1() { OnEditImagePage(1); }
    void OnEditImagePage2() { OnEditImagePage(2); }
    void OnEditImagePage3() { OnEditImagePage(3); }
    void OnEditImagePage4() { OnEditImagePage(4); }
    void OnEditImagePage(int page);
    void OnNewHeadline();
    void OnNewHeadlineFromDialog();
    void OnToggleBannerHeadlineSelectable();
    void OnChangeProjectType(YCommandId id);
    void OnChangePaperSize(YCommandId id);
    void OnApplyImageMask();
    void OnRemoveImageMask();

    void OnUpdateAlwaysEnabled(RCommandUI& ui);
    void OnUpdateNewComponent(RCommandUI& ui);
    void OnUpdateNewGraphic(RCommandUI& ui);
    void OnUpdateImportGraphic(RCommandUI& ui);
    void OnUpdateEditComponent(RCommandUI& ui);
    void OnUpdateToggleFrameworkEditors(RCommandUI& ui);
    void OnUpdateImageCommand(RCommandUI& ui);
    void OnUpdateShadow(RCommandUI& ui);
    void OnUpdateGlow(RCommandUI& ui);
    void OnUpdateEdgeEffects(RCommandUI& ui);
    void OnUpdateImageMask(RCommandUI& ui);
    void OnUpdateBannerHeadlineSelectable(RCommandUI& ui);

private:
    using YCommandMap = RCommandMap<RCorvaneView, RStandaloneView>;
    static const YCommandMap m_CommandMap;

    // The route of every command: the active panel view's map first.
    RCommandTarget* RoutedPanelView();
    // The selection of the active panel view, or null.
    RCompositeSelection* GetPanelSelection() const;
    // The one selected component, or null.
    RComponentDocument* GetSingleSelection() const;
    // The one selected component when it has an image (80) or graphic (60).
    RComponentDocument* GetSingleMaskableSelection() const;
    IComponentInfo* GetComponentInfo() const;
    // What the image, shadow and glow, and edge effect commands need; their
    // updaters and handlers ask the same.
    bool CanEditImage() const;
    bool CanApplySoftEffect() const;
    bool CanApplyEdgeEffect() const;
    // A component made by a browser or editor goes into the panel as one
    // undo step.
    void AddNewComponent(std::unique_ptr<RComponentDocument> component);
    // The calendar routines: the day dialog of the day hit, the copy stored
    // back on OK.
    template <class TDialog>
    std::unique_ptr<RComponentDocument> EditCalendarDay(RComponentDocument* component,
                                                        EActivationMethod method, const RRealPoint& point,
                                                        bool fMonthly);
    // The framework's own in-place editing of the component.
    std::unique_ptr<RComponentDocument> EditInPlace(RComponentDocument* component, EActivationMethod method,
                                                    const RRealPoint& point);
    void ApplyFontSetting(bool fFace, const RMBCString& face, int size);
    // The plain background of the framework.
    void RenderPlainBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip);
    bool RenderDesktopTiles(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip);
    void BeginMultiUndo();
    void EndMultiUndo(std::uint16_t undoStringId, std::uint16_t redoStringId);
    void CancelMultiUndo();
    bool SendAction(std::unique_ptr<RAction> action);
    // The viewable size at zoom 1, local units.
    RRealRect MeasureViewableArea();
    void FitRect(const RRealRect& rect);

    bool m_fUseFrameworkEditors = false;
};
