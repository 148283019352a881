// The category trees of the browsers: a root that stands for every category,
// the main categories (codes that are multiples of 100) under it and, where a
// browser lists them, their subcategories under their main category.
#pragma once

#include "collections/SearchResult.h"
#include "platform/controls/ControlDefs.h"

#include <functional>
#include <string>

HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parent, const std::string& utf8, int code);
// The item's code; -1 for no item.
int GetTreeItemCode(HWND tree, HTREEITEM item);
// The selected item's code; -1 for none.
int GetSelectedTreeCode(HWND tree);
// Selects the item, which searches its category through the tree's
// selection notice; an item already selected sends none, so it is searched here.
void SelectTreeCategory(HWND tree, HTREEITEM item, const std::function<void(int)>& search);

// Empties the tree and fills it from the category list's entries (in list
// order; a code repeated by the next collection is inserted once), then
// expands the root. Answers the item to select: the one of the noted code,
// or the main category of a noted subcategory that is not shown; else the
// root.
HTREEITEM FillCategoryTree(HWND tree, const RArray<SearchResult>& entries, const std::string& rootText,
                           std::uint32_t noted, bool fSubcategories);

// As a browser opens: the white tree filled with the main categories of the
// list, the noted category selected and so searched, and the tree redrawn.
void ShowCategoryTree(HWND tree, const RArray<SearchResult>& entries, const std::string& rootText,
                      std::uint32_t noted, const std::function<void(int)>& search);
