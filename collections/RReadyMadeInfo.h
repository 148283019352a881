// What a ready-made is: its name, one of the fixed categories, the project
// type and orientation it was made with. It is stored as the REDY chunk in
// front of the project and as a one-line index file beside it.
#pragma once

#include "framework/storage/RChunkStorage.h"
#include "framework/text/RMBCString.h"

#include <array>
#include <cstdint>

struct RReadyMadeCategory
{
    std::uint32_t id;
    const char* name;
};

inline constexpr std::size_t kReadyMadeCategoryCount = 42;
// In the order the save dialog lists them; the ids are not in order.
extern const std::array<RReadyMadeCategory, kReadyMadeCategoryCount> kReadyMadeCategories;

// Null for a name or id not in the table.
const RReadyMadeCategory* FindReadyMadeCategoryByName(const RMBCString& name);
const RReadyMadeCategory* FindReadyMadeCategoryById(std::uint32_t id);

class RReadyMadeInfo
{
public:
    static constexpr YChunkTag kReadyMadeTag = MakeChunkTag("REDY");
    // No category chosen yet.
    static constexpr std::uint32_t kNoCategory = 0xFFFFFFFF;

    virtual ~RReadyMadeInfo() = default;

    // Adds REDY at the present level and selects the parent again.
    virtual void Write(RChunkStorage& storage) const;
    // Finds REDY below the selected chunk: missing throws
    // kRequiredDataMissing, a short record kDataFormatInvalid.
    virtual void Read(RChunkStorage& storage);
    // Replaces the file at path with the index line.
    virtual void WriteIndexLine(const RMBCString& path) const;
    // Name, category name ("None" for an id not in the table), type,
    // orientation digit and the program's version, tab-separated, ending in
    // a line feed. A tab, CR or LF in the name is written as a space.
    RMBCString GetIndexLine() const;

    std::uint32_t m_CategoryId = 0;
    RMBCString m_Name;
    std::uint32_t m_ProjectType = 0;
    std::uint32_t m_Orientation = 0;
    std::uint32_t m_Reserved = 0;
};

// The index file of a ready-made saved at path: its extension replaced by
// "csv", or ".csv" added when it has none. Throws kCannotOpenOrWrite when
// that is the saved path itself.
RMBCString GetReadyMadeIndexPath(const RMBCString& path);
