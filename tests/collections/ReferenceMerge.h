// The searcher's merge as it was first written, kept as the reference for its
// order: after every record the whole array is insertion-sorted again with a
// comparison that reads the names and the excluded list each time. Its
// objects keep their order from one search to the next, as the searcher's do.
#pragma once

#include "collections/CompareStringBySortKey.h"
#include "collections/RSearchCollection.h"
#include "collections/RSearchCollectionCategories.h"
#include "framework_templates/RArray.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

using YMergeHit = std::pair<RChunkStorage*, std::uint32_t>; // collection, data position

// m_Owned keeps the objects alive in the order they were built, while m_Objects holds the raw
// pointers that Sort rearranges. The setters walk m_Owned, so they reach the objects whatever
// order the last search left.
template <class T>
class RReferenceMerge
{
public:
    explicit RReferenceMerge(RArray<RChunkStorage*>& collections)
    {
        for (int i = 0; i < collections.Count(); ++i)
        {
            m_Owned.push_back(std::make_unique<T>(collections[i]));
            m_Objects.Append(m_Owned.back().get());
        }
    }

    template <class TCriteria>
    void SetCriteria(const TCriteria& criteria)
    {
        for (auto& object : m_Owned)
            object->SetCriteria(criteria);
    }

    void SetSortByDate(bool byDate)
    {
        for (auto& object : m_Owned)
            object->SetSortByDate(byDate);
    }

    std::vector<YMergeHit> Search()
    {
        std::vector<YMergeHit> hits;
        // The excluded list starts afresh, but m_Objects is not put back in its first order, so
        // equal records fall as the previous search left them.
        m_Excluded.clear();
        for (int i = 0; i < m_Objects.Count(); ++i)
        {
            try
            {
                m_Objects[i]->Open();
                m_Objects[i]->Next();
            }
            catch (...)
            {
                // An object that fails to open or to give its first record stays in the array;
                // IsOut then counts it as finished and Compare sends it behind the live ones.
                m_Excluded.push_back(m_Objects[i]);
            }
        }
        Sort();
        // Finished objects sort last, so once the front one is out there is nothing left to merge.
        // The test reads element 0 without a count check, so at least one collection is needed.
        while (!IsOut(m_Objects[0]))
        {
            if (m_Objects[0]->Matches())
                hits.emplace_back(m_Objects[0]->GetStorage(), m_Objects[0]->GetDataPosition());
            try
            {
                m_Objects[0]->Next();
            }
            catch (...)
            {
                // A failure after the first record ends the whole search and keeps the hits
                // gathered so far.
                break;
            }
            Sort();
        }
        return hits;
    }

private:
    void Sort()
    {
        InsertionSort(m_Objects.Start(), m_Objects.End(), [this](T* a, T* b) { return Compare(a, b); });
    }

    bool IsOut(T* object) const
    {
        return object->IsAtEnd() || std::find(m_Excluded.begin(), m_Excluded.end(), object) != m_Excluded.end();
    }

    int Compare(T* a, T* b) const
    {
        if (IsOut(a))
            return 1;
        if (IsOut(b))
            return -1;
        if constexpr (std::is_base_of_v<RSearchCollectionCategories, T>)
        {
            // Converted to int first, so the difference can be negative: keys 10 and 15 give -5,
            // and a goes first.
            return static_cast<int>(a->GetSortKey()) - static_cast<int>(b->GetSortKey());
        }
        else
        {
            if (a->IsSortByDate())
            {
                // Newer dates come first: March 2003 against June 2000 makes d positive and
                // returns -1. The 64-bit difference cannot wrap for 32-bit values, and equal dates
                // fall through to the names.
                const std::int64_t d = static_cast<std::int64_t>(a->GetCreationDate().GetValue()) -
                                       static_cast<std::int64_t>(b->GetCreationDate().GetValue());
                if (d != 0)
                    return d > 0 ? -1 : 1;
            }
            // Taking 2 away turns the results 1, 2 and 3 into -1, 0 and 1, the signs the sort
            // works with.
            return CompareStringBySortKey(0, kSortKeyCompareFlags, a->GetName(), -1, b->GetName(), -1) - 2;
        }
    }

    std::vector<std::unique_ptr<T>> m_Owned;
    RArray<T*> m_Objects;
    std::vector<T*> m_Excluded;
};

// Reduces the searcher's results to the pairs RReferenceMerge returns, so that one comparison
// checks both content and order.
inline std::vector<YMergeHit> Hits(const RArray<SearchResult>& results)
{
    std::vector<YMergeHit> hits;
    for (int i = 0; i < results.Count(); ++i)
        hits.emplace_back(results[i].collection, results[i].dataPosition);
    return hits;
}
