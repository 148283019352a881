/*
 * Looks up component sizes in two steps: a type name gives a row number, and the row number gives
 * fractions or inches from kComponentSizingTable. The getters all go through Row, which answers a
 * number outside the table with the plain figures, so callers need not check the range.
 * Restrictions are a separate lookup by name and bit, and do not use the sizing rows.
 */
#include "projects/ComponentTables.h"

#include "framework_templates/Rounding.h"

namespace
{

// One set of figures for both the filler rows of the table and the fallback in Row, so an unlisted
// type and a bad row number size alike.
constexpr RComponentSizing kPlain{1.0f, 0.31f, 0.03f, 30.0f, 0.31f, 0.025f, 416.0f};

struct RSizingClassName
{
    const char* typeName;
    int row;
};

// Several names may share a row, as SquareGraphic and Image do. Timepiece and Group have their own
// rows, 25 and 30, but these hold kPlain, so for now they size like an unlisted type.
constexpr RSizingClassName kSizingClassNames[] = {
    {"SquareGraphic", 0},
    {"Image", 0},
    {"RowGraphic", 1},
    {"ColumnGraphic", 2},
    {"Backdrop", 3},
    {"Headline", 4},
    {"SpecialHeadline", 5},
    {"VerticalHeadline", 6},
    {"VerticalSpecialHeadline", 7},
    {"Text", 8},
    {"Return Address", 9},
    {"HorizontalLine", 10},
    {"VerticalLine", 11},
    {"Signature", 13},
    {"Border", 17},
    {"MiniBorder", 18},
    {"Timepiece", 25},
    {"Group", 30},
};

const RComponentSizing& Row(int row)
{
    // Static because Row returns a reference, which has to outlive the call.
    static const RComponentSizing kNone = kPlain;
    // The sign is tested before the cast, since -1 as std::size_t would be a huge index. Row 30 is
    // the last one, and 31 already gives kNone.
    return row >= 0 && row < kComponentSizingRows ? kComponentSizingTable[static_cast<std::size_t>(row)]
                                                  : kNone;
}

} // namespace

// The rows that no type name reaches hold the plain row.
const std::array<RComponentSizing, kComponentSizingRows> kComponentSizingTable{{
    {1.0f, 0.49f, 0.03f, 30.0f, 0.49f, 0.025f, 416.0f},       // 0
    {6.0f, 0.83f, 0.26f, 30.0f, 0.14f, 0.03f, 416.0f},        // 1
    {1.0f / 6.0f, 0.14f, 0.04f, 30.0f, 0.83f, 0.19f, 416.0f}, // 2
    {0.733333f, 1.0f, 1.0f, 30.0f, 1.0f, 1.0f, 416.0f},       // 3
    {4.0f, 0.96f, 0.05f, 30.0f, 0.24f, 0.04f, 416.0f},        // 4
    {4.0f, 0.96f, 0.05f, 30.0f, 0.24f, 0.04f, 10000.0f},      // 5
    {0.25f, 0.24f, 0.05f, 30.0f, 0.83f, 0.04f, 416.0f},       // 6
    {0.25f, 0.24f, 0.05f, 30.0f, 0.83f, 0.04f, 10000.0f},     // 7
    {2.0f, 0.62f, 0.05f, 30.0f, 0.31f, 0.04f, 416.0f},        // 8
    {2.0f, 0.62f, 0.05f, 30.0f, 0.31f, 0.04f, 416.0f},        // 9
    {10.0f, 0.52f, 0.13f, 30.0f, 0.05f, 0.02f, 416.0f},       // 10
    {0.1f, 0.05f, 0.02f, 30.0f, 0.52f, 0.13f, 416.0f},        // 11
    kPlain,                                                   // 12
    {4.0f, 0.28f, 0.06f, 30.0f, 0.07f, 0.01f, 416.0f},        // 13
    kPlain,                                                   // 14
    kPlain,                                                   // 15
    kPlain,                                                   // 16
    {1.0f, 0.43f, 0.14f, 30.0f, 0.31f, 0.06f, 416.0f},        // 17
    {1.0f, 0.43f, 0.14f, 30.0f, 0.31f, 0.06f, 416.0f},        // 18
    kPlain,                                                   // 19
    kPlain,                                                   // 20
    kPlain,                                                   // 21
    kPlain,                                                   // 22
    kPlain,                                                   // 23
    kPlain,                                                   // 24
    kPlain,                                                   // 25
    kPlain,                                                   // 26
    kPlain,                                                   // 27
    kPlain,                                                   // 28
    kPlain,                                                   // 29
    kPlain,                                                   // 30
}};

bool IsComponentAllowed(const RMBCString& typeName, std::uint32_t restrictions)
{
    // A type without a row here is allowed whatever the word holds. One bit can cover several
    // types: 0x400000 forbids all four calendars, while 0x80 forbids Backdrop and leaves Border
    // alone.
    for (const RComponentRestriction& row : kComponentRestrictionTable)
    {
        if (typeName == RMBCString(row.typeName) && (restrictions & row.bit) != 0)
            return false;
    }
    return true;
}

int GetComponentSizingClass(const RMBCString& typeName)
{
    for (const RSizingClassName& name : kSizingClassNames)
    {
        if (typeName == RMBCString(name.typeName))
            return name.row;
    }
    // Row 28 lies inside the table and holds kPlain; it has to stay plain for unlisted types to
    // get the general sizes.
    return 28;
}

float GetComponentAspectRatio(int row)
{
    // Width over height: a HorizontalLine has 10 and a VerticalLine 0.1, with their width and
    // height fractions exchanged.
    return Row(row).aspectRatio;
}

float GetComponentDefaultWidth(int row)
{
    return Row(row).defaultWidth;
}

float GetComponentMinimumWidth(int row)
{
    return Row(row).minimumWidth;
}

float GetComponentDefaultHeight(int row)
{
    return Row(row).defaultHeight;
}

float GetComponentMinimumHeight(int row)
{
    return Row(row).minimumHeight;
}

LONG GetComponentMaximumSize(int row)
{
    // The table holds inches, and the result is in logical units: 30 inches become 43200.
    return InchesToLogicalUnits(Row(row).maximumSize);
}

LONG GetComponentMaximumBannerSize(int row)
{
    // The limit on a banner: 416 inches give 599040 units, and the 10000 inches of the two special
    // headline rows give 14400000.
    return InchesToLogicalUnits(Row(row).maximumBannerSize);
}
