// What a collection item becomes: the component type name of an item type
// and subtype, the graphic kind a graphic component reads, and the size the
// new component gets.
#pragma once

#include "framework/text/RMBCString.h"
#include "framework_templates/RSize.h"

#include <array>
#include <cstdint>

struct RComponentTypeEntry
{
    std::uint32_t itemType;
    std::uint32_t subtype;
    RMBCString componentTypeName;
};

// Searched in order; the first row matching both values wins.
extern const std::array<RComponentTypeEntry, 27> kComponentTypeTable;

struct RGraphicKindPair
{
    std::uint32_t key;
    std::uint32_t graphicKind;
};

// Keyed by the item kind byte, for item type 3 only.
extern const std::array<RGraphicKindPair, 3> kBackdropGraphicKindMap;
// Keyed by the item type.
extern const std::array<RGraphicKindPair, 20> kGraphicKindMap;

// The first matching row's name, else "IKD Photo".
const RMBCString& GetComponentTypeName(std::uint32_t itemType, std::uint32_t subtype);
// For item type 3 the backdrop map's value of the kind when it has one; else
// the graphic map's value of the type; 0 when neither has the key.
std::uint32_t GetGraphicKind(std::uint32_t itemType, std::uint8_t itemKind);

// Backdrops of these kinds take the caller's default size; kind 7 also tiles.
bool IsDefaultSizedBackdropKind(std::uint8_t itemKind);

// The size of a new component of the type name. defaultSize is the info's
// default for the name when there is an info, else the caller's (for
// "Border" always the info's). naturalSize is a backdrop's own size, read
// after its record, for the kinds that are not default sized. A zero width
// or height keeps the size as it is.
RSize<float> ComputeComponentSize(const RMBCString& typeName, std::uint8_t itemKind, bool fThumbnail,
                                  RSize<float> defaultSize, RSize<float> naturalSize);
