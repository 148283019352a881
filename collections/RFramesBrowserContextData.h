// The frame browser's record in a frame it made: the base record (its option
// is the frame display mode), then 4 bytes written as 0 and dropped on
// reading.
#pragma once

#include "collections/RBrowserContextData.h"

class RFramesBrowserContextData : public RBrowserContextData
{
public:
    static constexpr YChunkTag kRecordTag = MakeChunkTag("FRMB");
    static constexpr std::uint32_t kSize = kBaseFormSize + 4;

    void Write(RArchive& data) const override;
    void Read(RArchive& data) override;
};
