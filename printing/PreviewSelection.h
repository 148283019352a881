// What the user picks to print in a selectable preview, kept in the panels'
// item records: a click or drag selects the items it covers, Ctrl takes one
// back, select-all takes every item that can print. Excluded items (they
// cannot be printed whole) and inactive ones never change. The functions
// answer which items changed, so the preview flips just their frames.
#pragma once

#include "framework_templates/RRect.h"

#include <cstdint>
#include <vector>

class RIInfo;

// An item record of a shown panel and where it lies in the preview.
struct RShownItem
{
    RIInfo* info;
    RIntRect screen;
};

struct RSelectionChange
{
    std::vector<int> changed; // items whose selection flipped
    bool noneSelected = true; // no item is selected now
};

// 1 where the item is selected, one flag per item.
std::vector<std::uint8_t> SaveSelection(const std::vector<RShownItem>& items);

// A press or drag over drag: items hit become selected; without Ctrl the
// others are deselected, with Ctrl a selected item hit is deselected.
RSelectionChange SelectItemsInRect(const std::vector<RShownItem>& items, const RIntRect& drag, bool ctrl);

// Puts a saved selection back on the items that can change. Flags saved for
// another set of items are not applied.
std::vector<int> RestoreSelection(const std::vector<RShownItem>& items, const std::vector<std::uint8_t>& saved);

// Selects every active item that can print.
std::vector<int> SelectAllItems(const std::vector<RShownItem>& items);

// The select-all button shows while an active item is not selected.
bool NeedsSelectAll(const std::vector<RShownItem>& items);
