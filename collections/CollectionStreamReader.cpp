/*
 * Serves reads from a position kept here, checks them against the stream size taken once at
 * construction, and hands the cursor an explicit offset each time.
 */
#include "collections/CollectionStreamReader.h"

RCollectionStreamReader::RCollectionStreamReader(RChunkStorage& collection, std::uint32_t position)
    : m_Cursor(collection), m_Position(0), m_Size(collection.GetDataParent()->GetSize())
{
    SeekAbsolute(position);
}

void RCollectionStreamReader::Read(std::uint32_t count, void* buffer)
{
    // The position never exceeds the size, so this subtraction cannot wrap, while m_Position +
    // count could.
    if (count > m_Size - m_Position)
    {
        ThrowException(kDataFormatInvalid);
    }
    m_Cursor.ReadStreamAt(m_Position, count, buffer);
    m_Position += count;
}

void RCollectionStreamReader::Write(std::uint32_t, const void*)
{
    ThrowException(kCannotOpenOrWrite);
}

void RCollectionStreamReader::SeekAbsolute(std::uint32_t position)
{
    if (position > m_Size)
    {
        ThrowException(kDataFormatInvalid);
    }
    m_Position = position;
}
