// One hit of a search: an item of a search collection, or an entry of a
// category list (then the data position and the id both hold the category
// code). The name points into the producing searcher's blocks and lives as
// long as that searcher.
#pragma once

#include "framework/storage/RChunkStorage.h"
#include "framework_templates/RArray.h"

#include <cstdint>

struct SearchResult
{
    RChunkStorage* collection = nullptr;
    std::uint32_t dataPosition = 0;
    const char* name = nullptr;
    std::uint32_t id = 0;
    // FIXME: CreateComponent (the item made into a sized, loaded component)
    // joins this record with the component model; its pure steps are in
    // ComponentTypes.h, ItemDataRecord.h and ReferencedImage.h.
};

template <>
struct RArrayBlockCopy<SearchResult> : std::true_type
{
};

// The first result whose id is id, counting in *index from 0; when none has
// it, the end with *index = the count.
RArrayIterator<SearchResult> FindSearchResult(RArray<SearchResult>* results, std::uint32_t id, int* index);
