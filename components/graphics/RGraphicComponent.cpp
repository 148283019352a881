/*
 * Holds one vector graphic, starting with a simple built-in shape that LoadGraphic or Read can
 * replace, and draws it fitted, stretched, turned or tiled. Render chooses between one copy and
 * tiles, DesignToFrame maps design units to the area to fill, and RenderFigures paints the figures
 * through the combined transform. Loading parses into local data and replaces the members only
 * after the checks pass, so a failed load leaves the earlier graphic in place. The adapters handed
 * out by GetInterface act directly on this component and must not outlive it.
 */
#include "components/graphics/RGraphicComponent.h"

#include "components/ServerSupport.h"
#include "framework/components/interfaces/RBorderOptionInterface.h"
#include "framework/components/interfaces/RColorInterface.h"
#include "framework/components/interfaces/RGraphicInterface.h"
#include "framework/storage/RBufferStream.h"
#include "framework/surfaces/RDrawingSurface.h"

#include <algorithm>
#include <vector>

namespace
{
// Written first and compared for equality by Read, so a change to the stored fields needs a new
// number.
constexpr std::uint32_t kFormVersion = 1;
constexpr std::uint32_t kItemRecordSize = 28;
constexpr std::uint32_t kBackdropSizeBlock = 14;
constexpr std::uint8_t kTiledItemKind = 7;
// A tile's longer side, as a part of the frame's smaller side.
constexpr float kTileScale = 0.31f;

std::uint32_t LoadU32(const std::uint8_t* bytes)
{
    // Puts the lowest byte first whatever the machine's byte order: 16, 2, 0, 0 gives 16 + 2 * 256
    // = 528. Each byte is widened before the shift so that the top one cannot overflow a signed
    // int.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

RGraphicData::RFigure Polygon(std::initializer_list<RIntPoint> corners, bool closed)
{
    RArray<RIntPoint> points;
    for (const RIntPoint& corner : corners)
        points.Append(corner);
    RArray<EPathOperator> operators;
    operators.Append(kPathMoveTo);
    operators.Append(kPathLine);
    // The line operator is followed by the number of points it uses. The move takes the first
    // corner, so four corners give 3. At least two corners are needed.
    operators.Append(static_cast<EPathOperator>(points.Count() - 1));
    if (closed)
        operators.Append(kPathClose);
    operators.Append(kPathEnd);
    RGraphicData::RFigure figure;
    figure.path.Define(operators, points);
    return figure;
}

// What a new graphic shows before a collection item is loaded into it.
RGraphicData DefaultData(EGraphicLayout layout, bool fBorder)
{
    RGraphicData data;
    data.m_Width = 100;
    data.m_Height = 100;
    RGraphicData::RFigure figure;
    if (fBorder)
    {
        figure = Polygon({{3, 3}, {97, 3}, {97, 97}, {3, 97}}, true);
        figure.stroke = RSolidColor(kColorBlack);
        figure.strokeWidth = 6;
    }
    else if (layout == EGraphicLayout::kHorizontalLine || layout == EGraphicLayout::kVerticalLine)
    {
        // The vertical line starts from the same horizontal design, which DesignToFrame turns when
        // it is drawn.
        data.m_Width = 600;
        data.m_Height = 24;
        figure = Polygon({{0, 12}, {600, 12}}, false);
        figure.stroke = RSolidColor(kColorBlack);
        figure.strokeWidth = 6;
    }
    else if (layout == EGraphicLayout::kStretch)
    {
        figure = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
        figure.fill = RSolidColor(192, 192, 192);
    }
    else
    {
        figure = Polygon({{50, 5}, {95, 50}, {50, 95}, {5, 50}}, true);
        figure.fill = RSolidColor(kColorBlack);
    }
    // Must follow the choice of shape, because the line case changes the width and height.
    figure.path.SetPathSize(data.m_Width, data.m_Height);
    data.m_Figures.push_back(std::move(figure));
    return data;
}
} // namespace

class RGraphicComponent::RGraphic : public RGraphicInterface
{
public:
    explicit RGraphic(RGraphicComponent& graphic) : m_Graphic(graphic) {}
    void LoadGraphic(RArchive& stream, std::uint32_t graphicKind) override
    {
        m_Graphic.LoadGraphic(stream, graphicKind);
    }

private:
    RGraphicComponent& m_Graphic;
};

class RGraphicComponent::RInk : public RColorInterface
{
public:
    explicit RInk(RGraphicComponent& graphic) : m_Graphic(graphic) {}
    // GetInterface offers this adapter only while the graphic has a single ink. If that later
    // ceases to hold, a default colour is returned instead of an exception.
    RSolidColor GetColor() const override { return m_Graphic.m_Data.GetSingleInk().value_or(RSolidColor()); }
    void SetColor(const RSolidColor& color) override { m_Graphic.m_Data.SetInk(color); }

private:
    RGraphicComponent& m_Graphic;
};

class RGraphicComponent::RBorderOption : public RBorderOptionInterface
{
public:
    explicit RBorderOption(RGraphicComponent& graphic) : m_Graphic(graphic) {}
    std::uint8_t GetBorderOption() const override { return m_Graphic.m_BorderOption; }
    void SetBorderOption(std::uint8_t option) override { m_Graphic.m_BorderOption = option; }

private:
    RGraphicComponent& m_Graphic;
};

RGraphicComponent::RGraphicComponent(EGraphicLayout layout, bool fBorder)
    : m_Layout(layout), m_fBorder(fBorder), m_Data(DefaultData(layout, fBorder))
{
}

// The fields go into locals first, so an unknown version, a kind out of range or an exception
// while reading the graphic changes nothing here.
void RGraphicComponent::Read(RArchive& data)
{
    std::uint32_t version = 0;
    std::uint32_t kind = 0;
    bool tiled = false;
    std::uint8_t option = 0;
    RGraphicData graphic;
    data >> version >> kind >> tiled >> option;
    if (version != kFormVersion || kind > kMaxGraphicKind)
        ThrowException(kDataFormatInvalid);
    graphic.Read(data);
    m_GraphicKind = kind;
    m_fTiled = tiled;
    m_BorderOption = option;
    m_Data = std::move(graphic);
}

void RGraphicComponent::Write(RArchive& data) const
{
    data << kFormVersion << m_GraphicKind << m_fTiled << m_BorderOption;
    m_Data.Write(data);
}

// The stream holds a fixed record, then for backdrop kinds a further block, then the main part
// whose length the record gives.
void RGraphicComponent::LoadGraphic(RArchive& stream, std::uint32_t graphicKind)
{
    if (graphicKind > kMaxGraphicKind || stream.GetBytesLeft() < kItemRecordSize)
        ThrowException(kDataFormatInvalid);
    std::uint8_t record[kItemRecordSize];
    stream.Read(kItemRecordSize, record);
    const std::uint16_t itemType = static_cast<std::uint16_t>(record[4] | record[5] << 8);
    const std::uint8_t itemKind = record[17];
    const std::uint32_t mainLength = LoadU32(record + 20);
    const bool backdrop = graphicKind >= kFirstBackdropKind && graphicKind <= kLastBackdropKind;
    if (backdrop)
    {
        if (stream.GetBytesLeft() < kBackdropSizeBlock)
            ThrowException(kDataFormatInvalid);
        // Backdrops have these extra bytes ahead of the main part. Without the skip, the graphic
        // would be read from the wrong place.
        stream.SeekRelative(kBackdropSizeBlock);
    }
    // Checked before the buffer is allocated, so a false length is refused at once.
    if (mainLength > stream.GetBytesLeft())
        ThrowException(kDataFormatInvalid);
    std::vector<std::uint8_t> main(mainLength);
    stream.Read(mainLength, main.data());
    // Parsing from a separate buffer keeps the graphic from reading beyond its stated length.
    RBufferStream bytes(main.data(), mainLength);
    RGraphicData graphic;
    graphic.Read(bytes);
    // DesignToFrame divides by both sizes, so a graphic without area is refused while the old one
    // is still in place.
    if (graphic.m_Width <= 0 || graphic.m_Height <= 0)
        ThrowException(kDataFormatInvalid);
    m_Data = std::move(graphic);
    m_GraphicKind = graphicKind;
    // Tiling needs a backdrop kind, one of the two item types and the tiled item kind together. It
    // is set on each load, so a plain item ends earlier tiling.
    m_fTiled = backdrop && (itemType == 3 || itemType == 13) && itemKind == kTiledItemKind;
}

// The design must have a positive width and height, which Render checks before it calls this.
R2dTransform RGraphicComponent::DesignToFrame(const RRealSize& size) const
{
    float width = static_cast<float>(m_Data.m_Width);
    float height = static_cast<float>(m_Data.m_Height);
    R2dTransform design;
    // A line drawn along the other axis than its design turns a quarter.
    const bool upright = height > width;
    if ((m_Layout == EGraphicLayout::kVerticalLine && !upright) ||
        (m_Layout == EGraphicLayout::kHorizontalLine && upright))
    {
        // A quarter turn maps (x, y) to (height - y, x), and adding the height keeps the result
        // out of negative coordinates. In a 600 by 24 line, (600, 12) becomes (12, 600). The sizes
        // are swapped so that the scaling below uses the turned shape.
        design = R2dTransform(0, 1, -1, 0, height, 0);
        std::swap(width, height);
    }
    if (m_Layout == EGraphicLayout::kFit)
    {
        // The smaller ratio keeps the shape whole, and the spare room is halved to centre it: a
        // 100 by 100 design in a 300 by 200 frame is scaled by 2 and moved 50 to the right.
        const float scale = std::min(size.width / width, size.height / height);
        design.PostScale(scale, scale);
        design.PostTranslate((size.width - width * scale) / 2, (size.height - height * scale) / 2);
    }
    else
        design.PostScale(size.width / width, size.height / height);
    return design;
}

// Paints in list order, so later figures cover earlier ones. A gradient takes precedence over a
// plain fill, and the stroke comes last so that the fill does not cover it.
void RGraphicComponent::RenderFigures(RDrawingSurface& surface, const R2dTransform& designToDevice) const
{
    const float scale = DeviceScale(designToDevice);
    for (const RGraphicData::RFigure& figure : m_Data.m_Figures)
    {
        if (figure.gradient)
        {
            // A copy is transformed, because the stored gradient is used again for the next tile
            // or drawing.
            RGradientFill gradient = *figure.gradient;
            gradient.transform *= designToDevice;
            surface.SetPenColor(RColor());
            surface.SetFillGradient(gradient);
            surface.FillPath(figure.path, designToDevice);
        }
        else if (figure.fill)
        {
            surface.SetPenColor(RColor());
            surface.SetFillColor(RColor(*figure.fill));
            surface.FillPath(figure.path, designToDevice);
        }
        if (figure.stroke && figure.strokeWidth > 0)
        {
            surface.SetPenColor(RColor(*figure.stroke));
            // Rounds to whole device units, but never below 1, so thin strokes stay visible at
            // small scales: 6 at scale 0.1 gives 1.
            surface.SetPenWidth(std::max(1, static_cast<int>(figure.strokeWidth * scale + 0.5f)));
            surface.FramePath(figure.path, designToDevice);
        }
    }
}

void RGraphicComponent::Render(RDrawingSurface& surface, const R2dTransform& transform,
                               const RIntRect& /*clip*/, const RRealSize& size) const
{
    if (m_Data.m_Width <= 0 || m_Data.m_Height <= 0 || size.width <= 0 || size.height <= 0)
        return;
    surface.Save();
    surface.ResetPen();
    if (!m_fTiled)
        RenderFigures(surface, DesignToFrame(size) * transform);
    else
    {
        const float longer = static_cast<float>(std::max(m_Data.m_Width, m_Data.m_Height));
        // Scales the longer design side to 0.31 of the smaller frame side. For a 100 by 50 design
        // in a 300 by 200 frame, the unit is 0.62 and a tile is 62 by 31.
        const float unit = kTileScale * std::min(size.width, size.height) / longer;
        const RRealSize tile(m_Data.m_Width * unit, m_Data.m_Height * unit);
        // The last tiles in a row or column usually run past the frame, so they are cut at its
        // edge. In that example five columns reach 310 of 300.
        surface.IntersectClipRect(RRealRect(size), transform);
        const R2dTransform design = DesignToFrame(tile);
        for (float y = 0; y < size.height; y += tile.height)
            for (float x = 0; x < size.width; x += tile.width)
            {
                R2dTransform placed = design;
                // The tile offset is in frame units, so it comes after the design scaling and
                // before the caller's transform.
                placed.PostTranslate(x, y);
                RenderFigures(surface, placed * transform);
            }
    }
    surface.Restore();
}

std::unique_ptr<RInterface> RGraphicComponent::GetInterface(YInterfaceId id, RComponentDocument& /*owner*/)
{
    switch (id)
    {
    case kGraphicInterfaceId:
        return std::make_unique<RGraphic>(*this);
    case kColorInterfaceId:
        // Null tells the caller that the graphic has no single colour to get or set. The answer
        // can change after another graphic is loaded.
        return m_Data.GetSingleInk() ? std::make_unique<RInk>(*this) : nullptr;
    case kBorderOptionInterfaceId:
        // Depends on how the component was made, not on the graphic loaded into it.
        return m_fBorder ? std::make_unique<RBorderOption>(*this) : nullptr;
    default:
        return nullptr;
    }
}

std::unique_ptr<RComponentImplementation> RGraphicComponent::Clone() const
{
    return std::make_unique<RGraphicComponent>(*this);
}
