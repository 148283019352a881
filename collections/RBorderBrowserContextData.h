// The borders browser's record in a border it made: the base record, the
// border option (one byte), then 4 bytes written as 0 and dropped on reading.
#pragma once

#include "collections/RBrowserContextData.h"

class RBorderBrowserContextData : public RBrowserContextData
{
public:
    static constexpr YChunkTag kRecordTag = MakeChunkTag("BRDB");
    static constexpr std::uint32_t kSize = kBaseFormSize + 1 + 4;

    void Write(RArchive& data) const override;
    void Read(RArchive& data) override;

    std::uint8_t m_BorderOption = 0;
};
