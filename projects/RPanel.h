// One face of a project: where it lies on the printer's sheet, its size and
// print scale, the printable items it repeats over the sheet (label cells,
// cards, tiles), its drawing as a page on the desk, and its chunk body in the
// project file. Panel kinds override the virtual operations.
#pragma once

#include "app/RProjInfo.h"
#include "framework/R2dTransform.h"
#include "framework_templates/RArray.h"
#include "framework_templates/RCommandMap.h"
#include "framework_templates/RRect.h"
#include "projects/RIInfo.h"

#include <cstdint>
#include <memory>

class RBitmapImage;
class RChunkStorage;
class RColor;
class RCommandUI;
class RComponentDocument;
class RCorvaneDocument;
class RDrawingSurface;
class RMBCString;
class RMergeEntry;
class RPaneDocument;
class RPanelView;
class RPrinter;
class RProject;
class RScrollBar;
class RScrollingView;

using RIntPointList = RArray<RIntPoint>;
using RIInfoArray = RArray<RIInfo>;
using RIntRectList = RArray<RIntRect>;

class RPanel : public RCommandTarget
{
public:
    // Layout modes of the items.
    enum EItemMode : std::int32_t
    {
        kOneItem = 0,
        kSplitSheet = 1,
        kLabelGrid = 2,
        kTiles = 3,
    };
    // 1/1440 inch.
    static constexpr LONG kPanelShadowOffset = 180;
    static constexpr LONG kPanelShadowDepth = 180;
    static constexpr LONG kLogicalQuarterInch = 360;
    static constexpr COLORREF kShadowColor = RGB(101, 114, 97);
    // The most items a stored panel may name, unless it holds more itself.
    static constexpr std::uint32_t kMaxStoredItems = RSheetLayout::kMaxCells;

    // For RProject::CreatePanel.
    RPanel(std::uint16_t index, RPrinter* printer, RProject* project, RCorvaneDocument* document, int flag);
    // For kinds that build their own view: nothing initialised from the project.
    explicit RPanel(RProject* project);
    ~RPanel() override;
    RPanel(const RPanel&) = delete;
    RPanel& operator=(const RPanel&) = delete;

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

    // (0, 0, w, h); scaled multiplies by the print scale and truncates.
    virtual RIntRect GetSize(bool scaled) const;
    virtual RIntRect GetPanelRect() const { return GetSize(true); }
    virtual RIntRect GetFrameRect() const { return m_FrameRect; }
    virtual RIntRect GetThirdRect() const { return m_ContentRect; }
    virtual RIntRect GetPrintableArea(RPrinter* printer) const;
    virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
    virtual void RenderBackground(RDrawingSurface& surface, const R2dTransform& transform,
                                  const RIntRect& rect);
    // Prints item itemIndex: clips the surface to its place and renders the components there.
    virtual void GetDeviceTransform(RDrawingSurface& surface, const R2dTransform& transform,
                                    RPrinter* printer, const RIntRect& printableRect, int itemIndex,
                                    int extra, bool unclipped);
    virtual void RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
    virtual void RenderOverlays(RDrawingSurface& surface, const R2dTransform& transform,
                                const RIntRect& rect);
    virtual void FrameRect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
    virtual void DrawFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect);
    virtual void Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect);
    // The selected PANL chunk: the body in its data, the view's PVEW and
    // CDOC (one COMP per component) as its children. Throws kOldPanelChunk
    // for a body older than version 6, kDataFormatInvalid for a damaged body
    // or view data; the panel and its components are left as they were then.
    virtual void Read(RChunkStorage& storage, int reason, int readMode);
    virtual void Write(RChunkStorage& storage) const;
    virtual void PreRead(RChunkStorage& storage, int reason, int readMode);
    // The panel view's refresh and fits; the panel itself has nothing to redo.
    virtual void Activate();
    virtual std::uint16_t GetMaxItemCount() const { return m_MaxItemCount; }
    virtual RIntRect GetItemRect(int index) const;
    virtual std::uint16_t GetSheetLayout(const RIntRect& area, RIntRectList& out, RIntRect& contentRect);
    virtual void InitializeFromProject(std::uint16_t index);
    virtual void SetFlagB(bool on);
    virtual void SetFlagA(std::uint8_t value) { m_FlagA = value; }
    virtual std::uint8_t GetFlagA() const { return m_FlagA; }
    virtual std::uint8_t GetFlagB() const { return m_FlagB; }
    virtual float GetMinScale() const;
    virtual void CreateDefaultComponents(int flag);
    virtual int GetPrintItemCount() const;
    virtual bool NeedsRotationOnSide(std::uint16_t index) const;
    virtual RRealPoint ScalePoint(const RRealPoint& point, float scale) const;
    virtual void ComputePrintScale(float aspect, const RIntRect& paperRect, const RIntRect& area,
                                   const RIntRectList& rects);
    virtual void RenderComponents(RDrawingSurface& surface, const R2dTransform& transform,
                                  const RIntRect& rect, int extra);
    virtual void SetupFramePen(RDrawingSurface& surface);

    // The view of the panel's components; null for kinds that make their own later.
    RPanelView* GetPanelView() const { return m_pView.get(); }
    // The border fitted inside the panel; a backdrop covers it unless it
    // tiles or the project is a banner, then it is fitted inside.
    void FitBorder();
    // Passed to the panel's view.
    void OnDisplayChange();
    void FitBackdrop();
    // Moves the wider of each pair of content margins in to the narrower one.
    void BalanceContentMargins();
    RProject* GetProject() const { return m_pProject; }
    const RIInfoArray& GetItemInfos() const { return m_Items; }
    RIInfoArray& GetItemInfos() { return m_Items; }
    const RIntPointList& GetItemOrigins() const { return m_ItemOrigins; }
    YFloatPair GetScale() const { return m_Scale; }
    void SetScale(const YFloatPair& scale) { m_Scale = scale; }
    // At least the maximum item count of items, each placed at its origin.
    void SetItemCount(int count);
    // The panel view's merge fields; Associate hands the entry to its
    // components (null: the fields show their captions).
    virtual bool HasMergeFields() const;
    virtual bool Associate(RMergeEntry* entry);
    void SetThirdRect(const RIntRect& rect) { m_ContentRect = rect; }
    void ScaleContents(const YFloatPair& translation, const YFloatPair& ratio, float unused);
    // The panel drawn at most max screen pixels large, at its own size for
    // (0, 0); the caller owns it.
    RBitmapImage* CreateBitmap(const RIntSize& max, const RColor& background, std::uint32_t depth);
    std::uint32_t GetBackdropShape() const;
    // Mode 3 leaves a bar that needs a range alone.
    void UpdateScrollBars(RScrollBar& horizontal, RScrollBar& vertical, const RScrollingView& view, int mode);

    float GetAngle() const { return m_Angle; }
    std::int32_t GetItemMode() const { return m_ItemMode; }
    const RIntRect& GetSheetRect() const { return m_SheetRect; }
    RIntSize GetUnscaledSize() const { return m_Size; }
    float GetAspect() const { return m_Aspect; }
    bool IsTurned() const { return m_TurnedA != 0; }

protected:
    std::uint16_t LayoutLabelGrid(const RIntRect& area, RIntRectList& out);
    std::uint16_t LayoutTiles(const RIntRect& area, RIntRectList& out);
    // Every item becomes inactive and unselected: shown, never printed.
    void DeactivateItems();
    // Nothing to place: the panel shows at its size and prints nothing.
    void PlaceNowhere();
    // The panel at its print scale over place alone, centred there, as the
    // first item; contentRect is content grown by the bleed and starts at (0, 0).
    void PlaceCentredOn(const RIntRect& place, const RIntRect& content, const RIntSize& bleed);

    RProject* m_pProject;
    float m_Angle = 0.0f;
    std::int32_t m_AlignCode = 0;
    std::int32_t m_ItemMode = 0;
    std::int32_t m_ScaleMode = 0;
    RIntSize m_Pitch;
    RIntSize m_Margin;
    RIntRect m_SheetRect;
    RIntRect m_FrameRect;
    RIntRect m_ContentRect;
    std::uint16_t m_MaxItemCount = 0;
    // Sized to what the record's panel holds: a label holds one item, and a
    // sheet of thousands of labels is not thousands of unused 64-item blocks.
    RIntPointList m_ItemOrigins{ItemStep(m_pProject)};
    RIntSize m_Size;
    float m_Aspect = 1.0f;
    YFloatPair m_Scale{1.0f, 1.0f};
    RIInfoArray m_Items{ItemStep(m_pProject)};
    std::uint8_t m_TurnedA = 0;
    std::uint8_t m_TurnedB = 0;
    std::uint8_t m_FlagA = 0;
    std::uint8_t m_FlagB = 0;

    // The panel's components and their view; the view goes first.
    std::unique_ptr<RPaneDocument> m_pComponents;
    std::unique_ptr<RPanelView> m_pView;

private:
    // The record's item count, at least one.
    static int ItemStep(const RProject* project);

    // The commands on the panel as a page; each change is one undo step,
    // and a cancelled browser or colour dialog changes nothing.
    void OnTestPrinter();
    void OnUpdateTestPrinter(RCommandUI& commandUI);
    void OnNoEffect() {}
    void OnChooseBorder();
    void OnAddBorder();
    void OnUpdateBorderCommand(RCommandUI& commandUI);
    void OnChooseBackdrop();
    void OnUpdateChooseBackdrop(RCommandUI& commandUI);
    void OnBackgroundColor();
    void OnDeleteBackdrop();
    void OnUpdateDeleteBackdrop(RCommandUI& commandUI);
    // The record allows the type and a component server makes it.
    bool CanAddAvailable(const RMBCString& componentType) const;
    // The new border or backdrop joins the panel, or replaces the old one.
    void PutPageComponent(RComponentDocument* old, std::unique_ptr<RComponentDocument> made,
                          std::uint16_t newUndoText, std::uint16_t replaceUndoText, bool keepEffects);

    using YCommandMap = RCommandMap<RPanel, RCommandTarget>;
    static const YCommandMap m_CommandMap;
};
