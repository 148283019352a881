/*
 * Filters the records of the ITBK index by shape, category and extra code. SetCriteria copies the
 * wanted values; after that DecodeRecord has to run before Matches for each record, because
 * Matches compares the criteria with the fields left by the last decoding.
 */
#include "collections/RBackdropSearchCollection.h"

#include "collections/CollectionTags.h"

namespace
{
constexpr std::uint16_t kShapeForEveryPanel = 7;
}

RBackdropSearchCollection::RBackdropSearchCollection(RChunkStorage* pStorage)
    : RStreamSearchCollection(pStorage, kTagITBK)
{
}

void RBackdropSearchCollection::SetCriteria(const RSearchCriteria& criteria)
{
    // Criteria of another type are ignored and the earlier ones stay in force.
    if (const auto* pCriteria = dynamic_cast<const RBackdropSearchCriteria*>(&criteria))
    {
        m_Criteria.m_MainCategory = pCriteria->m_MainCategory;
        m_Criteria.m_Category = pCriteria->m_Category;
        m_Criteria.m_ShapeCode = pCriteria->m_ShapeCode;
        m_Criteria.m_EnvelopeFlag = pCriteria->m_EnvelopeFlag;
        m_Criteria.m_ExtraCode = pCriteria->m_ExtraCode;
    }
}

void RBackdropSearchCollection::DecodeRecord(const std::uint8_t* record)
{
    SetNameOffset(LoadLittleU32(record));
    m_DataPosition = LoadLittleU32(record + 4);
    m_ShapeCode = LoadLittleU16(record + 8);
    m_Category = LoadLittleU16(record + 10);
    m_ItemId = LoadLittleU32(record + 12);
    m_Unused = LoadLittleU16(record + 16);
    m_ExtraCode = LoadLittleU16(record + 18);
}

bool RBackdropSearchCollection::Matches()
{
    if (m_Criteria.m_ExtraCode != 0 && m_Criteria.m_ExtraCode != m_ExtraCode)
    {
        return false;
    }
    // With shape 3 and envelope flag 0, records of shapes 3 and 7 pass; with shape 8 and flag 1,
    // only shape 8 does.
    if (m_ShapeCode != m_Criteria.m_ShapeCode &&
        !(m_Criteria.m_EnvelopeFlag == 0 && m_ShapeCode == kShapeForEveryPanel))
    {
        return false;
    }
    return MatchesMainCategory(m_Criteria.m_MainCategory, m_Criteria.m_Category, m_Category);
}
