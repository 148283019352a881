// A view of one pane of a document (a page, a panel): its own background
// colour, the bleed drawn around it and its size. Components keep their
// frames and effects themselves, so what the pane writes into its caller's
// chunk is only this: background, bleed and size.
#pragma once

#include "framework/storage/RChunkStorage.h"
#include "framework/views/RView.h"

#include <optional>

inline constexpr YChunkTag kPaneViewTag = MakeChunkTag("PVEW");

class RPaneView : public RView, public IBackgroundColorHolder
{
public:
    RPaneView(RDocument* document, RView* parentView) : RView(document, parentView) {}

    // The pane's own colour when it has one, else the view's default.
    RColor GetBackgroundColor() const override;
    void SetBackgroundColor(const RColor& color) override;
    bool HasBackgroundColor() const { return m_BackgroundColor.has_value(); }
    void ClearBackgroundColor() { m_BackgroundColor.reset(); }

    bool HasPaneBleed() const { return GetBleed().width > 0 || GetBleed().height > 0; }
    const RRealSize& GetPaneBleed() const { return GetBleed(); }
    void SetPaneBleed(const RRealSize& bleed) { SetBleed(bleed); }

    // A PVEW child of the selected chunk. Reading finds it; a missing,
    // short or foreign record throws kDataFormatInvalid and changes nothing.
    virtual void Write(RChunkStorage& storage) const;
    virtual void Read(RChunkStorage& storage);

    // The background of a round pane: the pane's colour inside the ellipse
    // of its area, nothing around it.
    void RenderRoundBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip);

private:
    std::optional<RColor> m_BackgroundColor;
};
