/*
 * Turns measured cells into rectangles in one pass: each break flag closes the column gathered so
 * far, and the end of the list closes the last one. Closing a column moves x past it, which is
 * where the next begins.
 */
#include "platform/menus/MenuLayout.h"

#include "platform/menus/MenuDefs.h"

#include <algorithm>

RMenuLayout LayOutMenuColumns(const std::vector<RMenuCell>& cells)
{
    RMenuLayout layout;
    layout.items.resize(cells.size());
    int x = kMenuBorder;
    int bottom = kMenuBorder;
    std::size_t first = 0;
    // Closes the column of cells [first, end): all as wide as the widest.
    auto closeColumn = [&](std::size_t end)
    {
        int width = 0;
        for (std::size_t i = first; i < end; ++i)
            width = std::max(width, static_cast<int>(cells[i].size.cx));
        int y = kMenuBorder;
        for (std::size_t i = first; i < end; ++i)
        {
            layout.items[i] = RECT{x, y, x + width, y + cells[i].size.cy};
            y += cells[i].size.cy;
        }
        bottom = std::max(bottom, y);
        x += width;
    };
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        // A break flag on the first item is ignored, as there is no column to close yet.
        if (i == 0 || !(cells[i].breakFlags & (MF_MENUBREAK | MF_MENUBARBREAK)))
            continue;
        closeColumn(i);
        first = i;
        if (cells[i].breakFlags & MF_MENUBARBREAK)
        {
            layout.barBreaks.push_back(x);
            x += kMenuBarBreakGap;
        }
    }
    closeColumn(cells.size());
    // Two cells of 50x17 and 40x17 without breaks give 56x40.
    layout.size = SIZE{x + kMenuBorder, bottom + kMenuBorder};
    return layout;
}
