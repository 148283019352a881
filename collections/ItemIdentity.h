// The identity of a chosen item, which a browser stores so that it can find
// the item again: the collection's id (first u32 of CLHD) and the item's id
// (first u32 of its data record). Both are read through cursors of their own.
#pragma once

#include "collections/SearchResult.h"

#include <cstdint>

struct RItemIdentity
{
    std::uint32_t collectionId = 0;
    std::uint32_t itemId = 0;
};

// 0 when the collection has no CLHD, or one too short to hold the id.
std::uint32_t ReadCollectionId(RChunkStorage& collection);
// The u32 at a data position of the collection's stream.
std::uint32_t ReadItemId(RChunkStorage& collection, std::uint32_t dataPosition);
RItemIdentity ReadItemIdentity(const SearchResult& result);
