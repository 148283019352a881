/*
 * Decodes the records of the two ready-made indexes and decides which of them are results. The
 * base class walks the stream and passes each record's bytes to DecodeRecord, which leaves its
 * fields in members; Matches then compares those members with the criteria stored earlier by
 * SetCriteria. Matches therefore speaks only of the record that Next read last.
 */
#include "collections/RReadymadeSearchCollection.h"

#include "collections/CollectionTags.h"

RReadymadeSearchCollection::RReadymadeSearchCollection(RChunkStorage* pStorage)
    : RStreamSearchCollection(pStorage, kTagIPRM)
{
}

void RReadymadeSearchCollection::SetCriteria(const RSearchCriteria& criteria)
{
    if (const auto* pCriteria = dynamic_cast<const RReadymadeSearchCriteria*>(&criteria))
    {
        m_Criteria.m_ProjectType = pCriteria->m_ProjectType;
        m_Criteria.m_Orientation = pCriteria->m_Orientation;
        m_Criteria.m_Theme = pCriteria->m_Theme;
        // Only the pointer is kept, so the caller's list must stay alive as long as Matches may be
        // called.
        m_Criteria.m_pProjectTypes = pCriteria->m_pProjectTypes;
    }
}

void RReadymadeSearchCollection::DecodeRecord(const std::uint8_t* record)
{
    m_ProjectType = LoadLittleU16(record);
    m_Orientation = LoadLittleU16(record + 2);
    m_Theme = LoadLittleU16(record + 4);
    SetNameOffset(LoadLittleU32(record + 6));
    m_DataPosition = LoadLittleU32(record + 10);
    m_ItemId = LoadLittleU32(record + 14);
    // Records shorter than 20 bytes have no second theme; reading offset 18 there would pass the
    // end of the bytes that were read.
    m_SecondTheme = GetRecordLength() >= 20 ? LoadLittleU16(record + 18) : 0;
}

bool RReadymadeSearchCollection::Matches()
{
    if (m_Criteria.m_Orientation != 0xFFFF && m_Criteria.m_Orientation != m_Orientation)
    {
        return false;
    }
    // Either of the record's two themes is enough for a match.
    if (m_Criteria.m_Theme != 0xFFFF && m_Criteria.m_Theme != m_Theme && m_Criteria.m_Theme != m_SecondTheme)
    {
        return false;
    }
    const RArray<std::uint32_t>* types = m_Criteria.m_pProjectTypes;
    // A list with entries replaces the single type: with the list 3, 5 and m_ProjectType 7, a
    // record of type 5 matches and one of type 7 does not.
    if (types != nullptr && types->Count() > 0)
    {
        for (int i = 0; i < types->Count(); ++i)
        {
            if ((*types)[i] == m_ProjectType)
            {
                return true;
            }
        }
        return false;
    }
    return m_ProjectType == m_Criteria.m_ProjectType;
}

RReadymadeKitSearchCollection::RReadymadeKitSearchCollection(RChunkStorage* pStorage)
    : RStreamSearchCollection(pStorage, kTagIKRM)
{
}

void RReadymadeKitSearchCollection::SetCriteria(const RSearchCriteria& criteria)
{
    if (const auto* pCriteria = dynamic_cast<const RReadymadeKitSearchCriteria*>(&criteria))
    {
        m_KitIdCriterion = pCriteria->m_KitId;
    }
}

void RReadymadeKitSearchCollection::DecodeRecord(const std::uint8_t* record)
{
    m_KitId = LoadLittleU32(record);
    // Holds the kit's id only until Matches accepts the record and puts the member's id in its
    // place.
    m_ItemId = m_KitId;
    m_MemberId = LoadLittleU16(record + 4);
    SetNameOffset(LoadLittleU32(record + 8));
    m_DataPosition = LoadLittleU32(record + 12);
}

bool RReadymadeKitSearchCollection::Matches()
{
    if (m_KitId != m_KitIdCriterion)
    {
        return false;
    }
    m_ItemId = m_MemberId;
    return true;
}
