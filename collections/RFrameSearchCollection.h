// Photo frames (type 11) by category: the graphic index, matched on the
// record's first category alone; a frame filed only under its second
// category is found through "all".
#pragma once

#include "collections/RGraphicSearchCollection.h"

class RFrameCategorySearchCriteria : public RGraphicCategorySearchCriteria
{
};

class RFrameSearchCollection : public RGraphicCategorySearchCollection
{
public:
    explicit RFrameSearchCollection(RChunkStorage* pStorage) : RGraphicCategorySearchCollection(pStorage) {}

    // Frame criteria only; any other class leaves the criteria in force.
    void SetCriteria(const RSearchCriteria& criteria) override;
    bool Matches() override;

private:
    RFrameCategorySearchCriteria m_FrameCriteria;
};
