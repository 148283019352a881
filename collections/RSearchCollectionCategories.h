// One category list of one collection (a CONT child: u32 count, then entries
// of u16 code, u16 sort key and a zero-terminated name), walked by the
// searcher together with the same list of every other open collection.
#pragma once

#include "collections/CollectionTags.h"
#include "collections/RSearchCriteria.h"
#include "framework/storage/RChunkCursor.h"

#include <cstdint>
#include <vector>

class RSearchCollectionCategories
{
public:
    RSearchCollectionCategories(RChunkStorage* pStorage, YChunkTag tag);
    virtual ~RSearchCollectionCategories() = default;
    RSearchCollectionCategories(const RSearchCollectionCategories&) = delete;
    RSearchCollectionCategories& operator=(const RSearchCollectionCategories&) = delete;

    // Category lists take no criteria.
    void SetCriteria(const RSearchCriteria&) {}
    std::uint32_t GetCount();
    void Open();
    // Reads the next entry. An entry or name that runs past the list's end
    // throws kCollectionIndexUnreadable.
    bool Next();
    bool Matches() const { return true; }

    RChunkStorage* GetStorage() const { return m_pStorage; }
    YChunkTag GetTag() const { return m_Tag; }
    std::uint16_t GetCode() const { return m_Code; }
    std::uint16_t GetSortKey() const { return m_SortKey; }
    std::uint32_t GetDataPosition() const { return m_Code; }
    std::uint32_t GetItemId() const { return m_Code; }
    const char* GetName() const { return reinterpret_cast<const char*>(m_Block.data()) + m_NameOffset; }
    bool IsAtEnd() const { return m_fAtEnd; }

protected:
    // The shape lists replace the tag their base gave.
    void SetTag(YChunkTag tag) { m_Tag = tag; }

private:
    // Reads the list once. A missing CONT or list chunk, or a chunk under 4
    // bytes, throws kCollectionIndexUnreadable.
    void Load();

    RChunkStorage* m_pStorage;
    RChunkCursor m_Cursor;
    YChunkTag m_Tag;
    std::uint16_t m_SortKey = 0;
    std::uint16_t m_Code = 0;
    std::uint32_t m_EntryIndex = 0;
    std::uint32_t m_EntryCount = 0;
    std::uint32_t m_NameOffset = 0;
    std::uint32_t m_NextOffset = 0;
    bool m_fAtEnd = false;
    bool m_fLoaded = false;
    std::vector<std::uint8_t> m_Block;
};

#define DESIGNER_CATEGORY_LIST(name, base, tag)                                                                \
    class name : public base                                                                                   \
    {                                                                                                          \
    public:                                                                                                    \
        explicit name(RChunkStorage* pStorage) : base(pStorage, tag) {}                                        \
    };

DESIGNER_CATEGORY_LIST(RSearchBorderCollectionCategories, RSearchCollectionCategories, kTagCTBR)
DESIGNER_CATEGORY_LIST(RSearchLineCollectionCategories, RSearchCollectionCategories, kTagCTLN)
DESIGNER_CATEGORY_LIST(RSearchCollectionGraphicTypes, RSearchCollectionCategories, kTagGTFT)
DESIGNER_CATEGORY_LIST(RSearchGraphicCollectionCategories, RSearchCollectionCategories, kTagCTGR)
DESIGNER_CATEGORY_LIST(RSearchFrameCollectionCategories, RSearchCollectionCategories, kTagCTGR)
DESIGNER_CATEGORY_LIST(RSearchCollectionGraphicThemes, RSearchCollectionCategories, kTagCTFT)
#undef DESIGNER_CATEGORY_LIST

// The backdrop category list of one panel shape: 2 landscape, 3 horizontal
// banner, 4 vertical banner, 5 extreme tall, 6 extreme wide, 8 business
// envelope, 9 envelope; every other code takes the portrait list.
YChunkTag GetBackdropCategoryTag(std::uint16_t shapeCode);

class RSearchBackdropCollectionCategories : public RSearchCollectionCategories
{
public:
    explicit RSearchBackdropCollectionCategories(RChunkStorage* pStorage)
        : RSearchCollectionCategories(pStorage, kTagCTBK)
    {
    }

protected:
    RSearchBackdropCollectionCategories(RChunkStorage* pStorage, std::uint16_t shapeCode)
        : RSearchCollectionCategories(pStorage, kTagCTBK)
    {
        SetTag(GetBackdropCategoryTag(shapeCode));
    }
};

#define DESIGNER_BACKDROP_LIST(name, shape)                                                                    \
    class name : public RSearchBackdropCollectionCategories                                                    \
    {                                                                                                          \
    public:                                                                                                    \
        explicit name(RChunkStorage* pStorage) : RSearchBackdropCollectionCategories(pStorage, shape) {}       \
    };

DESIGNER_BACKDROP_LIST(RSearchLandscapeBackdropCollectionCategories, 2)
DESIGNER_BACKDROP_LIST(RSearchHorzBannerBackdropCollectionCategories, 3)
DESIGNER_BACKDROP_LIST(RSearchVertBannerBackdropCollectionCategories, 4)
DESIGNER_BACKDROP_LIST(RSearchExtremeTallBackdropCollectionCategories, 5)
DESIGNER_BACKDROP_LIST(RSearchExtremeWideBackdropCollectionCategories, 6)
DESIGNER_BACKDROP_LIST(RSearchBusEnvelopeBackdropCollectionCategories, 8)
DESIGNER_BACKDROP_LIST(RSearchIKDEnvelopeBackdropCollectionCategories, 9)
DESIGNER_BACKDROP_LIST(RSearchPortraitBackdropCollectionCategories, 1)
#undef DESIGNER_BACKDROP_LIST
