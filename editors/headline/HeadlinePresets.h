// The headline attribute pages' preset records (typed resources
// "HEADLINE_FACE", "HEADLINE_POSITION", "HEADLINE_OUTLINE", "HEADLINE_DEPTH"
// and "HEADLINE_PROPORTION", ids from 100, little-endian) and how each is
// matched against a page's state. A reader takes at most its record's size
// and only the bytes present; missing bytes read as zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Face: gradient type (0 solid, 1 radial, 2 radial mirrored, 3 linear,
// 4 linear mirrored) and the gradient's angle in degrees.
struct RFacePreset
{
    std::int16_t type = 0;
    std::int16_t angle = 0;
};
RFacePreset ReadFacePreset(std::span<const std::byte> record);
// The face colour's gradient type (0 for a solid colour) and angle in radians.
bool MatchFacePreset(const RFacePreset& preset, int type, double angleRadians);

// Position: also the position page's whole state, in this order.
struct RPositionPreset
{
    std::int16_t mode = 0;
    std::int16_t shapeKind = 0;
    std::int16_t param1 = 0;
    std::int16_t param2 = 0;
    std::int16_t param3 = 0; // shape parameter 3 x 100
    std::int16_t flag = 0;
    friend bool operator==(const RPositionPreset&, const RPositionPreset&) = default;
};
RPositionPreset ReadPositionPreset(std::span<const std::byte> record);
bool MatchPositionPreset(const RPositionPreset& preset, const RPositionPreset& state);

struct ROutlinePreset
{
    std::int16_t style = 0;
    std::int16_t width = 0;
};
ROutlinePreset ReadOutlinePreset(std::span<const std::byte> record);
// Style 1 matches whatever the width.
bool MatchOutlinePreset(const ROutlinePreset& preset, int style, int width);

// Depth: kind 0 the headline's own shadow or projection, 1 a shadow effect
// only, 2 a soft shadow (its opacity, softness and distance x 100).
struct RDepthPreset
{
    std::int16_t kind = 0;
    std::int16_t value1 = 0; // shadow effect, or the soft shadow's opacity
    std::int16_t value2 = 0; // projection effect, or the softness
    std::int16_t value3 = 0; // shadow mode, or the distance
    float scale = 0;         // effect scale
    std::int16_t xDepth = 0;
    std::int16_t yDepth = 0;
    std::int16_t gradient = 0; // 1: the effect colour is a gradient
    friend bool operator==(const RDepthPreset&, const RDepthPreset&) = default;
};
inline constexpr std::size_t kDepthRecordSize = 18;
// Kind 1 reads 4 bytes, kind 2 reads 8, any other kind the whole record.
RDepthPreset ReadDepthPreset(std::span<const std::byte> record);
// On a kind 0 match the preset's depths are copied into the state.
bool MatchDepthPreset(const RDepthPreset& preset, RDepthPreset& state);

struct RProportionPreset
{
    std::int16_t value1 = 0;
    std::int16_t value2 = 0;
    std::int16_t value3 = 0;
    friend bool operator==(const RProportionPreset&, const RProportionPreset&) = default;
};
RProportionPreset ReadProportionPreset(std::span<const std::byte> record);
bool MatchProportionPreset(const RProportionPreset& preset, const RProportionPreset& state);

// Rounds to the nearest whole number, halves away from zero, so that values
// read and written again do not creep toward zero.
int RoundPresetValue(double value);

// The depths of an offset along its angle: x depth = x / cos, y depth =
// y / sin, each 0 where the angle makes it meaningless.
struct RDepthAlongAngle
{
    double angle = 0; // radians, [0, 2 pi)
    int xDepth = 0;
    int yDepth = 0;
};
RDepthAlongAngle DepthsFromOffset(double x, double y);
// The offset of the depths at the angle, rounded.
void OffsetFromDepths(int xDepth, int yDepth, double angle, int& x, int& y);
