// Marks drawn over a print preview by inverting what is there, so drawing a
// mark twice takes it away again.
#pragma once

#include "framework_templates/RRect.h"

class RDrawingSurface;

// Inverts rings one pixel wide inside rect, the first at firstInset.
void InvertRings(RDrawingSurface& surface, const RIntRect& rect, LONG firstInset, LONG rings);
