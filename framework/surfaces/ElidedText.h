// A caption made to fit a width: shortened at its end, with an ellipsis, so
// that a long name stays inside the cell it labels.
#pragma once

#include "framework/text/RMBCString.h"

class RDrawingSurface;

// text as it stands when it is no wider than width pixels in the surface's
// font; else its longest start that fits with an ellipsis after it (the
// ellipsis alone when nothing more fits).
RMBCString ElideToWidth(RDrawingSurface& surface, const RMBCString& text, int width);
