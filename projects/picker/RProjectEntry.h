// The kinds of the project type page: the fixed table of seventeen rows and
// the kind list that the "PROJECT_CONFIG" text can reorder, thin out and
// disable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct RProjectEntry
{
    const char* name; // the key "PROJECT_CONFIG" names the row by
    std::uint32_t kind;
    std::uint32_t bitmap1;
    std::uint32_t bitmap2;
    std::uint32_t bitmap3;
    std::uint32_t textId;
    std::uint32_t nextPageBitmap;
    std::uint32_t enabled;
};

inline constexpr std::size_t kProjectEntryCount = 17;
extern const RProjectEntry kProjectEntryTable[kProjectEntryCount];

// The first row whose name equals name ignoring case, or null.
const RProjectEntry* FindProjectEntry(std::string_view name);
// The row of a kind, or null.
const RProjectEntry* FindProjectEntryByKind(std::uint32_t kind);

// One button of the page: a row and whether the button is enabled.
struct RKindListItem
{
    const RProjectEntry* entry;
    std::uint32_t enabled;
};
using RKindList = std::vector<RKindListItem>;

// The whole table in order, every row enabled.
RKindList DefaultKindList();
// The list a "PROJECT_CONFIG" text gives: read within the text's bytes (the
// text ends there or at its first NUL) and never longer than the page's
// seventeen buttons.
RKindList ParseProjectConfig(std::span<const std::byte> text);
