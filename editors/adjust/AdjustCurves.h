// The image adjustment pages' fixed curves over the 256 input levels:
// midtone weights (0 at both ends, highest in the middle) and the contrast
// curve (darkens below the middle, lightens above it).
#pragma once

#include <array>

using RAdjustCurve = std::array<float, 256>;

const RAdjustCurve& MidtoneWeights();
const RAdjustCurve& ContrastCurve();

// round(255 x clamp(v, 0, 1)), rounding halves away from zero.
unsigned char LevelToByte(double v);
// i / 255 for i in 0..255.
double InputLevel(int i);
