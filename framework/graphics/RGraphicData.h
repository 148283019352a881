// The data form of a vector graphic as collections store it: a design size
// and a list of figures, each a path (open or closed figures) with an
// optional fill, an optional stroke and the stroke's width, in design units.
// Written by the collection builder, read by the graphic components.
#pragma once

#include "framework/graphics/RGradientFill.h"
#include "framework/graphics/RPath.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/storage/RArchive.h"

#include <cstdint>
#include <optional>
#include <vector>

class RGraphicData
{
public:
    // Figures past this count are refused on reading.
    static constexpr std::uint32_t kMaxFigures = 4096;

    struct RFigure
    {
        RPath path;
        std::optional<RSolidColor> fill;
        // Fills in place of the solid fill; its points are in design units.
        std::optional<RGradientFill> gradient;
        std::optional<RSolidColor> stroke;
        std::uint32_t strokeWidth = 0;
        friend bool operator==(const RFigure&, const RFigure&) = default;
    };

    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::vector<RFigure> m_Figures;

    // The one colour every fill and stroke uses, or none when they use more
    // than one (a gradient is more than one, or there is nothing painted).
    std::optional<RSolidColor> GetSingleInk() const;
    // Every fill and stroke takes the colour; gradients become solid fills.
    void SetInk(const RSolidColor& color);

    // u32 form version 3, i32 width and height, u32 figure count, then per
    // figure: u8 flags (1 filled, 2 stroked, 4 gradient filled), the fill and
    // stroke colours, u32 stroke width, the path in its archive form and,
    // when flag 4 is set, the gradient in its archive form.
    void Write(RArchive& archive) const;
    // Reads version 3 and version 2 (which has no gradients). A count past
    // the limit or the bytes left, another version or a damaged path or
    // gradient throws kDataFormatInvalid and leaves the data as it was.
    void Read(RArchive& archive);

    friend bool operator==(const RGraphicData&, const RGraphicData&) = default;
};
