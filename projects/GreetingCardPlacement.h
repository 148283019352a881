// Where each panel of a greeting card lies on its sheet and which of the
// card margins it keeps, by project type and orientation.
#pragma once

#include "app/RProjInfo.h"

#include <array>
#include <cstdint>

enum class ESheetPart : std::uint8_t
{
    kTopLeft,
    kTopRight,
    kBottomLeft,
    kBottomRight,
    kLeftHalf,
    kRightHalf,
    kTopHalf,
    kBottomHalf,
    kPaper,
};

struct RCardPlacement
{
    std::array<ESheetPart, 3> m_Parts;
    // Which RCardMargins value each panel keeps; 0 keeps none.
    std::array<std::uint8_t, 3> m_Margins;
};

const RCardPlacement& GetCardPlacement(EProjType type, std::int32_t orientation);
