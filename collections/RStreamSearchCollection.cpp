/*
 * Walks fixed-size index records straight from the stream, leaving their meaning to the derived
 * class. Rewind must run before Next, as it reads the record count and size that Next relies on.
 */
#include "collections/RStreamSearchCollection.h"

#include "collections/CollectionTags.h"

std::uint32_t RStreamSearchCollection::GetCount()
{
    // This restarts the walk, so calling it between two Next calls loses the position.
    Rewind();
    return m_RecordCount;
}

void RStreamSearchCollection::Rewind()
{
    RSearchCollection::Rewind();
    if (!m_Cursor.Find(m_IndexTag))
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    std::uint8_t header[8];
    m_Cursor.Read(sizeof header, header);
    m_RecordCount = LoadLittleU32(header);
    m_RecordSize = static_cast<std::int32_t>(LoadLittleU32(header + 4));
    if (m_RecordSize < 0)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
}

bool RStreamSearchCollection::Next()
{
    if (m_RecordIndex >= m_RecordCount)
    {
        m_fAtEnd = true;
        return false;
    }
    ++m_RecordIndex;
    const std::uint32_t length = GetRecordLength();
    // Computed in 64 bits so that a record that is too short gives a negative value instead of
    // wrapping. Size 24 with length 18 leaves 6 bytes to skip.
    const std::int64_t rest = std::int64_t(m_RecordSize) - length;
    if (rest < 0)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    std::uint8_t record[kLongestRecord];
    // GetRecordLength must not exceed kLongestRecord, the size of this buffer.
    m_Cursor.Read(length, record);
    DecodeRecord(record);
    if (rest > 0)
    {
        m_Cursor.SeekRelative(static_cast<std::int32_t>(rest));
    }
    return true;
}

bool MatchesMainCategory(std::uint16_t mainCategory, std::uint16_t category, std::uint16_t recordCategory)
{
    if (mainCategory == 0)
    {
        return true;
    }
    if (mainCategory == category)
    {
        // Main categories are multiples of 100: record category 1234 reduces to 1200 and matches
        // when both criteria are 1200.
        return recordCategory - recordCategory % 100 == mainCategory;
    }
    return recordCategory == category;
}
