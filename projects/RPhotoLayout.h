// The fixed print cells of each photo sheet type: up to three groups of
// equal cells, a group's cells turned by its angle. Free types have no fixed
// cells and lay out like a plain panel.
#pragma once

#include "app/RProjectParams.h"

#include <array>
#include <cstdint>

struct RPhotoLayoutGroup
{
    std::uint32_t m_Columns = 0;
    std::uint32_t m_Rows = 0;
    std::uint32_t m_CellWidth = 0; // 1/1440 inch
    std::uint32_t m_CellHeight = 0;
    float m_Angle = 0.0f; // degrees: 0 or 90

    bool IsEmpty() const { return m_Columns == 0 || m_Rows == 0; }
    std::uint32_t CellCount() const { return m_Columns * m_Rows; }
};

struct RPhotoLayout
{
    std::uint32_t m_ProjectType = 0;
    std::int32_t m_Free = 0; // the low byte counts
    std::array<RPhotoLayoutGroup, 3> m_Groups{};

    bool IsFree() const { return (m_Free & 0xFF) != 0; }
};

// Null for a type the table does not hold.
const RPhotoLayout* FindPhotoLayout(EProjType type);
// The group of the cell, counted group by group; 3 past every cell.
int GetPhotoLayoutGroup(const RPhotoLayout& layout, int cell);
