// Lays formatted paragraphs out in lines for a width, measured on a drawing
// surface, and draws them. Sizes in the paragraphs are 1/1440 inch; scale
// turns them into the surface's device units.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RPoint.h"
#include "platform/controls/Rtf.h"

#include <string>
#include <vector>

class RDrawingSurface;
struct YFontInfo;

struct RLaidPiece
{
    RMBCString text;
    RRtfCharFormat format;
    float x = 0;
    float width = 0;
    float ascent = 0;
};

struct RLaidLine
{
    std::vector<RLaidPiece> pieces;
    float width = 0;
    float ascent = 0;
    float height = 0;
};

// The UTF-8 form of a run's text, and back.
RMBCString ToUtf8(const std::u32string& text);
std::u32string ToUtf32(const RMBCString& text);

// The surface's font for the format at the scale.
YFontInfo FontOf(const RRtfCharFormat& format, float scale);

// Lines of the paragraphs inside width (device units); with wrap, lines
// break at spaces, else only at paragraph ends. Pieces are placed by the
// paragraph's alignment.
std::vector<RLaidLine> LayoutParagraphs(RDrawingSurface& surface, const RRtfDocument& document, float width,
                                        float scale, bool wrap);
float LaidHeight(const std::vector<RLaidLine>& lines);

// Draws the lines laid out upright from offset (device units from origin),
// the whole turned about origin by turn (radians, as the frame is turned).
void DrawLines(RDrawingSurface& surface, const std::vector<RLaidLine>& lines, const RRealPoint& origin,
               const RRealPoint& offset, float scale, float turn);
