/*
 * Prepares one collection's index for searching: it reads the creation date, keeps the names block
 * in memory and places the cursor on the index chunk. Open runs these steps in order, and derived
 * classes extend Rewind and Next to handle their own records. The names stay loaded across later
 * openings, while the header and position are read afresh.
 */
#include "collections/RSearchCollection.h"

#include "collections/CollectionTags.h"

#include <cstring>

RSearchCollection::RSearchCollection(RChunkStorage* pStorage)
    : m_pStorage(pStorage), m_Cursor(*pStorage), m_Names(1, '\0')
{
}

void RSearchCollection::Open()
{
    ReadHeader();
    LoadNames();
    Rewind();
    // Must follow the virtual Rewind, since an override may set m_RecordCount there.
    m_fAtEnd = m_RecordCount == 0;
}

void RSearchCollection::Rewind()
{
    m_Cursor.SelectRootChunk();
    if (!m_Cursor.Find(kTagINDX))
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    m_RecordIndex = 0;
}

bool RSearchCollection::Next()
{
    if (m_RecordIndex < m_RecordCount)
    {
        ++m_RecordIndex;
        return true;
    }
    m_fAtEnd = true;
    return false;
}

void RSearchCollection::ReadHeader()
{
    m_Cursor.SelectRootChunk();
    if (!m_Cursor.Find(kTagCLHD))
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    // A header too short to hold every field is accepted, and the creation date stays as it was.
    if (m_Cursor.GetCurrentChunkSize() < kCollectionHeaderSize)
    {
        return;
    }
    std::uint8_t header[kCollectionHeaderSize];
    m_Cursor.Read(kCollectionHeaderSize, header);
    char* date = reinterpret_cast<char*>(header + kHeaderDateOffset);
    if (date[0] == 0)
    {
        RCollectionDate::FormatNow(date);
        // A collection on read-only media keeps its empty date; the stamp then
        // holds for this opening only.
        try
        {
            // The write goes through the shared storage, not the cursor, so it moves the storage's
            // own selection.
            m_pStorage->SelectRootChunk();
            if (!m_pStorage->Start(kTagCLHD, 0).End())
            {
                m_pStorage->SeekAbsolute(0);
                m_pStorage->PreserveFileDate(0);
                m_pStorage->Write(kCollectionHeaderSize, header);
            }
        }
        catch (...)
        {
        }
    }
    char text[kHeaderDateSize + 1] = {}; // a date field without its terminator still ends
    std::memcpy(text, date, kHeaderDateSize);
    m_CreationDate.Parse(text);
}

void RSearchCollection::LoadNames()
{
    if (m_fNamesLoaded)
    {
        return;
    }
    m_Cursor.SelectRootChunk();
    if (!m_Cursor.Find(kTagCONT) || !m_Cursor.Find(kTagNAMS))
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    const std::uint32_t size = m_Cursor.GetCurrentChunkSize();
    std::vector<char> names(static_cast<std::size_t>(size) + 1, '\0');
    m_Cursor.Read(size, names.data());
    // Swapped in only after the read succeeded, so a failed read keeps the earlier block and the
    // next call tries again.
    m_Names.swap(names);
    m_fNamesLoaded = true;
}

void RSearchCollection::SetNameOffset(std::uint32_t offset)
{
    // The added zero byte is not a valid target: a 10-byte block is held as 11 bytes, so offset 9
    // passes and 10 throws. Before LoadNames the limit is 0, and every offset is refused.
    if (offset >= m_Names.size() - 1)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    m_NameOffset = offset;
}
