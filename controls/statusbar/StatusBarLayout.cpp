/*
 * Works on plain numbers only, so the caller measures and moves the windows.
 */
#include "controls/statusbar/StatusBarLayout.h"

#include <algorithm>

RStatusBarLayout ComputeStatusBarLayout(const RStatusBarLayoutInput& in)
{
    RStatusBarLayout out;
    const int centre = (in.client.right + in.client.left) / 2 - in.client.left;
    out.xA = centre - in.widthB / 2 - in.gap - in.widthA;
    out.xB = out.xA + in.widthA + in.gap;
    out.xC = out.xB + in.widthB + in.gap;
    const int end = out.xC + in.widthC;
    out.xZoom = in.pane1.right - in.gap - in.widthZoom;
    // With a centre of 200, panel widths 40 and gap 4, xA is 136 and end 264; a zoom button at 246
    // shifts all three left by 18.
    if (end > out.xZoom)
    {
        const int shift = end - out.xZoom;
        out.xA -= shift;
        out.xB -= shift;
        out.xC -= shift;
    }
    const int right0 = std::min(in.pane0.right + in.gap, out.xA - in.gap);
    out.pane0Width = std::max(0, right0 - in.pane0.left);
    return out;
}
