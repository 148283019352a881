// The line index (INLN): the border index's records and category rule under
// the lines' own chunk and criteria.
#pragma once

#include "collections/RBorderSearchCollection.h"

class RLineSearchCriteria : public RSearchCriteria
{
public:
    std::uint16_t m_Category = 0;    // 0: every line
    std::uint16_t m_Subcategory = 0; // equal to the category: the whole main category
};

class RLineSearchCollection : public RBorderSearchCollection
{
public:
    explicit RLineSearchCollection(RChunkStorage* pStorage);

    // Line criteria only; any other class leaves the criteria in force.
    void SetCriteria(const RSearchCriteria& criteria) override;
};
