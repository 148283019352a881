// Where a popup's items go: top to bottom in columns, a new column at each
// item with a break flag, every item as wide as its column, inside the
// popup's border. A bar break leaves room for a line between the columns.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

inline constexpr int kMenuBorder = 3;
inline constexpr int kMenuBarBreakGap = 2;

struct RMenuCell
{
    SIZE size;
    UINT breakFlags = 0; // MF_MENUBREAK or MF_MENUBARBREAK before this item
};

struct RMenuLayout
{
    std::vector<RECT> items;    // one per cell, in popup coordinates
    std::vector<int> barBreaks; // x of each line between columns
    SIZE size;                  // the whole popup, border included
};

RMenuLayout LayOutMenuColumns(const std::vector<RMenuCell>& cells);
