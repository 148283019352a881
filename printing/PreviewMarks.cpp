/*
 * Draws nested frames in exclusive-or mode, with the surface's own state saved before and restored
 * after.
 */
#include "printing/PreviewMarks.h"

#include "framework/graphics/RColor.h"
#include "framework/surfaces/RDrawingSurface.h"

void InvertRings(RDrawingSurface& surface, const RIntRect& rect, LONG firstInset, LONG rings)
{
    surface.Save();
    surface.SetForegroundMode(kXorMode);
    surface.SetPenColor(RColor(RSolidColor(kColorWhite))); // exclusive-or with white inverts
    surface.SetFillColor(RColor());
    // Stops before a ring would have no inside: a rect 5 wide allows insets 0, 1 and 2.
    for (LONG inset = firstInset;
         inset < firstInset + rings && rect.Width() > 2 * inset && rect.Height() > 2 * inset; ++inset)
        surface.FrameRectangle(RIntRect(rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset));
    surface.Restore();
}
