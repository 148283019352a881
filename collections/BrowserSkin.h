// The skin every collection browser puts on its controls: the dialog font on
// its labels, which draw their own text again with it, and the bitmaps of
// its OK and Cancel buttons.
#pragma once

#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"

#include <span>

class CFont;

void ApplyBrowserSkin(CFont& font, std::span<RBitmapStatic> labels, RBitmapButton& ok, RBitmapButton& cancel);
