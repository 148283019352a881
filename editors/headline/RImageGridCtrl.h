// A grid of the cells of a picture strip, one item a cell, each drawn
// centred in its grid cell with a sunken frame; the chosen one is ringed.
#pragma once

#include "controls/imagelist/RBitmapImageList.h"
#include "framework/controls/RGridCtrlBase.h"

class RImageGridCtrl : public RGridCtrlBase
{
public:
    static constexpr UINT kGridStyle = 11;

    RImageGridCtrl() : RGridCtrlBase(kGridStyle) {}

    // The strip (the caller's) with count items, every cell of it for a
    // negative count and never more; the grid goes back to its first item.
    void SetImageList(RBitmapImageList* images, int count);
    RBitmapImageList* GetImageList() const { return m_pImages; }

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    // The face colour, as the ready-made grid's: the sunken frame's light
    // bottom and right edges show against it, so no picture looks cut.
    COLORREF GetGridBackgroundColor() const override;

private:
    RBitmapImageList* m_pImages = nullptr;
};
