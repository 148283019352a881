// One hit of a search: an item of a search collection, or an entry of a
// category list (then the data position and the id both hold the category
// code). The name points into the producing searcher's blocks and lives as
// long as that searcher.
#pragma once

#include "framework/storage/RChunkStorage.h"
#include "framework_templates/RArray.h"
#include "framework_templates/RSize.h"

#include <cstdint>
#include <memory>

class IComponentInfo;
class RComponentDocument;

struct SearchResult
{
    RChunkStorage* collection = nullptr;
    std::uint32_t dataPosition = 0;
    const char* name = nullptr;
    std::uint32_t id = 0;

    // The item made into a new component of its type, sized and with its
    // graphic or image loaded; info (may be null) gives the default sizes and
    // attributes, fThumbnail asks for the preview picture, subtype picks a
    // mini-border or a vertical line, defaultSize serves without an info and
    // for default-sized backdrops. Null when the user gives up the request
    // for the collection disc, or when no component of the type can be made.
    // Reads through cursors of its own: the collection's selection and its
    // stream's position are as they were on return.
    std::unique_ptr<RComponentDocument> CreateComponent(IComponentInfo* info, std::uint8_t fThumbnail,
                                                        std::uint8_t subtype,
                                                        const RSize<float>& defaultSize) const;
};

template <>
struct RArrayBlockCopy<SearchResult> : std::true_type
{
};

// The first result whose id is id, counting in *index from 0; when none has
// it, the end with *index = the count.
RArrayIterator<SearchResult> FindSearchResult(RArray<SearchResult>* results, std::uint32_t id, int* index);
