// A panel of a folded greeting card: it keeps clear of the printer's
// unprintable margins by the card margin its placement chose, and a card on
// card stock prints only on the stock.
#pragma once

#include "projects/RCardMargins.h"
#include "projects/RPanel.h"

class RGreetingCardPanel : public RPanel
{
public:
    using RPanel::RPanel;

    RIntRect GetPrintableArea(RPrinter* printer) const override;

    virtual bool UsesCardStock() const;
    // Insets the panel's part of the sheet by its card margin and a fixed
    // tenth of an inch more.
    virtual void ApplyMargins(RIntRect& rect, const RCardMargins& margins) const;

    // The fixed distance every card panel keeps beyond its margin.
    static constexpr LONG kExtraMargin = 144;

protected:
    int GetIndexInProject() const;
};
