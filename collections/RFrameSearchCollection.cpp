/*
 * Copies frame criteria into the collection's own member, which Matches holds against the first
 * category of the record last decoded; plain graphic criteria fail the cast and change nothing.
 */
#include "collections/RFrameSearchCollection.h"

#include "collections/RStreamSearchCollection.h"

void RFrameSearchCollection::SetCriteria(const RSearchCriteria& criteria)
{
    if (const auto* pCriteria = dynamic_cast<const RFrameCategorySearchCriteria*>(&criteria))
    {
        m_FrameCriteria.m_Category = pCriteria->m_Category;
        m_FrameCriteria.m_Subcategory = pCriteria->m_Subcategory;
        m_FrameCriteria.m_GraphicType = pCriteria->m_GraphicType;
    }
}

bool RFrameSearchCollection::Matches()
{
    return MatchesMainCategory(m_FrameCriteria.m_Category, m_FrameCriteria.m_Subcategory, GetFirstCategory());
}
