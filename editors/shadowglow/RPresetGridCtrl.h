// The grid of ready-made effect pictures (shadows, glows, edge effects):
// each item is a 256-colour bitmap, owned by the grid, kept in the order it
// was loaded, so item i is preset i. A selected item is framed in the
// highlight colour 2 pixels outside its picture.
#pragma once

#include "controls/RGridCtrl.h"

class RPresetGridCtrl : public RGridCtrl<HBITMAP>
{
public:
    static constexpr UINT kGridStyle = 8;

    RPresetGridCtrl();
    ~RPresetGridCtrl() override;

    // Appends the bitmaps firstId to lastId in order; false at the first one
    // missing, keeping those loaded before it.
    bool LoadPresets(UINT firstId, UINT lastId);
    // Deletes every item.
    void RemoveAll();

    COLORREF GetGridBackgroundColor() const override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
};
