/*
 * Keeps the fixed print cells of the photo sheet types in one constant table, finds a type's entry
 * by linear search and tells which group a cell number falls in. Callers get a pointer into the
 * table, so they must not free it.
 */
#include "projects/RPhotoLayout.h"

namespace
{

constexpr RPhotoLayoutGroup kEmpty{};

const std::array<RPhotoLayout, 11> kPhotoLayouts{{
    {117, 1, {{{3, 2, 0, 0, 0.0f}, kEmpty, kEmpty}}},
    {118, 0, {{{3, 1, 3240, 4860, 0.0f}, {5, 3, 1440, 2160, 0.0f}, kEmpty}}},
    {119, 0, {{{1, 1, 8640, 5760, 0.0f}, {2, 1, 4860, 3240, 0.0f}, {4, 2, 2160, 1440, 0.0f}}}},
    {120, 0, {{{2, 1, 5040, 7200, 0.0f}, {1, 1, 7200, 5040, 90.0f}, kEmpty}}},
    {121, 0, {{{1, 1, 8640, 5760, 0.0f}, {2, 2, 4860, 3240, 0.0f}, kEmpty}}},
    {122, 0, {{{1, 1, 10080, 7200, 0.0f}, {1, 1, 7200, 5040, 0.0f}, kEmpty}}},
    {123, 1, {{{1, 1, 0, 0, 0.0f}, kEmpty, kEmpty}}},
    {124, 1, {{{1, 1, 0, 0, 0.0f}, kEmpty, kEmpty}}},
    {125, 1, {{{1, 1, 0, 0, 0.0f}, kEmpty, kEmpty}}},
    {126, 1, {{{3, 2, 0, 0, 0.0f}, kEmpty, kEmpty}}},
    {127, 1, {{{3, 2, 0, 0, 0.0f}, kEmpty, kEmpty}}},
}};

} // namespace

const RPhotoLayout* FindPhotoLayout(EProjType type)
{
    for (const RPhotoLayout& layout : kPhotoLayouts)
        if (layout.m_ProjectType == static_cast<std::uint32_t>(type))
            return &layout;
    return nullptr;
}

// Returns the first group whose running total exceeds the cell. Type 119 has 1, 2 and 8 cells:
// cell 0 gives group 0, cells 1 and 2 group 1, cells 3 to 10 group 2; 11 or a negative number
// gives 3.
int GetPhotoLayoutGroup(const RPhotoLayout& layout, int cell)
{
    std::uint32_t cells = 0;
    for (int g = 0; g < static_cast<int>(layout.m_Groups.size()); ++g)
    {
        cells += layout.m_Groups[static_cast<std::size_t>(g)].CellCount();
        if (cell >= 0 && static_cast<std::uint32_t>(cell) < cells)
            return g;
    }
    return 3;
}
