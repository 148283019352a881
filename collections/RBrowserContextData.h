// The browser state written into a component it made, so that editing the
// component later reopens the browser on the same item, category and view.
// Each browser derives its own record, which writes this base form first.
#pragma once

#include "framework/storage/RArchive.h"
#include "framework/storage/RChunkStorage.h"

#include <cstdint>

class RComponentDocument;

class RBrowserContextData
{
public:
    // The base form: u32 collection id, u32 item id, u16 category, u8 option,
    // then 4 bytes written as 0 and dropped on reading (15 bytes).
    static constexpr std::uint32_t kBaseFormSize = 15;

    virtual ~RBrowserContextData() = default;
    virtual void Write(RArchive& data) const;
    virtual void Read(RArchive& data);

    // The record as one entry of the component's UI context data; reading
    // throws when the component holds no record of the tag.
    void WriteRecordTo(RComponentDocument& component, YChunkTag tag) const;
    void ReadRecordFrom(const RComponentDocument& component, YChunkTag tag);

    std::uint32_t m_CollectionId = 0;
    std::uint32_t m_ItemId = 0;
    std::uint16_t m_Category = 0;
    std::uint32_t m_Option = 0; // the display mode, 0 to 2; stored as one byte
};
