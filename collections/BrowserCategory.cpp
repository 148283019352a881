#include "collections/BrowserCategory.h"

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
