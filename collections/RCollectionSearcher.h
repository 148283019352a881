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

#include <cassert>
#include <cstdint>
#include <type_traits>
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
        *ppCurrent = m_SearchObjects[0];
        return !IsOut(*ppCurrent);
    }

    bool Next(T** ppCurrent)
    {
        if (m_SearchObjects.Count() == 0 || m_fStopRequest)
        {
            return false;
        }
        try
        {
            m_SearchObjects[0]->Next();
        }
        catch (...)
        {
            GetCollectionNotices().AlertUser(kAlertCollectionUnreadable);
            return false;
        }
        Sort();
        *ppCurrent = m_SearchObjects[0];
        return !IsOut(*ppCurrent);
    }

    void Sort()
    {
        InsertionSort(m_SearchObjects.Start(), m_SearchObjects.End(),
                      [this](T* a, T* b) { return Compare(a, b); });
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

    // An object that failed to open counts as at end for this search.
    bool IsOut(T* pObject) const
    {
        if (pObject->IsAtEnd())
        {
            return true;
        }
        for (T* pExcluded : m_Excluded)
        {
            if (pExcluded == pObject)
            {
                return true;
            }
        }
        return false;
    }

    // Greater than 0: a belongs after b.
    int Compare(T* a, T* b) const
    {
        if (IsOut(a))
        {
            return 1;
        }
        if (IsOut(b))
        {
            return -1;
        }
        if constexpr (kIsCategoryList)
        {
            return static_cast<int>(a->GetSortKey()) - static_cast<int>(b->GetSortKey());
        }
        else
        {
            if (a->IsSortByDate())
            {
                // Signed 64 bits: dates are 32-bit values and their difference
                // must not wrap.
                const std::int64_t d = static_cast<std::int64_t>(a->GetCreationDate().GetValue()) -
                                       static_cast<std::int64_t>(b->GetCreationDate().GetValue());
                if (d != 0)
                {
                    return d > 0 ? -1 : 1;
                }
            }
            return CompareStringBySortKey(0, kSortKeyCompareFlags, a->GetName(), -1, b->GetName(), -1) - 2;
        }
    }

    RArray<SearchResult> m_Results;
    RArray<T*> m_SearchObjects;
    std::vector<T*> m_Excluded;
    ISearchProgressSink* m_pProgressSink = nullptr;
    bool m_fStopRequest = false;
    bool m_fSearching = false;
};
