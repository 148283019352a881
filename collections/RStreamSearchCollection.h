// Search collections that read their index records one by one from the
// collection's stream (backdrops, borders, lines, ready-mades, kits): the
// index chunk inside INDX starts with a u32 count and an i32 record size;
// each record is read whole and the bytes past the kind's length skipped.
#pragma once

#include "collections/RSearchCollection.h"

class RStreamSearchCollection : public RSearchCollection
{
public:
    std::uint32_t GetCount() override;
    // Finds the kind's index chunk and reads its header; absent, or a
    // negative record size, throws kCollectionIndexUnreadable.
    void Rewind() override;
    // A record size under the kind's length throws kCollectionIndexUnreadable.
    bool Next() override;

protected:
    static constexpr std::uint32_t kLongestRecord = 20;

    RStreamSearchCollection(RChunkStorage* pStorage, YChunkTag indexTag)
        : RSearchCollection(pStorage), m_IndexTag(indexTag)
    {
    }

    // The bytes of one record that the kind reads, for the chunk's record size.
    virtual std::uint32_t GetRecordLength() const = 0;
    virtual void DecodeRecord(const std::uint8_t* record) = 0;

private:
    YChunkTag m_IndexTag;
};

// The rule that backdrops, borders and lines share: main category 0 takes
// everything, a main category equal to the category takes the whole main
// category, else only the category itself.
bool MatchesMainCategory(std::uint16_t mainCategory, std::uint16_t category, std::uint16_t recordCategory);
