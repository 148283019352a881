// A font as the framework describes it to a drawing surface: height in
// device units (negative for the character height, as the platform takes
// it), width (0 for the face's own), weight, slant, underline and the face.
#pragma once

#include "framework/text/RMBCString.h"
#include "platform/WinTypes.h"

struct YFontInfo
{
    LONG height = 0;
    LONG width = 0;
    // Tenths of a degree counter-clockwise that strings turn about their
    // top-left point; measures stay those of the upright text.
    LONG escapement = 0;
    LONG weight = 400;
    bool italic = false;
    bool underline = false;
    RMBCString faceName;

    friend bool operator==(const YFontInfo&, const YFontInfo&) = default;
};

// Measures of the selected font in device units.
struct YFontDimensions
{
    LONG averageWidth = 0;
    LONG ascent = 0;
    LONG descent = 0;
    LONG externalLeading = 0;
};
