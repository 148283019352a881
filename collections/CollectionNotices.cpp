#include "collections/CollectionNotices.h"

#include "framework/core/RAlert.h"
#include "framework/core/ReportException.h"

namespace
{
// The framework's own alerts, so every notice reaches the user through the
// message box the program installs.
class RFrameworkNotices : public ICollectionNotices
{
public:
    void AlertUser(std::uint32_t stringId) override { RAlert::AlertUser(stringId); }
    void ReportException(YException code) override { ::ReportException(code); }
    int AskUserForCdSwap() override
    {
        return RAlert::AskUserForCdSwap(kCollectionDiscQuestion) == kAlertCancel ? kCdSwapCancel : 1;
    }
};

RFrameworkNotices g_DefaultNotices;
ICollectionNotices* g_pNotices = &g_DefaultNotices;
} // namespace

void SetCollectionNotices(ICollectionNotices* notices)
{
    g_pNotices = notices ? notices : &g_DefaultNotices;
}

ICollectionNotices& GetCollectionNotices()
{
    return *g_pNotices;
}
