/*
 * Filters border records by category for this index and for subclasses that pass another index
 * tag. The criteria stay set from record to record, while Matches tests the category that the last
 * DecodeRecord stored.
 */
#include "collections/RBorderSearchCollection.h"

#include "collections/CollectionTags.h"

RBorderSearchCollection::RBorderSearchCollection(RChunkStorage* pStorage)
    : RBorderSearchCollection(pStorage, kTagINBR)
{
}

RBorderSearchCollection::RBorderSearchCollection(RChunkStorage* pStorage, YChunkTag indexTag)
    : RStreamSearchCollection(pStorage, indexTag)
{
}

void RBorderSearchCollection::SetCriteria(const RSearchCriteria& criteria)
{
    // Criteria of another type leave the earlier ones in place.
    if (const auto* pCriteria = dynamic_cast<const RBorderSearchCriteria*>(&criteria))
    {
        SetCategoryCriteria(pCriteria->m_MainCategory, pCriteria->m_Category);
    }
}

void RBorderSearchCollection::SetCategoryCriteria(std::uint16_t mainCategory, std::uint16_t category)
{
    m_MainCategory = mainCategory;
    m_CategoryCriterion = category;
}

void RBorderSearchCollection::DecodeRecord(const std::uint8_t* record)
{
    // Bytes 4 to 7 and 14 to 15 of the 20-byte record are skipped.
    SetNameOffset(LoadLittleU32(record));
    m_DataPosition = LoadLittleU32(record + 8);
    m_Category = LoadLittleU16(record + 12);
    m_ItemId = LoadLittleU32(record + 16);
}

bool RBorderSearchCollection::Matches()
{
    return MatchesMainCategory(m_MainCategory, m_CategoryCriterion, m_Category);
}
