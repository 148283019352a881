#include "collections/CollectionNotices.h"

#include <cstdio>

namespace
{
// FIXME: the framework's alerts take this place once they are in the tree.
class RStandardErrorNotices : public ICollectionNotices
{
public:
    void AlertUser(std::uint32_t stringId) override { std::fprintf(stderr, "alert %u\n", stringId); }
    void ReportException(YException code) override { std::fprintf(stderr, "failure 0x%X\n", code); }
    int AskUserForCdSwap() override { return kCdSwapCancel; }
};

RStandardErrorNotices g_DefaultNotices;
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
