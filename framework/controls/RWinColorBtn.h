// A push button that shows a colour in a well on its face: a gradient as its
// run of colours from left to right, no colour as the bare well. The owner
// opens the colour dialog on a click; the button only shows the colour.
#pragma once

#include "framework/graphics/RColor.h"
#include "platform/controls/COwnerDrawWnd.h"

class RWinColorBtn : public COwnerDrawWnd
{
public:
    // Repaints when the button has a window.
    void SetColor(const RColor& color);
    const RColor& GetColor() const { return m_Color; }

    void DrawItem(DRAWITEMSTRUCT* item) override;

private:
    RColor m_Color = RColor(RSolidColor(kColorBlack));
};
