/*
 * Walks the results from the start, moving iterator and count together until an id matches or the
 * end.
 */
#include "collections/SearchResult.h"

RArrayIterator<SearchResult> FindSearchResult(RArray<SearchResult>* results, std::uint32_t id, int* index)
{
    *index = 0;
    RArrayIterator<SearchResult> it = results->Start();
    for (; it != results->End(); ++it, ++*index)
    {
        if (it->id == id)
        {
            break;
        }
    }
    return it;
}
