/*
 * Keeps one process-wide substitution list behind a mutex. List itself takes no lock, so its
 * callers must hold ListLock first, as the three public functions do.
 */
#include "framework/graphics/RFontList.h"

#include <algorithm>
#include <mutex>

namespace
{

std::mutex& ListLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<RFontList::YSubstitution>& List()
{
    static std::vector<RFontList::YSubstitution> list;
    return list;
}

} // namespace

void RFontList::ClearFontSubstitutionList()
{
    const std::lock_guard guard(ListLock());
    List().clear();
}

void RFontList::AddFontSubstitution(const RMBCString& asked, const RMBCString& used)
{
    const std::lock_guard guard(ListLock());
    // The first substitution recorded for a face stays, even if a later call names another
    // replacement.
    if (std::none_of(List().begin(), List().end(), [&](const YSubstitution& entry) { return entry.first == asked; }))
        List().emplace_back(asked, used);
}

std::vector<RFontList::YSubstitution> RFontList::GetFontSubstitutionList()
{
    const std::lock_guard guard(ListLock());
    return List();
}
