// The effects page's grid: one cell a picture, three to a row, the chosen
// cell framed in the highlight colour.
#pragma once

#include "framework/controls/RGridCtrlBase.h"
#include "framework/images/RBitmapImage.h"

#include <vector>

class REffectGridCtrl : public RGridCtrlBase
{
public:
    static constexpr int kColumns = 3;

    REffectGridCtrl() : RGridCtrlBase(kGridFixedCells | kGridWholeCells) {}

    // The cells' pictures, all of one size; the selection stays.
    void SetCells(std::vector<RBitmapImage> cells);
    int GetCellCount() const { return int(m_Cells.size()); }

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

private:
    static constexpr int kMargin = 3;
    std::vector<RBitmapImage> m_Cells;
};
