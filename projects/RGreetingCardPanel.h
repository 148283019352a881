// A panel of a folded greeting card: it keeps clear of the printer's
// unprintable margins by the card margin its placement chose, and a card on
// card stock prints only on the stock.
#pragma once

#include "projects/RCardMargins.h"
#include "framework/graphics/RPath.h"
#include "projects/RPanel.h"

class RGreetingCardPanel : public RPanel
{
public:
    using RPanel::RPanel;

    RIntRect GetPrintableArea(RPrinter* printer) const override;
    // Lays out inside the card's bleed; a panel past those printed on the
    // first side lays out one item.
    void Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect) override;
    // The frame, and on a spread inside the fold line down its middle.
    void DrawFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
    // A card's guides are never framed as rectangles.
    void FrameRect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;

    // Prints the item, then the sheet's other copies of it.
    void GetDeviceTransform(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                            const RIntRect& printableRect, int itemIndex, int extra, bool unclipped) override;
    // Every copy on the sheet counts.
    int GetPrintItemCount() const override;
    // The A4 four-panel note cards lay their items out over the whole
    // printable area, not their part of the sheet.
    std::uint16_t GetSheetLayout(const RIntRect& area, RIntRectList& out, RIntRect& contentRect) override;
    // The largest panel shape inside every item's reachable part; a panel
    // without a size or shape keeps its scale.
    void ComputePrintScale(float aspect, const RIntRect& paperRect, const RIntRect& area,
                           const RIntRectList& rects) override;

    // The item again, below it (tall) or beside it (wide), on the types that
    // print two cards on a sheet.
    virtual void PrintExtraCopies(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                  const RIntRect& printableRect, int itemIndex, int extra, bool unclipped);
    virtual bool PrintsTwoPerSheet() const;
    // The inside of a spread type folds across its middle.
    virtual bool ShowsFoldLine() const;

    virtual bool UsesCardStock() const;
    // Insets the panel's part of the sheet by its card margin and a fixed
    // tenth of an inch more.
    virtual void ApplyMargins(RIntRect& rect, const RCardMargins& margins) const;
    // Moves the panel's part of the sheet where its kind of card lies; the
    // plain card keeps it.
    virtual void AdjustSheetRect(RIntRect& rect, const RCardMargins& margins) const;

    // The fixed distance every card panel keeps beyond its margin.
    static constexpr LONG kExtraMargin = 144;

protected:
    int GetIndexInProject() const;
};

// The panels of an embossed card: the stock is the paper less its border.
class RStockBorderedGreetingCardPanel : public RGreetingCardPanel
{
public:
    using RGreetingCardPanel::RGreetingCardPanel;

    RIntRect GetPrintableArea(RPrinter* printer) const override;
};

// Stock-bordered panels that keep clear of the printer on the card's outer
// edges only: the fold side stays where it is.
class RExteriorStockBorderedGreetingCardPanel : public RStockBorderedGreetingCardPanel
{
public:
    using RStockBorderedGreetingCardPanel::RStockBorderedGreetingCardPanel;

    void ApplyMargins(RIntRect& rect, const RCardMargins& margins) const override;
};

// The panels of a photo-frame card: the front shows photo corners around
// each of the record's guides, where the photos go.
class RPictureGreetingCardPanel : public RExteriorStockBorderedGreetingCardPanel
{
public:
    using RExteriorStockBorderedGreetingCardPanel::RExteriorStockBorderedGreetingCardPanel;

    void FrameRect(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;

    // The four open corners around rect, each running half an inch along both edges.
    static RPath MakePhotoCorners(const RIntRect& rect);
};

// The panels of a mini-fold card: small cards in fixed cells of the stock,
// each printed four times at the record's pitch.
class RMiniFoldGreetingCardPanel : public RGreetingCardPanel
{
public:
    using RGreetingCardPanel::RGreetingCardPanel;

    RIntRect GetPrintableArea(RPrinter* printer) const override;
    int GetPrintItemCount() const override;
    void PrintExtraCopies(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                          const RIntRect& printableRect, int itemIndex, int extra, bool unclipped) override;
    // Only the fixed tenth of an inch: the cells keep clear of the printer.
    void ApplyMargins(RIntRect& rect, const RCardMargins& margins) const override;
    void AdjustSheetRect(RIntRect& rect, const RCardMargins& margins) const override;

    // The back at the record's margin, the front one card further on, the
    // inside on the front or, as a spread, over both.
    virtual void GetMiniFoldRect(RIntRect& rect) const;
};
