// One entry of a custom list: six free fields; the first names the entry.
#pragma once

#include "framework/merge/RMergeEntry.h"

#include <array>

class RCustomMergeEntry : public RMergeEntry
{
public:
    static constexpr int kFieldCount = 6;
    using YFields = std::array<RMBCString, kFieldCount>;

    explicit RCustomMergeEntry(YFields fields) : m_Fields(std::move(fields)) {}
    RCustomMergeEntry(const RCustomMergeEntry&) = default;

    // Fields 1 to 6; any other number answers the shared empty string.
    const RMBCString& GetField(unsigned char number) const override;
    const RMBCString& GetName() const override { return GetField(1); }
    // Five fields each followed by a tab, the sixth, then LF.
    void Write(RStorage& storage) const override;

private:
    YFields m_Fields;
};
