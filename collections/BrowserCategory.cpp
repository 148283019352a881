/*
 * Keeps one browser category while the program runs and finds a remembered item's place in new
 * search results.
 */
#include "collections/BrowserCategory.h"

#include "collections/ItemIdentity.h"

namespace
{
std::uint32_t gRememberedCategory = 0;
}

std::uint32_t GetRememberedBrowserCategory()
{
    return gRememberedCategory;
}

void SetRememberedBrowserCategory(std::uint32_t category)
{
    gRememberedCategory = category;
}

void RememberConfirmedCategory(std::uint32_t treeCode, const SearchResult& result)
{
    if (treeCode != 0)
    {
        SetRememberedBrowserCategory(treeCode);
        return;
    }
    // The id's upper 16 bits are rounded down to thousands: 12,345 gives 12,000, while 999 gives 0
    // and leaves the remembered category alone.
    const std::uint32_t category = ReadItemId(*result.collection, result.dataPosition + 4) >> 16;
    if (category - category % 1000 != 0)
    {
        SetRememberedBrowserCategory(category - category % 1000);
    }
}

int TakeRememberedIndex(RArray<SearchResult>* results, std::uint32_t& rememberedItem,
                        std::uint32_t rememberedCategory, int code)
{
    if (rememberedItem == 0 || static_cast<std::uint32_t>(code) != rememberedCategory)
    {
        return 0;
    }
    int index = 0;
    if (FindSearchResult(results, rememberedItem, &index) == results->End())
    {
        index = 0;
    }
    // Cleared even if the item was not found, so it is tried once.
    rememberedItem = 0;
    return index;
}
