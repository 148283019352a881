// The margins of a greeting card layout, in logical units: values 0 to 2
// are what panels 0, 1 and 2 keep from their part of the sheet; values 3 to
// 9 are maxima of the printer's unprintable margins, for the placement
// table to choose from.
#pragma once

#include "framework_templates/RRect.h"

#include <array>

struct RCardMargins
{
    std::array<LONG, 10> m_Values{};

    // The unprintable margins left, top, right and bottom, as maxima.
    static RCardMargins FromUnprintable(LONG left, LONG top, LONG right, LONG bottom);
};
