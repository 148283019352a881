/*
 * Turns a search result into its stored identity by reading two little-endian numbers from the
 * collection's stream, one found by tag and one by position.
 */
#include "collections/ItemIdentity.h"

#include "collections/CollectionTags.h"
#include "framework/storage/RChunkCursor.h"

std::uint32_t ReadCollectionId(RChunkStorage& collection)
{
    RChunkCursor cursor(collection);
    if (!cursor.Find(kTagCLHD) || cursor.GetCurrentChunkSize() < 4)
    {
        return 0;
    }
    std::uint8_t bytes[4];
    cursor.Read(4, bytes);
    return LoadLittleU32(bytes);
}

std::uint32_t ReadItemId(RChunkStorage& collection, std::uint32_t dataPosition)
{
    RChunkCursor cursor(collection);
    std::uint8_t bytes[4];
    // The position is absolute in the stream, so no chunk has to be found first.
    cursor.ReadStreamAt(dataPosition, 4, bytes);
    return LoadLittleU32(bytes);
}

RItemIdentity ReadItemIdentity(const SearchResult& result)
{
    return {ReadCollectionId(*result.collection), ReadItemId(*result.collection, result.dataPosition)};
}
