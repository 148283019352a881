// The picker's templates count in pixels, not dialog units: the pages are
// drawn on pixel pictures and their pages place buttons by pixel, which a
// font's dialog units would stretch away from.
#pragma once

#include "platform/window/CWnd.h"

// Puts every control of the template at its template rectangle in pixels.
void PlaceControlsAtTemplatePixels(const CWnd& dialog, UINT templateId);

// Sizes the dialog so that its client area is the template's size in pixels.
void SizeClientToTemplatePixels(const CWnd& dialog, UINT templateId);
