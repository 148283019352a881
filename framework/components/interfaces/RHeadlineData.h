// The whole description of a headline: its text and how it is drawn. The
// headline interface hands copies in and out; ready-mades store it.
#pragma once

#include "framework/graphics/RColor.h"
#include "framework/graphics/RSolidColor.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RPoint.h"

#include <cstdint>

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

    // Shape and placement. Shape kinds 3 and up, the shape numbers, the warp
    // flag, the parameters, the position and the proportions are kept and
    // saved; the headline draws them as straight text.
    int shapeNumber = 0;
    std::uint8_t warpFlag = 0;
    int shapeParam1 = 0;
    int shapeParam2 = 0;
    float shapeParam3 = 0;
    int positionMode = 0;
    int positionFlag = 0;
    int proportion1 = 0;
    int proportion2 = 0;
    int proportion3 = 0;
    RColor shapeColor;
    RSolidColor shapeColor2;
    RSolidColor shapeColor3;
    int shapeFill = 0;
    // Outline weight in 1/1440 inch; 0 keeps the style's own.
    int outlineWidth = 0;
    // Effect offsets in hundredths of the line height, y up; the defaults
    // are the effects' own places.
    int shadowMode = 0;
    RRealPoint shadowOffset{6, -6};
    float shadowScale = 1;
    RRealPoint projectionOffset{10, -10};
    float projectionScale = 1;
    // The text fills its frame along its lines (a banner's headline) rather
    // than keeping the face's proportions.
    bool stretchToFrame = false;

    friend bool operator==(const RHeadlineData&, const RHeadlineData&) = default;
};

// The description leads with its version. Reading is bounded by the archive and checks every enumerated value; a
// short or foreign record throws kDataFormatInvalid and leaves data as it was.
RArchive& operator<<(RArchive& archive, const RHeadlineData& data);
RArchive& operator>>(RArchive& archive, RHeadlineData& data);
// The earlier form, without a version and without the shape, placement,
// width and offset values, which read at their defaults.
void ReadEarlierHeadlineData(RArchive& archive, RHeadlineData& data);
