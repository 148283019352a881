// The graphics browser's record in a component it made: the base record,
// then the page, the type filter, the keyword page's texts and the sort
// order, so that editing the graphic reopens the browser where it was left.
#pragma once

#include "collections/RBrowserContextData.h"
#include "framework/storage/RChunkStorage.h"
#include "framework/text/RMBCString.h"

class RComponentDocument;

// Pages of the browser as records name them.
inline constexpr std::uint32_t kGrcCategoryPage = 0;
inline constexpr std::uint32_t kGrcKeywordPage = 1;
inline constexpr std::uint32_t kGrcImportPage = 2;

class RGraphicBrowserContextData : public RBrowserContextData
{
public:
    // The tag of the record in a component's UI context data.
    static constexpr YChunkTag kRecordTag = MakeChunkTag("GRCB");
    static constexpr std::uint32_t kVersion = 1;

    void Write(RArchive& data) const override;
    // A version-0 record ends after its version: the keyword field, name
    // text, theme and sort order keep their values.
    void Read(RArchive& data) override;

    void WriteTo(RComponentDocument& component) const;
    // Throws when the component holds no record of this browser.
    void ReadFrom(const RComponentDocument& component);

    std::uint32_t m_Page = kGrcCategoryPage;
    std::uint32_t m_GraphicType = 0; // position in the type combo box
    std::uint32_t m_KeywordField = 0;
    RMBCString m_KeywordText;
    RMBCString m_NameText;
    std::uint32_t m_Theme = 0;
    std::uint8_t m_SortOrder = 0;
};
