/*
 * Passes the id straight to the resource manager and keeps nothing here.
 */
#include "printing/MergeListStrings.h"

#include "framework/resources/RResourceManager.h"

RMBCString LoadMergeListString(std::uint32_t id)
{
    return RResourceManager::GetResourceManager().GetResourceString(id);
}
