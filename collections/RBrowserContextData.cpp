/*
 * Stores the browser state as one tagged record in a component's UI context data. WriteRecordTo
 * and ReadRecordFrom call the virtual Write and Read, so the fields of a derived record are
 * included.
 */
#include "collections/RBrowserContextData.h"

#include "framework/components/RComponentDocument.h"
#include "framework/storage/RBufferStream.h"

void RBrowserContextData::Write(RArchive& data) const
{
    data << m_CollectionId << m_ItemId << m_Category << static_cast<std::uint8_t>(m_Option)
         << static_cast<std::uint32_t>(0);
}

void RBrowserContextData::Read(RArchive& data)
{
    // Read as one byte, as written; reading the 32-bit member directly would take up bytes of the
    // reserved field.
    std::uint8_t option = 0;
    std::uint32_t reserved = 0;
    data >> m_CollectionId >> m_ItemId >> m_Category >> option >> reserved;
    m_Option = option;
}

void RBrowserContextData::WriteRecordTo(RComponentDocument& component, YChunkTag tag) const
{
    RBufferStream body;
    Write(body);
    component.GetUIContextData().WriteRecord(tag, body);
}

void RBrowserContextData::ReadRecordFrom(const RComponentDocument& component, YChunkTag tag)
{
    RBufferStream body = component.GetUIContextData().ReadRecord(tag);
    Read(body);
}
