// Where a sheet's printable items lie in a print preview: paper units
// scaled onto the preview image, and the rectangle a mouse drag covers.
// Shared by the print dialogs' previews and the label bar's sheet picture.
#pragma once

#include "framework_templates/RRect.h"

#include <cstdint>

// Preview pictures are made at 24 bits, or 8 on a screen of 8 or fewer.
std::uint32_t GetPreviewBitmapDepth();

// The item's rectangle on the paper, in the control's pixels: each corner
// scaled by image size / paper size, rounded, and moved to the image's
// place. Empty when the paper or the image has no size.
RIntRect GetItemScreenRect(const RIntRect& item, const RIntRect& paper, const RIntRect& image);

// The normalised rectangle from down to point, kept inside the client area
// and then inside the image. A click gives a rectangle of no size that still
// overlaps the item under it.
RIntRect GetDragRect(const POINT& down, const POINT& point, const RIntRect& client, const RIntRect& image);

// Strict overlap: an item touching the drag rectangle's edge is not hit.
bool IsItemHit(const RIntRect& item, const RIntRect& drag);
