/*
 * Finds the sheet parts and margin choices for a card's three panels in a table searched from the
 * top. The first row that lists the type and accepts the orientation wins, and a type that no row
 * serves gets kOtherTypePlacement, which keeps no margins.
 */
#include "projects/GreetingCardPlacement.h"

#include <algorithm>
#include <vector>

namespace
{

using enum ESheetPart;

// Marks a row that serves both orientations. Types with separate rows for 0 and 1 match no other
// orientation value and then fall through to kOtherTypePlacement.
constexpr std::int32_t kAnyOrientation = -1;

struct RPlacementRow
{
    // The vectors are filled at program start-up, so GetCardPlacement must not be called from
    // another file's static initializer.
    std::vector<EProjType> m_Types;
    std::int32_t m_Orientation;
    RCardPlacement m_Placement;
};

// The front and back of a folded card share a side of the sheet with the
// inside on the other; a spread inside takes both inner pages.
const RPlacementRow kPlacementRows[] = {
    {{7, 107, 111, 128, 130}, kAnyOrientation, {{kRightHalf, kLeftHalf, kRightHalf}, {9, 9, 9}}},
    {{8}, kAnyOrientation, {{kRightHalf, kLeftHalf, kPaper}, {9, 9, 9}}},
    {{9, 108, 112, 129, 131}, kAnyOrientation, {{kBottomHalf, kTopHalf, kBottomHalf}, {9, 9, 9}}},
    {{10}, kAnyOrientation, {{kBottomHalf, kTopHalf, kPaper}, {9, 9, 9}}},
    {{11, 140}, kAnyOrientation, {{kTopLeft, kTopRight, kBottomRight}, {7, 7, 8}}},
    {{12, 141}, kAnyOrientation, {{kTopLeft, kTopRight, kBottomHalf}, {7, 7, 8}}},
    {{13, 142}, kAnyOrientation, {{kTopLeft, kBottomLeft, kBottomRight}, {6, 6, 5}}},
    {{14, 143}, kAnyOrientation, {{kTopLeft, kBottomLeft, kRightHalf}, {6, 6, 5}}},
    {{15, 109, 115}, 0, {{kTopRight, kTopLeft, kTopLeft}, {9, 9, 9}}},
    {{15, 109, 115}, 1, {{kTopRight, kBottomRight, kBottomRight}, {9, 9, 9}}},
    {{16, 78, 103, 136}, kAnyOrientation, {{kTopRight, kTopLeft, kTopHalf}, {9, 9, 9}}},
    {{17, 79, 110, 116}, kAnyOrientation, {{kTopLeft, kBottomLeft, kBottomLeft}, {9, 9, 9}}},
    {{18, 80, 105, 137}, kAnyOrientation, {{kTopLeft, kBottomLeft, kLeftHalf}, {9, 9, 9}}},
    {{77, 102}, 0, {{kTopRight, kTopLeft, kTopLeft}, {9, 9, 9}}},
    {{77, 102}, 1, {{kTopRight, kTopLeft, kBottomRight}, {9, 9, 9}}},
    {{104}, 0, {{kTopLeft, kBottomLeft, kBottomLeft}, {9, 9, 9}}},
    {{104}, 1, {{kTopLeft, kBottomLeft, kBottomRight}, {9, 9, 9}}},
};

constexpr RCardPlacement kOtherTypePlacement{{kTopLeft, kTopRight, kBottomLeft}, {0, 0, 0}};

} // namespace

// The reference points into static tables and stays valid while the program runs.
const RCardPlacement& GetCardPlacement(EProjType type, std::int32_t orientation)
{
    for (const RPlacementRow& row : kPlacementRows)
    {
        const bool typeMatches = std::find(row.m_Types.begin(), row.m_Types.end(), type) != row.m_Types.end();
        // A type match alone does not end the search: type 104 with orientation 1 passes over its
        // row for 0 and takes the next, with kBottomRight as the third part.
        if (typeMatches && (row.m_Orientation == kAnyOrientation || row.m_Orientation == orientation))
            return row.m_Placement;
    }
    return kOtherTypePlacement;
}
