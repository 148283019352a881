// The data form of a vector graphic as collections store it: a design size
// and a list of figures, each a path (open or closed figures) with an
// optional fill, an optional stroke and the stroke's width, in design units.
// Written by the collection builder, read by the graphic components.
#pragma once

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
        std::optional<RSolidColor> stroke;
        std::uint32_t strokeWidth = 0;
        friend bool operator==(const RFigure&, const RFigure&) = default;
    };

    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::vector<RFigure> m_Figures;

    // The one colour every fill and stroke uses, or none when they use more
    // than one (or there is nothing painted).
    std::optional<RSolidColor> GetSingleInk() const;
    // Every fill and stroke takes the colour.
    void SetInk(const RSolidColor& color);

    // u32 form version 2, i32 width and height, u32 figure count, then per
    // figure: u8 flags (1 filled, 2 stroked), the fill and stroke colours,
    // u32 stroke width and the path in its archive form.
    void Write(RArchive& archive) const;
    // A count past the limit or the bytes left, another version or a damaged
    // path throws kDataFormatInvalid and leaves the data as it was.
    void Read(RArchive& archive);

    friend bool operator==(const RGraphicData&, const RGraphicData&) = default;
};
