// The category the graphics browser preselects for a new graphic when it has
// nothing better: the main category of the last graphic placed, kept for the
// program's run (0 at start).
#pragma once

#include <cstdint>

#include "framework_templates/RArray.h"

struct SearchResult;

std::uint32_t GetRememberedBrowserCategory();
void SetRememberedBrowserCategory(std::uint32_t category);

// The index a category search selects: the remembered item's when the search
// is of the remembered category and finds it, which uses the item up; else 0.
int TakeRememberedIndex(RArray<SearchResult>* results, std::uint32_t& rememberedItem,
                        std::uint32_t rememberedCategory, int code);

// What a confirmation in the backdrop, line, border and frame browsers
// remembers: the tree's code, or at the root (0) the item's own category (the
// 16 bits at offset 6 of its data record) to the thousand, unless that is 0.
void RememberConfirmedCategory(std::uint32_t treeCode, const SearchResult& result);
