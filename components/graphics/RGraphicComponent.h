// A vector graphic component: the figures of a collection graphic drawn to
// its frame. Ordinary graphics keep their proportions inside the frame;
// borders, frames and backdrops stretch to it; lines stretch along their
// axis (a vertical line turns a horizontal design upright); a tiled backdrop
// repeats its design across the frame.
#pragma once

#include "framework/components/RComponentServer.h"
#include "framework/graphics/RGraphicData.h"

enum class EGraphicLayout
{
    kFit,
    kStretch,
    kHorizontalLine,
    kVerticalLine,
};

class RGraphicComponent : public RComponentImplementation
{
public:
    // Graphic kinds of the backdrops: their item record is followed by 14
    // bytes of size.
    static constexpr std::uint32_t kFirstBackdropKind = 6;
    static constexpr std::uint32_t kLastBackdropKind = 9;
    static constexpr std::uint32_t kMaxGraphicKind = 15;

    RGraphicComponent(EGraphicLayout layout, bool fBorder);

    void Read(RArchive& data) override;
    void Write(RArchive& data) const override;
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                const RRealSize& size) const override;
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument& owner) override;
    std::unique_ptr<RComponentImplementation> Clone() const override;

    const RGraphicData& GetData() const { return m_Data; }
    bool IsTiled() const override { return m_fTiled; }

    // Reads an item's record, a backdrop's size block and the graphic data
    // behind them; anything short, foreign or past the stream throws
    // kDataFormatInvalid and changes nothing.
    void LoadGraphic(RArchive& stream, std::uint32_t graphicKind);

private:
    class RGraphic;
    class RInk;
    class RBorderOption;

    // Maps the design onto the frame (or onto one tile of it).
    R2dTransform DesignToFrame(const RRealSize& size) const;
    void RenderFigures(RDrawingSurface& surface, const R2dTransform& designToDevice) const;

    EGraphicLayout m_Layout;
    bool m_fBorder;
    RGraphicData m_Data;
    std::uint32_t m_GraphicKind = 0;
    bool m_fTiled = false;
    std::uint8_t m_BorderOption = 0;
};
