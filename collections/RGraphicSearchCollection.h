// Search collections over an INAL index (graphics, frames, edge and full
// masks): the index is read once as one block and its records are decoded in
// place. INAL: u32 count, i32 record size (at least 24), then the records.
#pragma once

#include "collections/RSearchCollection.h"

class RGraphicSearchCollection : public RSearchCollection
{
public:
    static constexpr std::uint32_t kRecordLength = 24;

    explicit RGraphicSearchCollection(RChunkStorage* pStorage) : RSearchCollection(pStorage) {}

    std::uint32_t GetCount() override;
    void Open() override;
    void Rewind() override;
    // A record size under 24, or a record that would run past the block,
    // throws kCollectionIndexUnreadable.
    bool Next() override;

    // Reads the index block once; a block under 8 bytes throws
    // kCollectionIndexUnreadable.
    void LoadIndex();

    std::uint32_t GetKeywordOffset() const { return m_KeywordOffset; }
    std::uint16_t GetFirstCategory() const { return m_FirstCategory; }
    std::uint16_t GetGraphicType() const { return m_GraphicType; }
    std::uint16_t GetSecondCategory() const { return m_SecondCategory; }
    std::uint16_t GetTheme() const { return m_Theme; }

private:
    std::vector<std::uint8_t> m_Index;
    bool m_fIndexLoaded = false;
    std::uint64_t m_NextRecordOffset = 0;
    std::uint32_t m_KeywordOffset = 0;
    std::uint16_t m_FirstCategory = 0;
    std::uint16_t m_GraphicType = 0;
    std::uint16_t m_SecondCategory = 0;
    std::uint16_t m_Theme = 0;
};

// Criteria by category, subcategory and graphic type.
class RGraphicCategorySearchCriteria : public RSearchCriteria
{
public:
    std::uint16_t m_Category = 0;       // 0: any category
    std::uint16_t m_Subcategory = 0;    // equal to the category: the whole main category
    std::uint16_t m_GraphicType = 0xFFFF; // 0xFFFF: any type
};

class RGraphicCategorySearchCollection : public RGraphicSearchCollection
{
public:
    explicit RGraphicCategorySearchCollection(RChunkStorage* pStorage) : RGraphicSearchCollection(pStorage) {}

    void SetCriteria(const RSearchCriteria& criteria) override;
    bool Matches() override;

private:
    RGraphicCategorySearchCriteria m_Criteria;
};
