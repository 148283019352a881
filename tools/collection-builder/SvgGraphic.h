// One SVG file as a collection graphic: Qt's SVG renderer draws it into a
// recording paint device, and every path it paints becomes a figure with its
// fill and stroke. The title and subjects come from the file's metadata.
#pragma once

#include "framework/graphics/RGraphicData.h"

#include <string>
#include <vector>

struct RSvgGraphic
{
    enum class EResult
    {
        kDrawn,
        kRejected,   // the renderer cannot read the file
        kEmpty,      // it paints nothing the graphic format can hold
        kTooComplex, // more figures than a graphic may hold
    };
    EResult result = EResult::kRejected;
    std::string title;                 // dc:title, empty when there is none
    std::vector<std::string> subjects; // dc:subject words, in file order
    RGraphicData graphic;
};

// The longer side of an imported graphic, in design units.
inline constexpr int kSvgDesignSize = 4000;

RSvgGraphic ReadSvgGraphic(const std::string& bytes);
