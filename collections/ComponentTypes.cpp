/*
 * Maps an item's numeric type, subtype and kind to a component type name and a graphic kind by
 * linear search of small constant tables, and works out a new component's size from the name. The
 * size step compares names, so it has to be given the same spellings that GetComponentTypeName
 * answers. Nothing changes after the tables are initialised.
 */
#include "collections/ComponentTypes.h"

namespace
{
// These names must stay above kComponentTypeTable, which copies them: objects of one source file
// are initialised in the order of their definitions.
const RMBCString kSquareGraphic("SquareGraphic");
const RMBCString kRowGraphic("RowGraphic");
const RMBCString kColumnGraphic("ColumnGraphic");
const RMBCString kBackdrop("Backdrop");
const RMBCString kPhoto("IKD Photo");
const RMBCString kBorder("Border");
const RMBCString kMiniBorder("MiniBorder");
const RMBCString kHorizontalLine("HorizontalLine");
const RMBCString kVerticalLine("VerticalLine");

constexpr float kMaxBackdropRatio = 4.0f;
constexpr float kMinBackdropRatio = 1.0f / kMaxBackdropRatio;
constexpr float kMaxBorderRatio = 1.3f;
constexpr float kMinBorderRatio = 1.0f / kMaxBorderRatio;

// Writes kind only on a match, so a caller's earlier value survives a miss; GetGraphicKind relies
// on this for its 0.
template <std::size_t N>
bool Lookup(const std::array<RGraphicKindPair, N>& map, std::uint32_t key, std::uint32_t& kind)
{
    for (const RGraphicKindPair& pair : map)
    {
        if (pair.key == key)
        {
            kind = pair.graphicKind;
            return true;
        }
    }
    return false;
}

// Keeps w / h within [minimum, maximum] by shortening the longer side.
RSize<float> LimitRatio(RSize<float> size, float minimum, float maximum)
{
    // A zero height would divide by zero in r, and a zero width would make r zero and then divide
    // by it below.
    if (size.width == 0.0f || size.height == 0.0f)
    {
        return size;
    }
    const float r = size.width / size.height;
    if (r > maximum)
    {
        // With a maximum of 4, a size of 800 x 100 has r = 8, so the width is divided by 2 and
        // becomes 400.
        size.width /= r / maximum;
    }
    else if (r < minimum)
    {
        // With a minimum of 0.25, a size of 50 x 400 has r = 0.125, so the height is divided by 2
        // and becomes 200.
        size.height /= minimum / r;
    }
    return size;
}
} // namespace

// The array size has to follow the number of rows: an extra row does not compile, and a missing
// one would leave an empty entry at the end. Both values must match, so type 11 is a photo with
// subtype 0 and "Backgrounds" with subtype 7.
const std::array<RComponentTypeEntry, 27> kComponentTypeTable = {{
    {0, 0, kSquareGraphic},
    {1, 0, kRowGraphic},
    {2, 0, kColumnGraphic},
    {3, 0, kBackdrop},
    {13, 0, kBackdrop},
    {11, 0, kPhoto},
    {12, 0, kPhoto},
    {23, 0, kPhoto},
    {24, 0, kPhoto},
    {4, 0, kBorder},
    {4, 1, kMiniBorder},
    {5, 0, kHorizontalLine},
    {5, 1, kVerticalLine},
    {6, 0, kSquareGraphic},
    {14, 0, kSquareGraphic},
    {8, 0, kSquareGraphic},
    {7, 0, kSquareGraphic},
    {15, 0, kSquareGraphic},
    {16, 0, kSquareGraphic},
    {9, 0, kRowGraphic},
    {25, 0, kSquareGraphic},
    {18, 0, RMBCString("Navigation Button Sets")},
    {19, 0, RMBCString("IconButtons")},
    {20, 0, RMBCString("Bullet")},
    {21, 0, RMBCString("Page Divider")},
    {11, 7, RMBCString("Backgrounds")},
    {22, 0, RMBCString("Animation")},
}};

const std::array<RGraphicKindPair, 3> kBackdropGraphicKindMap = {{{3, 7}, {4, 8}, {7, 9}}};

const std::array<RGraphicKindPair, 20> kGraphicKindMap = {{
    {0, 0}, {1, 1}, {2, 2},  {4, 4},  {5, 5},  {8, 3},  {3, 6},   {13, 6},  {16, 0},  {14, 0},
    {7, 0}, {15, 0}, {6, 10}, {9, 1}, {18, 11}, {19, 12}, {25, 0}, {20, 13}, {21, 14}, {22, 15},
}};

const RMBCString& GetComponentTypeName(std::uint32_t itemType, std::uint32_t subtype)
{
    for (const RComponentTypeEntry& entry : kComponentTypeTable)
    {
        if (entry.itemType == itemType && entry.subtype == subtype)
        {
            return entry.componentTypeName;
        }
    }
    return kPhoto;
}

std::uint32_t GetGraphicKind(std::uint32_t itemType, std::uint8_t itemKind)
{
    std::uint32_t kind = 0;
    // Type 3 with kind 4 gives 8 here; with kind 5 it finds nothing and takes the general row for
    // type 3, which gives 6.
    if (itemType == 3 && Lookup(kBackdropGraphicKindMap, itemKind, kind))
    {
        return kind;
    }
    Lookup(kGraphicKindMap, itemType, kind);
    return kind;
}

bool IsDefaultSizedBackdropKind(std::uint8_t itemKind)
{
    return itemKind == 3 || itemKind == 4 || itemKind == 7;
}

RSize<float> ComputeComponentSize(const RMBCString& typeName, std::uint8_t itemKind, bool fThumbnail,
                                  RSize<float> defaultSize, RSize<float> naturalSize)
{
    if (typeName == kBackdrop)
    {
        return IsDefaultSizedBackdropKind(itemKind) ? LimitRatio(defaultSize, kMinBackdropRatio, kMaxBackdropRatio)
                                                    : naturalSize;
    }
    if (typeName == kBorder)
    {
        // "MiniBorder" is a name of its own, so it skips this limit and keeps its default size.
        return LimitRatio(defaultSize, kMinBorderRatio, kMaxBorderRatio);
    }
    // Only the longer side is halved: a 200 x 10 line becomes 100 x 10. On a tie it is the height.
    if (fThumbnail && (typeName == kHorizontalLine || typeName == kVerticalLine))
    {
        (defaultSize.width > defaultSize.height ? defaultSize.width : defaultSize.height) /= 2.0f;
    }
    return defaultSize;
}
