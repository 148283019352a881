// The record of the lines and borders browsers in a component they made: the
// base record, one byte (vertical for a line, the border option for a
// border), then 4 bytes written as 0 and dropped on reading.
#pragma once

#include "collections/RBrowserContextData.h"

class RLineBrowserContextData : public RBrowserContextData
{
public:
    static constexpr YChunkTag kRecordTag = MakeChunkTag("LNBR");
    static constexpr std::uint32_t kSize = kBaseFormSize + 1 + 4;

    void Write(RArchive& data) const override;
    void Read(RArchive& data) override;

    std::uint8_t m_Vertical = 0;
};
