/*
 * Reduces four unprintable margins to maxima, leaving slots 0 to 2 zero; left 10, top 20, right
 * 30, bottom 40 give 40, 30, 40, 40, 30, 40, 40.
 */
#include "projects/RCardMargins.h"

#include <algorithm>

RCardMargins RCardMargins::FromUnprintable(LONG left, LONG top, LONG right, LONG bottom)
{
    RCardMargins margins;
    margins.m_Values[3] = std::max(bottom, top);
    margins.m_Values[4] = std::max(left, right);
    margins.m_Values[5] = std::max(right, bottom);
    margins.m_Values[6] = std::max({bottom, top, left});
    margins.m_Values[7] = std::max({left, right, top});
    margins.m_Values[8] = std::max({left, right, bottom});
    margins.m_Values[9] = std::max({left, top, right, bottom});
    return margins;
}
