// The project of envelopes: one panel that lands on the paper where the user
// feeds the envelope, or prints as a fold-your-own template with its
// cut-and-fold outline. Its preview is always upright and fitted.
#pragma once

#include "projects/RPanel.h"
#include "projects/RProject.h"

class REnvelopeProject : public RProject
{
public:
    REnvelopeProject(RCorvaneDocument* document, const RProjectParams& params);

    // Laid out upright on the printable area while the bitmap is made, at the
    // feed position again afterwards, also when drawing fails.
    RBitmapImage* GetPreviewBitmap(const RIntSize& max, const RColor& background, std::uint32_t depth) override;
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;
    // Lays the panels out again on the document's printer.
    virtual void SetLayoutForPrinting(std::uint32_t value);
    std::uint32_t IsLayoutForPrinting() const { return m_LayoutForPrinting; }

private:
    std::uint32_t m_LayoutForPrinting = 1;
};

class REnvelopePanel : public RPanel
{
public:
    using RPanel::RPanel;

    void GetDeviceTransform(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                            const RIntRect& printableRect, int itemIndex, int extra, bool unclipped) override;
    // After the frame, the template feed's cut-and-fold outline when printing.
    void RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) override;
    void Layout(RPrinter* printer, const RIntRect& sheetRect, const RIntRect& paperRect) override;
    // Sets the angle and alignment for the feed position and moves the
    // envelope rectangle to where the envelope lies on the paper.
    virtual void PlaceForFeed(RPrinter* printer, const RIntRect& paperRect, RIntRect& envelope);

    static bool IsTemplateFeed(const RPrintPrefs* prefs);

private:
    const REnvelopeProject& Envelope() const { return static_cast<const REnvelopeProject&>(*m_pProject); }
    bool IsTurnedAngle() const;
};
