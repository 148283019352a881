/*
 * Fills a tree view through window messages and keeps each category's code in its item's
 * parameter, so a selected item can be turned back into a code without a table beside the tree.
 * ShowCategoryTree runs the whole path: FillCategoryTree rebuilds the items and answers one of
 * them, and SelectTreeCategory then selects it or calls search itself. Nothing is kept here
 * between calls.
 */
#include "collections/CategoryTree.h"

#include "framework/text/Cp1252.h"
#include "platform/window/MessageQueue.h"

HTREEITEM InsertTreeItem(HWND tree, HTREEITEM parent, const std::string& utf8, int code)
{
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    // The item structure takes a writable text pointer, so it gets a copy, which must live until
    // SendMessage returns.
    std::string text = utf8;
    insert.item.pszText = text.data();
    insert.item.lParam = code;
    return HTREEITEM(
        static_cast<std::uint32_t>(::SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert))));
}

int GetTreeItemCode(HWND tree, HTREEITEM item)
{
    TVITEM data;
    data.mask = TVIF_PARAM;
    data.hItem = item;
    // When the message fails, data.lParam was never filled in and must not be read.
    if (!item || !::SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&data)))
    {
        return -1;
    }
    return static_cast<int>(data.lParam);
}

int GetSelectedTreeCode(HWND tree)
{
    return GetTreeItemCode(tree,
                           HTREEITEM(static_cast<std::uint32_t>(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0))));
}

void SelectTreeCategory(HWND tree, HTREEITEM item, const std::function<void(int)>& search)
{
    if (::SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0) == static_cast<LRESULT>(item.id))
    {
        search(GetTreeItemCode(tree, item));
    }
    else
    {
        ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, static_cast<LPARAM>(item.id));
    }
}

HTREEITEM FillCategoryTree(HWND tree, const RArray<SearchResult>& entries, const std::string& rootText,
                           std::uint32_t noted, bool fSubcategories)
{
    ::SendMessage(tree, TVM_DELETEITEM, 0, static_cast<LPARAM>(TVI_ROOT.id));
    const HTREEITEM root = InsertTreeItem(tree, TVI_ROOT, rootText, 0);
    HTREEITEM chosen = root;
    HTREEITEM main = root;
    // Starts at -1 so that a first entry with code 0 is not taken for a repeat.
    int previous = -1;
    for (int i = 0; i < entries.Count(); ++i)
    {
        const int code = static_cast<int>(entries[i].id);
        // Only neighbours are compared, so entries with equal codes must stand next to each other
        // to be merged.
        if (code == previous)
        {
            continue;
        }
        previous = code;
        // An entry that gets no item of its own stands for its main category: with subcategories
        // off, entries 300 and 301 and a noted code of 301, the item of 300 is chosen.
        HTREEITEM inserted = main;
        if (code % 100 == 0)
        {
            inserted = main = InsertTreeItem(tree, root, Cp1252ToUtf8(entries[i].name), code);
        }
        else if (fSubcategories)
        {
            inserted = InsertTreeItem(tree, main, Cp1252ToUtf8(entries[i].name), code);
        }
        if (static_cast<std::uint32_t>(code) == noted)
        {
            chosen = inserted;
        }
    }
    ::SendMessage(tree, TVM_EXPAND, TVE_EXPAND, static_cast<LPARAM>(root.id));
    return chosen;
}

void ShowCategoryTree(HWND tree, const RArray<SearchResult>& entries, const std::string& rootText,
                      std::uint32_t noted, const std::function<void(int)>& search)
{
    ::SendMessage(tree, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(RGB(255, 255, 255)));
    SelectTreeCategory(tree, FillCategoryTree(tree, entries, rootText, noted, false), search);
    ::RedrawWindow(tree, nullptr, HRGN(), RDW_INVALIDATE | RDW_UPDATENOW);
}
