// The data form of a vector graphic as collections store it: a design size
// and a list of figures, each an outline of points (open or closed) with an
// optional fill, an optional stroke and the stroke's width, in design units.
// Written by the collection builder, read by the graphic component.
#pragma once

#include "framework/storage/RArchive.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <vector>

class RGraphicData
{
public:
    // Outlines and figures past these counts are refused on reading.
    static constexpr std::uint32_t kMaxFigures = 4096;
    static constexpr std::uint32_t kMaxPoints = 65536;

    struct RPoint
    {
        std::int32_t x = 0;
        std::int32_t y = 0;
        friend bool operator==(const RPoint&, const RPoint&) = default;
    };

    // FIXME: the outline becomes the framework's path once it is in the tree.
    struct RFigure
    {
        std::vector<RPoint> points;
        bool fClosed = false;
        bool fFilled = false;
        COLORREF fill = 0;
        bool fStroked = false;
        COLORREF stroke = 0;
        std::uint32_t strokeWidth = 0;
        friend bool operator==(const RFigure&, const RFigure&) = default;
    };

    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::vector<RFigure> m_Figures;

    // u32 form version 1, i32 width and height, u32 figure count, then per
    // figure: u8 flags (1 closed, 2 filled, 4 stroked), u32 fill, u32 stroke,
    // u32 stroke width, u32 point count, the points as i32 pairs.
    void Write(RArchive& archive) const;
    // A count past the limits or the bytes left, or another version, throws
    // kDataFormatInvalid.
    void Read(RArchive& archive);

    friend bool operator==(const RGraphicData&, const RGraphicData&) = default;
};
