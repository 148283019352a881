/*
 * Keeps one bar's values consistent: Apply merges the masked fields and then clamps them all
 * again, whichever were set, with MaxPos as the upper limit.
 */
#include "platform/controls/ScrollBars.h"

#include <algorithm>

int RScrollValues::MaxPos() const
{
    // Range 0 to 100 with page 10 ends at 91; long long keeps extreme ranges from overflowing.
    const long long last =
        static_cast<long long>(max) - std::max<long long>(static_cast<long long>(page) - 1, 0);
    return static_cast<int>(std::max<long long>(min, last));
}

void RScrollValues::Apply(const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE)
    {
        min = info.nMin;
        max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        page = info.nPage;
    const long long span = static_cast<long long>(max) - min + 1;
    // Cut the page first, because MaxPos, used below, depends on it.
    page = static_cast<UINT>(std::min<long long>(page, span));
    if (info.fMask & SIF_POS)
        pos = info.nPos;
    pos = std::clamp(pos, min, MaxPos());
    trackPos = std::clamp(trackPos, min, MaxPos());
}

bool RScrollValues::Fill(SCROLLINFO& info) const
{
    if (info.fMask & SIF_RANGE)
    {
        info.nMin = min;
        info.nMax = max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = page;
    if (info.fMask & SIF_POS)
        info.nPos = pos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = trackPos;
    return (info.fMask & SIF_ALL) != 0;
}
