// A bitmap button that shows a colour: its face bitmaps have a well in
// which the button paints the colour it holds (a gradient by its colour at
// the start, none as the bare well). Disabled, it shows its disabled face.
#pragma once

#include "framework/controls/RBitmapButton.h"
#include "framework/graphics/RColor.h"

class RBitmapColorButton : public RBitmapButton
{
public:
    RBitmapColorButton() = default;
    ~RBitmapColorButton() override;

    // Ids of 0 or -1 mean none; FALSE when the up bitmap is missing.
    BOOL LoadBitmaps(UINT up, UINT down, UINT focus, UINT disabled);

    // Repaints when the button has a window.
    void SetColor(const RColor& color);
    const RColor& GetColor() const { return m_Color; }

    void DrawItem(DRAWITEMSTRUCT* item) override;

    // Where the well lies on a face bitmap, from the bitmap's top-left corner.
    static constexpr RECT kWell{6, 5, 34, 15};

private:
    HBITMAP m_hDisabled;
    RColor m_Color;
};
