// The backdrop browser's record in a backdrop it made: the base record (its
// option is the backdrop view mode), an extra value written as 0, and 4
// bytes written as 0 and dropped on reading.
#pragma once

#include "collections/RBrowserContextData.h"

class RBackdropBrowserContextData : public RBrowserContextData
{
public:
    static constexpr YChunkTag kRecordTag = MakeChunkTag("BKDB");
    static constexpr std::uint32_t kSize = kBaseFormSize + 2 + 4;

    void Write(RArchive& data) const override;
    void Read(RArchive& data) override;

    std::uint16_t m_Extra = 0;
};
