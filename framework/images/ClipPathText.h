// The text form in which a clipping path rides in a PNG text entry keyed
// "ClipPath": "width height;operators;points", numbers separated by spaces,
// operators as the path's operator stream (counts included), points as x y
// pairs in pixels. Crop-shape resources are such PNGs whose paths count in
// 1/200 inch.
#pragma once

#include "framework/graphics/RClippingPath.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kClipPathTextKey = "ClipPath";

std::string ClipPathToText(const RPath& path);
// Nothing for text off the form, or for a path the path reader refuses.
std::optional<RClippingPath> ClipPathFromText(std::string_view text);
