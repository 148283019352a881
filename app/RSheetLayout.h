// The panel-sheet layout of a project-info record: the size of panel 0 and
// how panels or labels repeat over the sheet, in inches.
#pragma once

#include "framework_templates/RRect.h"

#include <cstdint>

class RArchive;

// A pair of inch values (width and height, or x and y).
struct YFloatPair
{
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const YFloatPair&, const YFloatPair&) = default;
};

// Whether an inch value read from outside is a length below the bound.
bool IsLengthBelow(float value, float bound);


class RSheetLayout
{
public:
    // The most cells a valid grid holds: under 100 columns by under 100 rows.
    static constexpr std::uint32_t kMaxCells = 99 * 99;

    // Every bound is strict: "below 20" means less than 20.0. Lengths must
    // also be 0 or more (a NaN is neither), since they come from files.
    bool IsValid() const;

    // 72 bytes: panel size, columns and rows (signed 32-bit), pitch, margins,
    // card size (floats), then both rectangles left, top, right, bottom.
    void Read(RArchive& archive);
    void Write(RArchive& archive) const;

    friend bool operator==(const RSheetLayout&, const RSheetLayout&) = default;

    YFloatPair m_PanelSize{7.26f, 9.9f};
    std::int32_t m_Columns = 1;
    std::int32_t m_Rows = 1;
    // Distance between the origins of neighbouring panels.
    YFloatPair m_Pitch;
    // Where the first panel sits; added once to the panel size for the sheet.
    YFloatPair m_Margins;
    // Card-stock size of folded cards, label cell of label grids.
    YFloatPair m_CardSize;
    RRect<float> m_Guide1;
    RRect<float> m_Guide2;
};
