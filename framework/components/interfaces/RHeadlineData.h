// The whole description of a headline: its text and how it is drawn. The
// headline interface hands copies in and out; ready-mades store it.
#pragma once

#include "framework/graphics/RColor.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/text/RMBCString.h"

class RArchive;

struct RHeadlineData
{
    RMBCString text; // lines separated by "\r\n"
    RMBCString fontName;
    int fontStyle = 0;     // bit 0 bold, bit 1 italic, bit 2 underline
    int justification = 1; // as EJustification
    int textDirection = 0; // 4 or more is vertical
    int shapeKind = 0;     // 0 straight, 1 shaped, 2 warped
    RColor faceColor;
    int outlineStyle = 0;
    RSolidColor outlineColor;
    RSolidColor altOutlineColor;
    int shadowEffect = 0;
    RColor shadowColor;
    int projectionEffect = 0;
    RColor projectionColor;
    std::uint32_t readyMadeNumber = 0;

    friend bool operator==(const RHeadlineData&, const RHeadlineData&) = default;
};

// Reading is bounded by the archive and checks every enumerated value; a
// short or foreign record throws kDataFormatInvalid and leaves data as it was.
RArchive& operator<<(RArchive& archive, const RHeadlineData& data);
RArchive& operator>>(RArchive& archive, RHeadlineData& data);
