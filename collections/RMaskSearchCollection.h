// The edge masks (type 9) and full masks (type 10) that the edge effects
// dialog offers: every record of every open collection is a result, so the
// collections take no criteria.
#pragma once

#include "collections/RGraphicSearchCollection.h"

class RMaskSearchCollection : public RGraphicCategorySearchCollection
{
public:
    explicit RMaskSearchCollection(RChunkStorage* pStorage) : RGraphicCategorySearchCollection(pStorage) {}

    void SetCriteria(const RSearchCriteria&) override {}
    bool Matches() override { return true; }
};

class REdgeMaskSearchCollection : public RMaskSearchCollection
{
public:
    using RMaskSearchCollection::RMaskSearchCollection;
};

class RFullMaskSearchCollection : public RMaskSearchCollection
{
public:
    using RMaskSearchCollection::RMaskSearchCollection;
};
