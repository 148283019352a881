// Pictures of the headline values that the component draws as straight text
// (shapes, warps, positions, proportions): text bent, placed or sized as the
// value stands for, drawn with Qt's painter at build time; and the soft glow,
// which the view draws, not the component.
#pragma once

#include <cstdint>
#include <vector>

// The shape strips' pictures, item by item; item 0 is straight text.
enum class EShapeRow
{
    kShaped,         // text along a curve
    kWarped,         // text fitted between two curves
    kVerticalWarped, // stacked text fitted between two curves
    kVertical        // stacked text
};
std::vector<std::uint32_t> ShapePicture(EShapeRow row, int item, int width, int height);

// position mode, shape kind, parameters 1 to 3 (the third x 100), position flag.
std::vector<std::uint32_t> PositionPicture(const std::vector<double>& fields, int width, int height);

// The three proportion values: the text's size at its start, middle and end;
// warped, over an arched text.
std::vector<std::uint32_t> ProportionPicture(const std::vector<double>& fields, bool warped, int width,
                                             int height);

// A word with a soft glow about it.
std::vector<std::uint32_t> GlowPicture(int width, int height);
