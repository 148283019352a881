// A popup menu whose items are pictures in cells of a fixed size, in one or
// more columns. An item's command id is also its bitmap's resource id.
#pragma once

#include "platform/gdi/GdiClasses.h"
#include "platform/menus/CMenu.h"

#include <cstdint>

class RBitmapMenu : public CMenu
{
public:
    RBitmapMenu() : RBitmapMenu(82, 82) {}
    RBitmapMenu(int cellWidth, int cellHeight);
    ~RBitmapMenu() override;

    // An owner-drawn item; breakFlag MF_MENUBREAK or MF_MENUBARBREAK starts
    // a new column, anything else continues this one.
    virtual void AppendBitmapItem(UINT id, UINT breakFlag);
    // The popup's height in pixels, for placing it.
    virtual std::uint32_t GetMenuHeight() const;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;

protected:
    virtual void PrepareDrawing();

    CDC m_BitmapDC;
    std::uint32_t m_ItemCount = 0;
    std::uint32_t m_ColumnItems = 0;
    std::uint32_t m_MostColumnItems = 0;
    int m_CellWidth;
    int m_CellHeight;
};
