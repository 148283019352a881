/*
 * Walks a collection's INAL index in memory: LoadIndex fetches the block once, Rewind takes the
 * count and record size from its 8-byte head, and Next decodes one little-endian record at a time
 * into the members behind the getters. Next relies on Rewind having set its count, size and
 * offset. The category class adds a filter that judges the record last decoded.
 */
#include "collections/RGraphicSearchCollection.h"

#include "collections/CollectionTags.h"

namespace
{
constexpr std::size_t kPrefetchDistance = 512;
}

void RGraphicSearchCollection::LoadIndex()
{
    if (m_fIndexLoaded)
    {
        return;
    }
    m_Cursor.SelectRootChunk();
    if (!m_Cursor.Find(kTagINDX) || !m_Cursor.Find(kTagINAL))
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    const std::uint32_t size = m_Cursor.GetCurrentChunkSize();
    if (size < 8)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    // Filled aside and swapped in after Read has succeeded, so a throw leaves no half-read index
    // and the next call tries again.
    std::vector<std::uint8_t> block(size);
    m_Cursor.Read(size, block.data());
    m_Index.swap(block);
    m_fIndexLoaded = true;
}

std::uint32_t RGraphicSearchCollection::GetCount()
{
    LoadIndex();
    return LoadLittleU32(m_Index.data());
}

void RGraphicSearchCollection::Open()
{
    LoadIndex();
    RSearchCollection::Open();
}

void RGraphicSearchCollection::Rewind()
{
    RSearchCollection::Rewind();
    LoadIndex();
    m_RecordCount = LoadLittleU32(m_Index.data());
    m_RecordSize = static_cast<std::int32_t>(LoadLittleU32(m_Index.data() + 4));
    if (m_RecordSize < 0)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    m_NextRecordOffset = 8;
}

bool RGraphicSearchCollection::Next()
{
    if (m_RecordIndex >= m_RecordCount)
    {
        m_fAtEnd = true;
        return false;
    }
    // The sum is 64 bits wide so that it cannot wrap. With 24-byte records the first spans bytes 8
    // to 32 and the second 32 to 56, so two records need a block of 56 bytes.
    const std::uint64_t recordSize = static_cast<std::uint64_t>(m_RecordSize);
    if (recordSize < kRecordLength || m_NextRecordOffset + recordSize > m_Index.size())
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    const std::uint8_t* record = m_Index.data() + m_NextRecordOffset;
    // A merged search walks many indexes and names blocks at once, more than
    // the processor follows by itself: ask for both a few lines ahead (the
    // builder writes the names in record order).
    __builtin_prefetch(record + kPrefetchDistance);
    SetNameOffset(LoadLittleU32(record));
    __builtin_prefetch(GetName() + kPrefetchDistance / 2);
    ++m_RecordIndex;
    m_KeywordOffset = LoadLittleU32(record + 4);
    m_DataPosition = LoadLittleU32(record + 8);
    m_FirstCategory = LoadLittleU16(record + 12);
    m_GraphicType = LoadLittleU16(record + 14);
    m_ItemId = LoadLittleU32(record + 16);
    m_SecondCategory = LoadLittleU16(record + 20);
    m_Theme = LoadLittleU16(record + 22);
    // Steps by the stored size, so the extra bytes of longer records are skipped.
    m_NextRecordOffset += recordSize;
    return true;
}

void RGraphicCategorySearchCollection::SetCriteria(const RSearchCriteria& criteria)
{
    if (const auto* pCriteria = dynamic_cast<const RGraphicCategorySearchCriteria*>(&criteria))
    {
        m_Criteria.m_Category = pCriteria->m_Category;
        m_Criteria.m_Subcategory = pCriteria->m_Subcategory;
        m_Criteria.m_GraphicType = pCriteria->m_GraphicType;
    }
}

bool RGraphicCategorySearchCollection::Matches()
{
    if (m_Criteria.m_GraphicType != 0xFFFF && m_Criteria.m_GraphicType != GetGraphicType())
    {
        return false;
    }
    if (m_Criteria.m_Category == 0)
    {
        return true;
    }
    const std::uint16_t first = GetFirstCategory();
    const std::uint16_t second = GetSecondCategory();
    // An unequal pair asks for one subcategory, which either of the record's categories may equal.
    // An equal pair is compared with the last two digits cleared: 1234 counts as 1200.
    if (m_Criteria.m_Category != m_Criteria.m_Subcategory)
    {
        return m_Criteria.m_Subcategory == first || m_Criteria.m_Subcategory == second;
    }
    return m_Criteria.m_Category == first - first % 100 || m_Criteria.m_Category == second - second % 100;
}
