// The one searcher of every browser: one search object per open collection
// of a type, walked together so that their records merge into one sequence
// (by name, newest collection first when sorting by date, or by category sort
// key for category lists); the hits come back as SearchResult records.
#pragma once

#include "collections/CollectionNotices.h"
#include "collections/CompareStringBySortKey.h"
#include "collections/RSearchCollection.h"
#include "collections/RSearchCollectionCategories.h"
#include "collections/SearchProgress.h"
#include "collections/SearchResult.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class RCollectionSearcher
{
    static constexpr bool kIsCategoryList = std::is_base_of_v<RSearchCollectionCategories, T>;
    static_assert(kIsCategoryList || std::is_base_of_v<RSearchCollection, T>);

public:
    static constexpr int kResultsGrowBy = 144000;

    // One search object per collection, in array order. A failure to create
    // one shows alert 6511 and ends the loop; the objects made so far stay.
    explicit RCollectionSearcher(RArray<RChunkStorage*>& collections)
        : m_Results(kResultsGrowBy), m_SearchObjects(64)
    {
        for (int i = 0; i < collections.Count(); ++i)
        {
            try
            {
                m_SearchObjects.Append(new T(collections[i]));
            }
            catch (...)
            {
                GetCollectionNotices().AlertUser(kAlertCollectionUnreadable);
                break;
            }
        }
    }

    virtual ~RCollectionSearcher()
    {
        // The owner defers destruction until Search has returned.
        assert(!m_fSearching);
        m_fStopRequest = true;
        DeleteAllItems(m_SearchObjects);
    }

    RCollectionSearcher(const RCollectionSearcher&) = delete;
    RCollectionSearcher& operator=(const RCollectionSearcher&) = delete;

    void SetCriteria(const RSearchCriteria& criteria)
    {
        for (int i = 0; i < m_SearchObjects.Count(); ++i)
        {
            m_SearchObjects[i]->SetCriteria(criteria);
        }
    }

    void SetSortByDate(std::uint8_t fSortByDate) requires(!kIsCategoryList)
    {
        for (int i = 0; i < m_SearchObjects.Count(); ++i)
        {
            m_SearchObjects[i]->SetSortByDate(fSortByDate != 0);
        }
    }

    // The sum of the objects' counts; a failing one shows alert 6511 and adds
    // nothing.
    std::uint32_t GetCount()
    {
        std::uint32_t count = 0;
        for (int i = 0; i < m_SearchObjects.Count(); ++i)
        {
            try
            {
                count += m_SearchObjects[i]->GetCount();
            }
            catch (...)
            {
                GetCollectionNotices().AlertUser(kAlertCollectionUnreadable);
            }
        }
        return count;
    }

    // Progress goes to the sink while it is set; null sends nothing.
    void SetProgressSink(ISearchProgressSink* pSink) { m_pProgressSink = pSink; }
    // Ends a running search after its current record.
    void RequestStop() { m_fStopRequest = true; }

    // Empties the results and, unless clearOnly, fills them. A failure code
    // thrown while matching or storing a hit is reported and ends the search
    // with the hits so far.
    RArray<SearchResult>& Search(std::uint8_t clearOnly)
    {
        m_Results.Empty();
        if (clearOnly != 0 || m_SearchObjects.Count() == 0)
        {
            return m_Results;
        }
        RSearchingGuard guard(m_fSearching);
        std::uint32_t found = 0;
        std::uint32_t visited = 0;
        T* pCurrent = nullptr;
        try
        {
            for (bool fMore = First(&pCurrent); fMore; fMore = Next(&pCurrent))
            {
                ++visited;
                const bool fHit = pCurrent->Matches();
                if (fHit)
                {
                    m_Results.Append(SearchResult{pCurrent->GetStorage(), pCurrent->GetDataPosition(),
                                                  pCurrent->GetName(), pCurrent->GetItemId()});
                    ++found;
                }
                if (m_pProgressSink && (fHit || visited % 50 == 0))
                {
                    m_pProgressSink->SendProgress(UM_SEARCH_PROGRESS, found, static_cast<LPARAM>(visited));
                }
            }
        }
        catch (YException code)
        {
            GetCollectionNotices().ReportException(code);
        }
        return m_Results;
    }

    // The merge steps of Search: every object opened and placed, then one
    // record on at a time. An object that fails to open takes no part; one
    // that fails to advance ends the search.
    bool First(T** ppCurrent)
    {
        m_fStopRequest = false;
        if (m_SearchObjects.Count() == 0)
        {
            return false;
        }
        m_Excluded.clear();
        for (int i = 0; i < m_SearchObjects.Count(); ++i)
        {
            T* pObject = m_SearchObjects[i];
            try
            {
                pObject->Open();
                pObject->Next();
            }
            catch (...)
            {
                GetCollectionNotices().AlertUser(kAlertCollectionUnreadable);
                m_Excluded.push_back(pObject);
            }
        }
        Sort();
        *ppCurrent = m_Keys[0]->pObject;
        return !m_Keys[0]->fOut;
    }

    bool Next(T** ppCurrent)
    {
        if (m_SearchObjects.Count() == 0 || m_fStopRequest)
        {
            return false;
        }
        try
        {
            Front()->Next();
        }
        catch (...)
        {
            GetCollectionNotices().AlertUser(kAlertCollectionUnreadable);
            return false;
        }
        // The one-pass placement needs the order of a sort and a first object
        // that was still searching; anything else takes the whole sort.
        if (m_Keys.size() == std::size_t(m_SearchObjects.Count()) && m_nLive > 0)
        {
            PlaceFirst();
        }
        else
        {
            Sort();
        }
        *ppCurrent = m_Keys[0]->pObject;
        return !m_Keys[0]->fOut;
    }

    // Orders the objects by their current records: a stable insertion sort.
    void Sort()
    {
        const int count = m_SearchObjects.Count();
        if (m_Keys.size() == std::size_t(count))
        {
            // The order the merge reached is the sort's starting order.
            for (int i = 0; i < count; ++i)
            {
                m_SearchObjects[i] = m_Keys[std::size_t(i)]->pObject;
            }
        }
        m_KeyPool.resize(std::size_t(count));
        RArray<int> order;
        for (int i = 0; i < count; ++i)
        {
            ReadKey(m_SearchObjects[i], m_KeyPool[std::size_t(i)]);
            order.Append(i);
        }
        InsertionSort(order.Start(), order.End(), [this](int a, int b)
                      { return Compare(m_KeyPool[std::size_t(a)], m_KeyPool[std::size_t(b)]); });
        std::vector<T*> objects;
        for (int i = 0; i < count; ++i)
        {
            objects.push_back(m_SearchObjects[i]);
        }
        m_Keys.clear();
        m_nLive = 0;
        m_nLiveWithoutName = 0;
        for (int i = 0; i < count; ++i)
        {
            m_SearchObjects[i] = objects[std::size_t(order[i])];
            RMergeKey* key = &m_KeyPool[std::size_t(order[i])];
            key->pObject = m_SearchObjects[i];
            m_Keys.push_back(key);
            m_nLive += key->fOut ? 0 : 1;
            m_nLiveWithoutName += !key->fOut && key->fNoName ? 1 : 0;
        }
    }

private:
    class RSearchingGuard
    {
    public:
        explicit RSearchingGuard(bool& fSearching) : m_fSearching(fSearching) { m_fSearching = true; }
        ~RSearchingGuard()
        {
            m_fSearching = false;
        }
        RSearchingGuard(const RSearchingGuard&) = delete;
        RSearchingGuard& operator=(const RSearchingGuard&) = delete;

    private:
        bool& m_fSearching;
    };

    // What the merge order reads of an object's current record, taken once
    // per record: the primary weights stand for the name, since the name
    // comparison is theirs alone, packed into words so that a comparison
    // takes a word at a time.
    struct RMergeKey
    {
        T* pObject = nullptr;
        bool fOut = false; // at end, or failed to open for this search
        bool fNoName = false;
        bool fByDate = false;
        std::int64_t date = 0;
        int sortKey = 0; // category lists
        std::vector<std::uint64_t> weights;
    };

    // The object whose record is the merge's current one.
    T* Front() const
    {
        return m_Keys.size() == std::size_t(m_SearchObjects.Count()) ? m_Keys[0]->pObject : m_SearchObjects[0];
    }

    // Fills key for the object's current record, reusing its storage.
    void ReadKey(T* pObject, RMergeKey& key) const
    {
        key.fOut = pObject->IsAtEnd() ||
                   std::find(m_Excluded.begin(), m_Excluded.end(), pObject) != m_Excluded.end();
        if constexpr (kIsCategoryList)
        {
            key.sortKey = pObject->GetSortKey();
        }
        else
        {
            key.fByDate = pObject->IsSortByDate();
            key.date = static_cast<std::int64_t>(pObject->GetCreationDate().GetValue());
            const char* name = pObject->GetName();
            key.fNoName = name == nullptr;
            key.weights.clear();
            if (name != nullptr)
            {
                AppendPrimarySortWords(name, key.weights);
            }
        }
    }

    // Greater than 0: a belongs after b. Two objects out of the search each
    // belong after the other, so every re-sort turns their order round.
    static int Compare(const RMergeKey& a, const RMergeKey& b)
    {
        if (a.fOut)
        {
            return 1;
        }
        if (b.fOut)
        {
            return -1;
        }
        if constexpr (kIsCategoryList)
        {
            return a.sortKey - b.sortKey;
        }
        else
        {
            if (a.fByDate)
            {
                // Signed 64 bits: dates are 32-bit values and their difference
                // must not wrap.
                const std::int64_t d = a.date - b.date;
                if (d != 0)
                {
                    return d > 0 ? -1 : 1;
                }
            }
            // A missing name compares as the name comparison's failure does.
            if (a.fNoName || b.fNoName)
            {
                return -2;
            }
            const std::size_t common = std::min(a.weights.size(), b.weights.size());
            for (std::size_t i = 0; i < common; ++i)
            {
                if (a.weights[i] != b.weights[i])
                {
                    return a.weights[i] < b.weights[i] ? -1 : 1;
                }
            }
            return a.weights.size() < b.weights.size() ? -1 : (a.weights.size() > b.weights.size() ? 1 : 0);
        }
    }

    // After the first object moved one record on, only it can be out of
    // place: the order a full insertion sort gives, in one pass. It moves
    // past the objects still searching that it passes, up to the first it
    // does not; those out of the search turn their order round, and an
    // object that has just run out goes after them.
    void PlaceFirst()
    {
        RMergeKey* key = m_Keys[0];
        m_nLiveWithoutName -= key->fNoName ? 1 : 0;
        ReadKey(key->pObject, *key);
        const int count = m_SearchObjects.Count();
        const int live = m_nLive; // the moved object was still searching
        int place = live - 1;
        if (!key->fOut)
        {
            m_nLiveWithoutName += key->fNoName ? 1 : 0;
            const auto passes = [key](const RMergeKey* other) { return Compare(*key, *other) > 0; };
            // Names that weigh, dates and sort keys order the live objects
            // totally, so a binary search finds that first one; a missing name
            // compares with nothing and takes the walk.
            if (m_nLiveWithoutName == 0)
            {
                const auto first = std::partition_point(m_Keys.begin() + 1, m_Keys.begin() + live, passes);
                place = int(first - m_Keys.begin());
            }
            else
            {
                place = 1;
                while (place < live && passes(m_Keys[std::size_t(place)]))
                {
                    ++place;
                }
            }
            --place;
        }
        for (int i = 0; i < place; ++i)
        {
            m_Keys[std::size_t(i)] = m_Keys[std::size_t(i) + 1];
        }
        for (int low = live, high = count - 1; low < high; ++low, --high)
        {
            std::swap(m_Keys[std::size_t(low)], m_Keys[std::size_t(high)]);
        }
        if (key->fOut)
        {
            // Out objects follow the live ones; the moved one ends the array.
            for (int i = live - 1; i + 1 < count; ++i)
            {
                m_Keys[std::size_t(i)] = m_Keys[std::size_t(i) + 1];
            }
            place = count - 1;
            m_nLive = live - 1;
        }
        m_Keys[std::size_t(place)] = key;
    }

    RArray<SearchResult> m_Results;
    // In array order, then in the merge order as the last Sort left it;
    // m_Keys holds the order since.
    RArray<T*> m_SearchObjects;
    std::vector<T*> m_Excluded;
    std::vector<RMergeKey> m_KeyPool; // one per object, filled by Sort
    std::vector<RMergeKey*> m_Keys;   // of every object, in the merge order
    int m_nLive = 0;                  // objects still searching, at the front
    int m_nLiveWithoutName = 0;       // of those, the ones whose name is missing
    ISearchProgressSink* m_pProgressSink = nullptr;
    bool m_fStopRequest = false;
    bool m_fSearching = false;
};
