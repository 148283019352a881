// The one long panel of a banner: it owns the banner headline (id 3000,
// locked), sizes the banner from that headline and its configuration, cuts
// it into sheet-sized tiles for printing, shows the sheet boundaries on
// screen and keeps the other components in place as the banner grows or
// shrinks. Written once in banner coordinates (x along the banner, y
// across); the horizontal and vertical kinds convert.
#pragma once

#include "projects/BannerConfiguration.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"

class RComponentDocument;
class RComponentView;

// The banner panel's view; a kind of its own so the panel's view is known
// as a banner's.
class RBannerPanelView : public RPanelView
{
public:
    using RPanelView::RPanelView;
};

class RBannerPanel : public RPanel
{
public:
    static constexpr YCommandId kBannerLengthCommand = 8150;
    static constexpr std::uint32_t kHeadlineUniqueId = RPanelView::kBannerHeadlineUniqueId;

    RBannerPanel(std::uint16_t index, RProject* project, RCorvaneDocument* document);

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }

    // The banner's extent: the headline with its margins along, the sheets
    // of its height across; the printable area without a headline.
    RIntRect GetSize(bool scaled) const override;
    // The panel's frame, then the sheet boundaries (never on paper).
    void RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
    void Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect) override;
    void Read(RChunkStorage& storage, int reason, int readMode) override;
    void Write(RChunkStorage& storage) const override;
    void PreRead(RChunkStorage& storage, int reason, int readMode) override;
    void Activate() override;
    std::uint16_t GetMaxItemCount() const override;
    RIntRect GetItemRect(int index) const override;
    // Banners print at full size, one tile per sheet.
    void ComputePrintScale(float aspect, const RIntRect& paperRect, const RIntRect& area,
                           const RIntRectList& rects) override;

    // Page and banner coordinates; each is its own inverse.
    virtual RIntRect ToBannerRect(const RIntRect& rect) const = 0;
    virtual RRealRect ToBannerRect(const RRealRect& rect) const = 0;
    virtual RRealPoint ToBannerPoint(const RRealPoint& point) const = 0;
    virtual RRealSize ToBannerSize(const RRealSize& size) const = 0;
    virtual int GetHeadlineDirection() const = 0;
    virtual const char* GetHeadlineType() const = 0;
    virtual int GetHeadlineOrientation() const = 0;
    // Sheets across and down, each at least 1.
    virtual RIntSize GetTileGrid() const;

    // A new banner's headline fills minimumLength sheets between the margins.
    void CreateDefaultHeadline();
    void CreateHeadline(const RRealRect& rect);
    RComponentView* GetHeadlineView() const;
    RComponentDocument* GetHeadlineDocument() const;
    bool IsHeadlineSelectable() const { return m_HeadlineSelectable != 0; }
    // Command 40289: the headline can be selected, or not.
    void ToggleHeadlineSelectable();
    // Sizes and places the headline, the frame and the content; with
    // rescale, the movable components keep their places along the banner.
    void LayoutBanner(const RIntRect& oldExtent, bool rescale);
    void RedistributeComponents(const RRealSize& oldBannerSize, const RRealSize& newBannerSize);
    // (column, row) of a tile.
    RIntPoint GetTilePosition(int index) const;

    const BannerConfiguration& GetBannerConfiguration() const { return m_Configuration; }
    void SetBannerConfiguration(const BannerConfiguration& configuration, bool rescale);
    // One sheet along the banner, in whole inches; 0 for an unknown orientation.
    int GetSheetLengthInches() const;
    void ReadBannerConfiguration(RChunkStorage& storage);
    // Command 8150: the banner length dialog, applied as one undoable step.
    void OnBannerLength();

protected:
    // The printable area of the project's paper, in page coordinates.
    RIntRect GetBannerPrintableArea() const;

private:
    // The frame and content rectangles of the banner's extent.
    void PlaceFrameAndContent();
    // The headline's attributes and frame colour as headlineSelectable says:
    // also after a read, whose stored attributes may say otherwise.
    void ApplyHeadlineSelectability(RComponentDocument& headline) const;

    BannerConfiguration m_Configuration;
    std::uint8_t m_HeadlineSelectable = 1;

    using YCommandMap = RCommandMap<RBannerPanel, RPanel>;
    static const YCommandMap m_CommandMap;
};

class RHorizontalBannerPanel : public RBannerPanel
{
public:
    RHorizontalBannerPanel(std::uint16_t index, RPrinter* printer, RProject* project, RCorvaneDocument* document,
                           int flag);

    RIntRect ToBannerRect(const RIntRect& rect) const override { return rect; }
    RRealRect ToBannerRect(const RRealRect& rect) const override { return rect; }
    RRealPoint ToBannerPoint(const RRealPoint& point) const override { return point; }
    RRealSize ToBannerSize(const RRealSize& size) const override { return size; }
    int GetHeadlineDirection() const override { return 0; }
    const char* GetHeadlineType() const override { return "SpecialHeadline"; }
    int GetHeadlineOrientation() const override { return 1; }
};

class RVerticalBannerPanel : public RBannerPanel
{
public:
    RVerticalBannerPanel(std::uint16_t index, RPrinter* printer, RProject* project, RCorvaneDocument* document,
                         int flag);

    RIntRect ToBannerRect(const RIntRect& rect) const override
    {
        return RIntRect(rect.top, rect.left, rect.bottom, rect.right);
    }
    RRealRect ToBannerRect(const RRealRect& rect) const override
    {
        return RRealRect(rect.top, rect.left, rect.bottom, rect.right);
    }
    RRealPoint ToBannerPoint(const RRealPoint& point) const override { return RRealPoint(point.y, point.x); }
    RRealSize ToBannerSize(const RRealSize& size) const override { return RRealSize(size.height, size.width); }
    int GetHeadlineDirection() const override { return 4; }
    const char* GetHeadlineType() const override { return "VerticalSpecialHeadline"; }
    int GetHeadlineOrientation() const override { return 2; }
};
