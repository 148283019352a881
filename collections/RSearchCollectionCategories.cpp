/*
 * Loads a category list into memory once and steps through its entries by byte offset. Open must
 * come before Next, because it reads the entry count and sets the offset of the first entry. Next
 * checks an entry's bounds, publishes its code, sort key and name, and works out where the
 * following one starts, since names vary in length.
 */
#include "collections/RSearchCollectionCategories.h"

#include <cstring>

RSearchCollectionCategories::RSearchCollectionCategories(RChunkStorage* pStorage, YChunkTag tag)
    : m_pStorage(pStorage), m_Cursor(*pStorage), m_Tag(tag)
{
}

void RSearchCollectionCategories::Load()
{
    if (m_fLoaded)
    {
        return;
    }
    m_Cursor.SelectRootChunk();
    if (!m_Cursor.Find(kTagCONT) || !m_Cursor.Find(m_Tag))
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    const std::uint32_t size = m_Cursor.GetCurrentChunkSize();
    if (size < 4)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    std::vector<std::uint8_t> block(size);
    m_Cursor.Read(size, block.data());
    m_Block.swap(block);
    m_fLoaded = true;
}

std::uint32_t RSearchCollectionCategories::GetCount()
{
    Load();
    return LoadLittleU32(m_Block.data());
}

void RSearchCollectionCategories::Open()
{
    Load();
    m_EntryCount = LoadLittleU32(m_Block.data());
    m_EntryIndex = 0;
    // The first entry follows the 4-byte count.
    m_NameOffset = 4;
    m_NextOffset = 4;
    m_fAtEnd = m_EntryCount == 0;
}

bool RSearchCollectionCategories::Next()
{
    if (m_EntryIndex >= m_EntryCount)
    {
        m_fAtEnd = true;
        return false;
    }
    const std::size_t size = m_Block.size();
    // The subtraction cannot wrap: Load guarantees at least 4 bytes, and each later offset is at
    // most one past a terminator found inside the block.
    if (size - m_NextOffset < 4)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    const std::uint8_t* entry = m_Block.data() + m_NextOffset;
    const std::uint32_t nameOffset = m_NextOffset + 4;
    const void* terminator = std::memchr(m_Block.data() + nameOffset, 0, size - nameOffset);
    if (terminator == nullptr)
    {
        ThrowException(kCollectionIndexUnreadable);
    }
    // Members change only after both checks, so an entry that throws leaves the previous one
    // current.
    ++m_EntryIndex;
    m_Code = LoadLittleU16(entry);
    m_SortKey = LoadLittleU16(entry + 2);
    m_NameOffset = nameOffset;
    // With the first entry at 4 and the name Art, the name starts at 8, its terminator is at 11
    // and the next entry begins at 12.
    m_NextOffset = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(terminator) - m_Block.data()) + 1;
    return true;
}

YChunkTag GetBackdropCategoryTag(std::uint16_t shapeCode)
{
    switch (shapeCode)
    {
    case 2: return kTagCTLA;
    case 3: return kTagCTHO;
    case 4: return kTagCTVE;
    case 5: return kTagCTTO;
    case 6: return kTagCTSI;
    case 8: return kTagCTBN;
    case 9: return kTagCTPN;
    default: return kTagCTPO;
    }
}
