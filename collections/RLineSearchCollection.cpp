/*
 * Runs the border search over another chunk: the tag goes to the base constructor, and the cast
 * admits line criteria to its category rule.
 */
#include "collections/RLineSearchCollection.h"

#include "collections/CollectionTags.h"

RLineSearchCollection::RLineSearchCollection(RChunkStorage* pStorage)
    : RBorderSearchCollection(pStorage, kTagINLN)
{
}

void RLineSearchCollection::SetCriteria(const RSearchCriteria& criteria)
{
    if (const auto* pCriteria = dynamic_cast<const RLineSearchCriteria*>(&criteria))
    {
        SetCategoryCriteria(pCriteria->m_Category, pCriteria->m_Subcategory);
    }
}
