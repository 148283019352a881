// The abstract reader of one collection's index: header, creation date and
// names block, and the walk over the index records that every record-reading
// search collection derives from. It reads through a cursor of its own, so
// nothing else that reads the same open collection can move its walk.
#pragma once

#include "collections/RCollectionDate.h"
#include "collections/RSearchCriteria.h"
#include "framework/storage/RChunkCursor.h"

#include <cstdint>
#include <vector>

class RSearchCollection
{
public:
    explicit RSearchCollection(RChunkStorage* pStorage);
    virtual ~RSearchCollection() = default;
    RSearchCollection(const RSearchCollection&) = delete;
    RSearchCollection& operator=(const RSearchCollection&) = delete;

    // Criteria of another class than the kind's own are ignored.
    virtual void SetCriteria(const RSearchCriteria& criteria) = 0;
    virtual std::uint32_t GetCount() = 0;
    // Header (stamping an empty date), names, rewind; at end when the index
    // is empty. May be called again to restart.
    virtual void Open();
    // Finds INDX (absent: kCollectionIndexUnreadable); record index 0.
    virtual void Rewind();
    // The next record; false once the records are exhausted.
    virtual bool Next();
    virtual bool Matches() = 0;

    RChunkStorage* GetStorage() const { return m_pStorage; }
    std::uint32_t GetDataPosition() const { return m_DataPosition; }
    const char* GetName() const { return m_Names.data() + m_NameOffset; }
    std::uint32_t GetItemId() const { return m_ItemId; }
    bool IsAtEnd() const { return m_fAtEnd; }
    const RCollectionDate& GetCreationDate() const { return m_CreationDate; }
    bool IsSortByDate() const { return m_fSortByDate; }
    void SetSortByDate(bool fSortByDate) { m_fSortByDate = fSortByDate; }

protected:
    void ReadHeader();
    void LoadNames();
    // The current record's name; an offset at or past the names block's end
    // throws kCollectionIndexUnreadable.
    void SetNameOffset(std::uint32_t offset);
    // The names block, which GetName points into.
    const std::vector<char>& GetNamesBlock() const { return m_Names; }

    RChunkStorage* m_pStorage;
    RChunkCursor m_Cursor;
    std::uint32_t m_RecordIndex = 0;
    std::uint32_t m_RecordCount = 0;
    std::int32_t m_RecordSize = 0;
    std::uint32_t m_DataPosition = 0;
    std::uint32_t m_ItemId = 0;
    bool m_fAtEnd = false;

private:
    std::uint32_t m_NameOffset = 0;
    // The NAMS chunk with one zero byte added, so its last name always ends.
    std::vector<char> m_Names;
    bool m_fNamesLoaded = false;
    RCollectionDate m_CreationDate;
    bool m_fSortByDate = false;
};
