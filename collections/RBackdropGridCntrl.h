// The thumbnail grid of the collection browsers: each cell shows a rendering
// of its item's component with the name under it. Making and rendering a
// component is slow, so the grid keeps the last six items it drew, with a
// bitmap of their rendering, and reuses the one used longest ago.
#pragma once

#include "collections/RCollectionGridBase.h"
#include "framework/components/RComponentDocument.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/images/RDeviceDependentBitmapImage.h"
#include "framework/surfaces/YFontInfo.h"

#include <memory>
#include <optional>

// Display modes: 2 x 2 thumbnails, one large item, names only, the fixed
// item alone (no label, no selection colours, not a tab stop).
inline constexpr std::uint16_t kGridThumbnails = 0;
inline constexpr std::uint16_t kGridSingleItem = 1;
inline constexpr std::uint16_t kGridNames = 2;
inline constexpr std::uint16_t kGridFixedItem = 3;

inline constexpr UINT kScrollTipId = 0xFFFF;

// Borders are drawn at three times their size in a thumbnail, so their art
// keeps its proportions at a small scale.
float GetThumbnailRenderFactor(const RMBCString& componentType);

class RBackdropGridCntrl : public RCollectionGridBase
{
public:
    static constexpr int kMaxCachedItems = 6;

    struct RCachedItem
    {
        int index = -1;
        RRealRect renderedArea; // relative to the image area's top-left corner
        std::unique_ptr<RComponentDocument> component;
        std::unique_ptr<RScratchBitmapImage> snapshot; // the rendering, copied at each paint
        bool fSnapshotValid = false;
        // The grid's look-up count at the entry's last look-up: a tick count
        // of milliseconds cannot order the look-ups of one paint.
        std::uint64_t lastUse = 0;
    };

    // info (may be null) sizes the components; the grid always has fixed cells.
    RBackdropGridCntrl(IComponentInfo* info, UINT gridStyle);
    ~RBackdropGridCntrl() override;

    void SetResults(RArray<SearchResult>* results) override;
    void SetDisplayMode(std::uint16_t mode);
    std::uint16_t GetDisplayMode() const { return m_DisplayMode; }
    void SetFixedItem(int index);
    int GetFixedItem() const { return m_FixedItem; }
    void SetTint(YTint tint);
    YTint GetTint() const { return m_Tint; }
    void SetSubtype(std::uint32_t subtype);
    // Applied to single-ink components made from then on; until it is set,
    // components keep their own ink.
    void SetColor(const RSolidColor& color) { m_Color = color; }
    void ClearCache();

    // The caller owns the component; null when none can be made.
    virtual std::unique_ptr<RComponentDocument> CreateComponent(int index, std::uint8_t fThumbnail);
    // The full-size component of the selection (the fixed item in mode 3).
    std::unique_ptr<RComponentDocument> CreateSelectedComponent();

    // The cache entry of index, made (and its component created) when absent.
    RCachedItem* GetCachedItem(int index);
    const RCachedItem* FindCachedItem(int index) const;
    int GetCacheCount() const { return static_cast<int>(m_Cache.size()); }
    RSize<float> GetReferenceThumbnailSize() const { return m_ReferenceSize; }
    const YFontInfo& GetLabelFont() const { return m_LabelFont; }
    HWND GetScrollTip() const { return m_ScrollTip; }

    COLORREF GetGridBackgroundColor() const override { return RGB(255, 255, 255); }
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

    using RGridCtrlBase::OnVScroll;

protected:
    void PreSubclassWindow() override;
    LRESULT OnVScroll(const MSG& message);
    LRESULT OnGridDestroy(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    // Draws the entry's component into the image area; the rectangle drawn.
    RIntRect RenderEntry(RDrawingSurface& surface, RCachedItem& entry, const RIntRect& imageArea);
    void DropSnapshots();

    IComponentInfo* m_pInfo;
    RSize<float> m_ReferenceSize;
    std::optional<RSolidColor> m_Color;
    YTint m_Tint = kMaxTint;
    int m_FixedItem = -1;
    std::uint16_t m_DisplayMode = kGridThumbnails;
    YFontInfo m_LabelFont;
    std::uint32_t m_Subtype = 0;
    std::vector<std::unique_ptr<RCachedItem>> m_Cache;
    std::uint64_t m_LookUps = 0;
    HWND m_ScrollTip;
    HFONT m_TipFont;
};
